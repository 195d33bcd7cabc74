// The floor under the program's cold start: a Qt Widgets window with the
// title page's bare bones (a bold heading and five buttons in the program's
// "Times New Roman", maximised), and nothing else of the program's own.
//   bare_window_bench LAUNCH_EPOCH_SECONDS
// Prints "startup_ms <t>" as startup_bench does (bench/first_paint_report.h).
// It links Qt Widgets alone, so what it takes is what any Qt program pays
// here before its first frame: loading Qt, connecting to the display,
// fontconfig and the window manager.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/first_paint_report.h"
#include "widgets/look.h"

int main(int argc, char* argv[])
{
    const double launched = vantrel::bench::launch_seconds(argc, argv);
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Вантрель"));
    auto* column = new QVBoxLayout(&window);
    auto* heading = new QLabel(QStringLiteral("Вантрель"), &window);
    heading->setFont(vantrel::times_font(40, true));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    for (const char* text : {"Запуск", "Теория", "Авторы", "English", "Выход"}) {
        auto* button = new QPushButton(QString::fromUtf8(text), &window);
        button->setFont(vantrel::times_font(20));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    window.setWindowState(Qt::WindowMaximized);
    vantrel::bench::report_first_paint(&window, launched);
    window.show();
    return QApplication::exec();
}
