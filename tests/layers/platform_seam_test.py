#!/usr/bin/env python3
"""The operating system is reached only through the platform seam: no
product source outside platform/posix/ includes a POSIX header or calls a
POSIX function (and none outside platform/windows/ includes windows.h).
Comments are not looked at; string literals are (a path into /proc is a
call on the system all the same).

Usage: platform_seam_test.py REPOSITORY_ROOT
"""
import pathlib
import re
import sys

FOLDERS = ["platform", "measurement", "pictures", "quick_decoder", "decoder", "workspace", "widgets", "document_viewer", "startup", "application"]
POSIX_SIDE = "platform/posix/"
WINDOWS_SIDE = "platform/windows/"

POSIX_HEADERS = re.compile(
    r'#\s*include\s*<(unistd\.h|fcntl\.h|dlfcn\.h|sys/[^>]+|pwd\.h|grp\.h|dirent\.h|termios\.h|poll\.h|'
    r'pthread\.h|spawn\.h|libgen\.h|glob\.h|fnmatch\.h|linux/[^>]+|mach-o/[^>]+)>')
WINDOWS_HEADERS = re.compile(r'#\s*include\s*<(windows\.h|io\.h|shellapi\.h|direct\.h|process\.h)>', re.I)
POSIX_CALLS = re.compile(
    r'(?<![\w.>:])(?:::)?(dlopen|dlsym|dladdr|dlerror|dlclose|setenv|unsetenv|putenv|stat|fstat|lstat|'
    r'open|openat|pread|pwrite|readlink|realpath|fork|execv|execvp|execl|popen|mkfifo|getpid|isatty|'
    r'sysconf|mmap)\s*\(')
POSIX_WORDS = re.compile(r'\b(O_NONBLOCK|O_RDONLY|O_CLOEXEC|O_NOCTTY|S_ISREG|S_IFMT|RTLD_\w+)\b|/proc/self')


def without_comments(text):
    """The text with its comments blanked out, strings and line numbers kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def findings(name, text):
    code = without_comments(text)
    for number, line in enumerate(code.splitlines(), 1):
        where = f"{name}:{number}"
        if not name.startswith(POSIX_SIDE):
            for match in POSIX_HEADERS.finditer(line):
                # The Windows C runtime has a <fcntl.h> of its own (_O_RDONLY).
                if not (name.startswith(WINDOWS_SIDE) and match.group(1) == "fcntl.h"):
                    yield f"{where}: includes <{match.group(1)}> outside {POSIX_SIDE}"
            for match in POSIX_CALLS.finditer(line):
                yield f"{where}: calls {match.group(1)}() outside {POSIX_SIDE}"
            for match in POSIX_WORDS.finditer(line):
                yield f"{where}: uses {match.group(0)} outside {POSIX_SIDE}"
        if not name.startswith(WINDOWS_SIDE):
            for match in WINDOWS_HEADERS.finditer(line):
                yield f"{where}: includes <{match.group(1)}> outside {WINDOWS_SIDE}"


# The check itself: what it must find, and what it must let pass.
SELF_CHECKS = [
    ("pictures/a.cpp", "#include <unistd.h>\n", 1),
    ("pictures/a.cpp", "#include <sys/stat.h>\n", 1),
    ("decoder/a.cpp", "void* h = dlopen(name, RTLD_LAZY);\n", 2),
    ("startup/a.cpp", 'auto p = std::filesystem::read_symlink("/proc/self/exe");\n', 1),
    ("pictures/a.cpp", "int d = ::open(path, O_RDONLY | O_NONBLOCK);\n", 3),
    ("pictures/a.cpp", "setenv(\"VIPSHOME\", home, 0); unsetenv(\"VIPSHOME\");\n", 2),
    ("pictures/a.cpp", "if (::fstat(d, &s) != 0) {}\n", 1),
    ("widgets/a.cpp", "#include <windows.h>\n", 1),
    ("platform/posix/a.cpp", "#include <dlfcn.h>\nvoid* h = dlopen(n, RTLD_LOCAL);\n", 0),
    ("platform/windows/a.cpp", "#include <windows.h>\n#include <fcntl.h>\n", 0),
    ("platform/windows/a.cpp", "#include <unistd.h>\n", 1),
    ("pictures/a.cpp", "// fstat() and open(O_NONBLOCK) live in the seam\n", 0),
    ("pictures/a.cpp", "/* dlopen(\n */ int x;\n", 0),
    ("widgets/a.cpp", "file.open(QIODevice::ReadOnly); stream->open(); std::filesystem::status(p);\n", 0),
    ("widgets/a.cpp", 'QString text = "// not a comment"; ::stat(p, &s);\n', 1),
]


def main():
    root = pathlib.Path(sys.argv[1])
    failed = False
    for name, text, expected in SELF_CHECKS:
        found = list(findings(name, text))
        if len(found) != expected:
            print(f"the check is broken: {name} {text!r} gives {found}, expected {expected} finding(s)")
            failed = True
    found = []
    checked = 0
    for folder in FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp", ".inc"):
                continue
            checked += 1
            name = source.relative_to(root).as_posix()
            found.extend(findings(name, source.read_text(encoding="utf-8")))
    for line in found:
        print(line)
    print(f"{checked} files checked, {len(found)} use(s) of the system outside the platform seam")
    return 1 if failed or found or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
