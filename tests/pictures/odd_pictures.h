#pragma once

// Valid pictures of odd shapes and kinds, written by libvips: the sizes
// around every shrink-on-load boundary, single rows and columns, every
// colour model and format the program reads, and every EXIF orientation.
// Each shows the same four coloured quadrants when it is upright.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/picture.h"

namespace vantrel::testing {

struct OddPicture {
    std::string name;  // a test name, and the file's name with its suffix
    int width;         // upright, as the user sees it
    int height;
    int orientation;   // the EXIF orientation it is stored with (1 when none)
    bool exact_colours;  // whether the quadrants keep their colours
    // Writes it to path.
    void write(const std::string& path) const;

    std::string file_name() const;
};

const std::vector<OddPicture>& odd_pictures();

inline void PrintTo(const OddPicture& picture, std::ostream* out) { *out << picture.name; }

using Rgb8 = std::array<std::uint8_t, 3>;

// The colour of the quadrant that (x, y) of a width x height picture lies in,
// upright: red top left, green top right, blue bottom left, white bottom right.
Rgb8 quadrant_colour(int x, int y, int width, int height);

// Whether a picture shows the four quadrants upright: the pixel at the
// middle of each quadrant within `tolerance` of its colour. Empty when it
// does, else what is wrong.
std::string upright_quadrants_problem(const Picture& picture, int tolerance);

}  // namespace vantrel::testing
