/*
 * Loads Qt's Russian catalogue once, then installs or removes it on request.
 */
#include "widgets/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vantrel {

QtTexts::QtTexts(const QString& folder)
{
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    available_ = translator_.load(QStringLiteral("qtbase_ru"), where);
}

QtTexts::~QtTexts()
{
    use_russian(false);
}

void QtTexts::use_russian(bool russian)
{
    if (!available_ || russian == installed_)
        return;
    // A failed install leaves the flag false, and a failed removal leaves it true.
    installed_ = russian ? QCoreApplication::installTranslator(&translator_)
                         : !QCoreApplication::removeTranslator(&translator_);
}

}  // namespace vantrel
