/*
 * Builds a page of three credits with a button back to the start page, its texts held in Russian
 * and English. The constructor stacks header, row and button from top to bottom, and add_credit
 * fills the row from left to right in call order. Widgets are made with their Russian text and
 * registered in captions_, through which lang() later switches them all.
 */
#include "widgets/author_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/look.h"
#include "widgets/picture_image.h"
#include "widgets/page_host.h"
#include "workspace/session_flags.h"
#include "widgets/page_header.h"
#include "pictures/picture_io.h"

namespace vantrel {

AuthorPage::AuthorPage(QWidget* parent, PageHost& controller_window)
    : Page(parent, controller_window)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    add_page_header(this, column, captions_, QStringLiteral("Авторы"), QStringLiteral("Authors"));

    auto* row = new QWidget(this);
    make_white(row);
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    row_layout->setSpacing(0);
    add_credit(row, QStringLiteral("Программая часть:"), QStringLiteral("Programming:"),
               kPhotoFiles[0], QStringLiteral("Тесквин"), QStringLiteral("Tesquin"));
    add_credit(row, QStringLiteral("Научный руководитель:"), QStringLiteral("Academic supervisor:"),
               kPhotoFiles[1], QStringLiteral("Морвика"), QStringLiteral("Morvika"));
    add_credit(row, QStringLiteral("Теоретическая часть:"), QStringLiteral("Theory:"),
               kPhotoFiles[2], QStringLiteral("Дальсорн"), QStringLiteral("Dalsorn"));
    add_centred(column, row, 0);

    auto* menu_button = new QPushButton(QStringLiteral("Меню"), this);
    style_button(menu_button, times_font(20), 30, 2);
    connect(menu_button, &QPushButton::clicked, this, &AuthorPage::menu);
    add_centred(column, menu_button, 30);
    captions_.add(menu_button, QStringLiteral("Меню"), QStringLiteral("Menu"));
    // Takes up the spare height, so the content stays at the top when the window grows.
    column->addStretch(1);
}

// The row must already have its layout, since the finished credit is added through row->layout(),
// which is null otherwise.
void AuthorPage::add_credit(QWidget* row, const QString& role_ru, const QString& role_en,
                            const char* photo, const QString& name_ru, const QString& name_en)
{
    auto* credit = new QWidget(row);
    make_white(credit);
    auto* layout = new QVBoxLayout(credit);
    // With no spacing in the row, the side margins alone part the credits: 20 + 20 = 40 pixels
    // between neighbours.
    layout->setContentsMargins(20, 0, 20, 0);

    auto* role = new QLabel(role_ru, credit);
    style_label(role, times_font(20));
    layout->addWidget(role, 0, Qt::AlignHCenter);
    captions_.add(role, role_ru, role_en);

    auto* picture = new QLabel(credit);
    picture->setObjectName(QStringLiteral("credit_photo"));
    picture->setPixmap(
        QPixmap::fromImage(to_qimage(load_stretched(photo, kPhotoWidth, kPhotoHeight))));
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    auto* name = new QLabel(name_ru, credit);
    style_label(name, times_font(20));
    layout->addWidget(name, 0, Qt::AlignHCenter);
    captions_.add(name, name_ru, name_en);

    row->layout()->addWidget(credit);
}

void AuthorPage::menu()
{
    // The page is found by this string, so the compiler won't notice if the name changes
    // elsewhere.
    controller.show_frame(QStringLiteral("StartPage"));
}

void AuthorPage::lang()
{
    // Only texts added to captions_ follow the language; a new label needs its own add() call.
    captions_.apply(controller.session().english == 0);
}

}  // namespace vantrel
