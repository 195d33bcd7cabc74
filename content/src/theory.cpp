// The theory booklet, data/theory.pdf.
//
// The text lives in content/theory/theory_ru.html and theory_en.html.
// Two kinds of placeholders in it are replaced by drawn objects:
//   $$ ... $$   a display formula in a small TeX-like notation (see MathParser)
//   @@figure@@  the figure with an even and an uneven chain
// Each language is laid out as its own QTextDocument and printed page by
// page through QPdfWriter, with a running head and a page number.
#include "common.h"
#include "scenes.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace content {

namespace {

// At 300 dots per inch kPx is about 4.17, so the em of a 12-point formula is 50 device pixels. The
// worked numbers in the formula code below use that em.
constexpr int kDpi = 300;
constexpr double kPx = kDpi / 72.0; // device pixels per point
// These two numbers tie three places together: replacePlaceholders stamps them on the inserted
// character, writePdf registers the drawing handler under them, and DrawnObjects tells the figure
// from a formula by them. Qt leaves values from UserObject upward to applications.
constexpr int kMathObject = QTextFormat::UserObject + 1;
constexpr int kFigureObject = QTextFormat::UserObject + 2;
// The character format carries everything a placeholder needs to be drawn: the formula source
// under the first property, the language of the figure under the second. The handler therefore
// keeps no state of its own.
constexpr int kSourceProperty = QTextFormat::UserProperty + 1;
constexpr int kLangProperty = QTextFormat::UserProperty + 2;
constexpr double kMathPt = 12.0;
// Comes to 6 pixels. intrinsicSize adds it twice to the height and drawObject moves the baseline
// down by it once, so both must use the same value.
constexpr double kMathPad = 0.12 * kMathPt * kPx; // above and below a display formula
const char *kSerif = "Liberation Serif";

// ------------------------------------------------------------- formulas ---

struct Box {
    // Height above and depth below the baseline, both counted as positive. A default Box has an
    // empty paint function, and calling that throws, so code that builds a Box must set paint or
    // make sure it is not called.
    double w = 0, asc = 0, desc = 0; // device pixels
    std::function<void(QPainter &, double, double)> paint; // (x, baseline)
};

// A gap still needs a paint function, because row calls paint on each item without testing it.
Box hspace(double w)
{
    Box b;
    b.w = w;
    b.paint = [](QPainter &, double, double) {};
    return b;
}

// Sets boxes side by side on a common baseline: widths add up, while height and depth are the
// largest found. An empty list gives a box of zero size that paints nothing.
Box row(const std::vector<Box> &items)
{
    Box b;
    for (const Box &i : items) {
        b.w += i.w;
        b.asc = std::max(b.asc, i.asc);
        b.desc = std::max(b.desc, i.desc);
    }
    // The items are captured by value, so a finished Box owns its whole tree of parts and can be
    // painted after the parser and its local variables are gone.
    b.paint = [items](QPainter &p, double x, double y) {
        for (const Box &i : items) {
            i.paint(p, x, y);
            x += i.w;
        }
    };
    return b;
}

// A recursive-descent reader of a small subset of TeX:
//   letters are italic, digits upright; _ and ^ with one atom or a {group};
//   \frac{a}{b}, \sqrt{a}, \paren{a} (parentheses sized to the content),
//   \text{words} and \mathrm{CV} upright, \, \; \quad spaces, \dots.
class MathParser {
public:
    // The device is used for measuring fonts and is not owned. It has to be the device that is
    // painted on later, or widths and drawn glyphs would disagree.
    MathParser(QPaintDevice *dev, const QString &src) : dev_(dev), s_(src) {}
    // A null end character makes the outermost row run to the end of the source instead of
    // stopping at a brace.
    Box parse() { return parseRow(1.0, QChar()); }

private:
    // The class of an atom decides the space parseRow puts around it, and whether a following plus
    // or minus counts as a sign or as an operator.
    enum class Kind { Ord, Bin, Rel, Open, Punct };

    QFont font(double scale, bool italic) const
    {
        QFont f(kSerif);
        f.setPointSizeF(kMathPt * scale);
        f.setItalic(italic);
        return f;
    }
    // Unit for all gaps and line widths, in device pixels: 50 at scale 1 and 35 at the script
    // scale 0.7.
    double em(double scale) const { return kMathPt * scale * kPx; }

    // Measures a run of characters more tightly than the font's full ascent and descent, so that
    // fraction bars and roots sit close to the content. Italic text gets 0.06 em of extra width
    // because slanted glyphs lean over their advance width.
    Box text(const QString &t, double scale, bool italic)
    {
        const QFont f = font(scale, italic);
        const QFontMetricsF fm(f, dev_);
        Box b;
        b.w = fm.horizontalAdvance(t) + (italic ? 0.06 * em(scale) : 0.0);
        b.asc = fm.capHeight() * 1.08;
        b.desc = 0.06 * em(scale);
        // Glyphs that reach below the baseline need real depth. Without this test a denominator or
        // root holding such a letter would get a box that is too shallow. A new symbol with a
        // descender has to be added to this set.
        if (t.contains(QRegularExpression("[gjpqy()\\x{3BC}\\x{2113},]")))
            b.desc = fm.descent() * 0.9;
        // Parentheses and the script l rise above capital height, so they take nearly the full
        // ascent.
        if (t.contains(QRegularExpression("[()\\x{2113}]")))
            b.asc = fm.ascent() * 0.92;
        b.paint = [f, t](QPainter &p, double x, double y) {
            p.setFont(f);
            p.drawText(QPointF(x, y), t);
        };
        return b;
    }

