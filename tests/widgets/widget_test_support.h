#pragma once

// Small helpers shared by the widget tests.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "app/caption_table.h"
#include "app/vantrel_app.h"
#include "pages/start_page.h"
#include "workspace/menu_page.h"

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
