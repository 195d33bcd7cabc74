"""Correcting a chain and taking the results out, through the real program
with real X events: points clicked, one deleted with a right click, one
moved by a drag, the move undone with Ctrl+Z, Start; the values must be
those of the chain left. Ctrl+C puts them and the coefficient's reading
on the clipboard; Ctrl+Z after
Start gives the editable chain back; a point moved then counts. The
context menu of the right column and a picture saved with Ctrl+Shift+S.
Started by ui_editing_test.sh.

With VANTREL_E2E_SCREENSHOTS=DIR the context menu and the saved picture are
kept there as context_menu.png and saved_picture.png."""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (ZEROS, Failure, Placement, ScreenImage, check, click_at, clipboard, expected_values,  # noqa: E402
                         markers_at, press, run_tests, running, screenshot, straightened_positions, wait_for,
                         whole_lengths, xdotool)


def five_points(canvas_width, canvas_height):
    fractions = [(0.08, 0.50), (0.25, 0.40), (0.42, 0.58), (0.62, 0.45), (0.85, 0.55)]
    return [(int(fx * canvas_width), int(fy * canvas_height)) for fx, fy in fractions]


def drag(canvas, start, end):
    """Presses on start, moves the pointer to end in steps, releases there."""
    cx, cy = canvas[0], canvas[1]
    (x0, y0), (x1, y1) = start, end
    steps = []
    for i in range(1, 6):
        steps += ["mousemove", cx + x0 + (x1 - x0) * i // 5, cy + y0 + (y1 - y0) * i // 5, "sleep", 0.05]
    xdotool("mousemove", cx + x0, cy + y0, "mousedown", 1, "sleep", 0.1, *steps, "sleep", 0.1, "mouseup", 1)


def markers_shown(canvas, points):
    return markers_at(ScreenImage(*canvas), points)


def no_marker_at(canvas, point):
    return not markers_at(ScreenImage(*canvas), [point])


def raw_lengths(points):
    return [math.dist(a, b) for a, b in zip(points, points[1:])]


def prose_number(text):
    return float(text.replace(",", ".").replace("\u2212", "-"))


def reading_rows(description, name):
    """The clipboard's reading rows for a chain of fewer than five segments,
    with the chance band the scale's description gives in words (two
    decimals) and its p-value and sentence: no interval; from three segments
    on a p-value (four decimals, as copied) and a verdict."""
    band = re.search(r"между (\S+) и (\S+)\.", description)
    check(band, f"no chance band in the reading's description {description!r}")
    p_value = re.search(r"p-значение (\S+) ", description)
    sentence = name.removeprefix("Шкала коэффициента. ")
    check(sentence != name, f"no sentence in the reading's name {name!r}")
    p_row = "p-значение (гипотеза случайного расположения, двусторонний тест)\t"
    return ["95-процентный интервал коэффициента\t—",
            ("Случайное расположение, центральные 95 %",
             (prose_number(band.group(1)), prose_number(band.group(2))), 0.005),
            p_row + (p_value.group(1).replace(",", ".") if p_value else "—"),
            "Вывод\t" + sentence.replace("0,0", "0.0")]


def row_matches(row, expected):
    """A row equals a text, or, for a (label, numbers, tolerance) triple, is
    that label and a value holding numbers with four decimals that round to
    those given."""
    if isinstance(expected, str):
        return row == expected
    label, numbers, tolerance = expected
    if "\t" not in row:
        return False
    head, value = row.split("\t", 1)
    found = re.findall(r"-?\d+\.\d{4}", value)
    return (head == label and len(found) == len(numbers)
            and all(abs(float(f) - n) <= tolerance for f, n in zip(found, numbers)))


def wait_for_table(rows):
    """Waits for the clipboard to hold the table; a failure shows what it held."""
    seen = [""]

    def holds():
        seen[0] = clipboard()
        return same_table(seen[0], rows)
    try:
        wait_for(holds, 15, "the clipboard's table")
    except Failure:
        raise Failure(f"the clipboard holds\n{seen[0]}\nexpected\n{rows}") from None


def same_table(text, rows):
    lines = text.split("\n")
    return (len(lines) == len(rows) + 1 and lines[-1] == ""
            and all(row_matches(line, row) for line, row in zip(lines, rows)))


def photo_steps(points, canvas):
    """The mean and spread of the chain's steps in the photograph's pixels
    (pics/flower.jpg is 1280 x 720), from the clicks."""
    placement = Placement((1280, 720), canvas)
    on_photo = [placement.to_picture(p) for p in points]
    lengths = [math.dist(a, b) for a, b in zip(on_photo, on_photo[1:])]
    mean = sum(lengths) / len(lengths)
    return mean, math.sqrt(sum((x - mean) ** 2 for x in lengths) / len(lengths))


def expected_table(points, canvas, values=None, reading=None):
    """The clipboard's rows for a chain clicked at points (canvas pixels) on
    a canvas of that size: texts, or what row_matches takes for the
    reading's figures and the steps in the photograph."""
    canvas_width = canvas[0]
    rows = ["Изображение\tpics/flower.jpg", f"Число точек\t{len(points)}"]
    if values:
        rows += [f"Дисперсия\t{values[0].strip()}", f"Среднее\t{values[1].strip()}",
                 f"Коэф-т периодичности\t{values[2].strip()}"]
    if len(points) > 1:
        # The fitted picture's size is rounded to whole pixels: a step may
        # differ by that share of it.
        mean, spread = photo_steps(points, canvas)
        rows += [("Средний шаг на снимке (пикс.)", (mean,), 0.01 + mean / 500),
                 ("Разброс шагов на снимке (пикс.)", (spread,), 0.01 + mean / 500)]
    if values:
        rows += reading
    rows.append("")
    lengths = raw_lengths(points)
    if values:
        rows.append("Отрезок\tДлина на холсте (пикс.)\tДлина после масштабирования")
        whole = whole_lengths(points, canvas_width)
        rows += [f"{i + 1}\t{length:.4f}\t{w}" for i, (length, w) in enumerate(zip(lengths, whole))]
    else:
        rows.append("Отрезок\tДлина на холсте (пикс.)")
        rows += [f"{i + 1}\t{length:.4f}" for i, length in enumerate(lengths)]
    return rows


def test_edit_undo_start_copy(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        program.set_speed("End", 1000)
        width, height = canvas[2], canvas[3]
        clicked = five_points(width, height)
        program.click_chain(canvas, clicked)
        wait_for(lambda: markers_shown(canvas, clicked), 15, f"markers at {clicked}", interval=0.2)

        # A right click on the second marker takes its point out.
        gone = clicked[1]
        click_at(canvas[0] + gone[0] + 3, canvas[1] + gone[1] - 2, button=3)
        chain = [clicked[0]] + clicked[2:]
        wait_for(lambda: no_marker_at(canvas, gone), 15, f"the marker at {gone} to go", interval=0.2)
        check(markers_shown(canvas, chain), f"the other markers are no longer at {chain}")

        # A drag moves the fourth point of what is left; Ctrl+Z puts it back.
        moved_from = chain[2]
        moved_to = (moved_from[0] + width // 20, moved_from[1] + height // 5)
        drag(canvas, moved_from, moved_to)
        wait_for(lambda: markers_shown(canvas, [moved_to]) and no_marker_at(canvas, moved_from), 15,
                 f"the marker to move from {moved_from} to {moved_to}", interval=0.2)
        press("ctrl+z")
        wait_for(lambda: markers_shown(canvas, [moved_from]) and no_marker_at(canvas, moved_to), 15,
                 f"Ctrl+Z to bring the marker back to {moved_from}", interval=0.2)

        values = program.start_and_wait_values("Старт")
        expected = expected_values(chain, width)
        check(values == expected, f"after the edits the chain is {chain} on a {width} px canvas: "
              f"shown {values}, expected {expected}")
        check(program.stable_canvas() == canvas, "the canvas changed size after Start")

        reading = wait_for(lambda: program.view().reading, 15, "the coefficient's reading beside the values")
        press("ctrl+c")
        table = expected_table(chain, (width, height), values, reading_rows(reading.acc.get_description() or "",
                                                                  reading.acc.get_name() or ""))
        wait_for_table(table)

        # Ctrl+Z after Start: the editable chain, zeros, "Старт".
        press("ctrl+z")
        wait_for(lambda: program.start_text() == "Старт", 15, "the start button to read Старт")
        check(program.view().values == ZEROS, f"after Ctrl+Z the boxes show {program.view().values}")
        resting = straightened_positions(chain, width, height)
        wait_for(lambda: markers_shown(canvas, chain) and not markers_shown(canvas, resting[1:2]), 15,
                 "the chain back where it was clicked", interval=0.2)
        press("ctrl+c")
        table = expected_table(chain, (width, height))
        wait_for_table(table)

        # Now a move stays, and counts.
        last_to = (chain[-1][0] - width // 10, chain[-1][1] - height // 6)
        drag(canvas, chain[-1], last_to)
        chain = chain[:-1] + [last_to]
        wait_for(lambda: markers_shown(canvas, [last_to]), 15, f"the last marker at {last_to}", interval=0.2)
        values = program.start_and_wait_values("Старт")
        expected = expected_values(chain, width)
        check(values == expected, f"chain {chain}: shown {values}, expected {expected}")
        check(not program.error_lines(), f"errors reported: {program.error_lines()}")


def test_context_menu_and_saved_picture(binary, data):
    work = tempfile.mkdtemp(prefix="vantrel-e2e-save-")
    shots = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    try:
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            program.set_speed("End", 1000)
            program.click_chain(canvas, five_points(canvas[2], canvas[3]))
            program.start_and_wait_values("Старт")

            # The right column's menu, between the value boxes: its first
            # item copies the results. (Qt puts popup menus on the
            # accessibility bus only once an item is chosen, so the menu is
            # seen by what it does.)
            subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"something else",
                           timeout=10, check=True)
            column = program.view().right_column
            boxes = [n for n in column.children if n.role == "label"]
            x, y = boxes[1].x + boxes[1].w // 2, boxes[1].y + boxes[1].h + 4
            before = ScreenImage(x, y, 300, 60).pixels
            click_at(x, y, button=3)
            wait_for(lambda: ScreenImage(x, y, 300, 60).pixels != before, 15, "the context menu")
            if shots:
                screenshot(os.path.join(shots, "context_menu.png"), crop=(x - 420, y - 150, 760, 330))
            press("Down", "Return")
            wait_for(lambda: clipboard().startswith("Изображение\tpics/flower.jpg\n"), 15,
                     "the menu's first item to copy the results")

            # Ctrl+Shift+S: the canvas and the histogram into a PNG.
            path = os.path.join(work, "chain.png")
            press("ctrl+shift+s")
            dialog = wait_for(lambda: (program.view().dialogs or [None])[0], 20, "the save dialog")
            check(dialog.name == "Сохранить изображение", f"the save dialog is titled {dialog.name!r}")
            program.type_into_dialog(path)
            wait_for(lambda: not program.view().dialogs, 20, "the save dialog to close")
            wait_for(lambda: os.path.isfile(path), 15, f"{path} to be written")
            size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                                  timeout=30, check=True).stdout.split()
            check(int(size[0]) == canvas[2] and int(size[1]) > canvas[3],
                  f"the saved picture is {size[0]} x {size[1]}, the canvas {canvas[2]} x {canvas[3]}")
            if shots:
                shutil.copy(path, os.path.join(shots, "saved_picture.png"))
            program.check_no_alert()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_tests([test_edit_undo_start_copy, test_context_menu_and_saved_picture], sys.argv)