    // Stacks numerator and denominator around a bar that lies 0.26 em above the baseline. At scale
    // 1 the axis is 13 pixels, the gap 7 and the bar 2.5, so the ascent is the numerator's full
    // height plus 21.25 and the descent is the denominator's full height less 4.75.
    Box frac(const Box &n, const Box &d, double scale)
    {
        const double e = em(scale);
        const double axis = 0.26 * e, gap = 0.14 * e, thick = 0.05 * e;
        Box b;
        b.w = std::max(n.w, d.w) + 0.3 * e;
        b.asc = axis + thick / 2 + gap + n.desc + n.asc;
        b.desc = d.asc + d.desc + gap + thick / 2 - axis;
        const double w = b.w;
        b.paint = [n, d, w, axis, gap, thick, e](QPainter &p, double x, double y) {
            // Goes up from the bar: half its thickness, the gap, then the numerator's descent
            // gives the numerator's baseline. The denominator mirrors this downward with its
            // ascent. These sums must match b.asc and b.desc above, or the parts would leave the
            // box.
            n.paint(p, x + (w - n.w) / 2, y - axis - thick / 2 - gap - n.desc);
            d.paint(p, x + (w - d.w) / 2, y - axis + thick / 2 + gap + d.asc);
            p.fillRect(QRectF(x + 0.06 * e, y - axis - thick / 2, w - 0.12 * e, thick), Qt::black);
        };
        return b;
    }

