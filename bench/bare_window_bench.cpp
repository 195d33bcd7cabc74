// The floor under the program's cold start: a Qt Widgets window with the
// title page's bare bones (a bold heading and five buttons of 20-point
// "Times New Roman" text, maximised), and nothing of the program's own.
//   bare_window_bench LAUNCH_EPOCH_SECONDS
// Prints "startup_ms <t>" as startup_bench does: from the launcher's clock
// to the first paint delivered and flushed. It links Qt Widgets alone, so
// what it takes is what any Qt program pays here before its first frame:
// loading Qt, connecting to the display, fontconfig and the window manager.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "application/first_paint.h"

namespace {

double epoch_seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

QFont times(int points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"), points);
    font.setStyleHint(QFont::Serif);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char* argv[])
{
    const double launched = argc > 1 ? std::atof(argv[1]) : epoch_seconds_now();
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Вантрель"));
    auto* column = new QVBoxLayout(&window);
    auto* heading = new QLabel(QStringLiteral("Вантрель"), &window);
    heading->setFont(times(40, true));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    for (const char* text : {"Запуск", "Теория", "Авторы", "English", "Выход"}) {
        auto* button = new QPushButton(QString::fromUtf8(text), &window);
        button->setFont(times(20, false));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    window.setWindowState(Qt::WindowMaximized);
    vantrel::after_first_paint(&window, [launched] {
        std::printf("startup_ms %.2f\n", 1000.0 * (epoch_seconds_now() - launched));
        std::fflush(stdout);
        std::_Exit(0);
    });
    window.show();
    return QApplication::exec();
}
