"""The real program with the keyboard alone (xdotool key events, no
pointer), read over the accessibility bus: a whole measurement from the
title page, only the page on top reported to assistive technology, names
in both languages, and, on small and scaled screens, every control of the
workspace whole on the screen. Started by ui_keyboard_test.sh.

With VANTREL_E2E_SCREENSHOTS=DIR the focused canvas with its crosshair is
saved there as keyboard_marking.png (and, on a small scaled screen, as
keyboard_small_screen.png)."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (NEXT, PREVIOUS, READING_NAMES, ZEROS, Failure, check, expected_values,  # noqa: E402
                         has_cyrillic, run_tests, running, scale_factor, screen_size, screenshot,
                         wait_for, xdotool)

SHOTS = os.environ.get("VANTREL_E2E_SCREENSHOTS")
LONG = 10  # canvas pixels a Shift+arrow moves the crosshair


def keys(*names):
    """Key presses, in order, by X key names ("shift+Left", "Return")."""
    xdotool("key", "--clearmodifiers", "--delay", 15, *names)


def focused(program):
    return program.view().focused()


def where(node):
    return None if node is None else (node.role, node.name, node.x, node.y)


def tab_to(program, role, names, limit=30):
    """Tab until the object with focus has the role and one of the names."""
    for _ in range(limit):
        now = focused(program)
        if now is not None and now.role == role and now.name in names:
            return now
        keys("Tab")
        wait_for(lambda: where(focused(program)) != where(now), 5, "the focus to move")
    raise Failure(f"Tab never reached the {role} {names}")


def crosshair(program):
    """Where the canvas says its crosshair stands, and how many points it has."""
    text = program.view().canvas.description
    found = re.search(r"; (\d+) [^;]+; (?:масштаб|zoom) \d+ %; (?:перекрестие|crosshair) (\d+), (\d+)$", text)
    check(found, f"the canvas describes itself as {text!r}")
    points, x, y = (int(v) for v in found.groups())
    return (x, y), points


def moves(dx, dy):
    """The keys that move the crosshair by (dx, dy): Shift steps first."""
    out = []
    for delta, minus, plus in ((dx, "Left", "Right"), (dy, "Up", "Down")):
        key = plus if delta > 0 else minus
        long_steps, single = divmod(abs(delta), LONG)
        out += [f"shift+{key}"] * long_steps + [key] * single
    return out


def four_steps(canvas_width):
    """Crosshair moves for a chain of four points of uneven spacing."""
    return [(-int(0.3 * canvas_width), 13), (int(0.17 * canvas_width) + 3, -47),
            (int(0.21 * canvas_width), 62), (int(0.12 * canvas_width) + 7, -9)]


def place_by_keyboard(program, canvas, at, steps):
    """From the crosshair at `at`, moves it by each step and places a point
    there (with Enter, or Space for the third); returns the canvas pixels
    the points went to, as the canvas reports them."""
    _, _, cw, ch = canvas
    _, before = crosshair(program)
    points = []
    for i, (dx, dy) in enumerate(steps):
        keys(*moves(dx, dy), "space" if i == 2 else "Return")
        at = (min(max(at[0] + dx, 0), cw - 1), min(max(at[1] + dy, 0), ch - 1))
        points.append(at)
        wait_for(lambda: crosshair(program) == (at, before + i + 1), 15,
                 f"point {i + 1} at {at} (the canvas reads {program.view().canvas.description!r})")
    return points


def start_by_keyboard(program, points, canvas_width):
    """Ctrl+Enter, then the values over the bus: those of the points."""
    keys("ctrl+Return")
    wait_for(lambda: program.view().values != ZEROS, 60, "the values after Ctrl+Enter")
    shown = program.view().values
    expected = expected_values(points, canvas_width)
    check(shown == expected, f"crosshair points {points} on a canvas {canvas_width} wide: shown {shown}, "
          f"expected {expected}")
    return shown


def wait_reading(program, english):
    """The coefficient's scale beside the values, named in the language shown."""
    reading = wait_for(lambda: program.view().reading, 15, "the coefficient's reading")
    check(reading.role == "chart", f"the reading is reported as a {reading.role!r}")
    prefix = READING_NAMES[english]
    check(reading.name.startswith(prefix) and len(reading.name) > len(prefix),
          f"the reading is named {reading.name!r} in the {'English' if english else 'Russian'} interface")
    check(reading.description, "the reading has no description")
    return reading


def enter_workspace_by_keyboard(program):
    tab_to(program, "push button", ("Запуск", "Start"))
    keys("Return")
    wait_for(lambda: program.view().current == "workspace", 15, "the workspace")
    return program.stable_canvas()


