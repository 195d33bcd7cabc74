"""Pictures named on the command line, in the real program under Xvfb:
`vantrel BROKEN FIRST SECOND` reports the broken one at start-up as an
upload failure is reported (a message box and a "vantrel: " line on
stderr) and goes on; the workspace then opens on FIRST, shown on the
canvas, and ">" steps on to SECOND, named relative to the folder the
program was started in. A file named like markup ("<h1>ЖИРНЫЙ.jpg") is
named in the message as it is written. Started by ui_command_line_test.sh."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (ScreenImage, alert_text, check, run_tests, running,  # noqa: E402
                         wait_for)

# Colours far from anything in the program's own pictures.
FIRST_COLOUR = (250, 20, 200)
SECOND_COLOUR = (20, 230, 240)


def write_picture(path, size, colour):
    subprocess.run(["convert", "-size", f"{size[0]}x{size[1]}", f"xc:rgb{colour}", path],
                   check=True, timeout=60)


def near(rgb, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def canvas_centre_colour(canvas):
    x, y, w, h = canvas
    return ScreenImage(x + w // 2 - 2, y + h // 2 - 2, 5, 5).rgb(2, 2)


def test_pictures_named_on_the_command_line(binary, data):
    work = tempfile.mkdtemp(prefix="vantrel-e2e-cli-")
    try:
        broken = os.path.join(work, "broken photo.jpg")
        with open(broken, "w") as f:
            f.write("these are notes, not a photograph\n")
        first = os.path.join(work, "first.png")
        write_picture(first, (640, 360), FIRST_COLOUR)

        # SECOND lies in the program's own folder, named without one.
        def prepare(folder):
            write_picture(os.path.join(folder, "second.png"), (360, 640), SECOND_COLOUR)

        with running(binary, data, prepare=prepare,
                     arguments=[broken, first, "second.png"]) as program:
            second = os.path.join(program.data, "second.png")
            alert = program.wait_alert(30)
            text = alert_text(alert)
            expected = f"Не удалось открыть изображение: {broken}: "
            check(text.startswith(expected), f"the start-up message reads {text!r}, expected {expected!r}...")
            check(first not in text and second not in text, f"the message names a good picture: {text!r}")
            check(any(line.startswith("vantrel: " + expected) for line in program.error_lines()),
                  f"no 'vantrel: ...' line naming {broken} on stderr: {program.stderr()!r}")
            program.dismiss_alert()

            canvas = program.enter_workspace()
            wait_for(lambda: program.view().picture_name == first, 20,
                     f"the name label to show {first}")
            wait_for(lambda: near(canvas_centre_colour(canvas), FIRST_COLOUR), 20,
                     f"the canvas to show {first}", interval=0.2)

            selector = program.view().selector_row
            program.click(selector.children[-1])  # ">"
            wait_for(lambda: program.view().picture_name == second, 20,
                     f"'>' to step on to {second}")
            wait_for(lambda: near(canvas_centre_colour(program.stable_canvas()), SECOND_COLOUR), 20,
                     f"the canvas to show {second}", interval=0.2)
            program.check_no_alert()
            check(len(program.error_lines()) == 1, f"more errors than the one: {program.error_lines()}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def test_no_picture_that_opens_leaves_the_default(binary, data):
    with running(binary, data, arguments=["/nowhere/at/all.jpg"]) as program:
        text = alert_text(program.wait_alert(30))
        check(text.startswith("Не удалось открыть изображение: /nowhere/at/all.jpg: "),
              f"the start-up message reads {text!r}")
        program.dismiss_alert()
        program.enter_workspace()
        wait_for(lambda: program.view().picture_name == "pics/flower.jpg", 20,
                 "the default picture's name")
        program.check_no_alert()


def test_a_file_name_with_markup_is_shown_as_it_is_written(binary, data):
    """A name that looks like markup shows in the message as it is written,
    and the decoder's words stay out of the message, in its details."""
    work = tempfile.mkdtemp(prefix="vantrel-e2e-markup-")
    try:
        named = os.path.join(work, "<h1>ЖИРНЫЙ.jpg")
        with open(named, "w") as f:
            f.write("these are notes, not a photograph\n")
        with running(binary, data, arguments=[named]) as program:
            alert = program.wait_alert(30)
            text = alert_text(alert)
            expected = (f"Не удалось открыть изображение: {named}: "
                        "файл не является изображением в поддерживаемом формате")
            check(text == expected, f"the message reads {text!r}, expected {expected!r}")
            lines = program.error_lines()
            check(len(lines) == 1 and lines[0].startswith(f"vantrel: {expected}; {named}: ") and
                  len(lines[0]) > len(f"vantrel: {expected}; {named}: "),
                  f"no 'vantrel: ...' line with the message and the decoder's words: {lines}")
            words = lines[0][len(f"vantrel: {expected}; {named}: "):]
            check(words not in text, f"the decoder's words {words!r} are in the message {text!r}")
            program.dismiss_alert()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_tests([test_pictures_named_on_the_command_line, test_no_picture_that_opens_leaves_the_default,
               test_a_file_name_with_markup_is_shown_as_it_is_written], sys.argv)
