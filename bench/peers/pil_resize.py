"""Pillow doing what picture_bench does, for bench/cases/10_picture.sh.

  pil_resize.py times JPEG REPS WIDTH HEIGHT
      median milliseconds of
        load:      Image.open + resize((1600, 900), LANCZOS) + tobytes
        restretch: resize((1920, 1080), LANCZOS) + tobytes of a picture already
                   in memory at WIDTH x HEIGHT (the size of our working copy)
  pil_resize.py load JPEG
      one load + resize to 1600x900 and nothing else, for peak memory
"""

import sys

from PIL import Image

from timing import median_ms


def load(path):
    with Image.open(path) as image:
        return image.resize((1600, 900), Image.LANCZOS).tobytes()


def main(argv):
    if len(argv) == 3 and argv[1] == "load":
        load(argv[2])
        return 0
    if len(argv) == 6 and argv[1] == "times":
        path, reps = argv[2], max(1, int(argv[3]))
        size = (int(argv[4]), int(argv[5]))
        load_ms = median_ms(reps, lambda: load(path))
        with Image.open(path) as image:
            working = image.resize(size, Image.LANCZOS)
        restretch_ms = median_ms(
            reps, lambda: working.resize((1920, 1080), Image.LANCZOS).tobytes())
        print(f"load_ms {load_ms:.2f}")
        print(f"restretch_ms {restretch_ms:.2f}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
