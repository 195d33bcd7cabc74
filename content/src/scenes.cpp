// The three pictures of different regularity: a fern frond (nearly
// periodic pinnae), a cut log (growth rings of varying width) and stepping
// stones in a stream (irregular gaps).
#include "common.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace content {

namespace {

// The background noise follows W and H, but the frond, the log and the stream are placed with
// fixed pixel coordinates. A new canvas size therefore needs those numbers adapted too.
constexpr int W = 1280;
constexpr int H = 720;

// ---------------------------------------------------------------- fern ---

struct Polyline {
    std::vector<QPointF> pts;
    // Runs parallel to pts: it starts at 0 and does not decrease, which lets at() search it by
    // bisection.
    std::vector<double> len; // cumulative arc length

    // Sums the chord lengths once, so pts must not be edited afterwards. Points (0,0), (3,4),
    // (3,10) give len 0, 5, 11. At least two points are needed, because at() works on a segment
    // between neighbours.
    explicit Polyline(std::vector<QPointF> p) : pts(std::move(p))
    {
        len.push_back(0);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const QPointF d = pts[i] - pts[i - 1];
            len.push_back(len.back() + std::hypot(d.x(), d.y()));
        }
    }
    double total() const { return len.back(); }
    // Point and unit tangent at arc length s.
    void at(double s, QPointF &p, QPointF &t) const
    {
        s = std::clamp(s, 0.0, total());
        // The first entry greater than s ends the segment that contains s. With len 0, 5, 11 and s
        // = 8 this gives i = 2 and f = (8 - 5) / 6 = 0.5.
        std::size_t i = std::size_t(std::upper_bound(len.begin(), len.end(), s) - len.begin());
        // At s = total() the search runs off the end of len, so the index is pulled back to the
        // last segment. The lower limit of 1 keeps i - 1 valid.
        i = std::clamp<std::size_t>(i, 1, pts.size() - 1);
        const double seg = len[i] - len[i - 1];
        const double f = seg > 0 ? (s - len[i - 1]) / seg : 0;
        p = pts[i - 1] + (pts[i] - pts[i - 1]) * f;
        const QPointF d = pts[i] - pts[i - 1];
        t = d / std::hypot(d.x(), d.y());
    }
};

// Samples the cubic curve at n + 1 even steps of its parameter. Such points are not evenly spaced
// in distance, which is why the result goes into a Polyline that measures arc length. n must be at
// least 1.
Polyline bezier(QPointF a, QPointF b, QPointF c, QPointF d, int n = 400)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        pts.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return Polyline(std::move(pts));
}

// One pinna: a short midrib with rounded pinnules on both sides.
void drawPinna(QPainter &p, Rng &rng, QPointF base, double angleDeg, double length, double bend,
               const QColor &green, double light)
{
    // From here to the matching restore the origin is the base of the pinna and the x axis points
    // along its midrib.
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    // About one lobe per 10 px, but at least four. A length of 170 gives 17 lobes of up to 26 px,
    // a tip pinna of 26 px gives 4 lobes of about 10 px.
    const int lobes = std::max(4, int(length / 10.0));
    const double maxL = std::min(26.0, 7.0 + length * 0.12);
    // Half a lobe's width is 0.62 of the distance between lobes. As that is more than half,
    // neighbours overlap near the base, and they separate towards the tip where the width shrinks.
    const double hw0 = 0.62 * length / (lobes + 0.4);
    // The midrib is a parabola that leaves the base straight and drifts sideways with the square
    // of t. With bend 0.1 and length 170 the tip ends up 17 px off the axis, and the sign of bend
    // picks the side.
    auto axis = [&](double t) { return QPointF(t * length, bend * length * t * t); };
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < lobes; ++i) {
            const double t = (i + 0.5) / (lobes + 0.4);
            const QPointF q = axis(t);
            const double lp = maxL * (1.0 - 0.7 * t) * rng.uni(0.9, 1.08);
            const double hw = hw0 * (1.0 - 0.3 * t) * rng.uni(0.92, 1.06);
            p.save();
            p.translate(q);
            // The sign of side makes the lobes on both sides lean towards the tip of the pinna, by
            // 28 degrees at the base and nearly 38 at the end. The bend term adds 2 degrees to
            // follow the curve.
            p.rotate(-side * (28.0 + 10.0 * t) + bend * 20.0);
            // The lobe below is described once, growing towards positive y; this mirrors it for
            // the other side.
            p.scale(1.0, side);
            QPainterPath lobe;
            lobe.moveTo(-hw, 0);
            lobe.cubicTo(-hw * 1.15, lp * 0.6, -hw * 0.6, lp, 0, lp);
            lobe.cubicTo(hw * 0.75, lp, hw * 1.1, lp * 0.5, hw * 0.9, 0);
            lobe.closeSubpath();
            const double k = light * (side < 0 ? 1.08 : 0.92) * rng.uni(0.94, 1.06);
            QLinearGradient g(-hw, 0, hw, 0);
            g.setColorAt(0, shade(green, k * 1.1));
            g.setColorAt(0.5, shade(green, k * 1.0));
            g.setColorAt(1, shade(green, k * 0.78));
            p.setPen(QPen(shade(green, 0.5), 0.7));
            p.setBrush(g);
            p.drawPath(lobe);
            p.setPen(QPen(shade(green, k * 1.3), 0.6));
            p.drawLine(QPointF(0, 0), QPointF(0, lp * 0.8));
            p.restore();
        }
    }
    QPainterPath rib;
    rib.moveTo(0, 0);
    for (int i = 1; i <= 20; ++i)
        rib.lineTo(axis(i / 20.0));
    // The rib is stroked twice, wide and dark, then thin and bright, so that it looks round. It
    // comes after the lobes to cover their inner ends.
    p.setPen(QPen(shade(green, light * 0.75), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rib);
    p.setPen(QPen(shade(green, light * 1.35), 0.8));
    p.drawPath(rib);
    p.restore();
}