def check_only_page_on_top(program):
    view = program.view()
    for kind, page in view.pages.items():
        shown = [f"{n.role} {n.name!r}" for n in page.walk() if n.showing]
        if kind == view.current:
            check(shown, f"nothing of the {kind} page on top is reported showing")
        else:
            check(not shown, f"with the {view.current} page on top, the {kind} page reports "
                  f"showing: {shown[:8]}")


def check_workspace_names(program, english):
    """Every push button, the slider, each value box, the canvas and the
    histogram have a name, in the language shown."""
    view = program.view()
    page = view.page("workspace")
    controls = page.find_all(role="push button") + page.find_all(role="slider")
    controls += [view.canvas, view.histogram]
    check(view.canvas.role == "canvas", f"the canvas is reported as {view.canvas.role!r}")
    check(view.histogram.role == "chart", f"the histogram is reported as {view.histogram.role!r}")
    check(len(page.find_all(role="push button")) >= 7, "buttons missing")
    for node in controls:
        check(node.name.strip(), f"a {node.role} of the workspace has no name")
        check(has_cyrillic(node.name) != english,
              f"{node.role} named {node.name!r} in the {'English' if english else 'Russian'} interface")
    for value in view.values:
        check(value.strip(), "a value box reads nothing")
    captions = (("Variance", "Mean", "Periodicity coefficient") if english else
                ("Дисперсия", "Среднее", "Коэф-т периодичности"))
    boxes = [n.name for n in view.right_column.children if n.role == "label"]
    for caption in captions:
        check(any(b.startswith(caption + " ") for b in boxes), f"no value box read as {caption!r}: {boxes}")
    check(view.slider.name == ("Animation speed" if english else "Скорость анимации"),
          f"the slider is named {view.slider.name!r}")
    row = [c.name for c in view.selector_row.children]
    check(row[0] == PREVIOUS[english] and row[-1] == NEXT[english], f"the selector reads {row}")
    check(view.histogram.name == ("Length distribution" if english else "Распределение длин"),
          f"the histogram is named {view.histogram.name!r}")


