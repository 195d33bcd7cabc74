// The demonstration picture: a row of meadow flowers across the frame,
// each head centred on one point of the preset chain.
#include "common.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <vector>

namespace content {

namespace {

// Paints a flower meadow from back to front: blurred background, middle distance, soft grass,
// stems with leaves, head shadows, heads and sharp front grass, then vignette and grain. Parts to
// be blurred are drawn on their own transparent layer, so the picture beneath stays as it is.
// makeHeads settles the data of each flower once, and the stem, shadow and head steps all read it.
// A single Rng is passed by reference through the steps, so adding, removing or moving one draw
// changes everything random drawn from it afterwards; the background noise uses fixed seeds of its
// own.
constexpr int W = vantrel::kDemoReferenceWidth;
constexpr int H = vantrel::kDemoReferenceHeight;

enum class Kind { Daisy, Cosmos, Rudbeckia, Aster, Chamomile };

// Sizes are in pixels of the full picture. A squash of 1 is a head seen straight on, and the disc
// radius is radius times discRatio.
struct Head {
    QPointF c;
    Kind kind;
    double radius;
    int petals;
    double rotation;   // degrees
    double squash;     // foreshortening of the tilted head
    double tiltAxis;   // degrees
    QColor petalBase, petalTip, discLight, discDark;
    double discRatio;
};

// Noise of 0.5 puts the horizon at y = 208, and each 0.1 more lowers it by 2.2 pixels. The
// background and the middle distance both use it, so the grass starts where the ground does.
double horizonAt(double x) { return 208.0 + 22.0 * (fbm(x / 320.0, 0.5, 3, 11) - 0.5); }

QImage meadowBackground()
{
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double hz = horizonAt(x);
            // The fine noise shapes the crest and the wide one varies its height over longer
            // stretches. With both at 0.5 the trees rise 20 + 70 * 0.5 * 0.9 = 51.5 pixels above
            // the horizon.
            const double treeTop = hz - 20.0 - 70.0 * fbm(x / 150.0, 3.3, 5, 12) * (0.6 + 0.6 * fbm(x / 600.0, 1.0, 2, 13));
            QColor c;
            if (y < treeTop) {
                const double t = y / std::max(1.0, treeTop);
                // The exponent holds the deeper blue a little longer: halfway down, t = 0.5
                // becomes about 0.41.
                c = mix(QColor(104, 156, 212), QColor(206, 224, 236), std::pow(t, 1.3));
                // Noise up to 0.52 gives clear sky and from 0.78 the full cloud, which still lets
                // a quarter of the blue through. The larger x divisor stretches clouds sideways.
                const double cloud = smoothstep(0.52, 0.78, fbm(x / 280.0, y / 95.0, 5, 14));
                c = mix(c, QColor(246, 247, 250), cloud * 0.75);
            } else if (y < hz) {
                const double n = fbm(x / 40.0, y / 30.0, 4, 15);
                c = shade(QColor(70, 98, 80), 0.8 + 0.45 * n);
                // Haze is strongest at the crest, at 35 percent, and fades to nothing at the
                // horizon.
                c = mix(c, QColor(150, 176, 180), 0.35 * (1.0 - (y - treeTop) / std::max(1.0, hz - treeTop)));
            } else {
                const double t = (y - hz) / (H - hz);
                // The exponent brings the darker green in early: a quarter of the way down, t =
                // 0.25 already mixes about 0.44.
                c = mix(QColor(168, 186, 118), QColor(70, 116, 44), std::pow(t, 0.6));
                const double patch = fbm(x / 140.0, y / 38.0, 5, 16);
                c = shade(c, 0.78 + 0.42 * patch);
                const double sun = smoothstep(0.6, 0.8, fbm(x / 260.0 + 4.0, y / 70.0, 3, 17));
                // Sunlit patches weaken towards the bottom edge, where 1 - t reaches zero.
                c = mix(c, QColor(196, 200, 110), sun * 0.35 * (1.0 - t));
            }
            row[x] = c.rgb();
        }
    }
    // Each pixel belongs wholly to sky, trees or ground, so the borders are hard until this blur
    // softens them.
    boxBlur(img, 4);
    return img;
}

