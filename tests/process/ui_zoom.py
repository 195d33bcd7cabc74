"""Marking features a few pixels apart by zooming in, through the real
program with real X events. A photograph of 30 black dots 7 to 18 pixels
apart along a line is opened; at the fitted size they run together. The
wheel zooms in over them until each stands apart, each dot's centre is
clicked, Start: the periodicity coefficient shown must be the dots' own
within 0.01. Zooming in and Ctrl+0 must give back the fitted view pixel for
pixel. Started by ui_zoom_test.sh.

With VANTREL_E2E_SCREENSHOTS=DIR the zoomed canvas with its chain is kept
there as zoomed_marking.png."""

import math
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from PIL import Image, ImageDraw  # noqa: E402

from vantrel_e2e import (ScreenImage, check, click_at, press, run_tests, running, screenshot,  # noqa: E402
                         wait_for, xdotool)

PHOTO_W, PHOTO_H = 4800, 3200
DOTS = 30
DOT_RADIUS = 2
ROW_Y = 1600


def dot_centres():
    """Thirty dots along a row, gaps drawn between 7 and 18 pixels."""
    rng = random.Random(20261216)
    xs = [2300]
    for _ in range(DOTS - 1):
        xs.append(xs[-1] + rng.randint(7, 18))
    return [(x, ROW_Y) for x in xs]


def true_coefficient(centres):
    gaps = [b[0] - a[0] for a, b in zip(centres, centres[1:])]
    mean = sum(gaps) / len(gaps)
    variance = sum((g - mean) ** 2 for g in gaps) / len(gaps)
    return 1 - variance / mean ** 2


def make_photograph(path, centres):
    image = Image.new("RGB", (PHOTO_W, PHOTO_H), "white")
    draw = ImageDraw.Draw(image)
    for x, y in centres:
        draw.ellipse((x - DOT_RADIUS, y - DOT_RADIUS, x + DOT_RADIUS, y + DOT_RADIUS), fill="black")
    image.save(path, quality=95)


def fitted_scale(canvas):
    """Canvas pixels per photograph pixel at the fitted size, and where the
    photograph's left-top corner lies on the canvas."""
    w, h = canvas[2], canvas[3]
    if w * PHOTO_H <= h * PHOTO_W:
        scale, drawn_w, drawn_h = w / PHOTO_W, w, round(PHOTO_H * w / PHOTO_W)
    else:
        scale, drawn_w, drawn_h = h / PHOTO_H, round(PHOTO_W * h / PHOTO_H), h
    return scale, (w - drawn_w) // 2, (h - drawn_h) // 2


def dark_blobs(image):
    """Centres of the groups of touching dark pixels, left to right (in the
    image's own pixels)."""
    dark = set()
    for y in range(image.h):
        for x in range(image.w):
            r, g, b = image.rgb(x, y)
            if r < 100 and g < 100 and b < 100:
                dark.add((x, y))
    blobs = []
    while dark:
        stack = [dark.pop()]
        members = []
        while stack:
            x, y = stack.pop()
            members.append((x, y))
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) in dark:
                    dark.remove((nx, ny))
                    stack.append((nx, ny))
        blobs.append((sum(p[0] for p in members) / len(members), sum(p[1] for p in members) / len(members)))
    return sorted(blobs)


def settled_canvas(canvas, timeout=20):
    """The canvas's pixels once two grabs a moment apart agree (the sharp
    picture for a zoom arrives from the worker thread)."""
    previous = [None]

    def same():
        now = ScreenImage(*canvas).pixels
        done = now == previous[0]
        previous[0] = now
        return now if done else None
    return wait_for(same, timeout, "the canvas to settle", interval=0.3)


def wheel_up(x, y, notches):
    xdotool("mousemove", x, y)
    for _ in range(notches):
        xdotool("click", 4)
        time.sleep(0.05)


def test_zoom_in_mark_dots_apart(binary, data):
    work = tempfile.mkdtemp(prefix="vantrel-e2e-zoom-")
    shots = os.environ.get("VANTREL_E2E_SCREENSHOTS")
    try:
        centres = dot_centres()
        photo = os.path.join(work, "dots.jpg")
        make_photograph(photo, centres)
        with running(binary, data, arguments=[photo]) as program:
            canvas = program.enter_workspace()
            wait_for(lambda: "dots.jpg" in (program.view().picture_name or ""), 30, "the dots' photograph")
            program.set_speed("End", 1000)
            fitted = settled_canvas(canvas)
            scale, left, top = fitted_scale(canvas)
            row = [(left + (x + 0.5) * scale - 0.5, top + (y + 0.5) * scale - 0.5) for x, y in centres]
            # The dots' row, away from the point count's box in the corner.
            strip_top = round(row[0][1]) - 25
            strip = (canvas[0], canvas[1] + strip_top, canvas[2], 50)
            check(len(dark_blobs(ScreenImage(*strip))) < DOTS,
                  f"at the fitted size ({scale:.2f} screen pixels a photograph pixel) the dots stand apart")

            # Zoom in over the row's middle until a photograph pixel covers two
            # screen pixels or more, with the whole row still in the window.
            span = (centres[-1][0] - centres[0][0]) * scale
            notches = math.ceil(math.log(2 / scale) / math.log(1.25))
            check(span * 1.25 ** notches < 0.9 * canvas[2], "the row would not fit the window zoomed in")
            mid = ((row[0][0] + row[-1][0]) / 2, row[0][1])
            wheel_up(canvas[0] + round(mid[0]), canvas[1] + round(mid[1]), notches)

            def all_apart():
                blobs = dark_blobs(ScreenImage(*strip))
                return blobs if len(blobs) == DOTS else None
            settled_canvas(canvas)
            blobs = wait_for(all_apart, 20, f"{DOTS} dots told apart after {notches} wheel notches")
            for x, y in blobs:
                click_at(strip[0] + round(x), strip[1] + round(y))
            wait_for(lambda: f"; {DOTS} точек; " in (program.view().canvas.description or ""), 15,
                     f"the canvas to hold {DOTS} points")
            if shots:
                screenshot(os.path.join(shots, "zoomed_marking.png"), canvas)

            values = program.start_and_wait_values("Старт")
            shown = float(values[2])
            truth = true_coefficient(centres)
            print(f"P shown {shown:.4f}, the dots' own {truth:.4f}, at {notches} wheel notches", flush=True)
            check(abs(shown - truth) <= 0.01, f"P shown {shown}, the dots' own {truth:.4f}")

            # Ctrl+0 after zooming in: the fitted view as it was.
            press("ctrl+z")
            wait_for(lambda: program.start_text() == "Старт", 15, "Ctrl+Z to bring the chain back")
            with_chain = settled_canvas(canvas)
            wheel_up(canvas[0] + round(mid[0]), canvas[1] + round(mid[1]), 3)
            wait_for(lambda: ScreenImage(*canvas).pixels != with_chain, 15, "the view to zoom in")
            press("ctrl+0")
            back = settled_canvas(canvas)
            check(back == with_chain, "Ctrl+0 did not give back the fitted view pixel for pixel")
            check(fitted != with_chain, "the chain is not on the fitted view")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_tests([test_zoom_in_mark_dots_apart], sys.argv)
