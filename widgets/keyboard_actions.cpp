/*
 * Binds keys to buttons on the title, authors and workspace pages and gives their widgets tooltips
 * in Russian or English. Most buttons are looked up by their Russian caption, and a key then
 * clicks its button, so keyboard and mouse run the same code. Tooltips take two steps: tip()
 * records both texts in a list, and use_language() writes one of them to each recorded widget, so
 * it can be called again whenever the language changes. The pages and their buttons must exist
 * beforehand, because the constructor searches them once.
 */
#include "widgets/keyboard_actions.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "widgets/author_page.h"
#include "widgets/start_page.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"

namespace vantrel {

namespace {

// A key that presses the button, while the button's page is on top (a
// shortcut works only while its widget is shown and enabled). The button's
// own shortcut would not do: Qt replaces it whenever the button's text
// changes, as the start button's does.
void press_with(QAbstractButton* target, const QKeySequence& key)
{
    // The button owns the shortcut, so the two are destroyed together. Calling this twice for one
    // button simply gives it two keys.
    auto* shortcut = new QShortcut(key, target);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, target, &QAbstractButton::animateClick);
}

// Finds a button by its Russian caption, which serves as the lookup key even when the interface
// starts in English. The cast yields null both for an unknown caption and for a widget that is not
// a button, so either case throws here rather than failing later on a null pointer. Rewording a
// caption therefore means changing the matching string below as well.
QAbstractButton* button(const CaptionTable& captions, const QString& russian)
{
    auto* found = qobject_cast<QAbstractButton*>(captions.widget_for(russian));
    if (!found)
        throw std::logic_error("no button " + russian.toStdString());
    return found;
}

}  // namespace

