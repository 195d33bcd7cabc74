"""Bad inputs given to the real program through its own interface: broken
and odd picture files and a named pipe through the upload dialog, missing
data files, and the window squeezed while the chain moves. Each must end in
a clear message (or, for the odd but good names and shapes, a loaded
picture) with nothing lost: the clicked chain still gives its values and
the picture name is unchanged.
Started by ui_bad_inputs_test.sh.

With VANTREL_E2E_SCREENSHOTS=DIR the message boxes of the undecodable upload
and of the missing cursor are saved there as error_upload.png and
error_cursor.png."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (ZEROS, ScreenImage, alert_text, chain_points, check,  # noqa: E402
                         check_demonstration_values, expected_values,
                         markers_at, run_tests, running, screenshot, straightened_positions, wait_for,
                         xdotool)


def save_message_screenshot(program, file_name):
    """Keeps the message box with some of the window round it, if asked to."""
    folder = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    if not folder:
        return
    alert = program.wait_alert()
    view = program.view()
    margin_x, margin_y = 200, 110
    x = max(view.window.x, alert.x - margin_x)
    y = max(view.window.y - 20, alert.y - margin_y)
    w = min(alert.w + 2 * margin_x, view.window.x + view.window.w - x)
    h = min(alert.h + 2 * margin_y, view.window.y + view.window.h - y)
    path = os.path.join(folder, file_name)
    screenshot(path, crop=(x, y, w, h))
    print(f"  saved {path} ({os.path.getsize(path)} bytes)", flush=True)


def straighten(program, canvas, points):
    """Start at full speed; checks the values of the chain clicked at points."""
    program.set_speed("End", 1000)
    shown = program.start_and_wait_values()
    expected = expected_values(points, canvas[2])
    check(shown == expected, f"the chain clicked at {points} on a {canvas[2]} px wide canvas gives "
          f"{shown}, expected {expected}")


def clear(program):
    program.click_button("Очистить")
    wait_for(lambda: program.view().values == ZEROS and program.start_text() == "Старт",
             15, "the workspace to clear")


def message_for(program, expected_in_text, lines_before, timeout=30):
    """Waits for the message box; checks its title, that it names what it
    should, and that stderr got exactly one 'vantrel: ...' line for it
    (lines_before is how many there were before); returns its text."""
    alert = program.wait_alert(timeout)
    text = alert_text(alert)
    check(alert.name == "Vantrel", f"message box titled {alert.name!r}")
    check(expected_in_text in text, f"the message does not name {expected_in_text!r}: {text!r}")
    new = wait_for(lambda: program.error_lines()[lines_before:], 10, "a 'vantrel: ...' line on stderr")
    check(len(new) == 1 and expected_in_text in new[0],
          f"expected one 'vantrel: ...' line naming {expected_in_text!r} on stderr, got {new}")
    return text


# ------------------------------------------------------------- bad files


def huge_png(path, width=100_000, height=100_000):
    """A PNG whose header claims width x height pixels, with almost no data."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    pixels = zlib.compress(b"\x00" + b"\x00" * 3 * 4)  # one short row
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels)
                + chunk(b"IEND", b""))


