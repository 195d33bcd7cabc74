"""Exit while pictures decode, in the real program under Xvfb: six
144-megapixel JPEGs named on the command line take seconds each to
decode, one after another; "Выход" on the title page, pressed while the
first of them is still decoding, ends the program at once (the decodes
are stopped, not waited for); the time it took is printed. Started by ui_exit_test.sh."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import check, run_tests, running  # noqa: E402

SIDE = 12000  # 144 megapixels
PICTURES = 6
# Seconds from the click to the process's end. The program's goal is half a
# second, and it takes about a tenth here; the bound leaves room for the
# click's own xdotool process on a loaded machine, and still fails a program
# that waits for a decode (each takes seconds).
EXIT_LIMIT = 1.5


def make_pictures(folder):
    first = os.path.join(folder, "large-1.jpg")
    subprocess.run([os.environ["VANTREL_JPEG_MAKER"], first, str(SIDE)], check=True, timeout=300)
    names = [first]
    for n in range(2, PICTURES + 1):
        names.append(os.path.join(folder, f"large-{n}.jpg"))
        os.link(first, names[-1])  # the same bytes, decoded again under another name
    return names


def test_exit_during_decodes_ends_at_once(binary, data):
    folder = tempfile.mkdtemp(prefix="vantrel-e2e-exit-")
    try:
        names = make_pictures(folder)
        with running(binary, data, arguments=names) as program:
            view = program.view()
            # The workspace underneath shows the first picture once all of
            # them are decoded; it must not have yet.
            shown = view.picture_name
            check(shown not in names, f"the pictures were decoded before the exit: {shown}")
            button = view.page("title").find(role="push button", name="Выход")
            started = time.monotonic()
            program.click(button)
            status = program.proc.wait(30)
            took = time.monotonic() - started
            print(f"  exit took {took:.3f} s with {PICTURES} pictures of {SIDE} x {SIDE} decoding",
                  flush=True)
            check(status == 0, f"the program exited with {status}: {program.stderr()}")
            check(took <= EXIT_LIMIT, f"the exit took {took:.3f} s, more than {EXIT_LIMIT} s")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    run_tests([test_exit_during_decodes_ends_at_once], sys.argv)
