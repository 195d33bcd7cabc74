/*
 * Builds a modal dialog for one length and its unit, runs it and turns the answer into a
 * KnownLength. The language is fixed for each call by the english flag, which picks both the words
 * and the number format.
 */
#include "widgets/scale_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace vantrel {

std::optional<KnownLength> ask_line_length(QWidget* parent, double line_pixels, bool english)
{
    // The dialog lives on the stack and owns its widgets, so the answer has to be read before
    // returning.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("scale_dialog"));
    dialog.setWindowTitle(english ? QStringLiteral("Set scale") : QStringLiteral("Задать масштаб"));
    auto* form = new QFormLayout(&dialog);
    // One locale serves the label and the input box, so both use the same decimal mark: 12.5 in
    // English, 12,5 in Russian.
    const QLocale locale(english ? QLocale::English : QLocale::Russian);
    auto* about = new QLabel(english ? QStringLiteral("The line is %1 pixels of the photograph long. How long is it?")
                                           .arg(locale.toString(line_pixels, 'f', 1))
                                     : QStringLiteral("Линия длиной %1 пикс. снимка. Какова её длина?")
                                           .arg(locale.toString(line_pixels, 'f', 1)),
                             &dialog);
    about->setWordWrap(true);
    form->addRow(about);
    auto* length = new QDoubleSpinBox(&dialog);
    length->setObjectName(QStringLiteral("known_length"));
    length->setLocale(locale);
    length->setDecimals(2);
    // The lower limit is the smallest step two decimals can show, so an accepted length is above
    // zero.
    length->setRange(0.01, 100000.0);
    length->setValue(10.0);
    auto* unit = new QComboBox(&dialog);
    unit->setObjectName(QStringLiteral("length_unit"));
    // The unit travels as item data, so the result does not depend on the translated text.
    unit->addItem(english ? QStringLiteral("mm") : QStringLiteral("мм"), int(LengthUnit::mm));
    unit->addItem(english ? QStringLiteral("cm") : QStringLiteral("см"), int(LengthUnit::cm));
    form->addRow(english ? QStringLiteral("Length:") : QStringLiteral("Длина:"), length);
    form->addRow(english ? QStringLiteral("Unit:") : QStringLiteral("Единица:"), unit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(english ? QStringLiteral("Cancel") : QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Typing at once replaces the suggested 10.
    length->selectAll();
    length->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return KnownLength{length->value(), static_cast<LengthUnit>(unit->currentData().toInt())};
}

}  // namespace vantrel
