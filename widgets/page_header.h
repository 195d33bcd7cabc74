#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

namespace vantrel {

class CaptionTable;

// The maker's logo, shown at its own size at the top of both pages.
inline constexpr const char* kLogoPicture = "logos_smaller.png";

// Adds a widget centred in a top-to-bottom column with a margin above and
// below it.
void add_centred(QBoxLayout* column, QWidget* widget, int margin);

// The logo at its own size, the maker's name and a heading: the top of the
// title and authors pages. Throws when the logo can't be read.
void add_page_header(QWidget* page, QBoxLayout* column, CaptionTable& captions,
                     const QString& heading_ru, const QString& heading_en);

}  // namespace vantrel
