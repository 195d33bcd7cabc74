#pragma once

#include "measurement/point.h"

namespace vantrel {

// Which way up the picture is shown: a number of quarter turns clockwise
// from upright, the way the photograph itself stands (its working copy as
// decoded). It turns points between the upright picture's coordinates and
// the shown picture's, both counted as PicturePlacement counts them (pixel
// (i, j) centred on (i, j)), so a point on a feature of one lands on the
// same feature of the other.
class PictureTurn {
public:
    PictureTurn() = default;
    // An upright_width x upright_height picture turned `quarter_turns`
    // clockwise (negative: counter-clockwise); sizes below 0 count as 0.
    PictureTurn(int upright_width, int upright_height, int quarter_turns = 0);

    // 0 (upright) to 3 (a quarter turn counter-clockwise).
    int quarter_turns() const { return quarter_turns_; }
    int upright_width() const { return upright_width_; }
    int upright_height() const { return upright_height_; }
    // The picture's size as shown: the sides swap at odd turns.
    int shown_width() const { return quarter_turns_ % 2 ? upright_height_ : upright_width_; }
    int shown_height() const { return quarter_turns_ % 2 ? upright_width_ : upright_height_; }

    // The same picture turned `quarter_turns` further.
    PictureTurn turned(int quarter_turns) const;

    PointF to_shown(PointF upright) const;
    PointF to_upright(PointF shown) const;

    friend bool operator==(const PictureTurn&, const PictureTurn&) = default;

private:
    int upright_width_ = 0;
    int upright_height_ = 0;
    int quarter_turns_ = 0;
};

// A point of a picture shown turned `from` where it lies with the same
// picture turned `to`.
PointF between_turns(const PictureTurn& from, const PictureTurn& to, PointF shown);

}  // namespace vantrel
