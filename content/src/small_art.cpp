// Small artwork: the maker's logo, the credited people's portraits and the
// demonstration mouse pointer.
#include "common.h"
#include "emblem.h"
#include "scenes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace content {

// The emblem is painted in its own shifted and turned coordinates, enclosed in save and restore so
// that the lettering stays upright. The text positions are baselines, and the green rule at y = 70
// runs between the two lines of text.
QImage drawLogo()
{
    const int w = 300, h = 112;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Emblem: a leaf shaped like a falling drop, with its veins.
    p.save();
    p.translate(52, 58);
    p.rotate(-28);
    paintEmblem(p);
    p.restore();

    QFont f("Liberation Sans");
    f.setPixelSize(32);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    p.setFont(f);
    p.setPen(QColor(20, 92, 88));
    // The literal holds Cyrillic letters as UTF-8 bytes, so it is decoded explicitly.
    p.drawText(QPointF(102, 62), QString::fromUtf8("ОРВАЛИЯ"));
    QFont s("Liberation Sans");
    s.setPixelSize(14);
    s.setLetterSpacing(QFont::AbsoluteSpacing, 6.2);
    p.setFont(s);
    p.setPen(QColor(110, 130, 128));
    p.drawText(QPointF(104, 84), "ORVALIA");
    p.setPen(QPen(QColor(120, 196, 92), 2));
    p.drawLine(QPointF(104, 70), QPointF(284, 70));
    return img;
}

