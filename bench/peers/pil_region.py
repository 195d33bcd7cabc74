"""Pillow doing what region_bench does, for bench/cases/70_region.sh.

  pil_region.py times JPEG REPS
      median milliseconds, one "key value" a line, of a region filling a
      1920x1080 or 3840x2160 screen at the photograph's own resolution,
      centred across, at the top, middle and bottom (W is the region's width,
      POS the position):
        cold_W_POS  Image.open + crop + resize(LANCZOS) + tobytes
        warm_W_POS  crop + resize(LANCZOS) + tobytes of the photograph
                    already decoded in memory
        warm_zoom   a 960x540 region in the middle resized to 1920x1080,
                    from memory
  pil_region.py first JPEG
      one 1920x1080 region at the bottom, cold, and nothing else, for peak
      memory
"""

import sys

from PIL import Image

from timing import median_ms

POSITIONS = (("top", 0.0), ("middle", 0.5), ("bottom", 1.0))
SCREENS = ((1920, 1080), (3840, 2160))


def box_at(width, height, photo, down):
    left = (photo[0] - width) // 2
    top = int((photo[1] - height) * down)
    return (left, top, left + width, top + height)


def region(image, box, size):
    return image.crop(box).resize(size, Image.LANCZOS).tobytes()


def rgb(image):
    """The image as RGB, itself when it is already (convert would copy it)."""
    return image if image.mode == "RGB" else image.convert("RGB")


def cold(path, box, size):
    with Image.open(path) as image:
        return region(rgb(image), box, size)


def main(argv):
    if len(argv) == 4 and argv[1] == "times":
        path, reps = argv[2], max(1, int(argv[3]))
        # Kept open: closing an image drops its pixels.
        photo = rgb(Image.open(path))
        photo.load()
        for width, height in SCREENS:
            for name, down in POSITIONS:
                box = box_at(width, height, photo.size, down)
                size = (width, height)
                cold_ms = median_ms(reps, lambda: cold(path, box, size))
                warm_ms = median_ms(reps, lambda: region(photo, box, size))
                print(f"cold_{width}_{name} {cold_ms:.2f}")
                print(f"warm_{width}_{name} {warm_ms:.2f}", flush=True)
        box = box_at(960, 540, photo.size, 0.5)
        print(f"warm_zoom {median_ms(reps, lambda: region(photo, box, (1920, 1080))):.2f}")
        return 0
    if len(argv) == 3 and argv[1] == "first":
        with Image.open(argv[2]) as image:
            box = box_at(1920, 1080, image.size, 1.0)
        cold(argv[2], box, (1920, 1080))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
