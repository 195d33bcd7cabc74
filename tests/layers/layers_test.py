#!/usr/bin/env python3
"""The source folders are layers: each includes only itself and the folders
below it, and holds one kind of code. Plain C++ folders include neither Qt
nor libvips; only the decoder module includes libvips, and only the quick
decoder module the formats' own libraries (libjpeg, libpng, giflib).

Usage: layers_test.py REPOSITORY_ROOT
"""
import pathlib
import re
import sys

# Each folder and the folders it may include, itself aside.
BELOW = {
    "platform": set(),
    "measurement": {"platform"},
    "pictures": {"platform"},
    "quick_decoder": {"pictures", "platform"},
    "decoder": {"quick_decoder", "pictures", "platform"},
    "workspace": {"measurement", "pictures", "platform"},
    "widgets": {"workspace", "measurement", "pictures", "platform"},
    "document_viewer": {"widgets", "pictures", "platform"},
    "startup": {"platform"},
    "application": {"widgets", "startup", "workspace", "measurement", "pictures", "platform"},
}
PLAIN = {"platform", "measurement", "pictures", "workspace", "startup"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def problems(root):
    for folder, below in BELOW.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            name = source.relative_to(root).as_posix()
            for kind, target in INCLUDE.findall(source.read_text(encoding="utf-8")):
                top = target.split("/")[0]
                if kind == '"' and "/" in target:
                    if top in BELOW and top != folder and top not in below:
                        yield f"{name} includes {target}: {folder} may not include {top}"
                if folder in PLAIN and (target.startswith("Q") or target.startswith("qt")):
                    yield f"{name} includes {target}: {folder} is plain C++, without Qt"
                if folder != "decoder" and target.startswith("vips"):
                    yield f"{name} includes {target}: only the decoder module decodes pictures"
                if folder != "quick_decoder" and target in ("gif_lib.h", "jpeglib.h", "png.h"):
                    yield f"{name} includes {target}: only the quick decoder module decodes with it"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for line in found:
        print(line)
    checked = sum(1 for folder in BELOW for f in (root / folder).rglob("*") if f.suffix in (".h", ".cpp"))
    print(f"{checked} files checked, {len(found)} include(s) against the layers")
    return 1 if found or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
