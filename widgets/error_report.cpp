#include "widgets/error_report.h"

#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace vantrel {

void report_to_user(QWidget* parent, const QString& message)
{
    QString line = message.trimmed();
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    std::fprintf(stderr, "vantrel: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vantrel"), message,
                                QMessageBox::Ok, parent ? parent->window() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("vantrel_error_box"));
    box->open();
}

}  // namespace vantrel
