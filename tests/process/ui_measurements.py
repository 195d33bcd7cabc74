"""The lesson's measurements through the real program: two chains measured
on two pictures are both in the list «Измерения», with the coefficient each
had; the two compared show both histograms on one chart and which is the
more regular; leaving the program with them not exported asks first."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (NEXT, ZEROS, check, run_tests, running, screenshot, wait_for,  # noqa: E402
                         xdotool)

SHOT = os.environ.get("VANTREL_MEASUREMENTS_SHOT")  # where to keep a picture of the comparison


def coefficient(points):
    """P of a chain clicked at points: it does not depend on the scale, so
    the screen's pixels give the photograph's."""
    lengths = [((x2 - x1) ** 2 + (y2 - y1) ** 2) ** 0.5 for (x1, y1), (x2, y2) in zip(points, points[1:])]
    mean = sum(lengths) / len(lengths)
    variance = sum((length - mean) ** 2 for length in lengths) / len(lengths)
    return 1 - variance / mean ** 2


def as_listed(value):
    return f"{value:.2f}".replace(".", ",").replace("-", "−")


def even_chain(width, height):
    return [(int(width * (0.08 + 0.1 * i)), int(height * 0.5) + (i % 2) * 4) for i in range(9)]


def uneven_chain(width, height):
    fractions = [0.05, 0.09, 0.3, 0.34, 0.55, 0.6, 0.8, 0.86, 0.93]
    return [(int(width * f), int(height * 0.45)) for f in fractions]


def measurements_window(program):
    def found():
        for dialog in program.view().dialogs:
            if dialog.name == "Измерения":
                return dialog
        return None
    return wait_for(found, 20, "the window «Измерения»")


def table_rows(window):
    table = window.find(role="table", name="Измерения урока")
    cells = [n for n in table.walk() if n.role == "table cell"]
    columns = 7
    return [cells[i:i + columns] for i in range(0, len(cells), columns)]


def test_two_pictures_listed_compared_and_asked_about_on_exit(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        program.set_speed("End", 1000)
        first = even_chain(canvas[2], canvas[3])
        program.click_chain(canvas, first)
        program.start_and_wait_values("Старт")

        program.click_button(*NEXT)
        wait_for(lambda: program.view().values == ZEROS, 15, "the next picture, its values cleared")
        canvas = program.stable_canvas()
        second = uneven_chain(canvas[2], canvas[3])
        program.click_chain(canvas, second)
        program.start_and_wait_values("Старт")

        program.click_button("Измерения")
        rows = wait_for(lambda: (lambda found: found if len(found) == 2 else None)(
            table_rows(measurements_window(program))), 20, "two rows in the list")
        window = measurements_window(program)
        listed = [row[3].name for row in rows]
        expected = [as_listed(coefficient(first)), as_listed(coefficient(second))]
        print(f"  listed P {listed}, clicked chains give {expected}", flush=True)
        check(listed == expected, f"the list shows P {listed}, the chains have {expected}")
        check(rows[0][0].name == "pics/flower.jpg" and rows[1][0].name != rows[0][0].name,
              f"the pictures listed are {[row[0].name for row in rows]}")

        # Both rows chosen (a click, then Ctrl+click), then "Сравнить".
        program.click(rows[0][0])
        x, y = rows[1][0].centre
        xdotool("mousemove", x, y, "keydown", "ctrl", "click", 1, "keyup", "ctrl")
        program.click(window.find(role="push button", name="Сравнить"))

        def sentence():
            labels = [n.name for n in measurements_window(program).walk() if n.role == "label"]
            said = [t for t in labels if t.startswith(("A регулярнее", "B регулярнее", "Явной разницы нет"))]
            return said[0] if said else None
        said = wait_for(sentence, 20, "the comparison's sentence")
        print(f"  comparison: {said}", flush=True)
        check(said.startswith("A регулярнее, чем B"), f"the even chain is not found the more regular: {said}")
        chart = measurements_window(program).find(name="Гистограммы A и B")
        check(chart.showing and chart.w > 200 and chart.h > 150, f"the chart is {chart.w}x{chart.h}")
        check(said in chart.description, "the chart's description does not hold the sentence")
        if SHOT:
            window = measurements_window(program)
            screenshot(SHOT, (window.x, window.y, window.w, window.h))

        # Leaving: the question, and "Закрыть без экспорта" ends the program.
        program.click(measurements_window(program).find(role="push button", name="Закрыть"))
        wait_for(lambda: not [d for d in program.view().dialogs if d.showing], 10, "the list to close")
        program.go_to("title", "Меню")
        program.click_button("Выход")
        alert = program.wait_alert()
        check(any("Неэкспортированных измерений: 2" in n.name for n in alert.walk()),
              "the question does not say how many measurements are not exported")
        program.click(alert.find(role="push button", name="Закрыть без экспорта"))
        status = program.proc.wait(15)
        check(status == 0, f"the program exited with {status}")


if __name__ == "__main__":
    run_tests([test_two_pictures_listed_compared_and_asked_about_on_exit], sys.argv)
