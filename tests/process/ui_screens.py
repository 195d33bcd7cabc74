"""The same photograph on screens of different shapes, through the real
program: the picture keeps its proportions with grey round it, the
demonstration puts its points on the flowers, a clicked chain stays on its
features when the maximised window is restored to four fifths of the
screen, a portrait photograph is shown upright and undistorted, and the
demonstration's coefficient comes out the same on every screen.

ui_screens_test.sh runs the tests once per screen size, each run adding its
demonstration values to the folder named by VANTREL_E2E_RESULTS, then
compares the runs with `ui_screens.py --compare FOLDER`.

With VANTREL_E2E_SCREENSHOTS=DIR the demonstration on a tall screen and the
portrait photograph are saved there as demo_tall_window.png and
portrait_photograph.png."""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (ZEROS, Failure, Placement, ScreenImage, check, check_demonstration_values,  # noqa: E402
                         expected_values, run_tests, running, screen_size, screenshot, wait_for, xdotool)

# The demonstration's points: places on pics/flower.jpg, which is 1280 x 720.
PRESETS = [(73, 382), (143, 421), (232, 369), (277, 408), (331, 348), (454, 340), (547, 415),
           (600, 364), (700, 422), (753, 372), (905, 322), (952, 392), (984, 383), (1110, 385),
           (1247, 478)]
FLOWER = (1280, 720)
PURPLE = (160, 32, 240)   # a demonstration marker, and every ghost marker, is filled with it
BARE = (128, 128, 128)    # the canvas round a picture of other proportions
AGREEMENT = 0.005         # how close the screens' coefficients must be


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def discs_at(image, positions, colour):
    """Whether a marker of the colour covers each position: its centre and
    four pixels six away (the rim is ten away)."""
    for x, y in positions:
        x, y = round(x), round(y)
        for dx, dy in ((0, 0), (6, 0), (-6, 0), (0, 6), (0, -6)):
            if not near(image.rgb(x + dx, y + dy), colour):
                return False
    return True