def make_bad_files(folder, data):
    flower = os.path.join(data, "pics", "flower.jpg")
    files = {}
    files["empty file"] = os.path.join(folder, "empty.jpg")
    open(files["empty file"], "wb").close()
    files["truncated JPEG"] = os.path.join(folder, "truncated.jpg")
    with open(flower, "rb") as src, open(files["truncated JPEG"], "wb") as dst:
        whole = src.read()
        dst.write(whole[: len(whole) // 3])
    files["text named .jpg"] = os.path.join(folder, "notes.jpg")
    with open(files["text named .jpg"], "w") as f:
        f.write("Measurements: 12, 14, 13, 15 mm.\n")
    files["100000 x 100000 PNG"] = os.path.join(folder, "huge.png")
    huge_png(files["100000 x 100000 PNG"])
    return files


def check_png_header(path):
    """The crafted PNG must be well formed up to its pixel data, or the
    test would only be trying a broken file."""
    with open(path, "rb") as f:
        blob = f.read()
    check(blob[:8] == b"\x89PNG\r\n\x1a\n", "crafted PNG lacks the signature")
    length, kind = struct.unpack(">I4s", blob[8:16])
    body = blob[16:16 + length]
    crc = struct.unpack(">I", blob[16 + length:20 + length])[0]
    check(kind == b"IHDR" and crc == zlib.crc32(kind + body) & 0xFFFFFFFF, "crafted IHDR is broken")
    check(struct.unpack(">II", body[:8]) == (100_000, 100_000), "crafted PNG has the wrong size")
    identify = subprocess.run(["identify", "-ping", "-format", "%w %h", path], capture_output=True,
                              text=True, timeout=60)
    if identify.returncode == 0:  # ImageMagick reads the header the same way
        check(identify.stdout.split()[:2] == ["100000", "100000"], f"identify says {identify.stdout!r}")


def test_bad_uploads_keep_chain_and_picture(binary, data):
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-bad-")
    try:
        files = make_bad_files(folder, data)
        check_png_header(files["100000 x 100000 PNG"])
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            points = chain_points(canvas[2], canvas[3])
            for label, path in files.items():
                name_before = program.view().picture_name
                program.click_chain(canvas, points)
                lines_before = len(program.error_lines())
                program.upload_typed(path)
                text = message_for(program, path, lines_before)
                if label == "text named .jpg":
                    save_message_screenshot(program, "error_upload.png")
                program.dismiss_alert()
                check(program.view().picture_name == name_before,
                      f"{label}: the picture name became {program.view().picture_name!r}")
                check(program.start_text() == "Старт", f"{label}: the button reads {program.start_text()!r}")
                straighten(program, canvas, points)
                print(f"  {label}: message {text!r}", flush=True)
                clear(program)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_directory_in_the_dialog(binary, data):
    """The Qt dialog opens a typed directory instead of returning it, so
    the program never sees it; Cancel then leaves everything as it was."""
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-dir-")
    try:
        directory = os.path.join(folder, "looks like a picture.jpg")
        os.mkdir(directory)
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            points = chain_points(canvas[2], canvas[3])
            program.click_chain(canvas, points)
            name_before = program.view().picture_name
            program.open_upload_dialog()
            program.type_into_dialog(directory)
            wait_for(lambda: program.view().dialogs[0].find(role="combo box").name == directory, 15,
                     "the dialog to open the directory")
            program.check_no_alert()
            # Qt's own buttons speak the interface's language.
            program.click(program.view().dialogs[0].find(role="push button", name="Отмена"))
            wait_for(lambda: not program.view().dialogs, 15, "the dialog to close")
            program.check_no_alert()
            check(program.view().picture_name == name_before, "the picture name changed")
            straighten(program, canvas, points)
            print(f"  directory: the dialog opened {directory!r}; Cancel closed it, no message", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_odd_but_good_names_load(binary, data):
    """Spaces, Cyrillic letters and quotes in a picture's name: it loads."""
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-names-")
    try:
        inner = os.path.join(folder, "папка с «кавычками»")
        os.mkdir(inner)
        typed = os.path.join(inner, "снимок «Ёлка» it's ok.jpg")
        picked = 'фото "с кавычками" №2.png'
        shutil.copy(os.path.join(data, "pics", "fern_leaves.jpg"), typed)
        shutil.copy(os.path.join(data, "pics", "river_stones.png"), os.path.join(inner, picked))
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            points = chain_points(canvas[2], canvas[3])
            program.click_chain(canvas, points)
            # Typed into the file-name field.
            program.upload_typed(typed)
            wait_for(lambda: program.view().picture_name == typed, 30, f"the name to read {typed!r}")
            program.check_no_alert()
            # Double quotes can't be typed there (the dialog reads them as a
            # list of names), so this one is clicked in the dialog's list.
            program.upload_picked(inner, picked)
            wait_for(lambda: program.view().picture_name == os.path.join(inner, picked), 30,
                     f"the name to read {os.path.join(inner, picked)!r}")
            program.check_no_alert()
            # A new picture starts a new chain, which gives its own values.
            wait_for(lambda: program.view().values == ZEROS and program.start_text() == "Старт", 15,
                     "the chain to be cleared by the upload")
            program.click_chain(canvas, points)
            straighten(program, canvas, points)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_odd_pictures_and_a_pipe(binary, data):
    """A 4000 x 1 and a 1 x 1 JPEG (valid, but once the end of the
    program) are shown; a named pipe, which once froze the window, is
    refused with a message. The program stays alive, and the refusal keeps
    the chain."""
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-odd-")
    try:
        row = os.path.join(folder, "row 4000x1.jpg")
        dot = os.path.join(folder, "dot 1x1.jpg")
        pipe = os.path.join(folder, "pipe.jpg")
        subprocess.run(["convert", "-size", "4000x1", "gradient:red-blue", row], check=True, timeout=60)
        subprocess.run(["convert", "-size", "1x1", "xc:#3080c0", dot], check=True, timeout=60)
        os.mkfifo(pipe)
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            for path in (row, dot):
                program.upload_typed(path)
                wait_for(lambda: program.view().picture_name == path, 60, f"the name to read {path!r}")
                program.check_no_alert()
                print(f"  {os.path.basename(path)}: shown", flush=True)
            canvas = program.stable_canvas()
            points = chain_points(canvas[2], canvas[3])
            program.click_chain(canvas, points)
            name_before = program.view().picture_name
            lines_before = len(program.error_lines())
            program.upload_typed(pipe)
            text = message_for(program, pipe, lines_before)
            check("именованный канал" in text, f"the message does not say it is a pipe: {text!r}")
            program.dismiss_alert()
            check(program.view().picture_name == name_before, "the picture name changed")
            print(f"  named pipe: message {text!r}", flush=True)
            # The chain clicked on the dot is still there, and straightens.
            straighten(program, canvas, points)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# ------------------------------------------------------ missing data files


def test_missing_cursor(binary, data):
    with running(binary, data, prepare=lambda d: os.remove(os.path.join(d, "cursor.png"))) as program:
        canvas = program.enter_workspace()
        points = chain_points(canvas[2], canvas[3])
        program.click_chain(canvas, points)
        name_before = program.view().picture_name
        for attempt in (1, 2):
            lines_before = len(program.error_lines())
            program.click_button("Демонстрация")
            text = message_for(program, "cursor.png", lines_before)
            if attempt == 1:
                save_message_screenshot(program, "error_cursor.png")
            program.dismiss_alert()
            check(program.start_text() == "Старт", f"after the failed demonstration the button reads "
                  f"{program.start_text()!r}")
            check(program.view().picture_name == name_before, "the picture name changed")
        print(f"  missing cursor.png: message {text!r}", flush=True)
        # Still responding, with the chain as it was.
        straighten(program, canvas, points)
        clear(program)
        program.go_to("title", "Меню")
        program.go_to("authors", "Авторы")


def test_missing_theory(binary, data):
    with running(binary, data, prepare=lambda d: os.remove(os.path.join(d, "theory.pdf"))) as program:
        program.click_button("Теория")
        text = message_for(program, "theory.pdf", 0)
        program.dismiss_alert()
        print(f"  missing theory.pdf: message {text!r}", flush=True)
        check(program.view().current == "title", "the title page is gone")
        program.enter_workspace()


# ---------------------------------------------------- a squeezed window


def squeeze_and_restore(program):
    """Un-maximises the window (double click on its title bar), asks for
    300 x 200 (the window manager keeps it at the window's minimum size),
    then maximises it again the same way."""
    view = program.view()
    full = (view.window.w, view.window.h)
    xdotool("mousemove", view.window.x + view.window.w // 2, view.window.y - 8,
            "click", "--repeat", 2, "--delay", 80, 1)
    wait_for(lambda: program.view().window.w < full[0], 15, "the window to leave its maximised size")
    xdotool("windowsize", program.window_id(), 300, 200)
    small = wait_for(lambda: (lambda w: w if w.w < full[0] and w.h < full[1] else None)(program.view().window),
                     15, "the window to shrink")
    canvas = program.view().canvas
    xdotool("mousemove", small.x + 60, small.y - 8, "click", "--repeat", 2, "--delay", 80, 1)
    wait_for(lambda: (program.view().window.w, program.view().window.h) == full, 15,
             "the window to be maximised again")
    return (small.w, small.h), (canvas.w, canvas.h)


def test_squeezed_during_animation(binary, data):
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        points = chain_points(canvas[2], canvas[3])
        resting = straightened_positions(points, canvas[2], canvas[3])
        program.set_speed("Home", 500)
        program.click_chain(canvas, points)
        program.click_button("Старт")
        wait_for(lambda: program.start_text() == "Заново", 15, "the animation to begin")
        window, small_canvas = squeeze_and_restore(program)
        check(program.stable_canvas() == canvas, "the canvas did not return to its size")
        check(not markers_at(ScreenImage(*canvas), resting),
              "the chain was straight before the window was restored; nothing was tried")
        # The values may show before the points come to rest (a resize
        # recalculates them), so the end is seen on the canvas itself.
        wait_for(lambda: markers_at(ScreenImage(*canvas), resting), 120,
                 f"the points to come to rest at {resting}", interval=0.3)
        shown = program.view().values
        # Lengths are scaled at the animation's first frame, before the squeeze.
        expected = expected_values(points, canvas[2])
        check(shown == expected, f"after the squeeze the values are {shown}, expected {expected}")
        program.check_no_alert()
        print(f"  squeezed to {window[0]}x{window[1]} (canvas {small_canvas[0]}x{small_canvas[1]}) "
              f"while animating; finished with {shown}", flush=True)


def test_squeezed_during_demonstration(binary, data):
    with running(binary, data) as program:
        program.enter_workspace()
        program.click_button("Демонстрация")
        wait_for(lambda: program.start_text() == "Заново", 15, "the demonstration to begin")
        window, small_canvas = squeeze_and_restore(program)
        check(program.start_text() == "Заново",
              "the demonstration was over before the window was restored; nothing was tried")
        values, canvas = program.start_after_demonstration(90)
        check_demonstration_values(values, canvas)
        print(f"  squeezed to {window[0]}x{window[1]} (canvas {small_canvas[0]}x{small_canvas[1]}) "
              f"during the demonstration; Start then gave {values}", flush=True)


if __name__ == "__main__":
    run_tests([test_bad_uploads_keep_chain_and_picture, test_directory_in_the_dialog,
               test_odd_but_good_names_load, test_odd_pictures_and_a_pipe, test_missing_cursor, test_missing_theory,
               test_squeezed_during_animation, test_squeezed_during_demonstration], sys.argv)
