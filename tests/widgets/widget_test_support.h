#pragma once

// Small helpers shared by the widget tests.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "widgets/caption_table.h"
#include "application/vantrel_app.h"
#include "widgets/start_page.h"
#include "widgets/canvas_view.h"
#include "widgets/menu_page.h"

// The visible top-level window of the given kind (a message box, a file
// dialog), or nothing.
template <typename Window>
Window* visible_top_level()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Chooses `path` in an open file dialog and accepts it, through the dialog's
// own checks. selectFile leaves the file name field alone once that field
// has the keyboard focus, which the dialog's window may have given it by
// then: the path is then typed there, as a user would.
inline void choose_in_file_dialog(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && name->hasFocus())
        name->setText(path);
    static_cast<QDialog&>(dialog).accept();
}

// Shows the window at the given size; whether it reached the screen.
[[nodiscard]] inline bool show_exposed(QWidget& window, QSize size)
{
    window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

inline vantrel::MenuPage* menu_page(vantrel::VantrelApp& app)
{
    return static_cast<vantrel::MenuPage*>(app.frames.at(QStringLiteral("MenuPage")));
}

// The first entry into the workspace maximises the window, which the
// platform carries out a moment later, and the canvas takes its final width
// at a tick after that (the histogram's width sets the column's). Waits for
// both: the window on its whole screen, and the canvas at one size for three
// ticks in a row.
[[nodiscard]] inline bool wait_for_settled_workspace(vantrel::VantrelApp& app)
{
    if (!QTest::qWaitFor([&] {
            return app.session().costil == 2 && app.screen() &&
                   app.frameGeometry() == app.screen()->availableGeometry();
        }))
        return false;
    const vantrel::MenuPage* menu = menu_page(app);
    QSize size = menu->canvas_view()->size();
    int since_tick = menu->ticks_run();
    return QTest::qWaitFor([&] {
        if (menu->canvas_view()->size() != size) {
            size = menu->canvas_view()->size();
            since_tick = menu->ticks_run();
            return false;
        }
        return menu->ticks_run() >= since_tick + 3;
    });
}

// The button of a caption table with the given Russian caption, or nothing.
inline QPushButton* caption_button(const vantrel::CaptionTable& table, const QString& russian)
{
    for (std::size_t i = 0; i < table.objs().size(); ++i) {
        if (table.ru_labels().at(static_cast<qsizetype>(i)) == russian)
            return qobject_cast<QPushButton*>(table.objs()[i]);
    }
    return nullptr;
}

// A title page button by its caption table row: maker, title, then the five
// buttons (2 "Запуск" ... 6 "Выход").
inline QPushButton* title_button(vantrel::VantrelApp& app, int row)
{
    auto* page = static_cast<vantrel::StartPage*>(app.frames.at(QStringLiteral("StartPage")));
    return qobject_cast<QPushButton*>(page->captions().objs().at(static_cast<std::size_t>(row)));
}

// The window shown at 1200 x 800, active, with the workspace entered.
[[nodiscard]] inline bool enter_workspace(vantrel::VantrelApp& app)
{
    if (!show_exposed(app, {1200, 800}))
        return false;
    app.activateWindow();
    if (!QTest::qWaitForWindowActive(&app))
        return false;
    title_button(app, 2)->click();  // "Запуск"
    return wait_for_settled_workspace(app);
}