// Runs once over finished pages: the search for push buttons reaches only those that are already
// descendants of app.
KeyboardActions::KeyboardActions(QWidget& app, const std::map<QString, Page*>& frames, bool english)
{
    // at() throws std::out_of_range when a page name is missing, but the static_casts check
    // nothing, so each name must map to exactly the page class it is cast to.
    auto* start = static_cast<StartPage*>(frames.at(QStringLiteral("StartPage")));
    auto* menu = static_cast<MenuPage*>(frames.at(QStringLiteral("MenuPage")));
    auto* authors = static_cast<AuthorPage*>(frames.at(QStringLiteral("AuthorPage")));

    // Outside dialogs Qt's buttons take Space only; Enter presses them too.
    for (QPushButton* each : app.findChildren<QPushButton*>())
        each->setAutoDefault(true);

    // Unlike the other keys, F1 belongs to app rather than to a button, so it also works while the
    // title page is hidden. It calls theory() directly, with no button press shown.
    auto* theory = new QShortcut(QKeySequence(Qt::Key_F1), &app);
    theory->setContext(Qt::WindowShortcut);
    QObject::connect(theory, &QShortcut::activated, start, &StartPage::theory);
    tip(button(start->captions(), QStringLiteral("Теория")), QStringLiteral("Открыть теорию (F1)"),
        QStringLiteral("Open the theory (F1)"));

    // Escape is bound here and again on the workspace's button. The two do not clash as long as
    // only one of these pages is on show; with both visible, Qt would treat the key as ambiguous
    // and press neither button.
    QAbstractButton* authors_menu = button(authors->captions(), QStringLiteral("Меню"));
    press_with(authors_menu, QKeySequence(Qt::Key_Escape));
    tip(authors_menu, QStringLiteral("На титульную страницу (Esc)"),
        QStringLiteral("Back to the title page (Esc)"));

    const CaptionTable& work = menu->captions();
    QAbstractButton* work_menu = button(work, QStringLiteral("Меню"));
    press_with(work_menu, QKeySequence(Qt::Key_Escape));
    tip(work_menu, QStringLiteral("На титульную страницу; точки будут убраны (Esc)"),
        QStringLiteral("Back to the title page; the points are cleared (Esc)"));

    press_with(menu->previous_button(), QKeySequence(Qt::Key_PageUp));
    tip(menu->previous_button(), QStringLiteral("Предыдущее изображение (PageUp)"),
        QStringLiteral("Previous picture (PageUp)"));
    press_with(menu->next_button(), QKeySequence(Qt::Key_PageDown));
    tip(menu->next_button(), QStringLiteral("Следующее изображение (PageDown)"),
        QStringLiteral("Next picture (PageDown)"));

    // Only the text is set here; Ctrl+O itself is not bound in this constructor, so a change of
    // that key has to be repeated in both strings.
    tip(button(work, QStringLiteral("Добавить фото")),
        QStringLiteral("Открыть свою фотографию (Ctrl+O)"),
        QStringLiteral("Open a photograph of your own (Ctrl+O)"));

    QPushButton* start_button = menu->start_button();
    press_with(start_button, QKeySequence(Qt::CTRL | Qt::Key_Return));
    press_with(start_button, QKeySequence(Qt::CTRL | Qt::Key_Enter));  // the keypad's Enter
    // The tooltip stays the same while the button's text changes, so it describes both uses,
    // before and after the measurement.
    tip(start_button, QStringLiteral("Выпрямить цепочку и посчитать; после — начать заново (Ctrl+Enter)"),
        QStringLiteral("Straighten the chain and measure it; afterwards, start again (Ctrl+Enter)"));

    tip(button(work, QStringLiteral("Очистить")), QStringLiteral("Убрать все точки (вернуть их — Ctrl+Z)"),
        QStringLiteral("Remove every point (Ctrl+Z brings them back)"));
    tip(button(work, QStringLiteral("Демонстрация")),
        QStringLiteral("Программа сама отметит точки на цветке"),
        QStringLiteral("Watch the program mark the points on the flower"));

    // This is help text and binds nothing: a key or mouse gesture changed elsewhere must be
    // changed here in both languages. Adjacent literals are joined without a separator, so the
    // space or \n closing a piece is what keeps its words apart from the next.
    tip(menu->canvas_view(),
        QStringLiteral("Щелчок — поставить точку; Shift+щелчок — вставить точку в ближайший отрезок; "
                       "правый щелчок по точке — убрать её; перетащить точку — сдвинуть.\n"
                       "С клавиатуры: стрелки ведут перекрестие (с Shift — на 10), "
                       "Enter или пробел ставят точку, Shift+Enter вставляет её в ближайший отрезок, "
                       "Delete убирает ближайшую к нему.\n"
                       "Ctrl+Z — отменить, Ctrl+Y или Ctrl+Shift+Z — вернуть.\n"
                       "Колесо мыши, Ctrl+= и Ctrl+- — увеличить и уменьшить, Ctrl+0 — весь снимок; "
                       "сдвинуть увеличенный снимок — средней кнопкой или левой с нажатым пробелом, "
                       "у края его ведёт перекрестие. Ctrl+Shift+N — номера точек.\n"
                       "Ctrl+R — повернуть изображение по часовой стрелке, Ctrl+Shift+R — против часовой.\n"
                       "Ctrl+C — копировать результаты, Ctrl+S — сохранить результаты, "
                       "Ctrl+Shift+S — сохранить изображение."),
        QStringLiteral("Click: place a point; Shift+click: insert a point into the nearest segment; "
                       "right-click a point: remove it; drag a point: move it.\n"
                       "Keyboard: the arrows move the crosshair (with Shift by 10), "
                       "Enter or Space places a point, Shift+Enter inserts it into the nearest segment, "
                       "Delete removes the one nearest to it.\n"
                       "Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo.\n"
                       "Mouse wheel, Ctrl+= and Ctrl+- zoom in and out, Ctrl+0 the whole picture; "
                       "pan a zoomed picture with the middle button, or the left one with Space held; "
                       "at the edge the crosshair leads it. Ctrl+Shift+N point numbers.\n"
                       "Ctrl+R rotate the picture clockwise, Ctrl+Shift+R counter-clockwise.\n"
                       "Ctrl+C copy the results, Ctrl+S save the results, Ctrl+Shift+S save the picture."));

    // Has to follow the last tip() call, since tip() only records; an entry added later would show
    // nothing until the next language change.
    use_language(english);
}

// Keeps a plain pointer and never drops an entry, so the widget must be non-null and still alive
// at every later use_language() call. If a widget is recorded twice, the later entry wins.
void KeyboardActions::tip(QWidget* widget, const QString& russian, const QString& english)
{
    tips_.push_back({widget, russian, english});
}

// Rewrites every recorded tooltip from the stored pairs: with true the theory button shows "Open
// the theory (F1)", with false its Russian counterpart. Repeating a call with the same language is
// harmless.
void KeyboardActions::use_language(bool english)
{
    for (const Tip& each : tips_)
        each.widget->setToolTip(english ? each.english : each.russian);
}

}  // namespace vantrel