    // The root sign takes a lead of 0.62 em and its bar runs on to the right edge of the box. At
    // scale 1 the content starts 33 pixels in and ends 4 pixels before the end of the bar.
    Box sqrtBox(const Box &in, double scale)
    {
        const double e = em(scale);
        const double top = in.asc + 0.16 * e, bottom = in.desc + 0.04 * e;
        const double lead = 0.62 * e, thick = 0.05 * e;
        Box b;
        b.w = lead + in.w + 0.12 * e;
        b.asc = top + thick;
        b.desc = bottom;
        const double w = b.w;
        b.paint = [in, top, bottom, lead, thick, w, e](QPainter &p, double x, double y) {
            QPainterPath r;
            r.moveTo(x + 0.05 * e, y - 0.28 * e);
            r.lineTo(x + 0.17 * e, y - 0.36 * e);
            r.lineTo(x + 0.36 * e, y + bottom);
            r.lineTo(x + lead - 0.04 * e, y - top);
            r.lineTo(x + w, y - top);
            // The pen and brush are restored before the content is painted, so the thick root pen
            // does not carry over into it.
            p.save();
            p.setPen(QPen(Qt::black, thick, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(r);
            p.restore();
            in.paint(p, x + lead + 0.04 * e, y);
        };
        return b;
    }

    Box paren(const Box &in, double scale)
    {
        const double e = em(scale);
        // Height and depth have lower limits, so small letters do not get undersized parentheses.
        // At scale 1 the smallest h is 37.5 + 11 = 48.5 pixels; below 57.5 the font's own glyphs
        // are used, and taller content gets drawn curves.
        const double h = std::max(in.asc, 0.75 * e) + std::max(in.desc, 0.22 * e);
        if (h < 1.15 * e) {
            const Box l = text("(", scale, false), r = text(")", scale, false);
            return row({l, in, r});
        }
        const double top = std::max(in.asc, 0.75 * e) + 0.05 * e;
        const double bottom = std::max(in.desc, 0.22 * e) + 0.05 * e;
        const double pw = 0.38 * e;
        Box b;
        b.w = in.w + 2 * pw;
        b.asc = top;
        b.desc = bottom;
        const double w = b.w;
        b.paint = [in, top, bottom, pw, w, e](QPainter &p, double x, double y) {
            p.save();
            p.setPen(QPen(Qt::black, 0.055 * e, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath l;
            l.moveTo(x + pw * 0.8, y - top);
            // The control point lies at mid-height near the outer edge. A quadratic curve goes
            // only half of the way towards it, so the bow reaches about 0.43 pw from the edge and
            // stays inside the box.
            l.quadTo(x + pw * 0.05, y + (bottom - top) / 2, x + pw * 0.8, y + bottom);
            QPainterPath r;
            r.moveTo(x + w - pw * 0.8, y - top);
            r.quadTo(x + w - pw * 0.05, y + (bottom - top) / 2, x + w - pw * 0.8, y + bottom);
            p.drawPath(l);
            p.drawPath(r);
            p.restore();
            in.paint(p, x + pw, y);
        };
        return b;
    }

    // Attaches a subscript, a superscript or both; a null pointer means that script is absent. The
    // shifts grow with the base: at scale 1 a base 80 pixels high lifts the superscript by 62
    // pixels instead of the minimum 21.
    Box scripts(const Box &base, const Box *sub, const Box *sup, double scale)
    {
        const double e = em(scale);
        const double up = std::max(0.42 * e, base.asc - 0.36 * e);
        const double down = std::max(0.2 * e, base.desc + 0.05 * e);
        Box b = base;
        double extra = 0;
        if (sub) {
            // Both scripts start at the right edge of the base, one over the other, so the wider
            // one sets the extra width and the two are not added.
            extra = std::max(extra, sub->w);
            b.desc = std::max(b.desc, sub->desc + down);
            b.asc = std::max(b.asc, sub->asc - down);
        }
        if (sup) {
            extra = std::max(extra, sup->w);
            b.asc = std::max(b.asc, sup->asc + up);
        }
        b.w = base.w + extra + 0.03 * e;
        // The scripts are copied because parseRow frees them at the end of its loop step, long
        // before painting. The two flags are needed as well: an absent script is stored as a
        // default Box, whose paint function is empty.
        const Box sb = sub ? *sub : Box{}, pb = sup ? *sup : Box{};
        const bool hasSub = sub, hasSup = sup;
        b.paint = [base, sb, pb, hasSub, hasSup, up, down, e](QPainter &p, double x, double y) {
            base.paint(p, x, y);
            if (hasSup)
                pb.paint(p, x + base.w + 0.01 * e, y - up);
            if (hasSub)
                sb.paint(p, x + base.w - (hasSup ? 0.05 * e : 0.0), y + down);
        };
        return b;
    }

    // Gives a null character at the end of the source, so callers can compare the result with a
    // brace, _ or ^ without checking the position first.
    QChar peek() const { return pos_ < s_.size() ? s_[pos_] : QChar(); }
    void skipSpace()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    // Reads the name after a backslash: a run of letters, or one single character if no letter
    // follows. So \frac{a} yields frac and leaves the brace, while \, yields a comma.
    QString command()
    {
        QString c;
        while (pos_ < s_.size() && s_[pos_].isLetter())
            c += s_[pos_++];
        if (c.isEmpty() && pos_ < s_.size())
            c = s_[pos_++];
        return c;
    }
    QString rawGroup()
    {
        skipSpace();
        if (peek() != '{')
            return QString(s_[pos_++]);
        // The outer braces are dropped, inner ones are kept as text, and spaces survive, which
        // parseRow would skip. For example {a {b} c} gives "a {b} c".
        int depth = 0;
        QString out;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_++];
            if (c == '{' && depth++ == 0)
                continue;
            if (c == '}' && --depth == 0)
                break;
            out += c;
        }
        return out;
    }
    // Reads the argument of a command or script: a braced row or one atom. A number is one atom,
    // so x^23 raises the whole 23. The class of the atom is dropped, since a lone argument gets no
    // spacing around it.
    Box group(double scale)
    {
        skipSpace();
        if (peek() == '{') {
            ++pos_;
            return parseRow(scale, '}');
        }
        Kind k;
        return atom(scale, k);
    }

    Box atom(double scale, Kind &kind)
    {
        kind = Kind::Ord;
        const QChar c = s_[pos_];
        if (c == '\\') {
            ++pos_;
            const QString cmd = command();
            if (cmd == "frac") {
                // A fraction shrinks its parts once: 1.0 becomes 0.92, and a fraction nested
                // inside stays at 0.92. That value is still above the 0.9 limit in parseRow, so
                // operators inside a fraction keep their spaces.
                const double inner = scale < 1.0 ? scale : 0.92 * scale;
                // Two separate statements fix the reading order. As arguments of one call the
                // compiler could evaluate the groups in either order and swap numerator and
                // denominator.
                const Box n = group(inner);
                const Box d = group(inner);
                return frac(n, d, scale);
            }
            if (cmd == "sqrt")
                return sqrtBox(group(scale), scale);
            if (cmd == "paren")
                return paren(group(scale), scale);
            if (cmd == "text" || cmd == "mathrm")
                return text(rawGroup(), scale, false);
            if (cmd == ",")
                return hspace(0.17 * em(scale));
            if (cmd == ";")
                return hspace(0.28 * em(scale));
            if (cmd == "quad")
                return hspace(1.0 * em(scale));
            if (cmd == "dots")
                return text(QString(QChar(0x2026)), scale, false);
            // Any other command prints its name upright, which suits function names such as \ln.
            // It also means \mu prints the two letters, so Greek letters have to stand in the
            // source as characters.
            return text(cmd, scale, false);
        }
        // A braced group becomes one ordinary atom, so a script after it applies to the whole
        // group.
        if (c == '{') {
            ++pos_;
            return parseRow(scale, '}');
        }
        ++pos_;
        if (c.isDigit()) {
            QString num(c);
            // A point or comma belongs to the number only when a digit follows it. "0,8" is
            // therefore one number, while "1, 2" with a space is a number, a punctuation mark and
            // another number.
            while (pos_ < s_.size() && (s_[pos_].isDigit() ||
                   ((s_[pos_] == '.' || s_[pos_] == ',') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())))
                num += s_[pos_++];
            return text(num, scale, false);
        }
        if (c.isLetter())
            return text(QString(c), scale, true);
        static const QString rel = QStringLiteral("=<>\u2248\u2260\u2264\u2265\u2192");
        static const QString bin = QStringLiteral("+-\u2212\u00B7\u00D7");
        // The typed hyphen is drawn as a real minus sign. The tests below look at the original
        // character, which is why the operator set holds both forms.
        const QString glyph = c == '-' ? QString(QChar(0x2212)) : QString(c);
        if (rel.contains(c))
            kind = Kind::Rel;
        else if (bin.contains(c))
            kind = Kind::Bin;
        else if (c == '(')
            kind = Kind::Open;
        else if (c == ',' || c == ';')
            kind = Kind::Punct;
        return text(glyph, scale, false);
    }

    // Reads atoms up to the end character, which it consumes, or to the end of the source, and
    // joins them into one row. Groups call it recursively, and all levels advance the same pos_.
    Box parseRow(double scale, QChar end)
    {
        std::vector<Box> items;
        Kind prev = Kind::Open;
        bool first = true;
        while (true) {
            skipSpace();
            // This test has to come before the call of atom, which reads the character at pos_
            // directly.
            if (pos_ >= s_.size())
                break;
            if (!end.isNull() && s_[pos_] == end) {
                ++pos_;
                break;
            }
            Kind kind;
            Box b = atom(scale, kind);
            // Scripts attached to this atom.
            std::unique_ptr<Box> sub, sup;
            // Scripts may come in either order, so x_1^2 and x^2_1 give the same box; a repeated
            // one replaces the earlier. The scale is multiplied by 0.7 at each level, which makes
            // 0.49 for a script on a script.
            while (true) {
                skipSpace();
                if (peek() == '_') {
                    ++pos_;
                    sub = std::make_unique<Box>(group(scale * 0.7));
                } else if (peek() == '^') {
                    ++pos_;
                    sup = std::make_unique<Box>(group(scale * 0.7));
                } else {
                    break;
                }
            }
            if (sub || sup)
                b = scripts(b, sub.get(), sup.get(), scale);
            const double e = em(scale);
            // A plus or minus is a sign when it starts the row or follows an operator, a relation
            // or an opening parenthesis. In "a = -b - c" the first minus comes after a relation
            // and gets no space, while the second follows b and gets 0.22 em, or 11 pixels, on
            // each side.
            const bool unary = kind == Kind::Bin && (first || prev == Kind::Bin || prev == Kind::Rel || prev == Kind::Open);
            // Rows at script size leave out the space around relations and operators, as is usual
            // in TeX.
            const bool spaced = scale >= 0.9;
            if (kind == Kind::Rel && spaced) {
                items.push_back(hspace(0.28 * e));
                items.push_back(b);
                items.push_back(hspace(0.28 * e));
            } else if (kind == Kind::Bin && !unary && spaced) {
                items.push_back(hspace(0.22 * e));
                items.push_back(b);
                items.push_back(hspace(0.22 * e));
            } else if (kind == Kind::Punct) {
                items.push_back(b);
                items.push_back(hspace(0.17 * e));
            } else {
                items.push_back(b);
            }
            // A sign is remembered as an opening, so another sign straight after it also counts as
            // unary.
            prev = unary ? Kind::Open : kind;
            first = false;
        }
        return row(items);
    }

    QPaintDevice *dev_;
    QString s_;
    // Reading position shared by all nested calls. It is not reset, so one parser object serves
    // for one call of parse.
    int pos_ = 0;
};

// --------------------------------------------------------------- figure ---

struct ChainExample {
    // Holds one more entry than lengths, since each length lies between two points. The points
    // stay in the units of the random walk; the rescaling applies to lengths alone.
    std::vector<QPointF> points;
    std::vector<double> lengths; // rescaled, in units of ten pixels
    double mean = 0, variance = 0, periodicity = 0;
};

// A chain clicked on a picture of the demonstration's reference width,
// straightened and rescaled to 4/5 of that width with the program's scale
// factor. Unlike the program, which rounds the rescaled lengths to whole
// pixels, this keeps them unrounded: mean, variance and coefficient are
// those of the exact rescaled lengths.
ChainExample makeOneExample(bool even, std::uint32_t seed)
{
    Rng rng(seed);
    ChainExample ex;
    const int n = 12;
    QPointF p(0, 0);
    double dir = -0.15;
    ex.points.push_back(p);
    std::vector<double> raw;
    for (int i = 0; i < n; ++i) {
        // The lower limit of 0.12 keeps neighbouring points of the uneven chain from falling on
        // top of each other in the drawing.
        const double len = even ? 1.0 + 0.04 * rng.normal() : std::max(0.12, rng.expo(1.0));
        dir += rng.uni(-0.7, 0.7);
        // Limits the direction to 0.9 radians either side of the horizontal. The cosine then stays
        // above 0.62, so the chain runs on to the right and does not fold back over itself.
        dir = std::clamp(dir, -0.9, 0.9);
        p += QPointF(len * std::cos(dir), len * std::sin(dir));
        ex.points.push_back(p);
        raw.push_back(len);
    }
    double total = 0;
    for (double r : raw)
        total += r;
    // After this scaling the lengths add up to four fifths of the reference width. The coefficient
    // does not depend on k, because the variance and the squared mean both grow with its square.
    const double k = 0.8 * vantrel::kDemoReferenceWidth / total;
    for (double r : raw)
        ex.lengths.push_back(r * k / 10.0);
    for (double l : ex.lengths)
        ex.mean += l;
    ex.mean /= n;
    for (double l : ex.lengths)
        ex.variance += (l - ex.mean) * (l - ex.mean);
    // Divides by n and not by n - 1: the twelve lengths are treated as the whole set.
    ex.variance /= n;
    // Equal lengths give 1, and a standard deviation equal to the mean gives 0; a wider spread
    // makes the value negative. Lengths 1 and 3 have mean 2 and variance 1, so the result is 1 -
    // 1/4 = 0.75.
    ex.periodicity = 1.0 - ex.variance / (ex.mean * ex.mean);
    return ex;
}

// Twelve random gaps can by chance look fairly regular. The figure shows a
// typical case: the first seed whose coefficient is near the expected value
// (about 1 for equal steps, about 0 for exponential ones).
ChainExample makeExample(bool even)
{
    // The search has no upper limit, so the accepted ranges must stay within easy reach of the
    // generator. Changing the start values, or the order of random draws in makeOneExample,
    // changes the printed chains.
    for (std::uint32_t seed = even ? 515 : 626;; ++seed) {
        ChainExample ex = makeOneExample(even, seed);
        if (even ? ex.periodicity > 0.99 : std::abs(ex.periodicity) < 0.08)
            return ex;
    }
}

// Formats with a fixed number of decimals, a decimal comma for Russian and a true minus sign. For
// example -0.053 with two decimals becomes −0,05 in Russian.
QString number(double v, int decimals, bool ru)
{
    QString s = QString::number(v, 'f', decimals);
    if (ru)
        s.replace('.', ',');
    if (v < 0)
        s.replace('-', QChar(0x2212));
    return s;
}

void drawFigure(QPainter &p, const QRectF &rect, bool ru)
{
    p.save();
    p.translate(rect.topLeft());
    p.scale(kPx, kPx); // from here on: points
    p.setRenderHint(QPainter::Antialiasing);
    // About 481 points on the A4 text width. The first two columns have fixed places and the
    // histogram takes what is left from 340 on, about 141 points.
    const double W = rect.width() / kPx;
    // The painter is scaled to points, so font sizes are divided by the
    // scale to come out at the intended size.
    QFont small(kSerif);
    small.setPointSizeF(8.0 / kPx);
    QFont head(kSerif);
    head.setPointSizeF(9.0 / kPx);
    head.setBold(true);
    QFont ital(kSerif);
    ital.setPointSizeF(9.0 / kPx);
    ital.setItalic(true);

    const double colChain = 0, wChain = 140, colBand = 168, wBand = 150, colHist = 340;
    const double wHist = W - colHist;
    p.setFont(head);
    p.setPen(Qt::black);
    const QString heads[3] = {
        ru ? QString::fromUtf8("Цепочка на снимке") : QString("Chain on the picture"),
        ru ? QString::fromUtf8("Выпрямленная цепочка") : QString("Straightened chain"),
        ru ? QString::fromUtf8("Гистограмма длин") : QString("Histogram of lengths"),
    };
    p.drawText(QRectF(colChain, 0, wChain, 14), Qt::AlignCenter, heads[0]);
    p.drawText(QRectF(colBand, 0, wBand, 14), Qt::AlignCenter, heads[1]);
    p.drawText(QRectF(colHist, 0, wHist, 14), Qt::AlignCenter, heads[2]);

    // The rows start at 18 and 118 points and the second ends at 210. figureHeightPt repeats this
    // sum, so a change of row height or spacing has to be made there too.
    const double rowH = 92, top0 = 18;
    const double histMax = 32.0, binW = 2.0;
    for (int r = 0; r < 2; ++r) {
        const bool even = r == 0;
        const ChainExample ex = makeExample(even);
        const double top = top0 + r * (rowH + 8);
        const QColor accent = even ? QColor(46, 125, 70) : QColor(200, 100, 30);

        // The picture with the clicked chain.
        const QRectF pic(colChain, top, wChain, rowH - 14);
        p.setPen(QPen(QColor(150, 160, 140), 0.6));
        p.setBrush(QColor(236, 243, 228));
        p.drawRoundedRect(pic, 3, 3);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const QPointF &q : ex.points) {
            minX = std::min(minX, q.x()); maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y()); maxY = std::max(maxY, q.y());
        }
        // One scale serves both directions, so the steps keep their true proportions; the smaller
        // ratio wins and leaves at least 10 points free on each side. The tiny lower limit avoids
        // a division by zero for a perfectly flat chain.
        const double sc = std::min((pic.width() - 20) / (maxX - minX), (pic.height() - 20) / std::max(1e-9, maxY - minY));
        auto map = [&](QPointF q) {
            return QPointF(pic.center().x() + (q.x() - (minX + maxX) / 2) * sc, pic.center().y() + (q.y() - (minY + maxY) / 2) * sc);
        };
        p.setPen(QPen(QColor(40, 60, 120), 0.9));
        // The lines are drawn before the dots, so that the dots cover the joints.
        for (std::size_t i = 1; i < ex.points.size(); ++i)
            p.drawLine(map(ex.points[i - 1]), map(ex.points[i]));
        p.setPen(QPen(Qt::white, 0.5));
        p.setBrush(QColor(200, 30, 30));
        for (const QPointF &q : ex.points)
            p.drawEllipse(map(q), 2.2, 2.2);
        p.setFont(ital);
        p.setPen(Qt::black);
        const QString label = even ? (ru ? QString::fromUtf8("а) почти равные шаги") : QString("a) nearly equal steps"))
                                   : (ru ? QString::fromUtf8("б) случайные шаги") : QString("b) random steps"));
        p.drawText(QRectF(colChain, top + rowH - 13, wChain, 12), Qt::AlignCenter, label);

        // Arrow to the straightened band.
        p.setPen(QPen(QColor(90, 90, 90), 1.0));
        const double ay = pic.center().y();
        p.drawLine(QPointF(colChain + wChain + 6, ay), QPointF(colBand - 6, ay));
        // Inside the loop this path hides the bold font of the same name, which was needed for the
        // column headings above.
        QPainterPath head;
        head.moveTo(colBand - 4, ay);
        head.lineTo(colBand - 9, ay - 3);
        head.lineTo(colBand - 9, ay + 3);
        head.closeSubpath();
        p.fillPath(head, QColor(90, 90, 90));

        // The band: the picture width W, the chain spanning 4/5 of it.
        const QRectF frame(colBand, pic.top() + 18, wBand, pic.height() - 36);
        p.setPen(QPen(QColor(150, 160, 140), 0.6));
        p.setBrush(QColor(246, 246, 242));
        p.drawRect(frame);
        // The band is 150 points wide, so the chain starts 15 points in and spans 120, which is
        // the 0.8 W shown on the lower dimension line.
        const double x0 = frame.left() + 0.1 * wBand, x1 = frame.left() + 0.9 * wBand;
        const double by = frame.center().y();
        p.fillRect(QRectF(frame.left(), by - 6, wBand, 12), QColor(228, 232, 222));
        double total = 0;
        for (double l : ex.lengths)
            total += l;
        double acc = 0;
        std::vector<double> xs{x0};
        for (double l : ex.lengths) {
            acc += l;
            // Each dot sits at its running share of the total length, so the first falls on x0 and
            // the last on x1. Lengths 1 and 3 would put the middle dot 30 points after x0.
            xs.push_back(x0 + (x1 - x0) * acc / total);
        }
        p.setPen(QPen(QColor(40, 60, 120), 0.9));
        p.drawLine(QPointF(x0, by), QPointF(x1, by));
        p.setPen(QPen(Qt::white, 0.5));
        p.setBrush(QColor(200, 30, 30));
        for (double x : xs)
            p.drawEllipse(QPointF(x, by), 2.0, 2.0);
        // Dimension lines: W and 4/5 W.
        p.setPen(QPen(QColor(90, 90, 90), 0.5));
        p.setFont(small);
        auto dim = [&](double a, double b, double y, const QString &t) {
            p.drawLine(QPointF(a, y), QPointF(b, y));
            p.drawLine(QPointF(a, y - 2.5), QPointF(a, y + 2.5));
            p.drawLine(QPointF(b, y - 2.5), QPointF(b, y + 2.5));
            // The small font measures 8 pixels to the em on the 300-dpi device, and one drawing
            // unit here is a point, so the measured width can be used as points directly. The
            // white patch must come after the line and before the text to open a gap for the
            // label.
            const double tw = QFontMetricsF(small, p.device()).horizontalAdvance(t) + 6;
            p.fillRect(QRectF((a + b) / 2 - tw / 2, y - 5, tw, 10), Qt::white);
            p.drawText(QRectF(a, y - 6, b - a, 12), Qt::AlignCenter, t);
        };
        dim(frame.left(), frame.right(), frame.top() - 8, QStringLiteral("W"));
        dim(x0, x1, frame.bottom() + 8, ru ? QStringLiteral("0,8 W") : QStringLiteral("0.8 W"));

        // Histogram of the rescaled lengths.
        const QRectF plot(colHist + 22, pic.top() + 4, wHist - 30, pic.height() - 22);
        // Sixteen bins, each 20 pixels of length wide, as the lengths are in tens of pixels.
        std::vector<int> counts(std::size_t(histMax / binW), 0);
        for (double l : ex.lengths)
            counts[std::min(counts.size() - 1, std::size_t(l / binW))]++;
        // Must be at least the number of steps in a chain: with twelve lengths in a single bin the
        // bar still fills just 12/14 of the plot height.
        const int yMax = 14;
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (std::size_t b = 0; b < counts.size(); ++b) {
            if (!counts[b])
                continue;
            const double bx = plot.left() + plot.width() * (b * binW) / histMax;
            const double bw = plot.width() * binW / histMax;
            const double bh = plot.height() * counts[b] / yMax;
            p.drawRect(QRectF(bx + 0.4, plot.bottom() - bh, bw - 0.8, bh));
        }
        p.setPen(QPen(Qt::black, 0.6));
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
        p.setFont(small);
        for (int t = 0; t <= 30; t += 10) {
            const double x = plot.left() + plot.width() * t / histMax;
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 2.5));
            p.drawText(QRectF(x - 10, plot.bottom() + 2, 20, 10), Qt::AlignHCenter | Qt::AlignTop, QString::number(t));
        }
        for (int t = 0; t <= yMax; t += 4) {
            const double y = plot.bottom() - plot.height() * t / yMax;
            p.drawLine(QPointF(plot.left() - 2.5, y), QPointF(plot.left(), y));
            p.drawText(QRectF(plot.left() - 18, y - 5, 14, 10), Qt::AlignRight | Qt::AlignVCenter, QString::number(t));
        }
        p.drawText(QRectF(plot.left(), plot.bottom() + 10, plot.width(), 10), Qt::AlignHCenter | Qt::AlignTop,
                   ru ? QString::fromUtf8("длина, десятки пикселей") : QString("length, tens of pixels"));
        p.setFont(ital);
        const QString stats = QString::fromUtf8("\u03BC = %1;  \u03C3\u00B2 = %2\nP = %3")
                                  .arg(number(ex.mean, 2, ru), number(ex.variance, 2, ru), number(ex.periodicity, 2, ru));
        p.drawText(QRectF(plot.left() + 4, plot.top() - 4, plot.width() - 4, 26), Qt::AlignRight | Qt::AlignTop, stats);
    }
    p.restore();
}

