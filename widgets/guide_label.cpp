#include "widgets/guide_label.h"

#include <QTextDocument>
#include <algorithm>

#include "widgets/look.h"

namespace vantrel {

namespace {

constexpr int kLargestPixels = 28;
constexpr int kPageHeightPerPixel = 40;  // 19 px on a 768-line screen, 26 on 1080
constexpr int kMarginX = 6;
constexpr int kMarginY = 2;

QString escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

// Rich text, so that the reading stands out; every part is escaped. The
// less room, the fewer parts: the hint goes first, then the detail (a
// message without a headline always keeps its detail).
QString message_html(const GuideMessage& message, int parts)
{
    QString html;
    if (!message.headline.empty())
        html = QStringLiteral("<b>%1</b>").arg(escaped(message.headline));
    if (message.headline.empty() || parts >= 2) {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        html += escaped(message.detail);
    }
    if (parts >= 3 && !message.hint.empty()) {
        // «… пикс.» ends with its own full stop.
        html += message.detail.empty() || message.detail.back() == '.' ? QStringLiteral(" ") : QStringLiteral(". ");
        html += escaped(message.hint);
    }
    return html;
}

}  // namespace

GuideLabel::GuideLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("guide"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    follow_page_height(0);
}

void GuideLabel::follow_page_height(int height)
{
    const int pixels = std::clamp(height / kPageHeightPerPixel, kSmallestPixels, kLargestPixels);
    if (pixels == font().pixelSize())
        return;
    QFont font = times_font(14);
    font.setPixelSize(pixels);
    setFont(font);
    setFixedHeight(2 * fontMetrics().lineSpacing() + 2 * kMarginY + 4);
    apply();
}

void GuideLabel::show_message(const GuideMessage& message)
{
    if (message.headline == message_.headline && message.detail == message_.detail &&
        message.hint == message_.hint)
        return;
    message_ = message;
    apply();
}

void GuideLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    apply();
}

bool GuideLabel::fits(const QString& html) const
{
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(std::max(1, contentsRect().width()));
    return document.size().height() <= contentsRect().height() + 1;
}

bool GuideLabel::text_fits() const
{
    return fits(text());
}

void GuideLabel::apply()
{
    QString html;
    for (int parts = 3; parts >= 1; --parts) {
        html = message_html(message_, parts);
        if (fits(html))
            break;
    }
    if (html != text())
        setText(html);
    // What a narrow line leaves out stays at hand.
    const QString tip = QString::fromStdString(
        message_.headline.empty() || message_.detail.empty() ? message_.tip : message_.detail + ". " + message_.tip);
    if (toolTip() != tip)
        setToolTip(tip);
}

}  // namespace vantrel