def test_keyboard_only_measurement(binary, data):
    with running(binary, data) as program:
        check_only_page_on_top(program)
        canvas = enter_workspace_by_keyboard(program)
        check_only_page_on_top(program)
        check_workspace_names(program, english=False)

        # Entering with the keyboard leaves the focus on the canvas, the
        # crosshair in its middle.
        now = wait_for(lambda: focused(program), 10, "a focused object")
        check(now.role == "canvas", f"after entering, the focus is on a {now.role} {now.name!r}")
        cx, cy, cw, ch = canvas
        at, count = crosshair(program)
        check(at == (cw // 2, ch // 2) and count == 0, f"the crosshair starts at {at} on a {cw}x{ch} canvas")

        # Four points, placed with the arrows and Enter (or Space).
        points = place_by_keyboard(program, canvas, at, four_steps(cw))
        check(program.view().values == ZEROS, "values shown before Start")

        if SHOTS:
            # The crosshair off the last marker, aiming at the next flower.
            keys(*moves(LONG * 6, -LONG * 2))
            wait_for(lambda: crosshair(program)[0] != points[-1], 10, "the crosshair to move on")
            screenshot(os.path.join(SHOTS, "keyboard_marking.png"))

        # Start from the keyboard, then read the values over the bus.
        start_by_keyboard(program, points, cw)
        wait_reading(program, english=False)
        view = program.view()
        bins = view.histogram.description
        counts = [int(c) for c in re.findall(r": (\d+)", bins)]
        check(sum(counts) == 3, f"the histogram describes {bins!r} for three segments")

        # Escape resets and goes back; the language by keyboard; the names
        # follow, the histogram title too.
        keys("Escape")
        wait_for(lambda: program.view().current == "title", 15, "the title page after Escape")
        check_only_page_on_top(program)
        tab_to(program, "push button", ("English",))
        keys("Return")
        wait_for(lambda: program.view().title == "Vantrel", 10, "the English interface")
        enter_workspace_by_keyboard(program)
        check_workspace_names(program, english=True)
        check(program.view().values == ZEROS, f"Escape left values {program.view().values}")
        at, count = crosshair(program)
        check(count == 0, "Escape left points on the canvas")
        # A measurement in English: the names after it are English too.
        canvas = program.stable_canvas()
        points = place_by_keyboard(program, canvas, at, [(-60, 5), (45, -8), (52, 11)])
        start_by_keyboard(program, points, canvas[2])
        wait_reading(program, english=True)
        check_workspace_names(program, english=True)

        # The authors page, reached with Tab and Enter, left with Escape.
        keys("Escape")
        wait_for(lambda: program.view().current == "title", 15, "the title page")
        tab_to(program, "push button", ("Authors",))
        keys("Return")
        wait_for(lambda: program.view().current == "authors", 15, "the authors page")
        check_only_page_on_top(program)
        keys("Escape")
        wait_for(lambda: program.view().current == "title", 15, "the title page after Escape")
        for node in program.view().page("title").find_all(role="push button"):
            check(node.name, "a title page button has no name")
        program.check_no_alert()


def test_page_keys_step_the_pictures(binary, data):
    with running(binary, data) as program:
        enter_workspace_by_keyboard(program)
        first = program.view().picture_name
        keys("Next")  # PageDown
        wait_for(lambda: program.view().picture_name != first, 15, "PageDown to show the next picture")
        keys("Prior")  # PageUp
        wait_for(lambda: program.view().picture_name == first, 15, "PageUp to go back")
        # The slider with the arrows, once Tab has reached it.
        tab_to(program, "slider", ("Скорость анимации",))
        keys("Right", "Right", "Left")
        wait_for(lambda: program.view().speed == "751", 10, "the speed to read 751")


def test_every_workspace_control_shows_whole(binary, data):
    """On the screen given (e2e_screen, QT_SCALE_FACTOR), after a
    measurement: no control of the workspace, the coefficient's reading
    included, is cut off by the window, the screen or its pane; the pane
    does not scroll, and the reading covers no other control."""
    with running(binary, data) as program:
        canvas = enter_workspace_by_keyboard(program)
        at, _ = crosshair(program)
        points = place_by_keyboard(program, canvas, at, four_steps(canvas[2]))
        start_by_keyboard(program, points, canvas[2])
        reading = wait_reading(program, english=False)
        view = program.view()
        window = view.window
        scale = scale_factor()
        sw, sh = screen_size()
        column = view.right_column
        pane = column.parent  # the scroll pane's viewport: what of the column can be seen
        check(not [n for n in view.page("workspace").find_all(role="scroll bar") if n.showing],
              "the workspace shows a scroll bar")
        # What is shown; the point count's box, say, is hidden after Start.
        controls = [n for n in view.page("workspace").walk()
                    if n.role in ("push button", "slider", "label", "canvas", "chart") and n.showing]
        check(any(n.name == reading.name for n in controls), "the reading is not among the controls")
        in_column = [n for n in column.walk() if n.role in ("push button", "slider", "label") and n.showing]
        print(f"  screen {sw}x{sh} at scale {scale:g}: window {window.w}x{window.h} at {window.x},{window.y}; "
              "extents relative to the window:", flush=True)
        for node in controls:
            where = f"{node.role} {node.name[:40]!r} at {node.x},{node.y} {node.w}x{node.h}"
            print(f"    {node.role:11} {node.x - window.x:4},{node.y - window.y:4} {node.w:4}x{node.h:<4} "
                  f"{node.name[:48]}", flush=True)
            check(node.w > 0 and node.h > 0, f"{where} has no area")
            check(node.x >= window.x and node.y >= window.y and node.x + node.w <= window.x + window.w
                  and node.y + node.h <= window.y + window.h, f"{where} is cut off by the window "
                  f"{window.x},{window.y} {window.w}x{window.h}")
            check((node.x + node.w) * scale <= sw + 1 and (node.y + node.h) * scale <= sh + 1,
                  f"{where} runs off the {sw}x{sh} screen")
            if node in in_column or node.name == reading.name:
                check(node.y >= pane.y and node.y + node.h <= pane.y + pane.h
                      and node.x >= pane.x and node.x + node.w <= pane.x + pane.w,
                      f"{where} is cut off by its pane {pane.x},{pane.y} {pane.w}x{pane.h}")
        for node in in_column:
            # No control shares a pixel with the reading.
            overlap = (min(node.x + node.w, reading.x + reading.w) > max(node.x, reading.x)
                       and min(node.y + node.h, reading.y + reading.h) > max(node.y, reading.y))
            check(not overlap, f"the reading at {reading.x},{reading.y} {reading.w}x{reading.h} covers the "
                  f"{node.role} {node.name!r} at {node.x},{node.y} {node.w}x{node.h}")
        if SHOTS and scale != 1:
            screenshot(os.path.join(SHOTS, "keyboard_small_screen.png"))


if __name__ == "__main__":
    run_tests([test_keyboard_only_measurement, test_page_keys_step_the_pictures,
               test_every_workspace_control_shows_whole], sys.argv)