// Total height of drawFigure in points: headings, two rows and the gap between them, 210 in all.
// The layout reserves this much room.
double figureHeightPt() { return 18 + 2 * 92 + 8; }

// ------------------------------------------------- text object handler ---

Box formulaBox(QTextDocument *doc, const QTextFormat &format)
{
    // The formula is parsed anew for measuring and for each drawing. Both use the layout's paint
    // device, so the sizes agree as long as that device stays the same. The parser is a temporary,
    // which is fine because the box keeps copies and no pointer to it.
    return MathParser(doc->documentLayout()->paintDevice(), format.property(kSourceProperty).toString()).parse();
}

// The text layout calls this object for each placeholder character: first for its size, later to
// draw it. The Qt macros are what let the layout find the interface through a plain QObject, and
// because the class sits in a source file, theory.moc has to be included at the end.
class DrawnObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        if (format.objectType() == kFigureObject)
            return QSizeF(doc->pageSize().width() - 4, figureHeightPt() * kPx);
        const Box b = formulaBox(doc, format);
        return QSizeF(b.w, b.asc + b.desc + 2 * kMathPad);
    }
    void drawObject(QPainter *p, const QRectF &rect, QTextDocument *doc, int, const QTextFormat &format) override
    {
        if (format.objectType() == kFigureObject) {
            drawFigure(*p, rect, format.property(kLangProperty).toString() == "ru");
            return;
        }
        const Box b = formulaBox(doc, format);
        // The painter is shared with the layout that draws the surrounding text, so its state is
        // put back afterwards.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::black);
        // Turns the top of the reserved rectangle into a baseline. With an ascent of 40 and a
        // descent of 10 the object is 62 pixels high and its baseline lies 46 below the top.
        b.paint(*p, rect.left(), rect.top() + kMathPad + b.asc);
        p->restore();
    }
};