// who indexes the style table directly and must be 0, 1 or 2. The picture is built in layers:
// backdrop, blurred shadow, clothing, neck, head with hair, rim light and grain. The outlines are
// made before anything of the figure is painted, because the shadow and the figure share them.
QImage drawPortrait(int who)
{
    const int w = 480, h = 630;
    // bgLight and bgDark are the middle and the rim of the backdrop, figure colours the skin and
    // hair silhouette. seed varies the mottling and, raised by 100, the grain.
    struct Style {
        QColor bgLight, bgDark, figure, hair, cloth;
        int hairStyle; // 0 short, 1 long, 2 wavy with beard
        std::uint32_t seed;
    };
    const Style styles[3] = {
        {QColor(200, 226, 226), QColor(92, 142, 150), QColor(70, 96, 104), QColor(40, 52, 58), QColor(48, 76, 96), 0, 31},
        {QColor(246, 222, 204), QColor(188, 124, 110), QColor(132, 88, 84), QColor(82, 48, 44), QColor(120, 60, 84), 1, 32},
        {QColor(216, 214, 238), QColor(112, 106, 160), QColor(84, 80, 116), QColor(50, 46, 70), QColor(72, 92, 70), 2, 33},
    };
    const Style &st = styles[who];
    QImage img(w, h, QImage::Format_RGB32);
    // Studio backdrop: a soft light spot behind the head, mottled a little.
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // An elliptical distance from the light spot, 0 at (250, 230) and about 0.95 in the
            // upper left corner. The darker colour is reached in full at 1.1.
            const double r = std::hypot((x - 250.0) / 330.0, (y - 230.0) / 400.0);
            QColor c = mix(st.bgLight, st.bgDark, smoothstep(0.1, 1.1, r));
            c = shade(c, 0.94 + 0.1 * fbm(x / 90.0, y / 90.0, 4, st.seed));
            row[x] = c.rgb();
        }
    }
    // Hair and ears are placed relative to this point, while the body and neck use fixed
    // coordinates. Moving the head means moving those as well.
    const QPointF head(240, 262);
    const double hx = 92, hy = 116;

    QPainterPath body;
    // Starts 5 px below the picture so that the lower edge of the body is out of sight.
    body.moveTo(20, h + 5);
    body.cubicTo(24, 520, 70, 470, 160, 452);
    body.cubicTo(190, 446, 200, 420, 202, 392);
    body.lineTo(278, 392);
    body.cubicTo(280, 420, 290, 446, 320, 452);
    body.cubicTo(410, 470, 456, 520, 460, h + 5);
    body.closeSubpath();
    QPainterPath headPath;
    headPath.addEllipse(head, hx, hy);
    QPainterPath hair;
    switch (st.hairStyle) {
    case 0:
        hair.moveTo(head.x() - hx - 4, head.y() - 8);
        hair.cubicTo(head.x() - hx - 12, head.y() - hy - 20, head.x() + hx + 14, head.y() - hy - 30, head.x() + hx + 4, head.y() - 10);
        hair.cubicTo(head.x() + hx - 8, head.y() - 60, head.x() + 20, head.y() - 88, head.x() - 30, head.y() - 78);
        hair.cubicTo(head.x() - 70, head.y() - 70, head.x() - hx + 4, head.y() - 40, head.x() - hx - 4, head.y() - 8);
        break;
    case 1:
        // The outline runs over the top of the head and down to the right shoulder, then returns
        // along the inner edge around the face and closes on the left.
        hair.moveTo(head.x() - hx + 10, head.y() - 20);
        hair.cubicTo(head.x() - hx - 40, head.y() - hy - 50, head.x() + hx + 40, head.y() - hy - 50, head.x() + hx + 14, head.y() + 10);
        hair.cubicTo(head.x() + hx + 30, head.y() + 120, head.x() + hx + 50, head.y() + 180, head.x() + hx + 20, head.y() + 210);
        hair.lineTo(head.x() + 40, head.y() + 190);
        hair.cubicTo(head.x() + hx - 6, head.y() + 60, head.x() + hx - 6, head.y() - 40, head.x() + 10, head.y() - 74);
        hair.cubicTo(head.x() - 30, head.y() - 40, head.x() - hx + 4, head.y() + 40, head.x() - 40, head.y() + 190);
        hair.lineTo(head.x() - hx - 20, head.y() + 210);
        hair.cubicTo(head.x() - hx - 50, head.y() + 180, head.x() - hx - 30, head.y() + 120, head.x() - hx + 10, head.y() - 20);
        break;
    default:
        hair.moveTo(head.x() - hx - 8, head.y() + 4);
        // Thick wavy hair: a cap whose edge ripples a little.
        for (int i = 0; i <= 48; ++i) {
            // With y pointing down, angles from pi to 2 pi trace the upper half of the head from
            // left to right.
            const double a = kPi + kPi * i / 48.0;
            // The sine repeats every 8 steps, giving six ripples. The radius swings between 1.095
            // and 1.165 of the head's.
            const double r = 1.13 + 0.035 * std::sin(i * kPi / 4.0);
            hair.lineTo(head.x() + hx * r * std::cos(a), head.y() - 6 + hy * r * std::sin(a));
        }
        hair.cubicTo(head.x() + hx - 4, head.y() - 50, head.x() + 10, head.y() - 70, head.x() - 40, head.y() - 62);
        hair.cubicTo(head.x() - hx + 8, head.y() - 50, head.x() - hx, head.y() - 10, head.x() - hx - 8, head.y() + 4);
        // Beard along the jaw.
        hair.moveTo(head.x() - hx + 4, head.y() + 10);
        hair.cubicTo(head.x() - hx + 4, head.y() + hy + 30, head.x() + hx - 4, head.y() + hy + 30, head.x() + hx - 4, head.y() + 10);
        hair.cubicTo(head.x() + hx - 30, head.y() + 60, head.x() - hx + 30, head.y() + 60, head.x() - hx + 4, head.y() + 10);
        break;
    }
    // Shadow of the figure on the backdrop.
    QImage shadowLayer = clearLayer(w, h);
    {
        QPainter sp(&shadowLayer);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(16, 10);
        // The outlines are merged first, so the half-transparent black is applied once where they
        // overlap and the shadow has an even tone.
        sp.fillPath(body.united(headPath).united(hair), QColor(0, 0, 0, 70));
    }
    // Must come before the painter on img is opened, as it changes the image itself.
    blurOnto(img, shadowLayer, 10);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Clothing with a soft fold of light, then the neck and head.
    QLinearGradient cg(0, 440, 0, h);
    cg.setColorAt(0, shade(st.cloth, 1.2));
    cg.setColorAt(1, shade(st.cloth, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(cg);
    p.drawPath(body);
    QPainterPath neck;
    // The neck starts at y = 330, inside the head ellipse that reaches down to 378. The head is
    // painted later and hides the straight upper edge.
    neck.moveTo(202, 330);
    neck.lineTo(278, 330);
    neck.cubicTo(280, 400, 284, 430, 296, 448);
    neck.lineTo(240, 500);
    neck.lineTo(184, 448);
    neck.cubicTo(196, 430, 200, 400, 202, 330);
    QLinearGradient ng(200, 0, 280, 0);
    ng.setColorAt(0, shade(st.figure, 1.25));
    ng.setColorAt(1, shade(st.figure, 0.85));
    p.setBrush(ng);
    p.drawPath(neck);
    p.setPen(QPen(shade(st.cloth, 0.6), 3));
    p.drawLine(QPointF(184, 448), QPointF(240, 500));
    p.drawLine(QPointF(296, 448), QPointF(240, 500));

    // Head, ears and hair form one silhouette, lit from the upper left.
    QPainterPath figure = headPath.united(hair);
    // The ears overlap the sides of the head. Under the default odd-even rule such overlaps would
    // be left unfilled, hence the winding rule below.
    figure.addEllipse(QPointF(head.x() - hx + 2, head.y() + 10), 12, 22);
    figure.addEllipse(QPointF(head.x() + hx - 2, head.y() + 10), 12, 22);
    figure.setFillRule(Qt::WindingFill);
    QRadialGradient hg(head + QPointF(-40, -50), hy * 2.2);
    hg.setColorAt(0, shade(st.figure, 1.3));
    hg.setColorAt(1, shade(st.figure, 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawPath(figure);
    // Rim light on the lit side.
    p.setClipPath(figure.united(body));
    // White with alpha 60 at the upper left, fading to nothing 420 px away.
    QRadialGradient rim(QPointF(60, 120), 420);
    rim.setColorAt(0, QColor(255, 255, 255, 60));
    rim.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), rim);
    p.setClipping(false);
    p.end();
    addGrain(img, 2.0, st.seed + 100);
    return img;
}

// Builds the pointer on a transparent square with its tip near the middle, leaving room for the
// shadow on the far side. The shadow goes in first and the arrow is painted over it.
QImage drawCursor()
{
    const int size = 180;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // The classic arrow, tip at the origin, in units of 3.9 px.
    const double u = 3.9;
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    // The arrow measures about 47 by 76 px, so from the middle it fits into the remaining 90 px
    // with the shadow's offset included.
    arrow.lineTo(0, 17 * u);
    arrow.lineTo(4 * u, 13.2 * u);
    arrow.lineTo(6.9 * u, 19.6 * u);
    arrow.lineTo(9.6 * u, 18.4 * u);
    arrow.lineTo(6.8 * u, 12.1 * u);
    arrow.lineTo(12 * u, 12.1 * u);
    arrow.closeSubpath();
    const QPointF tip(size / 2.0 + 1.2, size / 2.0 + 3.0); // the outline's outer point lands on the centre

    QImage shadow = clearLayer(size, size);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(tip + QPointF(4, 5));
        // Uses the same 4 px mitred pen as the arrow itself, so the shadow matches the outlined
        // shape and not just its inner area.
        p.setPen(QPen(QColor(0, 0, 0, 90), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(arrow);
    }
    blurOnto(img, shadow, 3);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(tip);
    p.setPen(QPen(Qt::black, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    // Painting used premultiplied colours, which suit blending. The caller gets plain ARGB, where
    // the colour values are independent of alpha.
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace content
