/*
 * Builds the opening page and answers its buttons: going to other pages, opening the theory
 * document, switching the language and leaving. Each button registers its two texts in captions_,
 * so lang() can change them all in one call. The session's english flag is the shared record of
 * the language; lang() flips it, and open_file reads it to word its messages.
 */
#include "widgets/start_page.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/desktop_opener.h"
#include "widgets/document_window.h"
#include "widgets/error_report.h"
#include "widgets/keyboard_actions.h"
#include "widgets/look.h"
#include "widgets/page_host.h"
#include "widgets/page_registry.h"
#include "widgets/qt_texts.h"
#include "workspace/session_flags.h"
#include "widgets/page_header.h"

namespace vantrel {

StartPage::StartPage(QWidget* parent, PageHost& controller_window)
    : Page(parent, controller_window), document_opener(&open_with_desktop)
{
    controller.host_window().setWindowTitle(QStringLiteral("Вантрель"));
    // Clears just the maximised bit and keeps the window's other states.
    controller.host_window().setWindowState(controller.host_window().windowState() & ~Qt::WindowMaximized);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    add_page_header(this, column, captions_, QStringLiteral("Вантрель"), QStringLiteral("Vantrel"));
    add_button(QStringLiteral("Запуск"), QStringLiteral("Start"), &StartPage::start);
    add_button(QStringLiteral("Теория"), QStringLiteral("Theory"), &StartPage::theory);
    add_button(QStringLiteral("Авторы"), QStringLiteral("Authors"), &StartPage::authors);
    // The caption names the language to switch to, so the pair looks reversed: the Russian page
    // offers English.
    add_button(QStringLiteral("English"), QStringLiteral("Русский"), &StartPage::lang);
    add_button(QStringLiteral("Выход"), QStringLiteral("Exit"), &StartPage::exit_button);
    column->addStretch(1);
}

QPushButton* StartPage::add_button(const QString& russian, const QString& english,
                                   void (StartPage::*handler)())
{
    // Buttons start with their Russian text; captions_ swaps it later.
    auto* button = new QPushButton(russian, this);
    style_button(button, times_font(20), 30, 2);
    connect(button, &QPushButton::clicked, this, handler);
    // The cast relies on the constructor having installed its QVBoxLayout before the first button
    // is added.
    add_centred(static_cast<QBoxLayout*>(layout()), button, 10);
    captions_.add(button, russian, english);
    return button;
}

void StartPage::start()
{
    // Only a zero is replaced; another value survives a return to this page.
    if (controller.session().costil == 0)
        controller.session().costil = 1;
    controller.show_frame(QStringLiteral("MenuPage"));
}

void StartPage::theory()
{
    // The result can be ignored because open_file reports its own failures.
    open_file(QStringLiteral("theory.pdf"));
}

void StartPage::authors()
{
    controller.show_frame(QStringLiteral("AuthorPage"));
}

void StartPage::lang()
{
    // The session flag still holds the old language while these two calls run; it changes further
    // down.
    gl_frames.at(QStringLiteral("AuthorPage"))->lang();
    gl_frames.at(QStringLiteral("MenuPage"))->lang();
    SessionFlags& session = controller.session();
    if (session.english == 0) {
        controller.host_window().setWindowTitle(QStringLiteral("Vantrel"));
        captions_.apply(true);
        session.english = 1;
    } else {
        controller.host_window().setWindowTitle(QStringLiteral("Вантрель"));
        captions_.apply(false);
        session.english = 0;
    }
    // Reads the flag after the flip: going from 0 to 1 removes Qt's Russian texts and gives the
    // keyboard actions English.
    controller.qt_texts().use_russian(session.english == 0);
    controller.keyboard_actions().use_language(session.english != 0);
}

void StartPage::exit_button()
{
    // The window may stay open: the workspace asks about measurements not exported yet.
    if (controller.host_window().close())
        QCoreApplication::quit();
}

bool StartPage::open_file(const QString& filename)
{
    // A relative name such as theory.pdf is resolved against the current working directory.
    const QFileInfo file(filename);
    const QString path = file.absoluteFilePath();
    const bool english = controller.session().english != 0;
    // Reports the reason in the current language and gives false, so a caller can return it
    // directly.
    const auto refuse = [&](const QString& russian_reason, const QString& english_reason) {
        report_to_user(this, english ? QStringLiteral("Could not open the document: %1: %2").arg(path, english_reason)
                                     : QStringLiteral("Не удалось открыть документ: %1: %2").arg(path, russian_reason));
        return false;
    };
    // Checked before the desktop is asked, so a missing file gets its own message and not the one
    // about a viewer.
    if (!file.isFile() || !file.isReadable())
        return refuse(QStringLiteral("файл отсутствует или недоступен"),
                      QStringLiteral("the file is missing or cannot be read"));
    if (document_opener(QUrl::fromLocalFile(path)))
        return true;
    // No viewer on this desktop: the program shows it itself.
    if (!document_window_)
        document_window_ = new DocumentWindow(this);
    const QString title = (english ? QStringLiteral("Theory — %1") : QStringLiteral("Теория — %1")).arg(file.fileName());
    if (document_window_->show_document(path, title))
        return true;
    return refuse(QStringLiteral("не найдена программа для просмотра, а сам документ прочитать не удалось"),
                  QStringLiteral("no program for viewing it was found, and the document itself could not be read"));
}

}  // namespace vantrel
