"""Hurried moves that must never lose a student's chain, through the real
program with real X events: two clicks sent together with the click
on Start do not join the chain, and the values of the chain clicked appear;
Ctrl+Z after ">" brings back the picture and the chain on it; Ctrl+Z after
"Заново" brings back the chain as it was clicked, ready to edit.
Started by ui_no_lost_work_test.sh."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (ZEROS, ScreenImage, check, expected_values, markers_at, press, run_tests,  # noqa: E402
                         running, scale_factor, wait_for, xdotool)


def some_points(canvas_width, canvas_height):
    fractions = [(0.10, 0.50), (0.30, 0.42), (0.50, 0.57), (0.70, 0.46), (0.88, 0.52)]
    return [(int(fx * canvas_width), int(fy * canvas_height)) for fx, fy in fractions]


def markers_shown(canvas, points):
    return markers_at(ScreenImage(*canvas), points)


def test_clicks_right_after_start(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        program.set_speed("End", 1000)
        clicked = some_points(canvas[2], canvas[3])
        program.click_chain(canvas, clicked)
        wait_for(lambda: markers_shown(canvas, clicked), 15, f"markers at {clicked}", interval=0.2)

        # A click on Start and two on the canvas in one burst of X events
        # (xdotool's "click" pauses after each; a press and a release don't),
        # all within a few milliseconds: inside the first frame's 10 ms.
        start = program.view().start_button
        burst = [start.centre, (canvas[0] + canvas[2] // 2, canvas[1] + canvas[3] // 5),
                 (canvas[0] + canvas[2] // 3, canvas[1] + canvas[3] // 6)]
        scale = scale_factor()
        events = []
        for x, y in burst:
            events += ["mousemove", int(x * scale), int(y * scale), "mousedown", 1, "mouseup", 1, "sleep", "0.002"]
        xdotool(*events)
        wait_for(lambda: program.view().values != ZEROS, 20, "the values after Start")
        values = program.view().values
        expected = expected_values(clicked, canvas[2])
        check(values == expected, f"after Start and two quick clicks: shown {values}, "
              f"expected those of the {len(clicked)} points clicked before, {expected}")

        press("ctrl+z")
        wait_for(lambda: program.start_text() == "Старт", 15, "Ctrl+Z to undo Start")
        wait_for(lambda: markers_shown(canvas, clicked), 15, "the chain back where it was clicked", interval=0.2)
        check(not program.error_lines(), f"errors reported: {program.error_lines()}")


def test_undo_after_next_picture_and_restart(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        program.set_speed("End", 1000)
        first = program.view().picture_name
        clicked = some_points(canvas[2], canvas[3])
        program.click_chain(canvas, clicked)
        wait_for(lambda: markers_shown(canvas, clicked), 15, f"markers at {clicked}", interval=0.2)

        # ">" drops the chain with the picture; Ctrl+Z brings both back.
        program.click_button("Следующее изображение")
        wait_for(lambda: program.view().picture_name != first, 20, "the next picture")
        check(not markers_shown(canvas, clicked[:1]), "the chain stayed on the next picture")
        press("ctrl+z")
        wait_for(lambda: program.view().picture_name == first, 15, f"Ctrl+Z to bring back {first}")
        wait_for(lambda: markers_shown(canvas, clicked), 15, "the chain back on its picture", interval=0.2)

        # "Заново" after Start drops the straightened chain; Ctrl+Z brings
        # back the chain as clicked, editable, and Start gives its values.
        values = program.start_and_wait_values("Старт")
        check(values == expected_values(clicked, canvas[2]), f"values of the chain brought back: {values}")
        program.click_button("Заново")
        wait_for(lambda: program.view().values == ZEROS and program.start_text() == "Старт", 15,
                 "Заново to reset")
        press("ctrl+z")
        wait_for(lambda: markers_shown(canvas, clicked), 15, "Ctrl+Z to bring back the chain", interval=0.2)
        check(program.start_text() == "Старт", f"the start button reads {program.start_text()!r}")
        again = program.start_and_wait_values("Старт")
        check(again == values, f"Start after Ctrl+Z shows {again}, before {values}")
        check(not program.error_lines(), f"errors reported: {program.error_lines()}")


if __name__ == "__main__":
    run_tests([test_clicks_right_after_start, test_undo_after_next_picture_and_restart], sys.argv)