// Out-of-focus grass and flowers of the middle distance.
void drawMiddleDistance(QImage &img, Rng &rng)
{
    QImage layer = clearLayer(W, H);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2600; ++i) {
        const double x = rng.uni(-20, W + 20);
        // An exponent below 1 moves blades towards the viewer: a draw of 0.5 lands 0.57 of the way
        // down.
        const double y = horizonAt(x) + 4 + std::pow(rng.uni(), 0.8) * (H - horizonAt(x));
        // Depth is 0 at y = 200 and 1 at y = 720 and scales height and width. At y = 460 it is
        // 0.5, so a blade is 16 to 41 pixels high and its half-width is 1.7.
        const double depth = (y - 200.0) / 520.0;
        const double h = 6 + depth * rng.uni(20, 70);
        const double lean = rng.uni(-0.5, 0.5) * h;
        QPainterPath blade;
        const double w = 0.6 + depth * 2.2;
        blade.moveTo(x - w, y);
        blade.quadTo(x + lean * 0.3, y - h * 0.6, x + lean, y - h);
        blade.quadTo(x + lean * 0.3 + w, y - h * 0.6, x + w, y);
        blade.closeSubpath();
        QColor c = mix(QColor(92, 136, 56), QColor(168, 190, 98), rng.uni());
        c = shade(c, 0.75 + 0.4 * rng.uni());
        c.setAlphaF(float(0.55 + 0.4 * rng.uni()));
        p.fillPath(blade, c);
    }
    for (int i = 0; i < 170; ++i) {
        const double x = rng.uni(0, W);
        // Here the exponent is above 1, so the dots gather near the horizon: a draw of 0.5 lies
        // about 125 of the 330 pixels down.
        const double y = horizonAt(x) + 6 + std::pow(rng.uni(), 1.4) * 330.0;
        const double depth = (y - 200.0) / 520.0;
        const double r = 1.0 + depth * rng.uni(2.0, 5.0);
        // Gives 60 percent white, 24 percent yellow and 16 percent pink. The second draw happens
        // only when the first fails, so dots differ in how many numbers they take.
        QColor c = rng.chance(0.6) ? QColor(250, 250, 244) : (rng.chance(0.6) ? QColor(250, 222, 90) : QColor(226, 160, 200));
        c.setAlphaF(float(0.55 + 0.35 * rng.uni()));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
    }
    // Painting on the layer has to end before blurOnto changes it in place.
    p.end();
    blurOnto(img, layer, 2);
}

void drawBlade(QPainter &p, Rng &rng, double x, double baseY, double h, double width, QColor c)
{
    const double lean = rng.uni(-0.45, 0.45) * h;
    QPainterPath blade;
    blade.moveTo(x - width, baseY);
    blade.cubicTo(x - width * 0.6, baseY - h * 0.5, x + lean * 0.5, baseY - h * 0.85, x + lean, baseY - h);
    blade.cubicTo(x + lean * 0.5 + width * 0.3, baseY - h * 0.8, x + width * 0.6, baseY - h * 0.5, x + width, baseY);
    blade.closeSubpath();
    // The gradient spans only the width at the root; where the lean carries the blade past it, the
    // end colours continue.
    QLinearGradient g(x - width, 0, x + width, 0);
    g.setColorAt(0, shade(c, 0.75));
    g.setColorAt(0.45, shade(c, 1.12));
    g.setColorAt(1, shade(c, 0.85));
    p.fillPath(blade, g);
}