// -------------------------------------------------------------- booklet ---

QString readText(const QString &path)
{
    // A source that cannot be opened ends the whole program with status 1, so callers need no
    // error check. The content is taken as UTF-8.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return QString::fromUtf8(f.readAll());
}

void replacePlaceholders(QTextDocument &doc, const QString &lang)
{
    // The shortest match is taken, so two formulas in one paragraph stay separate. The search runs
    // on the parsed document and not on the HTML, so entities such as &lt; are plain characters by
    // now.
    const QRegularExpression re(QStringLiteral("\\$\\$(.+?)\\$\\$|@@figure@@"));
    QTextCursor c(&doc);
    while (true) {
        // Each search starts at the cursor, which the insertion below leaves just after the new
        // object, so the loop moves forward until nothing is found.
        c = doc.find(re, c);
        if (c.isNull())
            break;
        const QString found = c.selectedText();
        QTextCharFormat fmt;
        if (found == "@@figure@@") {
            fmt.setObjectType(kFigureObject);
            fmt.setProperty(kLangProperty, lang);
        } else {
            fmt.setObjectType(kMathObject);
            // Cuts off the two dollar signs at each end: "$$a+b$$" has 7 characters, and 3 of them
            // are kept from position 2.
            fmt.setProperty(kSourceProperty, found.mid(2, found.size() - 4));
        }
        // Overwrites the selected placeholder with a single character. Its object type in the
        // format makes the layout ask the registered handler for size and drawing.
        c.insertText(QString(QChar::ObjectReplacementCharacter), fmt);
    }
}