// Lengths are in pixels: spacing is measured along the stalk between pinna pairs, and maxPinna is
// the pinna length before tapering. jitter is a fraction of spacing that scales a random normal
// value. Callers fill the members by position, so their order matters.
struct FrondStyle {
    QColor green;
    double spacing;
    double jitter;
    double maxPinna;
};

// Returns the attachment points of the pinna pairs.
std::vector<QPointF> drawFrond(QPainter &p, Rng &rng, const Polyline &rachis, const FrondStyle &st)
{
    // The rachis must be longer than 80 px, since 40 px stay free at both ends and the tip loop
    // needs at least one station to start from.
    std::vector<QPointF> nodes;
    const double total = rachis.total();
    double s = 40.0;
    const double tipReserve = 40.0;
    std::vector<double> stations;
    while (s < total - tipReserve) {
        stations.push_back(s);
        // The deviation is added to the step, not to a fixed grid, so irregularities accumulate
        // along the stalk. With spacing 66 and jitter 0.025, a normal value of 1 makes a step of
        // 67.65 px.
        s += st.spacing * (1.0 + st.jitter * rng.normal());
    }
    // Pinnae first, so the rachis lies on top.
    for (std::size_t k = 0; k < stations.size(); ++k) {
        QPointF at, tan;
        rachis.at(stations[k], at, tan);
        const double f = stations[k] / total;
        // Pinnae shorten slowly at first and faster later, down to about 0.38 of the full length
        // at the far end. Halfway along, the factor is about 0.75, so 170 becomes roughly 127 px
        // before the random variation.
        const double len = st.maxPinna * (1.0 - 0.62 * std::pow(f, 1.3)) * rng.uni(0.95, 1.04);
        // QPainter rotates in degrees, atan2 returns radians.
        const double dir = std::atan2(tan.y(), tan.x()) * 180.0 / kPi;
        // The two pinnae of a pair stand about 60 degrees to either side of the stalk. Their
        // opposite bends make both curve towards the tip of the frond, and the different light
        // values make one side brighter.
        drawPinna(p, rng, at, dir - rng.uni(56, 64), len, 0.10, st.green, 1.08);
        drawPinna(p, rng, at, dir + rng.uni(56, 64), len * rng.uni(0.95, 1.02), -0.10, st.green, 0.88);
        nodes.push_back(at);
    }
    // Tip: a few tiny pinnae fused to a point.
    for (double t = stations.back() + st.spacing * 0.7; t < total - 6; t += st.spacing * 0.45) {
        QPointF at, tan;
        rachis.at(t, at, tan);
        const double dir = std::atan2(tan.y(), tan.x()) * 180.0 / kPi;
        // The length falls in proportion to the distance left: halfway between the last station
        // and the end it is 13 px. The loop stops 6 px before the end, where the pinnae would
        // vanish.
        const double len = 26.0 * (total - t) / (total - stations.back());
        drawPinna(p, rng, at, dir - 45, len, 0.1, st.green, 1.05);
        drawPinna(p, rng, at, dir + 45, len, -0.1, st.green, 0.9);
    }
    // Rachis: a tapering stalk.
    for (int pass = 0; pass < 2; ++pass) {
        // A pen has one width per line, so the taper is built from 120 short pieces going from 8
        // px to about 2 px, with round caps hiding the joints. The second pass lays a narrower,
        // lighter streak slightly above the middle as a highlight.
        const int n = 120;
        for (int i = 0; i < n; ++i) {
            QPointF a, b, t;
            rachis.at(total * i / n, a, t);
            rachis.at(total * (i + 1) / n, b, t);
            const double w = 8.0 - 6.0 * double(i) / n;
            QColor c = pass == 0 ? QColor(84, 96, 40) : QColor(150, 166, 80);
            p.setPen(QPen(c, pass == 0 ? w : w * 0.3, Qt::SolidLine, Qt::RoundCap));
            const QPointF off = pass == 0 ? QPointF() : QPointF(0, -w * 0.2);
            p.drawLine(a + off, b + off);
        }
    }
    return nodes;
}