void drawGrassLayer(QImage &img, Rng &rng, int count, double minTop, int blur)
{
    QImage layer = clearLayer(W, H);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uni(-30, W + 30);
        const double base = H + 10;
        // Blades are rooted 10 pixels below the frame, and the greatest height is chosen so that
        // no tip rises above minTop.
        const double h = rng.uni(40, H + 10 - minTop);
        QColor c = mix(QColor(52, 96, 34), QColor(128, 168, 66), rng.uni());
        drawBlade(p, rng, x, base, h, rng.uni(2.0, 4.5), c);
    }
    p.end();
    blurOnto(img, layer, blur);
}

// A stem as a tapering ribbon along a cubic curve from the ground to the head.
QPainterPath stemPath(QPointF p0, QPointF c1, QPointF c2, QPointF p1, double w0, double w1,
                      std::vector<QPointF> *centre)
{
    auto at = [&](double t) {
        const double u = 1 - t;
        return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
    };
    // w0 and w1 are full widths at the ground and at the head. From 6.5 to 3.2 the middle is 4.85
    // wide, so each edge lies 2.425 from the centre line. If centre is given, 61 points are
    // appended to it, ground first.
    std::vector<QPointF> left, right;
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        // The direction comes from two nearby points on the curve, clamped at the ends. They must
        // not coincide, since the normal divides by their distance.
        const QPointF a = at(std::max(0.0, t - 0.01)), b = at(std::min(1.0, t + 0.01));
        QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        const QPointF nrm(-d.y() / len, d.x() / len);
        const double w = (w0 + (w1 - w0) * t) / 2.0;
        const QPointF c = at(t);
        if (centre)
            centre->push_back(c);
        left.push_back(c + nrm * w);
        right.push_back(c - nrm * w);
    }
    QPainterPath path;
    path.moveTo(left.front());
    for (const auto &q : left)
        path.lineTo(q);
    // The right edge is walked backwards, from head to ground, so that the outline does not cross
    // itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// The leaf is built along the x axis from its base and then turned. As y grows downwards, negative