// Here html is the text itself and not a path. The language "ru" selects Russian labels in the
// figure; any other value gives the English ones.
struct Section {
    QString html;
    QString lang;
    QString runningHead;
};

// Writes the booklet; returns the page on which each section starts.
std::vector<int> writePdf(const QString &path, const std::vector<Section> &sections)
{
    // Resolution, paper size and margins are set before the painter starts, so that they hold from
    // the first page. With zero margins the origin is the corner of the sheet, and all margins
    // come from the body rectangle.
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromUtf8("Периодичность цепочки признаков / Periodicity of a chain of features"));
    writer.setCreator("Vantrel content generator");

    const QSizeF page = writer.pageLayout().fullRectPixels(kDpi).size();
    const double mm = kDpi / 25.4;
    // Leaves 20 mm at the sides and the bottom and 24 mm at the top, a text area of 170 by 253 mm.
    // The running head, its rule at 18.8 mm and the page number lie in these margins, so smaller
    // margins would make them meet the text.
    const QRectF body(20 * mm, 24 * mm, page.width() - 40 * mm, page.height() - 24 * mm - 20 * mm);

    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    // Declared outside the loop so that it outlives every document whose layout refers to it. One
    // object can serve both languages, since the format of each placeholder holds the details.
    DrawnObjects objects;
    std::vector<int> starts;
    int pageNo = 0;
    for (const Section &sec : sections) {
        QTextDocument doc;
        // Set before the text is loaded, so that fonts and objects are measured at the writer's
        // 300 dots per inch. Formulas take their metrics from this device too.
        doc.documentLayout()->setPaintDevice(&writer);
        doc.documentLayout()->registerHandler(kMathObject, &objects);
        doc.documentLayout()->registerHandler(kFigureObject, &objects);
        QFont base(kSerif);
        base.setPointSizeF(11.0);
        doc.setDefaultFont(base);
        doc.setDocumentMargin(0);
        // Makes a document page exactly as high as the body rectangle; the slicing by i *
        // body.height() below depends on it.
        doc.setPageSize(body.size());
        doc.setHtml(sec.html);
        replacePlaceholders(doc, sec.lang);
        // Lay the whole text out afresh now that the objects are in place.
        doc.markContentsDirty(0, doc.characterCount());
        const int pages = doc.pageCount();
        // Page numbers run on through all sections, so the next section starts one page after the
        // last one printed.
        starts.push_back(pageNo + 1);
        for (int i = 0; i < pages; ++i) {
            // The writer already begins with an open page, so the first page of the booklet must
            // not ask for a new one.
            if (pageNo > 0)
                writer.newPage();
            ++pageNo;
            QFont hf(kSerif);
            hf.setPointSizeF(9);
            hf.setItalic(true);
            painter.setFont(hf);
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(QRectF(body.left(), 12 * mm, body.width(), 6 * mm), Qt::AlignLeft | Qt::AlignBottom, sec.runningHead);
            painter.drawText(QRectF(body.left(), 12 * mm, body.width(), 6 * mm), Qt::AlignRight | Qt::AlignBottom, "Vantrel");
            painter.setPen(QPen(QColor(150, 150, 150), 0.6 * kPx));
            painter.drawLine(QPointF(body.left(), 18.8 * mm), QPointF(body.right(), 18.8 * mm));
            QFont ff(kSerif);
            ff.setPointSizeF(10);
            painter.setFont(ff);
            painter.setPen(QColor(60, 60, 60));
            painter.drawText(QRectF(body.left(), page.height() - 14 * mm, body.width(), 6 * mm), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(pageNo));

            painter.save();
            // The document is one tall strip. Moving it up by i body heights brings page i into
            // the body rectangle, and the clip, given in document coordinates, hides the rest: for
            // i = 2 it shows the strip from 2 to 3 heights.
            painter.translate(body.left(), body.top() - i * body.height());
            const QRectF clip(0, i * body.height(), body.width(), body.height());
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&painter, ctx);
            painter.restore();
        }
    }
    // Ending the painter completes the PDF, which has to happen before makeReproducible reads the
    // file back.
    painter.end();
    return starts;
}

