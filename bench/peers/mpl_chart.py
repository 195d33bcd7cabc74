"""matplotlib (Agg) drawing the length histogram the way chart_bench does,
for bench/cases/20_chart.sh.

  mpl_chart.py times REPS
      median milliseconds of: a new 15.36 x 1.5 in figure at 100 dpi
      (1536 x 150 pixels) with one axes, whole-number vertical ticks, a
      20-bin histogram of the fourteen example lengths, a title, horizontal
      ticks 0, 20, ... up to the largest automatic tick, tight_layout and a
      full draw into the canvas's pixel buffer. Imports are done before
      timing.
  mpl_chart.py save PNG
      the same chart once, saved for looking at.
"""

import sys

import matplotlib

matplotlib.use("Agg")

from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

from timing import median_ms  # noqa: E402

LENGTHS = [58, 79, 52, 61, 121, 109, 64, 104, 62, 152, 71, 31, 111, 164]
WIDTH_PX, HEIGHT_PX, DPI = 1536, 150, 100


def draw_chart():
    figure = Figure(figsize=(WIDTH_PX / DPI, HEIGHT_PX / DPI), dpi=DPI)
    canvas = FigureCanvasAgg(figure)
    axes = figure.add_subplot()
    axes.yaxis.set_major_locator(MaxNLocator(integer=True))
    axes.hist(LENGTHS, bins=20)
    axes.set_title("Length distribution")
    last = int(max(axes.get_xticks()))
    axes.set_xticks(range(0, last + 1, 20))
    figure.tight_layout()
    canvas.draw()
    canvas.buffer_rgba()
    return figure


def main(argv):
    if len(argv) == 3 and argv[1] == "times":
        reps = max(1, int(argv[2]))
        print(f"chart_ms {median_ms(reps, draw_chart):.3f}")
        return 0
    if len(argv) == 3 and argv[1] == "save":
        draw_chart().savefig(argv[2], dpi=DPI)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
