"""A saved measurement opened again, through the real program: a chain is
clicked and saved (Ctrl+S), another picture is shown, and the saved file is
opened with Ctrl+O: the same picture comes back with the chain on it, and
Start gives the same values as before it was saved."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import (NEXT, ZEROS, chain_points, check, expected_values, press, run_tests,  # noqa: E402
                         running, wait_for)


def save_dialog(program, title, path):
    dialog = wait_for(lambda: (program.view().dialogs or [None])[0], 20, f"the dialog {title!r}")
    check(dialog.name == title, f"the dialog is titled {dialog.name!r}, not {title!r}")
    program.type_into_dialog(path)
    wait_for(lambda: not program.view().dialogs, 20, f"the dialog {title!r} to close")


def test_save_step_away_and_reopen(binary, data):
    work = tempfile.mkdtemp(prefix="vantrel-e2e-reopen-")
    try:
        with running(binary, data) as program:
            canvas = program.enter_workspace()
            program.set_speed("End", 1000)
            points = chain_points(canvas[2], canvas[3])
            program.click_chain(canvas, points)
            before = program.start_and_wait_values("Старт")
            check(before == expected_values(points, canvas[2]), f"the clicked chain gives {before}")

            path = os.path.join(work, "измерение.csv")
            press("ctrl+s")
            save_dialog(program, "Сохранить результаты", path)
            wait_for(lambda: os.path.isfile(path), 15, f"{path} to be written")

            program.click_button(*NEXT)
            wait_for(lambda: program.view().picture_name != "pics/flower.jpg", 15, "another picture")
            wait_for(lambda: program.view().values == ZEROS, 15, "the values to be cleared")

            press("ctrl+o")
            save_dialog(program, "Добавить фото", path)
            wait_for(lambda: program.view().picture_name.endswith("pics/flower.jpg"), 30,
                     "the measurement's picture to come back")
            program.check_no_alert()
            check(program.stable_canvas() == canvas, "the canvas changed size")
            after = program.start_and_wait_values("Старт")
            print(f"  saved with {before}, reopened: {after}", flush=True)
            check(after == before, f"the reopened chain gives {after}, saved with {before}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_tests([test_save_step_away_and_reopen], sys.argv)