// QPdfWriter stamps the file with the time of writing and random document
// identifiers. Replace them by fixed values of the same length, so offsets
// in the cross-reference table stay valid and the file is reproducible.
void makeReproducible(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray pdf = f.readAll();
    f.close();
    auto replaceAll = [&](const QRegularExpression &re, const std::function<QByteArray(const QByteArray &)> &fix) {
        // Latin-1 maps each byte to one character, so match positions in the text are also byte
        // positions in the file. The matches come from this snapshot while pdf is being changed,
        // which works because no replacement alters the length.
        const QString text = QString::fromLatin1(pdf);
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QByteArray old = m.captured(0).toLatin1();
            QByteArray repl = fix(old);
            // Checked in debug builds only. A new pattern must match a fixed number of characters,
            // or build its replacement from the old text as the /ID case does.
            Q_ASSERT(repl.size() == old.size());
            pdf.replace(m.capturedStart(0), old.size(), repl);
        }
    };
    const QByteArray fixedDigits = "20260101120000";
    replaceAll(QRegularExpression("D:\\d{14}"), [&](const QByteArray &) { return QByteArray("D:") + fixedDigits; });
    // Qt versions that write XMP metadata and document IDs need these three.
    replaceAll(QRegularExpression("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}"),
               [](const QByteArray &) { return QByteArray("2026-01-01T12:00:00"); });
    replaceAll(QRegularExpression("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"),
               [](const QByteArray &) { return QByteArray("5a17e0c2-0b1d-4c3e-9f60-7a2b8c9d0e1f"); });
    replaceAll(QRegularExpression("/ID\\s*\\[\\s*<[0-9a-fA-F]+>\\s*<[0-9a-fA-F]+>\\s*\\]"), [](const QByteArray &old) {
        QByteArray out = old;
        int k = 0;
        bool inHex = false;
        // Overwrites just the hex digits between angle brackets and leaves brackets and spaces
        // alone, so identifiers of any length keep their size. The 16-character pattern repeats,
        // and k runs on from the first identifier into the second.
        for (char &ch : out) {
            if (ch == '<') { inHex = true; continue; }
            if (ch == '>') { inHex = false; continue; }
            if (inHex)
                ch = "5a17e0c20b1d4c3e"[k++ % 16];
        }
        return out;
    });
    // The file is written back whole; a short write counts as a failure just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

void writeTheory(const QString &dataDir, const QString &sourceDir)
{
    QDir().mkpath(dataDir);
    const QString path = dataDir + "/theory.pdf";
    // Both sources are read before the PDF is opened, so a missing one ends the program with an
    // existing booklet untouched. The message at the end relies on the order Russian, then
    // English.
    std::vector<Section> sections = {
        {readText(sourceDir + "/theory_ru.html"), "ru", QString::fromUtf8("Периодичность цепочки признаков")},
        {readText(sourceDir + "/theory_en.html"), "en", QStringLiteral("Periodicity of a chain of features")},
    };
    const std::vector<int> starts = writePdf(path, sections);
    makeReproducible(path);
    std::printf("wrote %s (Russian from page %d, English from page %d)\n", qPrintable(path), starts[0], starts[1]);
}

} // namespace content

#include "theory.moc"
