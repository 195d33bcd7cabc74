#pragma once

#include <optional>

#include "workspace/picture_placement.h"

namespace vantrel {

// A whole canvas pixel.
struct CanvasPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const CanvasPixel&, const CanvasPixel&) = default;
};

// The keyboard's pointer on the canvas: where Enter would place a point.
// It is kept in canvas pixels, always on the canvas; until it is first put
// somewhere it stands in the middle of whatever size the canvas has. It is
// not a canvas item: a view draws it over the picture and the chain.
class Crosshair {
public:
    static constexpr int kStep = 1;       // an arrow key
    static constexpr int kLongStep = 10;  // an arrow key with Shift

    // Where it stands on a canvas_width x canvas_height canvas.
    CanvasPixel position(int canvas_width, int canvas_height) const;

    // Puts it on a pixel (a click), or moves it from where it stands; either
    // way it stops at the canvas's edges.
    void put(CanvasPixel at, int canvas_width, int canvas_height);
    void move(int dx, int dy, int canvas_width, int canvas_height);

    // The canvas changed size or the picture moved on it: the crosshair
    // stays over the same feature of the picture, as the chain does, and
    // on the new canvas.
    void follow(const PicturePlacement& before, const PicturePlacement& after);

private:
    std::optional<CanvasPixel> at_;
};

}  // namespace vantrel
