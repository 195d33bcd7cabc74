"""Pillow doing what decode_time_bench does, for bench/cases/15_decode_time.sh.

  pil_decode.py times FILE REPS
      median milliseconds of Image.open (+ convert("RGB") for a palette
      picture) + thumbnail((1920, 1920), LANCZOS)
      (which lets JPEG shrink while decoding, as draft() does) + tobytes:
      a working copy no larger than 1920 pixels a side.
"""

import sys

from PIL import Image

from timing import median_ms

# The pictures are as large as our own limit allows, which is twice Pillow's
# default warning threshold.
Image.MAX_IMAGE_PIXELS = None


def working_copy(path):
    with Image.open(path) as image:
        # Pillow shrinks a palette picture (a GIF) by nearest neighbour,
        # whatever filter is asked for; the working copy is a Lanczos one, so
        # such a picture becomes RGB first, as ours does.
        if image.mode in ("P", "1"):
            image = image.convert("RGB")
        image.thumbnail((1920, 1920), Image.LANCZOS)
        return image.convert("RGB").tobytes()


def main(argv):
    if len(argv) == 4 and argv[1] == "times":
        path, reps = argv[2], max(1, int(argv[3]))
        print(f"decode_ms {median_ms(reps, lambda: working_copy(path)):.1f}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
