"""The everyday flows through the real program: a clicked chain and its
values, the demonstration, the language on every page, the catalogue, an
upload through the file dialog, and Exit. Started by ui_flows_test.sh."""

import fnmatch
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (NEXT, PREVIOUS, ZEROS, Failure, ScreenImage, alert_text, chain_points, check,  # noqa: E402
                         check_demonstration_values, expected_values, has_cyrillic, markers_at, run_tests, running,
                         screenshot, straightened_positions, wait_for)


def run_chain(program, points, canvas):
    """Slider to 1000, the chain clicked, Start; returns the three values
    once the straightened chain's values are shown."""
    program.set_speed("End", 1000)
    program.click_chain(canvas, points)
    check(program.view().values == ZEROS, "values shown before Start")
    return program.start_and_wait_values("Старт", "Start")


def test_chain_start_restart(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        view = program.view()
        check(view.values == ZEROS, f"fresh workspace shows {view.values}")
        check(view.speed == "750", f"the speed starts at {view.speed}")
        check(view.start_button.name == "Старт", f"start button reads {view.start_button.name!r}")

        points = chain_points(canvas[2], canvas[3])
        shown = run_chain(program, points, canvas)
        expected = expected_values(points, canvas[2])
        check(shown == expected, f"clicked {points} on a {canvas[2]}x{canvas[3]} canvas: "
              f"shown {shown}, expected {expected}")
        check(program.start_text() == "Заново", f"after Start the button reads {program.start_text()!r}")
        resting = straightened_positions(points, canvas[2], canvas[3])
        wait_for(lambda: markers_at(ScreenImage(*canvas), resting), 30,
                 f"the points to rest on the band at {resting}", interval=0.3)
        # The histogram may widen its column once shown; the values stay.
        program.stable_canvas()
        check(program.view().values == expected, f"values changed after settling: {program.view().values}")

        program.click_button("Заново")
        wait_for(lambda: program.view().values == ZEROS, 15, "the values to reset")
        wait_for(lambda: program.start_text() == "Старт", 15, "the button to read Старт again")

        # The empty chain takes new points and gives their own values.
        canvas = program.stable_canvas()
        second = [(int(canvas[2] * f), int(canvas[3] * g)) for f, g in
                  ((0.1, 0.3), (0.2, 0.35), (0.3, 0.3), (0.45, 0.4), (0.6, 0.3), (0.75, 0.33))]
        shown = run_chain(program, second, canvas)
        expected = expected_values(second, canvas[2])
        check(shown == expected, f"second chain {second}: shown {shown}, expected {expected}")


def save_screenshot(file_name):
    """Keeps the screen in the folder VANTREL_E2E_SCREENSHOTS names, if any."""
    folder = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    if folder:
        path = os.path.join(folder, file_name)
        screenshot(path)
        print(f"  saved {path} ({os.path.getsize(path)} bytes)", flush=True)


def check_reading(program, name, interval_words):
    """The coefficient's scale beside the values, with its reading as its
    accessible name and the figures in words as its description."""
    reading = wait_for(lambda: program.view().reading, 15, "the coefficient's reading beside the values")
    check(reading.name == name, f"the reading is named {reading.name!r}, expected {name!r}")
    description = reading.acc.get_description() or ""
    check(interval_words in description, f"the reading's description lacks {interval_words!r}: {description!r}")
    column = program.view().right_column
    check(column.x <= reading.x and reading.x + reading.w <= column.x + column.w,
          f"the reading at {(reading.x, reading.w)} lies outside the column {(column.x, column.w)}")
    return reading


def test_demonstration_then_start(binary, data):
    with running(binary, data) as program:
        program.enter_workspace()
        program.click_button("Демонстрация")
        wait_for(lambda: program.start_text() == "Заново", 15, "the demonstration to begin")
        check(program.view().values == ZEROS, "values shown during the demonstration")
        check(program.view().reading is None, "a reading shown during the demonstration")
        values, canvas = program.start_after_demonstration(60)
        check_demonstration_values(values, canvas)
        for text in values:
            check(text.strip() != "0.0000", f"demonstration values {values}")
        variance, _, coef = (float(v) for v in values)
        check(variance > 0 and coef < 1, f"an uneven demonstration chain gave {values}")
        # The flower heads stand far more evenly than random ones would.
        check_reading(program, "Шкала коэффициента. Регулярнее случайного расположения (p < 0,01)",
                      "95-процентный интервал")
        save_screenshot("reading_ru.png")
        program.click_button("Заново")
        wait_for(lambda: program.view().reading is None, 15, "the reading to go with the reset")


def test_demonstration_reading_in_english(binary, data):
    with running(binary, data) as program:
        program.click_button("English")
        wait_for(lambda: program.view().title == "Vantrel", 10, "the English window title")
        program.go_to("workspace", "Start")
        program.stable_canvas()
        program.click_button("Demonstration")
        wait_for(lambda: program.start_text() == "Restart", 15, "the demonstration to begin")
        wait_for(lambda: program.start_text() == "Start", 60, "the demonstration to finish", interval=0.2)
        program.stable_canvas()
        program.set_speed("End", 1000)
        program.start_and_wait_values("Start")
        check_reading(program, "Coefficient scale. More regular than random placement (p < 0.01)",
                      "95 % interval")
        save_screenshot("reading_en.png")
        program.click_button("Menu")
        wait_for(lambda: program.view().current == "title", 15, "the title page")
        check(program.view().reading is None, "the reading outlived the Menu button's reset")


RUSSIAN = {
    "title": ["Вантрель", "Орвалия", "Запуск", "Теория", "Авторы", "English", "Выход"],
    "workspace": ["Меню", "Дисперсия", "Среднее", "Коэф-т периодичности", "Скорость анимации",
                  "Добавить фото", "Старт", "Очистить", "Демонстрация"],
    # The programming credit is matched loosely: its spelling may yet be corrected.
    "authors": ["Авторы", "Программ* часть:", "Научный руководитель:", "Теоретическая часть:",
                "Тесквин", "Морвика", "Дальсорн", "Меню"],
}
ENGLISH = {
    "title": ["Vantrel", "Orvalia", "Start", "Theory", "Authors", "Русский", "Exit"],
    "workspace": ["Menu", "Variance", "Mean", "Periodicity coefficient", "Animation speed",
                  "Upload photo", "Start", "Clear", "Demonstration"],
    "authors": ["Authors", "Programming:", "Academic supervisor:", "Theory:", "Tesquin", "Morvika",
                "Dalsorn", "Menu"],
}


def check_language(program, english):
    view = program.view()
    wanted = ENGLISH if english else RUSSIAN
    for kind, texts in wanted.items():
        shown = view.page(kind).texts()
        missing = [t for t in texts if not any(fnmatch.fnmatchcase(s, t) for s in shown)]
        check(not missing, f"{kind} page lacks {missing}; it shows {shown}")
        if english:
            russian = [t for t in shown if has_cyrillic(t) and t != "Русский"]
            check(not russian, f"{kind} page still shows Russian {russian}")
    title = "Vantrel" if english else "Вантрель"
    check(view.title == title, f"window title on the bus {view.title!r}, expected {title!r}")
    check(program.window_name() == title, f"X window name {program.window_name()!r}, expected {title!r}")


def visit_pages(program, english):
    """Title → workspace → title → authors → title, checking each page."""
    start, menu, authors = ("Start", "Menu", "Authors") if english else ("Запуск", "Меню", "Авторы")
    program.go_to("workspace", start)
    check_language(program, english)
    program.go_to("title", menu)
    program.go_to("authors", authors)
    check_language(program, english)
    program.go_to("title", menu)
    check_language(program, english)


def test_language_round_trip(binary, data):
    with running(binary, data) as program:
        check_language(program, english=False)
        program.click_button("English")
        wait_for(lambda: program.view().title == "Vantrel", 10, "the English window title")
        visit_pages(program, english=True)
        program.click_button("Русский")
        wait_for(lambda: program.view().title == "Вантрель", 10, "the Russian window title")
        visit_pages(program, english=False)


def test_catalogue_cycle(binary, data):
    with running(binary, data) as program:
        program.enter_workspace()
        names = [n for n in os.listdir(os.path.join(program.data, "pics")) if not n.startswith(".")]
        # JPEGs by name, then PNGs by name, whatever order the folder keeps.
        catalogue = ([f"pics/{n}" for n in sorted(n for n in names if n.endswith(".jpg"))]
                     + [f"pics/{n}" for n in sorted(n for n in names if n.endswith(".png"))])
        first = program.view().picture_name
        check(first == "pics/flower.jpg", f"the workspace opens on {first!r}")

        def step(button):
            # A step may land on the picture already shown, so wait for the
            # step to be handled rather than for the name to change.
            program.click_button(*(NEXT if button == ">" else PREVIOUS))
            program.barrier()
            name = program.view().picture_name
            check(name in catalogue, f"after {button} the name reads {name!r}, not one of {catalogue}")
            return name

        # The selector walks the catalogue by position, so n steps make a
        # full round: every picture once, then the same round again.
        # The position starts at the default picture's own entry.
        at = catalogue.index("pics/flower.jpg")
        forward = [step(">") for _ in catalogue]
        expected = catalogue[at + 1:] + catalogue[:at + 1]
        check(forward == expected, f"forward from flower.jpg shows {forward}, expected {expected}")
        again = step(">")
        check(again == forward[0], f"step {len(catalogue) + 1} shows {again!r}, the first showed {forward[0]!r}")
        backward = [step("<") for _ in catalogue]
        check(backward == list(reversed(forward)), f"backward shows {backward}, forward showed {forward}")
        program.check_no_alert()


def test_upload_good_and_bad(binary, data):
    work = tempfile.mkdtemp(prefix="vantrel-e2e-upload-")
    try:
        good = os.path.join(work, "good_picture.jpg")
        shutil.copy(os.path.join(data, "pics", "flower.jpg"), good)
        bad = os.path.join(work, "notes.jpg")
        with open(bad, "w") as f:
            f.write("these are notes, not a photograph\n")
        with running(binary, data) as program:
            program.enter_workspace()
            program.upload_typed(good)
            wait_for(lambda: program.view().picture_name == good, 20, f"the name label to show {good}")
            program.check_no_alert()

            program.upload_typed(bad)
            alert = program.wait_alert()
            text = alert_text(alert)
            check(alert.name == "Vantrel", f"message box titled {alert.name!r}")
            check(bad in text, f"the message does not name {bad}: {text!r}")
            check(any(bad in line for line in program.error_lines()),
                  f"no 'vantrel: ...' line naming the file on stderr: {program.stderr()!r}")
            program.dismiss_alert()
            check(program.view().picture_name == good, f"after the bad upload the label shows "
                  f"{program.view().picture_name!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def test_exit_status(binary, data):
    with running(binary, data) as program:
        program.click_button("Выход")
        try:
            status = program.proc.wait(20)
        except Exception as error:
            raise Failure(f"the program did not end after Exit: {error}")
        check(status == 0, f"Exit ended the program with status {status}: {program.stderr()}")


if __name__ == "__main__":
    run_tests([test_chain_start_restart, test_demonstration_then_start,
               test_demonstration_reading_in_english, test_language_round_trip,
               test_catalogue_cycle, test_upload_good_and_bad, test_exit_status], sys.argv)