// Lays layer over img with a soft shadow of its own outline beneath it. The layer is copied first
// and stays unchanged.
void compositeWithShadow(QImage &img, const QImage &layer, QPointF offset, int blur, double strength)
{
    QImage shadow = layer;
    {
        QPainter p(&shadow);
        // SourceIn paints the dark fill where the copy already has coverage and scales it by that
        // coverage, turning the artwork into a silhouette. A strength of 0.55 gives alpha 140.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), QColor(0, 8, 0, int(255 * strength)));
    }
    boxBlur(shadow, blur);
    QPainter p(&img);
    p.drawImage(offset, shadow);
    p.drawImage(0, 0, layer);
}

} // namespace

// Works from back to front: mottled ground, spots of light, two blurred fronds, then the sharp
// frond with its shadow. One generator feeds the drawing steps in sequence, so adding or removing
// a single random draw changes everything painted after it.
QImage drawFernFrond()
{
    Rng rng(7001);
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        // Format_RGB32 stores one QRgb per pixel, so a scan line can be written as an array
        // without going through a painter.
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const double t = double(y) / H;
            QColor c = mix(QColor(40, 62, 34), QColor(62, 52, 34), t);
            const double n = fbm(x / 160.0, y / 120.0, 5, 301);
            const double moss = smoothstep(0.45, 0.7, fbm(x / 90.0 + 3, y / 70.0, 4, 302));
            c = shade(c, 0.65 + 0.7 * n);
            c = mix(c, QColor(86, 112, 46), moss * 0.45);
            row[x] = c.rgb();
        }
    }
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            const double r = rng.uni(12, 48);
            QRadialGradient g(QPointF(rng.uni(0, W), rng.uni(0, H * 0.75)), r);
            QColor c = mix(QColor(200, 220, 120), QColor(250, 240, 180), rng.uni());
            c.setAlphaF(float(rng.uni(0.08, 0.3)));
            // The colour is constant up to 80% of the radius and then fades to transparent, which
            // gives flat discs with soft rims like lights out of focus.
            g.setColorAt(0, c);
            g.setColorAt(0.8, c);
            c.setAlpha(0);
            g.setColorAt(1, c);
            p.setBrush(g);
            p.drawEllipse(g.center(), r, r);
        }
    }
    // A second frond far behind, out of focus.
    {
        QImage back = clearLayer(W, H);
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        const Polyline r2 = bezier({-40, 150}, {300, 60}, {700, 120}, {1000, 40});
        drawFrond(p, rng, r2, {QColor(60, 92, 44), 52, 0.05, 110});
        const Polyline r3 = bezier({600, 760}, {800, 620}, {1100, 640}, {1320, 560});
        drawFrond(p, rng, r3, {QColor(56, 88, 40), 48, 0.05, 100});
        // The painter has to let go of the layer before its pixels are read for blurring.
        p.end();
        blurOnto(img, back, 6, 0.75);
    }
    // Softens everything painted so far. The main frond is composited afterwards and so stays
    // sharp.
    boxBlur(img, 3);

    QImage layer = clearLayer(W, H);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        const Polyline rachis = bezier({20, 500}, {380, 300}, {860, 300}, {1250, 360});
        drawFrond(p, rng, rachis, {QColor(92, 150, 50), 66, 0.025, 170});
    }
    compositeWithShadow(img, layer, {10, 14}, 6, 0.55);
    vignette(img, 0.35);
    // Grain comes last, so it is neither blurred nor darkened towards the corners.
    addGrain(img, 2.5, 78);
    return img;
}

// ----------------------------------------------------------- tree rings ---

