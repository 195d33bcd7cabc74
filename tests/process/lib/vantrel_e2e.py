"""Drives the real Vantrel program from outside, as a user would.

Pointer and keyboard input are real X events (xdotool); what the program
shows is read through the accessibility bus (AT-SPI), which Qt fills with
every widget's role, text and screen rectangle. Nothing here links against
or calls into the program.

Run under tests/process/lib/x_session.sh, which provides the X server, the
window manager and the session bus.
"""

import ctypes
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class Failure(Exception):
    """A check that did not hold."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, timeout, what, interval=0.05):
    """Polls condition() until it returns something truthy; returns that.

    Only a hang guard: the timeout says nothing about how fast the program
    should be."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except (GLib.Error, LookupError, IndexError, AttributeError) as error:
            last_error = error  # the tree was changing under us; look again
        if time.monotonic() > deadline:
            extra = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout} s waiting for {what}{extra}")
        time.sleep(interval)


def wait_for_quietly(condition, timeout):
    """wait_for that answers False instead of failing."""
    try:
        return wait_for(condition, timeout, "")
    except Failure:
        return False


def has_cyrillic(text):
    return any("\u0400" <= ch <= "\u04ff" for ch in text)


# ---------------------------------------------------------------- X input


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=30)


def scale_factor():
    """Qt's QT_SCALE_FACTOR for the program: the accessibility bus gives
    places in Qt's scaled pixels, X in the screen's own."""
    return float(os.environ.get("QT_SCALE_FACTOR") or 1)


def click_at(x, y, button=1):
    # No --sync: it waits for the pointer to move, forever if it is there
    # already. The X server applies the move before the press either way.
    scale = scale_factor()
    xdotool("mousemove", int(x * scale), int(y * scale), "click", button)


def press(*keys):
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    """Types text as key presses. Letters the keyboard map lacks (Cyrillic,
    guillemets) are first given keys of their own, so xdotool need not
    remap a key for each one while the program reads them."""
    bind_characters(text)
    xdotool("type", "--delay", 20, "--", text)


_bound_characters = set()


def bind_characters(text):
    """Puts every non-ASCII character of text on an unused keycode of the
    X keyboard map (both levels), through libX11."""
    wanted = sorted({ch for ch in text if ord(ch) > 126} - _bound_characters)
    if not wanted:
        return
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display to extend the keyboard map")
    try:
        low, high = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        syms = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
        free = [low.value + i for i in range(count)
                if all(syms[i * per.value + j] == 0 for j in range(per.value))]
        x11.XFree(syms)
        # Leave the last free keycode alone: xdotool borrows one for itself.
        check(len(free) > len(wanted) + 1, "not enough unused keycodes for the text")
        for ch, keycode in zip(wanted, free):
            keysym = 0x1000000 + ord(ch)  # the Unicode keysym of the character
            row = (ctypes.c_ulong * per.value)(*([keysym, keysym] + [0] * (per.value - 2)))
            x11.XChangeKeyboardMapping(display, keycode, per.value, row, 1)
            _bound_characters.add(ch)
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                         text=True, timeout=30).stdout.split()
    return int(out[0]), int(out[1])


def scaled_screen_size():
    """The screen in the pixels the accessibility bus reports."""
    w, h = screen_size()
    scale = scale_factor()
    return int(w / scale), int(h / scale)


def screenshot(path, crop=None):
    """Saves the screen (or crop=(x, y, w, h) of it) as a PNG."""
    args = ["import", "-silent", "-window", "root"]
    if crop:
        x, y, w, h = crop
        args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    subprocess.run(args + [path], check=True, timeout=60)


class Placement:
    """Where a picture of the given size lies on a canvas: the largest size
    with its own proportions, centred (worked out here on its own, as a
    user would from what is on the screen)."""

    def __init__(self, picture, canvas):
        (pw, ph), (cw, ch) = picture, canvas
        if cw * ph <= ch * pw:
            self.w, self.h = cw, max(1, int(ph * cw / pw + 0.5))
        else:
            self.w, self.h = max(1, int(pw * ch / ph + 0.5)), ch
        self.left, self.top = (cw - self.w) // 2, (ch - self.h) // 2
        self.pw, self.ph = pw, ph

    def to_canvas(self, point):
        x, y = point
        return (self.left + (x + 0.5) * self.w / self.pw - 0.5, self.top + (y + 0.5) * self.h / self.ph - 0.5)

    def to_picture(self, point):
        x, y = point
        return ((x - self.left + 0.5) * self.pw / self.w - 0.5, (y - self.top + 0.5) * self.ph / self.h - 0.5)


