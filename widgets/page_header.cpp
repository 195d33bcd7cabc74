/*
 * Stacks the logo, the maker's name and a heading into a page's column, and enters both texts in
 * the caption table with their two languages; the labels start with the Russian one.
 */
#include "widgets/page_header.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "widgets/caption_table.h"
#include "widgets/look.h"
#include "widgets/picture_image.h"
#include "widgets/startup_pictures.h"

namespace vantrel {

void add_centred(QBoxLayout* column, QWidget* widget, int margin)
{
    // Margins of neighbours add up: 25 below the maker's name and 25 above the heading put 50
    // pixels of spacing between them.
    column->addSpacing(margin);
    column->addWidget(widget, 0, Qt::AlignHCenter);
    column->addSpacing(margin);
}

void add_page_header(QWidget* page, QBoxLayout* column, CaptionTable& captions,
                     const QString& heading_ru, const QString& heading_en)
{
    auto* logo = new QLabel(page);
    logo->setObjectName(QStringLiteral("logo"));
    make_white(logo);
    // Shown as stored, so the title page need not wait for the picture
    // decoder; read once, as both pages show it.
    static const QImage image = to_qimage(read_startup_picture({kLogoPicture}));
    // The static image is filled by the first call that succeeds; if reading throws, it stays
    // unset and the next call tries again.
    logo->setPixmap(QPixmap::fromImage(image));
    add_centred(column, logo, 0);

    auto* maker = new QLabel(QStringLiteral("Орвалия"), page);
    style_label(maker, times_font(30));
    add_centred(column, maker, 25);
    captions.add(maker, QStringLiteral("Орвалия"), QStringLiteral("Orvalia"));

    auto* heading = new QLabel(heading_ru, page);
    style_label(heading, times_font(40, true));
    add_centred(column, heading, 25);
    captions.add(heading, heading_ru, heading_en);
}

}  // namespace vantrel