QImage drawTreeRings()
{
    // Ring radii, outline and cracks are fixed first. Then each pixel is coloured on its own from
    // its angle and distance to the centre, and loose needles are painted over the finished
    // ground.
    Rng rng(4242);
    // Ring widths: a slow decline with age and a good deal of year-to-year
    // variation from wet and dry summers.
    const int rings = 21;
    const double woodR = 292.0;
    std::vector<double> widths;
    double sum = 0;
    for (int k = 0; k < rings; ++k) {
        // The trend falls from 1.25 in the middle to 0.75 at the bark. The exponential of a normal
        // value is positive, so no ring can get a negative width.
        const double trend = 1.25 - 0.5 * k / (rings - 1.0);
        double w = trend * std::exp(0.42 * rng.normal());
        widths.push_back(w);
        sum += w;
    }
    // Holds one more entry than there are rings: 0, then the outer radius of each ring in turn.
    std::vector<double> bounds{0.0};
    for (double &w : widths) {
        // Scaling makes the widths add up to woodR, but raising narrow rings to 6.5 can push the
        // sum past it again. The second scaling below corrects that: a sum of 300 gives a factor
        // of 0.973, and a 6.5 ring ends at about 6.3.
        w = std::max(6.5, w * woodR / sum);
        bounds.push_back(bounds.back() + w);
    }
    const double scaleFix = woodR / bounds.back();
    for (double &b : bounds)
        b *= scaleFix;

    const QPointF centre(628, 362);
    const double phi = rng.uni(0, 2 * kPi);
    // Gives the log's radius in direction th relative to a circle. Dividing a distance by it turns
    // the uneven outline into a circle, so the ring radii can stay plain numbers. The cos(th -
    // phi) term pushes the outline out on one side, leaving the pith off centre.
    auto shapeAt = [&](double th) {
        return 1.0 + 0.045 * angularNoise(th, 6, 501) + 0.07 * std::cos(th - phi) + 0.025 * std::cos(2 * th + 1.0);
    };
    // angle is in radians, from is the fraction of woodR at which the crack begins, and width is
    // its growth in pixels by the time it reaches the bark.
    struct Crack { double angle, from, width; };
    std::vector<Crack> cracks;
    for (int i = 0; i < 4; ++i)
        cracks.push_back({rng.uni(0, 2 * kPi), rng.uni(0.45, 0.8), rng.uni(1.2, 2.6)});
    const double sawAngle = 0.35;

    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // Forest floor around the log: needles, moss and shadow.
            const double gx = x / 60.0, gy = y / 60.0;
            QColor ground = mix(QColor(84, 66, 44), QColor(64, 84, 40), 0.6 * smoothstep(0.35, 0.7, fbm(gx * 0.4, gy * 0.4, 5, 510)));
            ground = shade(ground, 0.6 + 0.6 * fbm(gx * 2, gy * 2, 5, 511));
            // Noise lies close to 0.5 along thin winding lines. Taking just that narrow band gives
            // streaks, stretched because the noise varies faster across than down.
            const double needles = std::abs(fbm(x / 6.0 + 0.3 * y / 6.0, y / 25.0, 2, 512) - 0.5);
            ground = shade(ground, needles < 0.03 ? 1.25 : 1.0);

            const double dx = x - centre.x(), dy = y - centre.y();
            const double dist = std::hypot(dx, dy);
            const double th = std::atan2(dy, dx);
            const double s = shapeAt(th);
            const double rho0 = dist / s; // in wood units
            const double bark = 20.0 + 9.0 * fbm(th * 12.0 + 40, 0.5, 3, 513);
            const double outer = woodR + bark;
            // Shadow of the log, cast to the lower right.
            {
                const double sdx = x - centre.x() - 16, sdy = y - centre.y() - 22;
                // The shadow is the log's own outline evaluated around a shifted centre.
                // smoothstep gets the larger edge first here, so the darkness fades outwards, over
                // 45 units.
                const double sr = std::hypot(sdx, sdy) / shapeAt(std::atan2(sdy, sdx));
                ground = shade(ground, 1.0 - 0.55 * smoothstep(outer + 40, outer - 5, sr));
            }
            QColor c = ground;
            // The margin of 1.5 lets pixels just outside the outline through, because cover below
            // gives them partial wood colour.
            if (rho0 < outer + 1.5) {
                QColor wood;
                // Shifts the radius a little so that rings waver. The outer edge keeps using rho0
                // and is not affected.
                const double rho = rho0 + 1.6 * (fbm(th * 9.0 + 5, rho0 / 18.0, 2, 514) - 0.5);
                if (rho < woodR) {
                    std::size_t k = std::size_t(std::upper_bound(bounds.begin(), bounds.end(), rho) - bounds.begin());
                    // The wobble can take rho below 0 near the centre, and rounding can leave the
                    // last bound short of woodR. The clamp keeps k on a real ring in both cases.
                    k = std::clamp<std::size_t>(k, 1, bounds.size() - 1);
                    const double f = (rho - bounds[k - 1]) / (bounds[k] - bounds[k - 1]);
                    const double wk = bounds[k] - bounds[k - 1];
                    // Latewood: the dark band of late summer, about 2-4 px wide.
                    const double lateStart = 1.0 - std::min(0.45, 3.2 / wk);
                    const double late = smoothstep(lateStart - 0.08, lateStart + 0.05, f) * (1.0 - smoothstep(0.97, 1.0, f) * 0.3);
                    wood = mix(QColor(230, 196, 146), QColor(150, 96, 52), late * 0.85);
                    // Full heartwood inside 0.55 of the wood radius, fading to none at 0.7.
                    const double heart = smoothstep(woodR * 0.7, woodR * 0.55, rho);
                    wood = mix(wood, shade(wood, 0.82).toHsv(), heart * 0.8);
                    wood = mix(wood, QColor(wood.red(), int(wood.green() * 0.9), int(wood.blue() * 0.85)), heart);
                    // Sapwood is paler.
                    wood = mix(wood, QColor(238, 214, 170), smoothstep(woodR * 0.82, woodR, rho) * 0.35);
                    // Saw marks and fibre texture.
                    const double u = x * std::cos(sawAngle) + y * std::sin(sawAngle);
                    const double v = -x * std::sin(sawAngle) + y * std::cos(sawAngle);
                    const double saw = fbm(u / 3.0, v / 90.0, 3, 515);
                    const double fibre = fbm(th * 220.0, rho / 40.0, 2, 516);
                    wood = shade(wood, 0.9 + 0.13 * saw + 0.06 * fibre);
                    // Pith.
                    wood = mix(wood, QColor(110, 70, 40), smoothstep(4.5, 1.5, rho) * 0.8);
                    // Checking cracks running out from the middle.
                    for (const Crack &cr : cracks) {
                        if (rho < woodR * cr.from)
                            continue;
                        const double ca = cr.angle + 0.04 * std::sin(rho / 25.0);
                        // Brings the angle difference into the range -pi to pi, so a crack is not
                        // cut at the seam of atan2. For th = -3.1 and ca = 3.1 the raw -6.2
                        // becomes about 0.08.
                        double da = std::remainder(th - ca, 2 * kPi);
                        // The half-width grows linearly from 0.3 px where the crack starts. With
                        // from 0.5 and width 2 it is 1.3 px midway to the bark.
                        const double wpx = cr.width * (rho - woodR * cr.from) / (woodR * (1 - cr.from)) + 0.3;
                        // Angle times distance is an arc length in pixels, comparable with wpx at
                        // any radius.
                        const double off = std::abs(da) * dist;
                        wood = mix(wood, QColor(48, 28, 16), smoothstep(wpx + 0.8, wpx - 0.3, off));
                    }
                    // Thin cambium line just inside the bark.
                    wood = mix(wood, QColor(120, 80, 40), smoothstep(woodR - 3.0, woodR, rho) * 0.7);
                } else {
                    const double b = fbm(th * 70.0, rho / 5.0, 4, 517);
                    wood = shade(QColor(84, 60, 42), 0.55 + 0.75 * b);
                    const double fiss = std::abs(fbm(th * 45.0, rho / 30.0, 2, 518) - 0.5);
                    wood = shade(wood, fiss < 0.05 ? 0.5 : 1.0);
                    // Rounded bark edge catches the light on the upper left.
                    const double edge = (rho - woodR) / bark;
                    const double lit = -std::cos(th + 2.3);
                    wood = shade(wood, 1.0 + 0.25 * lit * edge);
                }
                // Anti-aliases the outline: multiplying by s turns wood units back into pixels,
                // and a pixel exactly on the edge is half covered.
                const double cover = clamp01((outer - rho0) * s + 0.5);
                c = mix(ground, wood, cover);
            }
            row[x] = c.rgb();
        }
    }
    // Fallen needles and small twigs on the ground (not on the log).
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 2600; ++i) {
            const double nx = rng.uni(0, W), ny = rng.uni(0, H);
            const double dx = nx - centre.x(), dy = ny - centre.y();
            // Tests the starting point against the same uneven outline as the log, with 45 units
            // of margin to clear the bark.
            if (std::hypot(dx, dy) / shapeAt(std::atan2(dy, dx)) < woodR + 45)
                continue;
            const double len = rng.uni(6, 22);
            const double ang = rng.uni(0, kPi);
            QColor nc = mix(QColor(150, 110, 60), QColor(96, 70, 40), rng.uni());
            nc.setAlpha(rng.irange(120, 220));
            p.setPen(QPen(nc, rng.uni(0.8, 1.6), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(nx, ny), QPointF(nx + len * std::cos(ang), ny + len * std::sin(ang)));
        }
    }
    vignette(img, 0.3);
    addGrain(img, 2.5, 79);
    return img;
}

