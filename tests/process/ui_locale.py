"""Results copied in a Russian locale, through the real program under Xvfb:
started with LC_ALL=ru_RU.UTF-8, the value boxes follow the locale (decimal
commas), and Ctrl+C still puts every number on the clipboard with a decimal
point: the values, the figures of the reading, the reading's own words and
the lengths. Started by ui_locale_test.sh, which makes the locale and sets
LOCPATH."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import check, clipboard, press, run_tests, running, wait_for  # noqa: E402

RUSSIAN_LOCALE = {"LC_ALL": "ru_RU.UTF-8"}


def even_points(canvas_width, canvas_height):
    """Eleven points a tenth of the canvas's width apart: the reading is
    "more regular than random (p < 0.01)", a number in words too."""
    return [(int(canvas_width * (0.05 + 0.09 * i)), canvas_height // 2) for i in range(11)]


def cells_of(text):
    return [cell for line in text.split("\n") for cell in line.split("\t")]


def test_copied_results_have_a_decimal_point(binary, data):
    with running(binary, data, environment=RUSSIAN_LOCALE) as program:
        canvas = program.enter_workspace()
        program.set_speed("End", 1000)
        program.click_chain(canvas, even_points(canvas[2], canvas[3]))
        program.click_button("Старт")
        # Equal lengths: the variance stays 0; the mean tells the values are in.
        mean = wait_for(lambda: (program.view().values[1].strip().strip("0,.") or None) and
                        program.view().values[1].strip(), 60, "the mean after Start")
        check("," in mean, f"the mean box shows {mean!r}: the program is not in the Russian locale")
        wait_for(lambda: program.view().reading, 15, "the coefficient's reading beside the values")

        press("ctrl+c")
        text = wait_for(lambda: clipboard() if "\nВывод\t" in clipboard() else None, 15,
                        "the results on the clipboard")
        cells = cells_of(text)
        with_comma = [cell for cell in cells if re.search(r"\d,\d", cell)]
        check(not with_comma, f"numbers with a decimal comma on the clipboard: {with_comma}\n{text}")
        check(f"Среднее\t{mean.replace(',', '.')}" in text.split("\n"),
              f"the mean {mean!r} is not on the clipboard with a decimal point:\n{text}")
        figures = [cell for cell in cells if re.fullmatch(r"-?\d+\.\d{4}", cell)]
        # The three values, the p-value and ten lengths.
        check(len(figures) >= 14, f"only {len(figures)} figures with a decimal point:\n{text}")
        check(any(cell.endswith("(p < 0.01)") for cell in cells),
              f"the reading's words have no 'p < 0.01':\n{text}")
        check(not program.error_lines(), f"errors reported: {program.error_lines()}")


if __name__ == "__main__":
    run_tests([test_copied_results_have_a_decimal_point], sys.argv)