class ScreenImage:
    """The pixels of a rectangle of the screen, read once."""

    def __init__(self, x, y, w, h):
        ppm = subprocess.run(["import", "-silent", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                              "+repage", "-depth", "8", "ppm:-"], check=True, capture_output=True,
                             timeout=60).stdout
        # P6 header: magic, width, height, maximum, each followed by whitespace.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        check(fields[0] == b"P6", "the screen grab is not a binary PPM")
        self.w, self.h = int(fields[1]), int(fields[2])
        self.pixels = ppm[pos + 1:]

    def rgb(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.pixels[i:i + 3])


# ----------------------------------------------------- accessibility tree


class Node:
    """One accessible object, read once: role, name, screen rectangle."""

    def __init__(self, acc, parent=None):
        self.acc = acc
        self.parent = parent
        self.role = acc.get_role_name()
        self.name = acc.get_name() or ""
        try:
            r = acc.get_extents(Atspi.CoordType.SCREEN)
            self.x, self.y, self.w, self.h = r.x, r.y, r.width, r.height
        except GLib.Error:
            self.x = self.y = self.w = self.h = -1
        self.children = []
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                self.children.append(Node(child, self))

    def has_state(self, state):
        try:
            return self.acc.get_state_set().contains(state)
        except GLib.Error:
            return False

    @property
    def showing(self):
        return self.has_state(Atspi.StateType.SHOWING)

    @property
    def focused(self):
        return self.has_state(Atspi.StateType.FOCUSED)

    @property
    def description(self):
        return self.acc.get_description() or ""

    @property
    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, role=None, name=None):
        return [n for n in self.walk()
                if (role is None or n.role == role) and (name is None or n.name == name)]

    def find(self, role=None, name=None):
        found = self.find_all(role, name)
        if not found:
            raise LookupError(f"no {role or 'object'} named {name!r}")
        return found[0]

    def texts(self):
        return [n.name for n in self.walk() if n.role in ("label", "push button") and n.name]



# The picture selector's buttons, named by what they do, and the prefix of
# the picture name label's name, in either language.
PREVIOUS = ("Предыдущее изображение", "Previous picture")
NEXT = ("Следующее изображение", "Next picture")
PICTURE_LABEL = ("Изображение: ", "Picture: ")


