"""The results a class reads, through the real program on a school's
screens: the title page fits with no scroll bar; an empty workspace's guide
line names «Старт»; after the demonstration and Start the line leads with the
reading, horizontal, in text at least 14 pixels tall, whole, with the
coefficient's 95 % interval in numbers; and the copied results give the mean
step in the photograph's pixels that the demonstration's points give.

ui_results_test.sh runs it on 1366 x 768, 1920 x 1080, 1280 x 1024 and
1280 x 720 at 150 %. With VANTREL_E2E_SCREENSHOTS=DIR the title page and the
workspace with its reading are saved there for each screen."""

import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (Placement, ScreenImage, check, clipboard, press, run_tests, running,  # noqa: E402
                         scale_factor, screen_size, screenshot, wait_for)

# The demonstration's points on pics/flower.jpg (1280 x 720), in the photograph's pixels.
PRESETS = [(73, 382), (143, 421), (232, 369), (277, 408), (331, 348), (454, 340), (547, 415),
           (600, 364), (700, 422), (753, 372), (905, 322), (952, 392), (984, 383), (1110, 385),
           (1247, 478)]
SMALLEST_TEXT = 14  # pixels, from the top of a bracket to its bottom


def screen_name():
    w, h = screen_size()
    factor = scale_factor()
    return f"{w}x{h}" + (f"_at_{round(factor * 100)}" if factor != 1 else "")


def save_screenshot(name):
    folder = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    if folder:
        path = os.path.join(folder, f"{name}_{screen_name()}.png")
        screenshot(path)
        print(f"  saved {path}", flush=True)


def in_screen_pixels(node):
    f = scale_factor()
    return (round(node.x * f), round(node.y * f), round(node.w * f), round(node.h * f))


def guide(view):
    """The line over the canvas: the workspace's label over the canvas's top edge."""
    canvas = view.canvas
    labels = [n for n in view.page("workspace").walk()
              if n.role == "label" and n.showing and n.y + n.h <= canvas.y + 2 and n.w > canvas.w // 2]
    return labels[0] if labels else None


def first_line_height(node):
    """The height of the first run of rows holding dark (text) pixels in the
    node's rectangle on the screen."""
    x, y, w, h = in_screen_pixels(node)
    image = ScreenImage(x, y, w, h)
    dark = [any(sum(image.rgb(i, j)) < 240 for i in range(0, w, 1)) for j in range(h)]
    if True not in dark:
        return 0
    top = dark.index(True)
    bottom = top
    while bottom + 1 < h and dark[bottom + 1]:
        bottom += 1
    return bottom - top + 1


def test_title_page_fits(binary, data):
    with running(binary, data) as program:
        view = wait_for(lambda: (lambda v: v if v.current == "title" else None)(program.view()), 15,
                        "the title page")
        title = view.page("title")
        bars = [n for n in title.parent.walk() if n.role == "scroll bar" and n.showing]
        check(not bars, f"the title page shows {len(bars)} scroll bar(s)")
        window = view.window
        for name in ("Запуск", "Выход"):
            button = title.find(role="push button", name=name)
            check(button.showing and button.y >= window.y and button.y + button.h <= window.y + window.h,
                  f"«{name}» at {button.y}..{button.y + button.h}, the window {window.y}..{window.y + window.h}")
        save_screenshot("title")


def test_reading_on_the_workspace(binary, data):
    with running(binary, data) as program:
        program.enter_workspace()
        line = wait_for(lambda: guide(program.view()), 15, "the guide line over the canvas")
        check("«Старт»" in line.name, f"the empty workspace's guide says {line.name!r}")

        program.click_button("Демонстрация")
        wait_for(lambda: program.start_text() == "Заново", 15, "the demonstration to begin")
        program.start_after_demonstration(90)
        line = wait_for(lambda: (lambda g: g if g and "95 %:" in g.name else None)(guide(program.view())), 30,
                        "the reading with its interval on the guide line")
        text = line.name
        print(f"  {screen_name()}: {text!r}", flush=True)
        interval = re.search(r"P = (−?\d+,\d\d) \(95 %: (−?\d+,\d\d)–(−?\d+,\d\d)\)", text)
        check(interval, f"no coefficient with its interval in two decimals in {text!r}")
        check(text.startswith("Регулярнее случайного расположения: P = "), f"the reading reads {text!r}")
        check("…" not in text and "p <" not in text, f"the reading is cut or carries its p-value: {text!r}")
        check(line.w > 3 * line.h, f"the guide line is {line.w} x {line.h}: not a horizontal line")
        tall = first_line_height(line)
        check(tall >= SMALLEST_TEXT, f"the reading's text is {tall} px tall on the screen")
        coefficient = float(program.view().values[2])
        check(abs(float(interval.group(1).replace(",", ".")) - coefficient) <= 0.005 + 1e-9,
              f"the line's P {interval.group(1)} is not the box's {coefficient}")
        save_screenshot("reading")

        # The copied mean step is the one the demonstration's points give in
        # the photograph's own pixels (up to the canvas pixel each is put on).
        press("ctrl+c")
        copied = wait_for(lambda: re.search(r"\nСредний шаг на снимке \(пикс\.\)\t(\d+\.\d{4})\n", clipboard()), 15,
                          "the mean step in the photograph on the clipboard")
        steps = [math.dist(a, b) for a, b in zip(PRESETS, PRESETS[1:])]
        truth = sum(steps) / len(steps)
        canvas = program.view().canvas
        placement = Placement((1280, 720), (canvas.w, canvas.h))
        tolerance = 1280 / placement.w  # a canvas pixel, in the photograph's pixels
        shown = float(copied.group(1))
        print(f"  mean step copied {shown:.4f}, the points' own {truth:.4f}", flush=True)
        check(abs(shown - truth) <= tolerance, f"the copied mean step {shown} is not the points' {truth:.4f}")
        check(f"Средний шаг на снимке: {shown:.1f}".replace(".", ",") in text,
              f"the guide line's step is not the copied {shown:.1f}: {text!r}")


if __name__ == "__main__":
    run_tests([test_title_page_fits, test_reading_on_the_workspace], sys.argv)