def check_bare_margins(image, placement, what):
    """Grey where the picture leaves the canvas bare, picture inside."""
    cw, ch = image.w, image.h
    if placement.top > 4:
        samples = [(cw // 2, placement.top // 2), (cw // 2, ch - 1 - placement.top // 2)]
    elif placement.left > 4:
        samples = [(placement.left // 2, ch // 2), (cw - 1 - placement.left // 2, ch // 2)]
    else:
        return
    for x, y in samples:
        check(image.rgb(x, y) == BARE, f"{what}: canvas pixel {(x, y)} is {image.rgb(x, y)}, not bare grey")
    centre = image.rgb(placement.left + placement.w // 2, placement.top + placement.h // 2)
    check(centre != BARE, f"{what}: the picture's centre is bare grey")


def window_crop(program):
    window = program.view().window
    return (window.x, window.y, window.w, window.h)


def save_screenshot(program, name):
    folder = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    if folder:
        path = os.path.join(folder, name)
        screenshot(path, crop=window_crop(program))
        print(f"  saved {path}", flush=True)


def test_demonstration_on_the_flowers(binary, data):
    sw, sh = screen_size()
    with running(binary, data) as program:
        program.enter_workspace()
        program.click_button("Демонстрация")
        wait_for(lambda: program.start_text() == "Заново", 15, "the demonstration to begin")
        wait_for(lambda: program.start_text() == "Старт", 90, "the demonstration to finish", interval=0.2)
        program.check_no_alert()
        canvas = program.stable_canvas()
        placement = Placement(FLOWER, canvas[2:])
        image = ScreenImage(*canvas)
        check_bare_margins(image, placement, "the demonstration")
        targets = [placement.to_canvas(p) for p in PRESETS]
        missed = [i for i, t in enumerate(targets) if not discs_at(image, [t], PURPLE)]
        check(not missed, f"on a {canvas[2]}x{canvas[3]} canvas no marker on the flowers {missed}")
        if sh > sw:
            save_screenshot(program, "demo_tall_window.png")

        program.set_speed("End", 1000)
        values = program.start_and_wait_values()
        check_demonstration_values(values, canvas)
        results = os.environ.get("VANTREL_E2E_RESULTS")
        if results:
            with open(os.path.join(results, f"screen_{sw}x{sh}.json"), "w") as f:
                json.dump({"screen": [sw, sh], "canvas": canvas[2:], "values": values}, f)
        print(f"  {sw}x{sh} screen, {canvas[2]}x{canvas[3]} canvas: demonstration values {values}", flush=True)


def restore_window(program):
    """Double click on the maximised window's title bar: the window manager
    gives it its normal size."""
    view = program.view()
    full = (view.window.w, view.window.h)
    xdotool("mousemove", view.window.x + view.window.w // 2, view.window.y - 8,
            "click", "--repeat", 2, "--delay", 80, 1)
    return wait_for(lambda: (lambda w: w if w.w < full[0] else None)(program.view().window), 15,
                    "the window to leave its maximised size")


def test_chain_follows_the_restored_window(binary, data):
    sw, sh = screen_size()
    with running(binary, data) as program:
        canvas = program.enter_workspace()
        before = Placement(FLOWER, canvas[2:])
        flowers = [PRESETS[i] for i in (1, 4, 8, 13)]
        clicks = [tuple(round(c) for c in before.to_canvas(f)) for f in flowers]
        program.click_chain(canvas, clicks)
        wait_for(lambda: discs_at(ScreenImage(*canvas), clicks, PURPLE), 10, "the clicked markers")

        window = restore_window(program)
        # Four fifths of the screen, centred (the frame round it is the
        # window manager's).
        check(abs(window.w - sw * 4 // 5) <= 2 and abs(window.h - sh * 4 // 5) <= 2,
              f"the restored window is {window.w}x{window.h} on a {sw}x{sh} screen")
        check(abs(window.x + window.w // 2 - sw // 2) <= 12, f"the restored window is at x = {window.x}")
        canvas = program.stable_canvas()
        after = Placement(FLOWER, canvas[2:])
        moved = [after.to_canvas(before.to_picture(c)) for c in clicks]
        check(max(abs(a[0] - b[0]) + abs(a[1] - b[1]) for a, b in zip(moved, clicks)) > 20,
              "the window's new shape hardly moved the flowers; nothing was tried")
        image = ScreenImage(*canvas)
        check(discs_at(image, moved, PURPLE), f"the markers are not on their flowers at {moved}")
        check_bare_margins(image, after, "the restored window")

        program.set_speed("End", 1000)
        shown = program.start_and_wait_values()
        expected = expected_values(moved, canvas[2])
        check(shown == expected, f"the chain carried to {moved} gives {shown}, expected {expected}")


# Leaflet joins along the fern's stem in pics/fern_leaves.jpg (1280 x 720).
FERN = [(85, 470), (150, 440), (205, 418), (270, 398), (340, 378), (410, 362), (480, 350),
        (550, 340), (625, 332), (695, 328), (765, 326), (835, 325), (905, 326), (970, 328),
        (1040, 333), (1105, 338), (1170, 345)]


def test_portrait_photograph(binary, data):
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-portrait-")
    try:
        # The fern turned upright: 720 x 1280, its stem running down.
        portrait = os.path.join(folder, "fern_upright.jpg")
        subprocess.run(["convert", os.path.join(data, "pics", "fern_leaves.jpg"), "-rotate", "90",
                        "-quality", "92", portrait], check=True, timeout=60)
        joins = [(719 - y, x) for x, y in FERN]
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            program.upload_typed(portrait)
            wait_for(lambda: program.view().picture_name == portrait, 30, "the portrait's name")
            program.check_no_alert()
            placement = Placement((720, 1280), canvas[2:])
            check(placement.left > 4, f"a portrait fills a {canvas[2]}x{canvas[3]} canvas")
            image = wait_for(lambda: (lambda i: i if i.rgb(2, canvas[3] // 2) == BARE else None)(
                ScreenImage(*canvas)), 15, "the portrait with grey beside it")
            check_bare_margins(image, placement, "the portrait")
            # Undistorted: the picture's own left and right edges are where
            # its proportions put them.
            row = canvas[3] // 2
            check(image.rgb(placement.left - 2, row) == BARE and image.rgb(placement.left + 2, row) != BARE,
                  f"the portrait's left edge is not at x = {placement.left}")
            right = placement.left + placement.w
            check(image.rgb(right + 1, row) == BARE and image.rgb(right - 3, row) != BARE,
                  f"the portrait's right edge is not at x = {right}")

            clicks = [tuple(round(c) for c in placement.to_canvas(j)) for j in joins]
            program.click_chain(canvas, clicks)
            wait_for(lambda: discs_at(ScreenImage(*canvas), clicks, PURPLE), 10, "the clicked markers")
            save_screenshot(program, "portrait_photograph.png")
            program.set_speed("End", 1000)
            shown = program.start_and_wait_values()
            expected = expected_values(clicks, canvas[2])
            check(shown == expected, f"the fern's chain gives {shown}, expected {expected}")
            check(program.view().values != ZEROS, "no values")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def compare(folder):
    """The demonstration's coefficient from every screen run: they agree."""
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, "screen_*.json"))):
        with open(path) as f:
            runs.append(json.load(f))
    for run in runs:
        print(f"  {run['screen'][0]}x{run['screen'][1]} screen, canvas {run['canvas'][0]}x{run['canvas'][1]}: "
              f"coefficient {run['values'][2].strip()}", flush=True)
    try:
        check(len(runs) >= 2, f"{len(runs)} screen runs to compare")
        coefficients = [float(run["values"][2]) for run in runs]
        spread = max(coefficients) - min(coefficients)
        check(spread <= AGREEMENT, f"the coefficients {coefficients} spread by {spread:.4f}")
    except Failure as error:
        print(f"FAIL compare_screens: {error}", flush=True)
        print("1 failed", flush=True)
        return 1
    print(f"ok   compare_screens (spread {spread:.4f})", flush=True)
    print("0 failed", flush=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        sys.exit(compare(sys.argv[2]))
    run_tests([test_demonstration_on_the_flowers, test_chain_follows_the_restored_window,
               test_portrait_photograph], sys.argv)