class View:
    """What the program shows at one moment: the main window with its three
    pages, and any message box or dialog on top of it."""

    def __init__(self, app_acc):
        app_acc.clear_cache()  # names change; never trust an old reading
        self.app = Node(app_acc)
        self.toplevels = self.app.children
        self.window = None
        for top in self.toplevels:
            if top.find_all(role="slider"):
                self.window = top
        if self.window is None:
            raise LookupError("main window not on the accessibility bus yet")
        stack = self.window.children[0]
        self.pages = {}
        for page in stack.children:
            self.pages[self._kind(page)] = page
        # The page shown is the one raised last, which Qt lists last.
        self.current = self._kind(stack.children[-1])
        self.alerts = [t for t in self.toplevels if t.role == "alert"]
        self.dialogs = [t for t in self.toplevels if t.role in ("dialog", "file chooser")]

    @staticmethod
    def _kind(page):
        if page.find_all(role="slider"):
            return "workspace"
        if page.find_all(role="push button", name="Выход") or page.find_all(role="push button", name="Exit"):
            return "title"
        return "authors"

    @property
    def title(self):
        return self.window.name

    def focused(self):
        """The object with the keyboard's focus on the page shown, or None."""
        found = [n for n in self.page(self.current).walk() if n.focused]
        return found[0] if found else None

    @property
    def histogram(self):
        return self.pages["workspace"].children[0].children[1]

    def page(self, kind):
        return self.pages[kind]

    # Workspace parts, found by their place in the page.
    @property
    def canvas(self):
        return self.pages["workspace"].children[0].children[0]

    @property
    def right_column(self):
        # The controls sit in a scroll pane (it scrolls on short screens):
        # step down to the frame that holds the buttons themselves.
        node = self.pages["workspace"].children[1]
        for _ in range(4):
            if any(c.role == "push button" for c in node.children):
                return node
            inner = [c for c in node.children if c.role != "scroll bar" and c.children]
            if not inner:
                break
            node = inner[0]
        return node

    def value_after(self, captions):
        """The value shown in the box under one of the captions, as the box
        shows it (right-aligned in ten characters). A box is read with its
        caption: "Дисперсия 5.9839"."""
        column = self.right_column.children
        for i, node in enumerate(column):
            if node.role == "label" and node.name in captions:
                box = column[i + 1].name
                prefix = node.name + " "
                if not box.startswith(prefix):
                    raise Failure(f"the box under {node.name!r} is named {box!r}")
                return box[len(prefix):].rjust(10)
        raise LookupError(f"no caption among {captions}")

    @property
    def values(self):
        return (self.value_after(("Дисперсия", "Variance")),
                self.value_after(("Среднее", "Mean")),
                self.value_after(("Коэф-т периодичности", "Periodicity coefficient")))

    @property
    def reading(self):
        """The coefficient's scale beside the values, found by its accessible
        name; None while none is shown."""
        for node in self.pages["workspace"].walk():
            if node.name.startswith(READING_NAMES) and node.w > 0 and node.h > 0:
                return node
        return None

    @property
    def selector_row(self):
        for node in self.right_column.children:
            names = [c.name for c in node.children]
            if names[:1] and names[0] in PREVIOUS and names[-1] in NEXT:
                return node
        raise LookupError("no picture selector")

    @property
    def picture_name(self):
        """The picture's path, as its label (read "Изображение: PATH") shows it."""
        name = self.selector_row.children[1].name
        for prefix in PICTURE_LABEL:
            if name.startswith(prefix):
                return name[len(prefix):]
        raise Failure(f"the picture name label is named {name!r}")

    @property
    def slider(self):
        return self.pages["workspace"].find(role="slider")

    @property
    def speed(self):
        return self.slider.parent.children[0].name

    def workspace_button(self, index):
        """The four action buttons under the selector, 0 (upload) to 3 (demonstration)."""
        return [n for n in self.right_column.children if n.role == "push button"][index]

    @property
    def start_button(self):
        return self.workspace_button(1)


# ------------------------------------------------------------ the program


