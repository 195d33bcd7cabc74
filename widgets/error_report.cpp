/*
 * Reports one failure twice: flattened to a single line for stderr, then in full in a warning box
 * that opens without blocking the caller.
 */
#include "widgets/error_report.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace vantrel {

void report_to_user(QWidget* parent, const QString& message, const QString& detail)
{
    QString line = detail.isEmpty() ? message.trimmed() : message.trimmed() + u'\n' + detail.trimmed();
    // Inner line breaks go too: message "a\nb" with detail "c" is logged as "a; b; c".
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    std::fprintf(stderr, "vantrel: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vantrel"), message,
                                QMessageBox::Ok, parent ? parent->window() : nullptr);
    box->setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box->setDetailedText(detail);
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("vantrel_error_box"));
    box->open();
}

}  // namespace vantrel
