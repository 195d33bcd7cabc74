#pragma once

#include <QString>
#include <QTranslator>

namespace vantrel {

// Qt's own texts (the file dialog's buttons and columns, message box
// buttons, context menus) in the interface's language: Qt's Russian
// translations while the interface is Russian, Qt's built-in English
// otherwise. Without the translation files Qt's texts stay in English.
class QtTexts {
public:
    // Qt's translations folder by default.
    explicit QtTexts(const QString& folder = QString());
    ~QtTexts();
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

    // Installs or removes the Russian translation; widgets that show Qt's
    // texts retranslate themselves.
    void use_russian(bool russian);
    bool russian_available() const { return available_; }
    bool russian_in_use() const { return installed_; }

private:
    QTranslator translator_;
    bool available_ = false;
    bool installed_ = false;
};

}  // namespace vantrel