// ---------------------------------------------------------- river stones ---

namespace {

// A rotated ellipse with an uneven outline. seed drives both the outline and the surface texture,
// so they stay the same wherever the stone is evaluated.
struct Stone {
    QPointF c;
    double r;       // mean radius
    double aspect;  // minor / major
    double angle;   // radians
    QColor colour;
    std::uint32_t seed;
    // Distance from the centre to the outline in the image direction th. It is the polar form of
    // an ellipse with r as its longer half axis: r = 40 and aspect 0.6 give 40 along angle and 24
    // across it, before the noise is applied.
    double radiusAt(double th) const
    {
        const double a = th - angle;
        const double e = 1.0 / std::sqrt(std::pow(std::cos(a), 2) + std::pow(std::sin(a) / aspect, 2));
        return r * e * (1.0 + 0.16 * angularNoise(th, 7, seed));
    }
};

// The bank edges depend on x alone, so the water, pebbles and grass drawn in separate steps agree
// on where the shore is.
double bankTop(double x) { return 80.0 + 40.0 * fbm(x / 200.0, 1.5, 4, 601); }
double bankBottom(double x) { return 640.0 + 40.0 * fbm(x / 220.0, 7.5, 4, 602); }

} // namespace

QImage drawRiverStones()
{
    Rng rng(9090);
    // Stones at the points of a Poisson process along the stream: the gaps
    // are exponentially distributed, so some stones crowd and others stand alone.
    std::vector<Stone> stones;
    const int count = 16;
    std::vector<double> gaps;
    double gapSum = 0;
    for (int i = 0; i + 1 < count; ++i) {
        // The lower limit prevents stones from landing on nearly the same spot after a very small
        // random value.
        gaps.push_back(std::max(0.3, rng.expo(1.0)));
        gapSum += gaps.back();
    }
    double x = 70;
    for (int i = 0; i < count; ++i) {
        Stone s;
        s.c = QPointF(x, 360 + 55 * std::sin(x / 260.0 + 0.6) + rng.uni(-35, 35));
        s.aspect = rng.uni(0.6, 0.95);
        s.angle = rng.uni(0, kPi);
        const QColor palette[4] = {QColor(128, 124, 118), QColor(140, 120, 96), QColor(108, 114, 120), QColor(150, 142, 130)};
        s.colour = shade(palette[rng.irange(0, 3)], rng.uni(0.85, 1.12));
        s.seed = std::uint32_t(700 + stones.size());
        // The radius depends on the gaps to both neighbours, so it waits for the second loop, when
        // every position is known.
        s.r = 0;
        stones.push_back(s);
        if (i + 1 < count)
            x += gaps[std::size_t(i)] * 1140.0 / gapSum;
    }
    for (std::size_t i = 0; i < stones.size(); ++i) {
        // The first and last stone lack one neighbour and use 120 px instead.
        const double gl = i > 0 ? stones[i].c.x() - stones[i - 1].c.x() : 120.0;
        const double gr = i + 1 < stones.size() ? stones[i + 1].c.x() - stones[i].c.x() : 120.0;
        // The smaller gap decides the size. A gap of 60 gives 26.4 to 33 px, gaps under about 29
        // px end at 16, and stones with plenty of room stop at 50.
        stones[i].r = std::clamp(0.55 * std::min(gl, gr) * rng.uni(0.8, 1.0), 16.0, 50.0);
    }

    // Water, banks and the shadows and wakes of the stones.
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int xx = 0; xx < W; ++xx) {
            const double top = bankTop(xx), bottom = bankBottom(xx);
            // 0 at either shore, 1 from 150 px out. On land the smaller distance is negative, and
            // the clamp is needed because pow() below would give NaN for it.
            const double depth = clamp01(std::min(y - top, bottom - y) / 150.0);
            QColor bed = mix(QColor(170, 150, 110), QColor(120, 110, 84), fbm(xx / 25.0, y / 25.0, 2, 603));
            bed = shade(bed, 0.8 + 0.4 * fbm(xx / 18.0, y / 18.0, 2, 604));
            QColor water = mix(bed, QColor(38, 74, 78), 0.35 + 0.6 * std::pow(depth, 0.8));
            const double flow = fbm(xx / 140.0 - y / 900.0, y / 16.0, 3, 605);
            water = shade(water, 0.88 + 0.28 * flow);
            const double caustic = fbm(xx / 30.0, y / 22.0, 2, 606);
            // Light patterns on the bed fade with depth and are gone where depth reaches 1.
            water = mix(water, QColor(200, 220, 210), smoothstep(0.55, 0.8, caustic) * 0.2 * (1.0 - depth));
            const double sky = smoothstep(0.6, 0.8, fbm(xx / 200.0, y / 40.0, 3, 607));
            water = mix(water, QColor(190, 210, 226), sky * 0.22);

            // Wet shoreline and the banks themselves.
            QColor c = water;
            const double bankN = fbm(xx / 30.0, y / 20.0, 2, 608);
            // The bank reaches 6 px into the water, and the blend to water is complete exactly
            // there, so no seam shows where this branch ends. The lower bank does the same.
            if (y < top + 6) {
                QColor grass = mix(QColor(70, 104, 42), QColor(120, 140, 60), bankN);
                grass = shade(grass, 0.9 + 0.15 * fbm(xx / 14.0, y / 30.0, 1, 609));
                const QColor soil = shade(QColor(96, 80, 58), 0.7 + 0.5 * bankN);
                QColor bank = mix(grass, soil, smoothstep(top - 30, top, y));
                c = mix(bank, water, smoothstep(top - 2, top + 6, y));
            } else if (y > bottom - 6) {
                const double pebble = fbm(xx / 11.0, y / 11.0, 2, 610);
                QColor gravel = mix(QColor(176, 164, 140), QColor(132, 122, 106), pebble);
                gravel = shade(gravel, 0.9 + 0.2 * fbm(xx / 40.0, y / 40.0, 2, 611));
                c = mix(water, shade(gravel, 0.8 + 0.2 * smoothstep(bottom, bottom + 40, y)), smoothstep(bottom - 6, bottom + 2, y));
            }
            row[xx] = c.rgb();
        }
    }

    // Pebbles lying on the bed of the shallows, softened by the water above.
    {
        QImage bed = clearLayer(W, H);
        QPainter p(&bed);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 700; ++i) {
            const double px = rng.uni(0, W);
            const bool nearTop = rng.chance(0.5);
            const double py = nearTop ? bankTop(px) + rng.uni(5, 90) : bankBottom(px) - rng.uni(5, 90);
            const double edge = nearTop ? py - bankTop(px) : bankBottom(px) - py;
            QColor pc = mix(QColor(150, 140, 116), QColor(96, 96, 86), rng.uni());
            // Opacity drops with distance from the shore, from about 0.43 at 5 px to 0.045 at 90.
            // Distances stay below 100, which keeps it positive.
            pc.setAlphaF(float(0.45 * (1.0 - edge / 100.0)));
            p.setBrush(pc);
            const double r = rng.uni(2.0, 6.0);
            p.drawEllipse(QPointF(px, py), r, r * rng.uni(0.6, 0.9));
        }
        p.end();
        blurOnto(img, bed, 1);
    }

    // Pebbles on the near bank and grass hanging over the far one.
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 800; ++i) {
            const double px = rng.uni(-5, W + 5);
            const double py = rng.uni(bankBottom(px) + 2, H + 6);
            const double r = rng.uni(3.0, 9.0);
            QColor pc = mix(QColor(200, 190, 172), QColor(130, 122, 112), rng.uni());
            pc = mix(pc, QColor(150, 120, 90), rng.uni(0, 0.4));
            QRadialGradient g(QPointF(px - r * 0.35, py - r * 0.4), r * 1.3);
            g.setColorAt(0, shade(pc, 1.2));
            g.setColorAt(1, shade(pc, 0.7));
            p.setPen(QPen(QColor(40, 34, 28, 60), 0.7));
            p.setBrush(g);
            p.save();
            p.translate(px, py);
            p.rotate(rng.uni(0, 180));
            p.drawEllipse(QPointF(0, 0), r, r * rng.uni(0.55, 0.9));
            p.restore();
        }
        for (int i = 0; i < 900; ++i) {
            const double gx = rng.uni(-5, W + 5);
            const double gy = bankTop(gx) - rng.uni(0, 40);
            const double len = rng.uni(8, 26);
            // With y pointing down, angles of 50 to 130 degrees make the blades hang towards the
            // water.
            const double ang = rng.uni(50, 130) * kPi / 180.0;
            QColor gc = mix(QColor(60, 96, 36), QColor(140, 160, 70), rng.uni());
            p.setPen(QPen(gc, rng.uni(1.0, 2.0), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(gx, gy), QPointF(gx + len * std::cos(ang), gy + len * std::sin(ang)));
        }
    }

    for (const Stone &s : stones) {
        // The box must hold the shadow, ring and wake. A wake is 3.5 r + 40 long: for r = 50 that
        // is 215 px, and the box reaches 170 + 80 = 250 px to the right.
        const int R = int(s.r * 2.2) + 60;
        for (int y = std::max(0, int(s.c.y()) - R); y < std::min(H, int(s.c.y()) + R); ++y) {
            auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int xx = std::max(0, int(s.c.x()) - R); xx < std::min(W, int(s.c.x()) + R + 80); ++xx) {
                // Reads back the current pixel, so effects of neighbouring stones add up and a
                // later stone covers an earlier one.
                QColor c = QColor::fromRgb(row[xx]);
                const double dx = xx - s.c.x(), dy = y - s.c.y();
                const double th = std::atan2(dy, dx);
                // Distance relative to the outline: 0 at the centre, 1 on the edge. Most effects
                // below are ranges of t.
                const double t = std::hypot(dx, dy) / s.radiusAt(th);
                // Shadow on the stream bed, down and to the right.
                const double sdx = dx - 7, sdy = dy - 9;
                const double ts = std::hypot(sdx, sdy) / s.radiusAt(std::atan2(sdy, sdx));
                c = shade(c, 1.0 - 0.3 * smoothstep(1.35, 0.85, ts));
                // Ripple ring round the stone and a wake downstream.
                const double ring = smoothstep(1.35, 1.05, t) * smoothstep(0.95, 1.05, t);
                const double foamN = fbm(xx / 5.0, y / 5.0, 2, s.seed + 50);
                // Foam is strongest on the left, where the current meets the stone, and drops to a
                // quarter on the right.
                const double upstream = 0.25 + 0.75 * std::max(0.0, -std::cos(th));
                c = mix(c, QColor(215, 228, 226), ring * upstream * (0.1 + 0.45 * foamN));
                if (dx > 0) {
                    const double band = std::abs(dy) / (s.r * 0.9);
                    const double along = dx / (s.r * 3.5 + 40);
                    const double streak = fbm(xx / 40.0, y / 3.0, 2, s.seed + 60);
                    const double wake = smoothstep(1.0, 0.5, band) * smoothstep(1.0, 0.0, along) * smoothstep(0.55, 0.75, streak);
                    c = mix(c, QColor(210, 226, 222), wake * 0.35 * (t > 1 ? 1 : 0));
                }
                // Slightly beyond the edge, so that cover can fade out. With the smallest radius
                // of 16 it reaches zero at t = 1.03, inside this limit.
                if (t < 1.05) {
                    const double tt = std::min(t, 1.0);
                    const double hgt = std::sqrt(std::max(0.0, 1.0 - tt * tt));
                    // Treats the stone as a dome whose normal leans outwards with distance. The
                    // added 0.25 flattens it, so even the rim faces the viewer a little.
                    double nx = dx / s.r * 0.9, ny = dy / s.r * 0.9, nz = hgt + 0.25;
                    const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
                    nx /= nl; ny /= nl; nz /= nl;
                    // Light from the upper left and above. The vector is used without normalising,
                    // so its length has to stay close to 1.
                    const double lx = -0.45, ly = -0.55, lz = 0.70;
                    const double diff = std::max(0.0, nx * lx + ny * ly + nz * lz);
                    // Halfway between the light and a viewer looking straight down. The power of
                    // 40 keeps the highlight small.
                    const double hx = lx, hy = ly, hz = lz + 1.0;
                    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
                    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn), 40.0);
                    QColor sc = shade(s.colour, 0.35 + 0.95 * diff);
                    const double grain = fbm(xx / 4.0, y / 4.0, 2, s.seed);
                    const double blotch = fbm(xx / 14.0, y / 14.0, 3, s.seed + 7);
                    sc = shade(sc, 0.82 + 0.22 * grain + 0.18 * (blotch - 0.5));
                    // Wet, darker band at the water line, moss on some stones.
                    sc = shade(sc, 1.0 - 0.3 * smoothstep(0.78, 1.0, t));
                    // The comparison counts as 0 or 1. Seeds run from 700 to 715, so five of the
                    // sixteen stones carry moss.
                    sc = mix(sc, QColor(80, 100, 44), smoothstep(0.62, 0.75, blotch) * 0.5 * (s.seed % 3 == 0));
                    sc = mix(sc, QColor(250, 250, 245), specular * 0.55);
                    const double cover = clamp01((1.0 - t) * s.r + 0.5);
                    c = mix(c, sc, cover);
                }
                row[xx] = c.rgb();
            }
        }
    }
    vignette(img, 0.25);
    // The lowest bit of each channel is only noise at this point; clearing it
    // keeps the lossless file at a reasonable size without visible change.
    for (int y = 0; y < H; ++y) {
        // The mask keeps alpha and makes red, green and blue even, for example 0xFF85437F becomes
        // 0xFF84427E. Any drawing after this step would bring odd values back.
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int xx = 0; xx < W; ++xx)
            row[xx] &= 0xFFFEFEFEu;
    }
    return img;
}

} // namespace content
