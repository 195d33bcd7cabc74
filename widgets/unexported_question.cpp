/*
 * Puts a question with three buttons to the user and turns the button clicked into an
 * UnexportedAnswer. The call blocks in exec until the box is closed, and the texts are picked by
 * the language flag when the box is built.
 */
#include "widgets/unexported_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace vantrel {

UnexportedAnswer ask_about_unexported(QWidget* parent, std::size_t unexported, bool english)
{
    const QString count = QString::number(unexported);
    QMessageBox question(parent);
    question.setObjectName(QStringLiteral("unexported_question"));
    question.setIcon(QMessageBox::Question);
    question.setWindowTitle(english ? QStringLiteral("Measurements") : QStringLiteral("Измерения"));
    question.setText(english ? QStringLiteral("Measurements not exported yet: %1. The lesson's list is lost "
                                              "when the program closes.").arg(count)
                             : QStringLiteral("Неэкспортированных измерений: %1. Когда программа "
                                              "закроется, список измерений урока пропадёт.").arg(count));
    question.setInformativeText(english ? QStringLiteral("Export them to a file first?")
                                        : QStringLiteral("Сначала экспортировать их в файл?"));
    QPushButton* export_them = question.addButton(
        english ? QStringLiteral("Export…") : QStringLiteral("Экспортировать…"), QMessageBox::AcceptRole);
    // Object names are the same in both languages, so a button can be found without knowing its
    // text.
    export_them->setObjectName(QStringLiteral("export"));
    QPushButton* discard = question.addButton(
        english ? QStringLiteral("Close without exporting") : QStringLiteral("Закрыть без экспорта"),
        QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discard"));
    QPushButton* stay =
        question.addButton(english ? QStringLiteral("Cancel") : QStringLiteral("Отмена"), QMessageBox::RejectRole);
    stay->setObjectName(QStringLiteral("stay"));
    question.setDefaultButton(export_them);
    // Escape and the window's close button count as a click on this one, so they lead to the stay
    // answer below.
    question.setEscapeButton(stay);
    question.exec();
    // The box owns its buttons and lives until the function returns, so these pointers can still
    // be compared after exec.
    if (question.clickedButton() == export_them)
        return UnexportedAnswer::export_them;
    if (question.clickedButton() == discard)
        return UnexportedAnswer::discard;
    return UnexportedAnswer::stay;
}

}  // namespace vantrel
