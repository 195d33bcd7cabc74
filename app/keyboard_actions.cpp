/*
 * Gives the pages' buttons their keys and their tooltips in two languages. The constructor finds
 * each widget by its Russian caption or through a page accessor, binds a key where there is one,
 * and records both texts with tip(). use_language then puts one of the two on every recorded
 * widget, and can be called again whenever the language changes. The three pages must already be
 * in app.frames.
 */
#include "app/keyboard_actions.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "app/vantrel_app.h"
#include "pages/author_page.h"
#include "pages/start_page.h"
#include "workspace/canvas_view.h"
#include "workspace/menu_page.h"

namespace vantrel {

namespace {

// Looks a button up by its Russian caption, whatever language is on screen. A result that is no
// button throws, so a caption changed in only one place shows up at construction instead of as a
// silently missing key.
QAbstractButton* button(const CaptionTable& captions, const QString& russian)
{
    auto* found = qobject_cast<QAbstractButton*>(captions.widget_for(russian));
    if (!found)
        throw std::logic_error("no button " + russian.toStdString());
    return found;
}

}  // namespace

KeyboardActions::KeyboardActions(VantrelApp& app)
{
    // The casts are unchecked: each name must be registered with exactly this page type. A missing
    // name makes at() throw.
    auto* start = static_cast<StartPage*>(app.frames.at(QStringLiteral("StartPage")));
    auto* menu = static_cast<MenuPage*>(app.frames.at(QStringLiteral("MenuPage")));
    auto* authors = static_cast<AuthorPage*>(app.frames.at(QStringLiteral("AuthorPage")));

    // Outside dialogs Qt's buttons take Space only; Enter presses them too.
    for (QPushButton* each : app.findChildren<QPushButton*>())
        each->setAutoDefault(true);

    // A button's own shortcut works while its page is on top (the pages
    // underneath are hidden and disabled), and is reported to assistive
    // technology as the button's key.
    auto* theory = new QShortcut(QKeySequence(Qt::Key_F1), &app);
    // The shortcut belongs to the window, not to a button, so F1 opens the theory whichever page
    // is on top.
    theory->setContext(Qt::WindowShortcut);
    QObject::connect(theory, &QShortcut::activated, start, &StartPage::theory);
    tip(button(start->captions(), QStringLiteral("Теория")), QStringLiteral("Открыть теорию (F1)"),
        QStringLiteral("Open the theory (F1)"));

    QAbstractButton* authors_menu = button(authors->captions(), QStringLiteral("Меню"));
    authors_menu->setShortcut(QKeySequence(Qt::Key_Escape));
    tip(authors_menu, QStringLiteral("На титульную страницу (Esc)"),
        QStringLiteral("Back to the title page (Esc)"));

    const CaptionTable& work = menu->captions();
    QAbstractButton* work_menu = button(work, QStringLiteral("Меню"));
    // The same key as on the authors' page. Were both buttons enabled and visible at once, Qt
    // would find Escape ambiguous and click neither.
    work_menu->setShortcut(QKeySequence(Qt::Key_Escape));
    tip(work_menu, QStringLiteral("На титульную страницу; точки будут убраны (Esc)"),
        QStringLiteral("Back to the title page; the points are cleared (Esc)"));

    menu->previous_button()->setShortcut(QKeySequence(Qt::Key_PageUp));
    tip(menu->previous_button(), QStringLiteral("Предыдущее изображение (PageUp)"),
        QStringLiteral("Previous picture (PageUp)"));
    menu->next_button()->setShortcut(QKeySequence(Qt::Key_PageDown));
    tip(menu->next_button(), QStringLiteral("Следующее изображение (PageDown)"),
        QStringLiteral("Next picture (PageDown)"));

    // The text names Ctrl+O, but the key isn't bound in this constructor; whoever changes the key
    // must change both languages here too. The same goes for the keys named for the result boxes
    // and the canvas below.
    tip(button(work, QStringLiteral("Добавить фото")),
        QStringLiteral("Открыть свою фотографию (Ctrl+O)"),
        QStringLiteral("Open a photograph of your own (Ctrl+O)"));

    QPushButton* start_button = menu->start_button();
    // Qt tells the main Enter (Key_Return) from the keypad's (Key_Enter), and setShortcut holds a
    // single sequence, hence the separate QShortcut for the second.
    start_button->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Ctrl with the keypad's Enter as well.
    auto* keypad_start = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), start_button);
    keypad_start->setContext(Qt::WindowShortcut);
    // animateClick shows the button going down, as its own shortcut does, and does nothing while
    // the button is disabled.
    QObject::connect(keypad_start, &QShortcut::activated, start_button, &QAbstractButton::animateClick);
    tip(start_button, QStringLiteral("Выпрямить цепочку и посчитать; после — начать заново (Ctrl+Enter)"),
        QStringLiteral("Straighten the chain and measure it; afterwards, start again (Ctrl+Enter)"));

    tip(button(work, QStringLiteral("Очистить")), QStringLiteral("Убрать все точки"),
        QStringLiteral("Remove every point"));
    tip(button(work, QStringLiteral("Демонстрация")),
        QStringLiteral("Программа сама отметит точки на цветке"),
        QStringLiteral("Watch the program mark the points on the flower"));

    for (QLabel* box : {menu->variance_box(), menu->mean_box(), menu->coef_box()}) {
        tip(box, QStringLiteral("Ctrl+C — копировать результаты, Ctrl+S — сохранить их в файл"),
            QStringLiteral("Ctrl+C copies the results, Ctrl+S saves them to a file"));
    }

    tip(menu->canvas_view(),
        QStringLiteral("Щелчок — поставить точку; правый щелчок по точке — убрать её; "
                       "перетащить точку — сдвинуть.\n"
                       "С клавиатуры: стрелки ведут перекрестие (с Shift — на 10), "
                       "Enter или пробел ставят точку.\n"
                       "Ctrl+Z — отменить, Ctrl+Y или Ctrl+Shift+Z — вернуть, "
                       "Ctrl+Shift+S — сохранить снимок."),
        QStringLiteral("Click: place a point; right-click a point: remove it; drag a point: move it.\n"
                       "Keyboard: the arrows move the crosshair (with Shift by 10), "
                       "Enter or Space places a point.\n"
                       "Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Ctrl+Shift+S save the picture."));

    // Must stay after the last tip() call: a tip recorded later would have no tooltip until the
    // next change of language.
    use_language(app.session().english != 0);
}

// Only records the pair of texts; the widget's tooltip is untouched until use_language runs.
void KeyboardActions::tip(QWidget* widget, const QString& russian, const QString& english)
{
    tips_.push_back({widget, russian, english});
}

// Both texts are kept, so switching back and forth needs no new lookup of the widgets.
void KeyboardActions::use_language(bool english)
{
    for (const Tip& each : tips_)
        each.widget->setToolTip(english ? each.english : each.russian);
}

}  // namespace vantrel
