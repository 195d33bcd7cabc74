"""The installed program, started as a desktop menu starts it: from a
working directory that has nothing to do with it. Started by
installed_program_test.sh with the installed binary and its prefix."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))

from vantrel_e2e import check, run_tests, running, wait_for  # noqa: E402


def mapped_files(pid):
    with open(f"/proc/{pid}/maps", encoding="utf-8") as maps:
        return {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}


def test_title_page_from_elsewhere(binary, prefix):
    data = os.path.join(prefix, os.environ["VANTREL_INSTALL_DATADIR"], "vantrel")
    module = os.path.join(prefix, os.environ["VANTREL_INSTALL_MODULE_DIR"], "libvantrel_quick_decoder.so")
    with running(binary, None) as program:
        started_in = program.data
        check(not os.listdir(started_in), f"the working directory {started_in} is not empty")
        view = program.view()
        check(view.current == "title", f"the {view.current} page is shown first")
        check(program.window_name() == "Вантрель", f"the window is titled {program.window_name()!r}")
        pid = program.proc.pid
        cwd = os.readlink(f"/proc/{pid}/cwd")
        check(cwd == os.path.realpath(data), f"the program works in {cwd}, not in its data {data}")
        # The workspace shows the default picture from the installed data,
        # and loads the quick decoder module (the one the next picture
        # needs; both are found the same way) from the install behind it.
        program.enter_workspace()
        name = program.view().picture_name
        check(name == "pics/flower.jpg", f"the workspace shows {name!r}")
        wait_for(lambda: module in mapped_files(pid), 30, f"the quick decoder module {module} to be loaded")
        decoders = [f for f in mapped_files(pid) if f.endswith("decoder.so")]
        check(decoders == [module], f"decoder modules loaded: {decoders}")
        program.check_no_alert()
        check(not program.error_lines(), f"errors: {program.error_lines()}")


if __name__ == "__main__":
    run_tests([test_title_page_from_elsewhere], sys.argv)