class Program:
    """One run of build/vantrel in its own copy of data/; with no data_dir,
    in an empty folder of its own (an installed program finds its data).
    `arguments` follow the program's name on its command line; `environment`
    adds to (or replaces in) the program's environment, the driver's stays."""

    def __init__(self, binary, data_dir, prepare=None, arguments=(), environment=None):
        self.binary = binary
        self.arguments = list(arguments)
        self.environment = {**os.environ, **(environment or {})}
        self.tmp = tempfile.mkdtemp(prefix="vantrel-e2e-")
        self.data = os.path.join(self.tmp, "data")
        if data_dir is None:
            os.mkdir(self.data)
        else:
            shutil.copytree(data_dir, self.data)
        if prepare:
            prepare(self.data)
        self.stderr_path = os.path.join(self.tmp, "stderr.txt")
        self.proc = None
        self.app_acc = None

    def start(self):
        with open(self.stderr_path, "wb") as err:
            self.proc = subprocess.Popen([self.binary, *self.arguments], cwd=self.data, stdout=subprocess.DEVNULL,
                                         stderr=err, start_new_session=True, env=self.environment)
        self.app_acc = wait_for(self._find_app, 30, "the program on the accessibility bus")
        # Openbox maximises the window at the first tick; wait for that and
        # for the title page.
        sw, sh = scaled_screen_size()
        wait_for(lambda: abs(self.view().window.w - sw) <= 1 and self.view().current == "title", 30,
                 "the maximised window with the title page")
        return self

    def _find_app(self):
        check(self.proc.poll() is None, f"the program exited at start with {self.proc.returncode}: "
              f"{self.stderr()}")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.proc.pid:
                return app
        return None

    def view(self):
        check(self.proc.poll() is None, f"the program is gone (status {self.proc.returncode}); "
              f"stderr: {self.stderr()}")
        return View(self.app_acc)

    def stderr(self):
        try:
            with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def error_lines(self):
        return [line for line in self.stderr().splitlines() if line.startswith("vantrel: ")]

    def window_id(self):
        """The X window of the program's main window: the largest one it shows."""
        ids = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid), "--onlyvisible",
                              "--name", "."], capture_output=True, text=True, timeout=30).stdout.split()
        check(ids, "the program's window is not known to the X server")

        def area(window):
            out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                                 text=True, timeout=30).stdout
            fields = dict(line.split("=", 1) for line in out.split() if "=" in line)
            return int(fields.get("WIDTH", 0)) * int(fields.get("HEIGHT", 0))
        return max(ids, key=area)

    def window_name(self):
        out = subprocess.run(["xdotool", "getwindowname", self.window_id()], capture_output=True,
                             text=True, timeout=30, check=True).stdout
        return out.rstrip("\n")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(10)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(10)
        shutil.rmtree(self.tmp, ignore_errors=True)

    # ----------------------------------------------------------- actions

    def click(self, node):
        check(node.w > 0 and node.h > 0, f"{node.role} {node.name!r} has no area on screen")
        click_at(*node.centre)

    def click_button(self, *names):
        """Clicks the push button with one of the names on the page shown."""
        view = self.view()
        page = view.page(view.current)
        for name in names:
            found = page.find_all(role="push button", name=name)
            if found:
                self.click(found[0])
                return
        raise Failure(f"no button named any of {names} on the {view.current} page: {page.texts()}")

    def go_to(self, kind, *button_names):
        self.click_button(*button_names)
        wait_for(lambda: self.view().current == kind, 15, f"the {kind} page")

    def enter_workspace(self):
        self.go_to("workspace", "Запуск", "Start")
        return self.stable_canvas()

    def stable_canvas(self):
        """The canvas rectangle once two readings a moment apart agree."""
        previous = [None]

        def settled():
            c = self.view().canvas
            now = (c.x, c.y, c.w, c.h)
            same = now == previous[0] and c.w > 1
            previous[0] = now
            return now if same else None
        return wait_for(settled, 20, "the canvas to settle", interval=0.3)

    def start_after_demonstration(self, finish_timeout):
        """Waits for a running demonstration to finish, then straightens its
        chain at full speed; returns the values shown and the canvas."""
        wait_for(lambda: self.start_text() == "Старт", finish_timeout, "the demonstration to finish",
                 interval=0.2)
        self.check_no_alert()
        canvas = self.stable_canvas()
        self.set_speed("End", 1000)
        return self.start_and_wait_values(), canvas

    def start_and_wait_values(self, *names):
        """Presses Start (or the button named) and returns the three values
        once the straightened chain's values are shown."""
        self.click_button(*(names or ("Старт",)))
        wait_for(lambda: self.view().values != ZEROS, 60, "the values after Start")
        return self.view().values

    def set_speed(self, key, expected):
        """Focuses the speed slider with a click on its handle's place and
        moves it with Home or End."""
        self._focus_slider(self.view())
        press(key)
        wait_for(lambda: self.view().speed == str(expected), 10, f"the speed to read {expected}")

    def barrier(self):
        """Returns once every input sent so far has been handled: X events
        reach the program in order, so when a slider step sent now shows,
        everything before it has been dealt with. The speed moves by one
        and back on alternate calls."""
        view = self.view()
        value = int(view.speed)
        key, expected = ("Left", value - 1) if value % 2 == 1 or value == 1000 else ("Right", value + 1)
        self._focus_slider(view)
        press(key)
        wait_for(lambda: self.view().speed == str(expected), 15, f"the speed to read {expected}")

    def _focus_slider(self, view):
        slider = view.slider
        # The handle sits where the current value is; clicking it does not move it.
        value = int(view.speed)
        x = slider.x + round((value - 500) / 500 * (slider.w - 1))
        x = min(max(x, slider.x + 5), slider.x + slider.w - 6)
        click_at(x, slider.y + slider.h // 2)

    def click_chain(self, canvas, points):
        """Clicks canvas-relative points in order."""
        cx, cy, cw, ch = canvas
        for x, y in points:
            check(0 <= x < cw and 0 <= y < ch, f"point {(x, y)} lies outside the canvas {cw}x{ch}")
            click_at(cx + x, cy + y)

    def open_upload_dialog(self):
        self.click_button("Добавить фото", "Upload photo")
        dialog = wait_for(lambda: (self.view().dialogs or [None])[0], 20, "the file dialog")
        check(dialog.name in ("Добавить фото", "Upload photo"), f"the file dialog is titled {dialog.name!r}")
        return dialog

    def dialog_field(self):
        """The text in the file dialog's file-name field."""
        return self.view().dialogs[0].find(role="text").acc.get_text(0, -1)

    def type_into_dialog(self, text):
        type_text(text)
        wait_for(lambda: self.dialog_field() == text, 15, f"the file-name field to read {text!r}")
        # A click into the field closes the name completer's list, which
        # would otherwise take the Return (and the next click) for itself.
        # Read again until the tree holds still: the completer's list
        # comes and goes under the dialog as the name is typed.
        self.click(wait_for(lambda: self.view().dialogs[0].find(role="text"), 15, "the file-name field"))
        press("End", "Return")

    def upload_typed(self, path):
        """Upload photo → the path typed into the file dialog's file-name
        field → Return; returns once the dialog has closed."""
        self.open_upload_dialog()
        self.type_into_dialog(path)
        wait_for(lambda: not self.view().dialogs, 20, "the file dialog to close")

    def upload_picked(self, folder, name):
        """Upload photo → the folder typed and entered → the file clicked in
        the dialog's list → Return."""
        self.open_upload_dialog()
        self.type_into_dialog(folder)
        wait_for(lambda: self.view().dialogs[0].find(role="combo box").name == folder, 15,
                 f"the dialog to show {folder}")

        def picked():
            if self.dialog_field() == name:
                return True
            cell = self.view().dialogs[0].find(role="table cell", name=name)
            self.click(cell)  # a click may first only close the name completer
            return wait_for_quietly(lambda: self.dialog_field() == name, 2)
        wait_for(picked, 20, f"{name!r} to be chosen in the list", interval=0.2)
        press("Return")
        wait_for(lambda: not self.view().dialogs, 20, "the file dialog to close")

    def start_text(self):
        return self.view().start_button.name

    def wait_alert(self, timeout=20):
        return wait_for(lambda: (self.view().alerts or [None])[0], timeout, "a message box")

    def dismiss_alert(self):
        alert = self.wait_alert()
        self.click(alert.find(role="push button"))
        wait_for(lambda: not self.view().alerts, 10, "the message box to close")

    def check_no_alert(self):
        alerts = self.view().alerts
        check(not alerts, "unexpected message box: " + "; ".join(
            n.name for a in alerts for n in a.find_all(role="label")))


def alert_text(alert):
    return " ".join(n.name for n in alert.find_all(role="label") if n.name)


def clipboard():
    """The X clipboard's text, or "" while it holds none."""
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return out.stdout.decode("utf-8") if out.returncode == 0 else ""


# ------------------------------------------------------- expected values


def format_value(value):
    return f"{value:10.4f}"


def whole_lengths(points, canvas_width):
    """The segment lengths of a chain clicked at points, scaled by one factor
    so that they add up to 0.8 of the canvas width, each rounded to a whole
    number (Python rounds ties to even, as the program does)."""
    lengths = [math.sqrt((x2 - x1) ** 2 + (y2 - y1) ** 2)
               for (x1, y1), (x2, y2) in zip(points, points[1:])]
    factor = 0.8 * canvas_width / sum(lengths)
    return [round(length * factor) for length in lengths]


def expected_values(points, canvas_width):
    """The three boxes after straightening a chain clicked at points on a
    canvas canvas_width pixels wide."""
    whole = whole_lengths(points, canvas_width)
    tenths = [r / 10 for r in whole]
    n = len(tenths)
    mean = sum(tenths) / n
    std = math.sqrt(sum((t - mean) ** 2 for t in tenths) / n)
    coef = 1 - std ** 2 / mean ** 2 if mean else float("nan")
    return format_value(std ** 2), format_value(mean), format_value(coef)


def straightened_positions(points, canvas_width, canvas_height):
    """Where the points of a chain come to rest on the band: its left end at
    a tenth of the width, every whole-number length laid end to end, along
    the middle of the canvas."""
    x = int(0.1 * canvas_width)
    positions = [(x, canvas_height // 2)]
    for length in whole_lengths(points, canvas_width):
        x += length
        positions.append((x, canvas_height // 2))
    return positions


def check_demonstration_values(values, canvas):
    """The values of the whole demonstration chain straightened on a canvas
    (x, y, width, height): defined, and fifteen points make fourteen segments
    whose whole-number lengths add up to 0.8 of the canvas width, each off
    by at most a half, so the mean is close to a fourteenth of that."""
    for text in values:
        check(text.strip() not in ("nan", "inf", "-inf"), f"demonstration values {values}")
    segments = 14
    mean = float(values[1])
    check(abs(mean - 0.08 * canvas[2] / segments) <= 0.05 + 1e-9,
          f"mean {mean} for a {canvas[2]} px canvas, expected about {0.08 * canvas[2] / segments:.4f}")


MARKER = (0x94, 0x00, 0xD4)  # the fill of a clicked point's marker


def markers_at(image, positions, tolerance=40):
    """Whether a marker's disc covers each position: its centre and four
    pixels six away from it (further than half a connecting line's width)."""
    for x, y in positions:
        for dx, dy in ((0, 0), (6, 0), (-6, 0), (0, 6), (0, -6)):
            colour = image.rgb(x + dx, y + dy)
            if any(abs(a - b) > tolerance for a, b in zip(colour, MARKER)):
                return False
    return True


def chain_points(canvas_width, canvas_height):
    """Seven irregularly spaced canvas-relative points, zig-zagging across
    the middle of the canvas."""
    fractions = [(0.07, 0.52), (0.16, 0.41), (0.29, 0.58), (0.37, 0.47),
                 (0.55, 0.62), (0.71, 0.44), (0.88, 0.55)]
    return [(int(fx * canvas_width), int(fy * canvas_height)) for fx, fy in fractions]


READING_NAMES = ("Шкала коэффициента. ", "Coefficient scale. ")

ZERO = "    0.0000"
ZEROS = (ZERO, ZERO, ZERO)  # the three boxes before any straightening


# ------------------------------------------------------------------ runner


def run_tests(tests, argv):
    """Runs the named test functions (all by default) and exits non-zero if
    any failed. Each test gets (binary, data_dir)."""
    binary, data_dir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    wanted = argv[3:]
    # Start the accessibility bus before any program looks for it.
    wait_for(lambda: Atspi.get_desktop(0) is not None, 30, "the accessibility bus")
    failures = []
    started = time.monotonic()
    for test in tests:
        if wanted and test.__name__ not in wanted:
            continue
        t0 = time.monotonic()
        try:
            test(binary, data_dir)
        except Exception as error:  # noqa: BLE001 - every failure is reported the same way
            failures.append(test.__name__)
            print(f"FAIL {test.__name__} ({time.monotonic() - t0:.1f} s): {error}", flush=True)
            if not isinstance(error, Failure):
                traceback.print_exc()
        else:
            print(f"ok   {test.__name__} ({time.monotonic() - t0:.1f} s)", flush=True)
    print(f"{len(failures)} failed; {time.monotonic() - started:.1f} s in all", flush=True)
    sys.exit(1 if failures else 0)


class running:
    """with running(binary, data_dir) as program: ... - a started program,
    stopped (and its copy of data/ removed) however the block ends. On a
    failure the screen and the program's stderr are kept for inspection."""

    def __init__(self, binary, data_dir, prepare=None, arguments=(), environment=None):
        self.program = Program(binary, data_dir, prepare, arguments, environment)

    def __enter__(self):
        try:
            return self.program.start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise

    def __exit__(self, kind, error, tb):
        if kind is not None:
            keep = os.environ.get("VANTREL_E2E_KEEP", tempfile.gettempdir())
            try:
                shot = os.path.join(keep, f"vantrel-e2e-failure-{os.getpid()}-{int(time.time())}.png")
                screenshot(shot)
                print(f"  screen at the failure: {shot}", flush=True)
            except Exception:  # noqa: BLE001
                pass
            err = self.program.stderr().strip().splitlines()[-30:]
            if err:
                print("  program stderr (the end):\n    " + "\n    ".join(err), flush=True)
        self.program.stop()
        return False