// angles point it upwards.
void drawLeaf(QPainter &p, QPointF base, double angleDeg, double length, double width, QColor c)
{
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.25, -width * 0.9, length * 0.7, -width * 0.7, length, 0);
    leaf.cubicTo(length * 0.7, width * 0.55, length * 0.25, width * 0.8, 0, 0);
    QLinearGradient g(0, -width, 0, width);
    g.setColorAt(0, shade(c, 1.18));
    g.setColorAt(0.5, c);
    g.setColorAt(1, shade(c, 0.7));
    p.fillPath(leaf, g);
    p.setPen(QPen(shade(c, 1.35), 1.0));
    p.drawLine(QPointF(1, 0), QPointF(length * 0.92, 0));
    p.setPen(QPen(QColor(20, 40, 10, 70), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(leaf);
    p.restore();
}

// The petal lies along the x axis from r0 to r1. w places the control points, so the petal is
// somewhat narrower than 2 w.
QPainterPath petalShape(double r0, double r1, double w, bool notched)
{
    const double L = r1 - r0;
    QPainterPath path;
    path.moveTo(r0, 0);
    path.cubicTo(r0 + L * 0.25, -w * 0.9, r1 - L * 0.35, -w, r1 - w * 0.25, -w * 0.6);
    if (notched) {
        path.lineTo(r1 + 0.5, -w * 0.35);
        path.lineTo(r1 - w * 0.35, -w * 0.12);
        path.lineTo(r1 + 0.8, w * 0.1);
        path.lineTo(r1 - w * 0.3, w * 0.35);
        // Either tip has to finish near the outer end at 0.6 w, because the closing curve starts
        // from there.
        path.lineTo(r1 - w * 0.2, w * 0.6);
    } else {
        path.quadTo(r1 + w * 0.15, 0, r1 - w * 0.25, w * 0.6);
    }
    path.cubicTo(r1 - L * 0.35, w, r0 + L * 0.25, w * 0.9, r0, 0);
    return path;
}

// Turning, scaling and turning back flattens the head across tiltAxis without spinning its petals.
// With axis 0 and squash 0.8, a circle of radius 25 becomes 50 wide and 40 high. The painter is
// left transformed, so callers save and restore it.
void applyHeadTransform(QPainter &p, const Head &h)
{
    p.translate(h.c);
    p.rotate(h.tiltAxis);
    p.scale(1.0, h.squash);
    p.rotate(-h.tiltAxis);
}

void drawHead(QPainter &p, const Head &h, Rng &rng)
{
    p.save();
    applyHeadTransform(p, h);
    const double R = h.radius;
    const double rc = R * h.discRatio;
    // With 24 petals the step is 15 degrees and the back row sits 7.5 degrees between the front
    // ones; the jitter of up to 4 degrees keeps this from looking regular.
    const double step = 360.0 / h.petals;
    const bool notched = h.kind == Kind::Cosmos;
    double width = (h.kind == Kind::Aster) ? R * 0.085 : (h.kind == Kind::Cosmos ? R * 0.28 : R * 0.15);
    if (h.kind == Kind::Chamomile)
        width = R * 0.17;

    // Back row, half a step turned, slightly darker and shorter.
    for (int layer = 0; layer < 2; ++layer) {
        const bool back = layer == 0;
        // Cosmos has a single row of 8 broad petals; the other kinds get twice their petal count.
        if (back && h.kind == Kind::Cosmos)
            continue;
        for (int i = 0; i < h.petals; ++i) {
            const double ang = h.rotation + i * step + (back ? step / 2 : 0) + rng.uni(-4, 4);
            const double len = R * (back ? 0.93 : 1.0) * rng.uni(0.9, 1.06);
            const double w = width * rng.uni(0.85, 1.12);
            p.save();
            p.rotate(ang);
            // Petals start at 0.6 of the disc radius, so the disc painted afterwards covers their
            // inner ends.
            const QPainterPath petal = petalShape(rc * 0.6, len, w, notched);
            QLinearGradient g(rc * 0.6, 0, len, 0);
            // Light comes from the upper left: petals turned away are a little darker.
            const double lit = 1.0 + 0.09 * std::cos((ang + h.tiltAxis - 225.0) * kPi / 180.0);
            // lit lies between 0.91 and 1.09. Back petals use a fixed 0.82 and take no random
            // number here.
            const double k = (back ? 0.82 : rng.uni(0.95, 1.05)) * lit;
            g.setColorAt(0, shade(h.petalBase, k));
            g.setColorAt(0.55, shade(mix(h.petalBase, h.petalTip, 0.6), k));
            g.setColorAt(1, shade(h.petalTip, k));
            p.fillPath(petal, g);
            p.setPen(QPen(QColor(0, 0, 0, back ? 45 : 35), 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(petal);
            p.setPen(QPen(shade(h.petalBase, 0.8 * k), 0.5));
            p.drawLine(QPointF(rc, 0), QPointF(len * 0.8, 0));
            p.restore();
        }
    }

    // The disc with its florets laid out on the golden-angle spiral.
    QRadialGradient g(QPointF(-rc * 0.3, -rc * 0.35), rc * 1.25);
    g.setColorAt(0, h.discLight);
    g.setColorAt(0.7, mix(h.discLight, h.discDark, 0.6));
    g.setColorAt(1, h.discDark);
    p.setPen(QPen(shade(h.discDark, 0.7), 0.8));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rc, rc);
    // The count follows the disc's area, so the density stays even at any size: a radius of 7.5
    // gives 50.
    const int florets = int(rc * rc * 0.9);
    p.setPen(Qt::NoPen);
    for (int k = 1; k < florets; ++k) {
        // The square root spreads florets evenly over the area: a quarter of them lie within half
        // the outer radius.
        const double r = rc * 0.92 * std::sqrt(double(k) / florets);
        const double a = k * 2.39996323;
        const QPointF q(r * std::cos(a), r * std::sin(a));
        // Florets darken towards the rim and are brighter on the upper left, in line with the
        // off-centre gradient of the disc.
        const double light = 1.0 - 0.35 * (r / rc) + 0.25 * (-q.x() - q.y()) / (2 * rc);
        QColor fc = shade(k % 2 ? h.discLight : h.discDark, 0.75 + 0.3 * light);
        fc.setAlpha(150);
        p.setBrush(fc);
        p.drawEllipse(q, rc * 0.09, rc * 0.09);
    }
    p.restore();
}

std::vector<Head> makeHeads(Rng &rng)
{
    // Entry i belongs to flowerHead(i), so the order matters. If kFlowerCount grew past the
    // entries listed, the rest would become Daisy, the zero value.
    const Kind kinds[kFlowerCount] = {
        Kind::Daisy, Kind::Cosmos, Kind::Daisy, Kind::Rudbeckia, Kind::Aster,
        Kind::Daisy, Kind::Cosmos, Kind::Daisy, Kind::Rudbeckia, Kind::Daisy,
        Kind::Cosmos, Kind::Chamomile, Kind::Aster, Kind::Daisy, Kind::Rudbeckia,
    };
    std::vector<Head> heads;
    for (int i = 0; i < kFlowerCount; ++i) {
        Head h;
        h.c = flowerHead(i);
        h.kind = kinds[i];
        h.rotation = rng.uni(0, 360);
        h.squash = rng.uni(0.78, 0.97);
        h.tiltAxis = rng.uni(-25, 25);
        switch (h.kind) {
        case Kind::Daisy:
            h.radius = rng.uni(23, 27);
            h.petals = rng.irange(18, 24);
            h.petalBase = QColor(236, 232, 218);
            h.petalTip = QColor(255, 255, 252);
            h.discLight = QColor(255, 214, 60);
            h.discDark = QColor(206, 140, 20);
            h.discRatio = rng.uni(0.28, 0.33);
            break;
        case Kind::Cosmos: {
            h.radius = rng.uni(25, 28);
            h.petals = 8;
            // One draw serves both colours, so a pale base goes with a pale tip.
            const double t = rng.uni();
            h.petalBase = mix(QColor(196, 40, 120), QColor(210, 80, 150), t);
            h.petalTip = mix(QColor(240, 150, 200), QColor(250, 196, 224), t);
            h.discLight = QColor(255, 206, 40);
            h.discDark = QColor(190, 120, 10);
            h.discRatio = 0.24;
            break;
        }
        case Kind::Rudbeckia:
            h.radius = rng.uni(24, 27);
            h.petals = rng.irange(12, 14);
            h.petalBase = QColor(222, 128, 10);
            h.petalTip = QColor(255, 200, 40);
            h.discLight = QColor(110, 60, 30);
            h.discDark = QColor(40, 20, 10);
            h.discRatio = 0.36;
            break;
        case Kind::Aster:
            h.radius = rng.uni(19, 23);
            h.petals = rng.irange(26, 32);
            h.petalBase = QColor(130, 100, 200);
            h.petalTip = QColor(190, 170, 240);
            h.discLight = QColor(255, 222, 70);
            h.discDark = QColor(214, 150, 30);
            h.discRatio = 0.3;
            break;
        case Kind::Chamomile:
            h.radius = 18.5;
            h.petals = rng.irange(14, 17);
            h.petalBase = QColor(228, 226, 214);
            h.petalTip = QColor(255, 255, 250);
            h.discLight = QColor(255, 230, 80);
            h.discDark = QColor(222, 160, 30);
            h.discRatio = 0.4;
            break;
        }
        heads.push_back(h);
    }
    // The two neighbours at x = 952 and 984 are close together: keep them small.
    heads[12].radius = 18.0;
    return heads;
}

} // namespace

QImage drawFlowerMeadow()
{
    Rng rng(20240601);
    QImage img = meadowBackground();
    drawMiddleDistance(img, rng);
    drawGrassLayer(img, rng, 420, 500, 3);

    const std::vector<Head> heads = makeHeads(rng);

    // Stems and leaves.
    {
        // The block ends this painter before blurOnto below draws on the same image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Head &h : heads) {
            const QPointF top = h.c;
            const double bx = top.x() + rng.uni(-45, 45);
            const QPointF base(bx, H + 12);
            const QPointF c1(bx + rng.uni(-25, 25), top.y() + (H - top.y()) * 0.6);
            const QPointF c2(top.x() + rng.uni(-20, 20), top.y() + (H - top.y()) * 0.25);
            std::vector<QPointF> centre;
            // The stem starts below the frame and ends 4 pixels under the head's centre, where the
            // disc later hides its end.
            const QPainterPath stem = stemPath(base, c1, c2, top + QPointF(0, 4), 6.5, 3.2, &centre);
            const QColor sc = mix(QColor(70, 118, 44), QColor(96, 132, 52), rng.uni());
            p.fillPath(stem, sc);
            p.setPen(QPen(QColor(20, 40, 10, 90), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(stem);
            // Highlight along the lit side.
            QPainterPath hl;
            hl.moveTo(centre.front() + QPointF(-1.2, 0));
            for (const auto &q : centre)
                hl.lineTo(q + QPointF(-1.0, 0));
            p.setPen(QPen(QColor(170, 206, 120, 110), 1.0));
            p.drawPath(hl);

            const int leaves = rng.irange(1, 3);
            for (int k = 0; k < leaves; ++k) {
                // Leaves stay low on the stem so that no head is hidden.
                std::size_t idx = 0;
                const double wantY = rng.uni(590, 700);
                // Finds the centre-line point nearest to the wanted height, so the leaf grows out
                // of the stem itself; on a tie the lower index stays.
                for (std::size_t j = 0; j < centre.size(); ++j)
                    if (std::abs(centre[j].y() - wantY) < std::abs(centre[idx].y() - wantY))
                        idx = j;
                const bool left = (k % 2 == 0) == rng.chance(0.5);
                const double ang = left ? rng.uni(-150, -120) : rng.uni(-60, -30);
                QColor lc = mix(QColor(58, 104, 36), QColor(104, 146, 58), rng.uni());
                drawLeaf(p, centre[idx], ang, rng.uni(45, 75), rng.uni(8, 13), lc);
            }
            // Green calyx just below the head.
            p.setPen(Qt::NoPen);
            p.setBrush(shade(sc, 0.9));
            p.drawEllipse(top + QPointF(0, h.radius * 0.35), h.radius * 0.28, h.radius * 0.2);
        }
    }

    // Soft shadows the heads cast on the grass behind them.
    {
        QImage shadow = clearLayer(W, H);
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 30, 0, 120));
        for (const Head &h : heads) {
            p.save();
            // The offset comes before the head's transform, so it is a plain 4 and 6 pixels in the
            // picture, whatever the tilt.
            p.translate(4, 6);
            applyHeadTransform(p, h);
            p.drawEllipse(QPointF(0, 0), h.radius * 0.92, h.radius * 0.92);
            p.restore();
        }
        p.end();
        // The shadows go on after the stems and before the heads, so they darken stems and grass
        // but not the flowers.
        blurOnto(img, shadow, 4);
    }

    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Head &h : heads)
            drawHead(p, h, rng);
    }

    // These blades pass in front of stems and leaves, with no tip above y = 560.
    drawGrassLayer(img, rng, 120, 560, 0);
    vignette(img, 0.28);
    // Grain comes last, so neither a blur nor the vignette alters it.
    addGrain(img, 3.0, 77);
    return img;
}

} // namespace content
