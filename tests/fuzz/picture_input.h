#pragma once

// What the program does with a picture file it is given, as the fuzzer and
// its regression test in the normal suite feed one: the working copy,
// stretched over a canvas, regions of it as a zoomed canvas asks for them
// (with the rows they are cropped from), and a decode straight to a small
// size with its transparency kept (the cursor's way). A file that is no picture, or one
// whose header claims more pixels than allowed, is refused with
// PictureError, which is fine; anything else is a fault.

#include <algorithm>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>

#include "pictures/picture_io.h"
#include "pictures/pixel_rect.h"

namespace vantrel::fuzzing {

// The sizes a file is taken at: its working copy's longest side, and the
// most pixels its header may claim. The decodes given to take_picture_file
// must refuse files over max_pixels; the program's own refuse those over
// kMaxPicturePixels.
struct PictureBudget {
    int working_max_side = kWorkingMaxSide;
    long long max_pixels = kMaxPicturePixels;
};

// A picture decoded from a file of more pixels than allowed.
inline std::string over_budget(const char* what, const Picture& picture, long long max_pixels)
{
    if (picture.file_width < 1 || picture.file_height < 1 ||
        static_cast<long long>(picture.file_width) * picture.file_height > max_pixels)
        return std::string(what) + " of a file of " + std::to_string(picture.file_width) + " x " +
               std::to_string(picture.file_height) + " pixels, with " +
               std::to_string(max_pixels) + " allowed";
    return {};
}

// A picture of exactly width x height in 8-bit RGB, of a photograph of the
// size the working copy gave.
inline std::string wrong_region(const char* what, const Picture& picture, int width, int height,
                                const Picture& working)
{
    if (picture.width != width || picture.height != height || picture.channels != 3 ||
        picture.pixels.size() != std::size_t(width) * height * 3 ||
        picture.file_width != working.file_width || picture.file_height != working.file_height)
        return std::string(what) + " of " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " x " + std::to_string(picture.channels) +
               " from a photograph of " + std::to_string(picture.file_width) + " x " +
               std::to_string(picture.file_height) + ", wanted " + std::to_string(width) + " x " +
               std::to_string(height);
    return {};
}

// Regions of a photograph whose working copy came out: the middle quarter
// shrunk and enlarged (within 64 pixels a side), the rows it is cropped
// from, and a region outside, which must be refused as such.
template <typename DecodeRegion, typename DecodeUprightRows>
std::string take_regions(const std::string& path, const Picture& working,
                         DecodeRegion decode_region, DecodeUprightRows decode_upright_rows,
                         const PictureBudget& budget)
{
    const int w = working.file_width, h = working.file_height;
    const PixelRect middle{w / 4, h / 4, std::max(1, w / 2), std::max(1, h / 2)};
    const int big_width = std::min(64, 2 * middle.width);
    const int big_height = std::min(64, 2 * middle.height);
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{big_width, big_height}}) {
        if (std::string wrong = wrong_region("a region",
                                             decode_region(path, middle, width, height, {}),
                                             width, height, working);
            !wrong.empty())
            return wrong;
    }
    for (const bool whole : {false, true}) {
        const Picture rows = decode_upright_rows(path, middle, whole, budget.max_pixels, {});
        if (rows.width != w || rows.height < middle.bottom() || rows.height > h ||
            (whole && rows.height != h))
            return "rows " + std::to_string(rows.width) + " x " + std::to_string(rows.height) +
                   " for a region down to row " + std::to_string(middle.bottom()) + " of a " +
                   std::to_string(w) + " x " + std::to_string(h) + " photograph";
        if (std::string wrong = wrong_region("rows", rows, w, rows.height, working); !wrong.empty())
            return wrong;
    }
    try {
        decode_region(path, PixelRect{w - middle.width / 2, 0, middle.width, 1}, 1, 1, {});
        return "a region past the photograph's right edge";
    } catch (const std::invalid_argument&) {
    }
    return {};
}

// Empty when the file was refused or came out as it should; otherwise
// what went wrong.
template <typename DecodeWorkingCopy, typename LoadStretched, typename DecodeRegion,
          typename DecodeUprightRows>
std::string take_picture_file(const std::string& path, DecodeWorkingCopy decode_working_copy,
                              LoadStretched load_stretched, DecodeRegion decode_region,
                              DecodeUprightRows decode_upright_rows,
                              const PictureBudget& budget = {})
{
    try {
        const Picture working =
            decode_working_copy(path, budget.working_max_side, std::stop_token());
        if (working.width < 1 || working.height < 1 || working.channels != 3 ||
            working.pixels.size() != std::size_t(working.width) * working.height * 3)
            return "a working copy of " + std::to_string(working.width) + " x " +
                   std::to_string(working.height) + " x " + std::to_string(working.channels);
        if (working.width > budget.working_max_side || working.height > budget.working_max_side)
            return "a working copy larger than the working size";
        if (std::string wrong = over_budget("a working copy", working, budget.max_pixels);
            !wrong.empty())
            return wrong;
        const Picture shown = stretch_picture(working, 64, 36);
        if (shown.width != 64 || shown.height != 36)
            return "a stretch to the wrong size";
        if (std::string wrong =
                take_regions(path, working, decode_region, decode_upright_rows, budget);
            !wrong.empty())
            return wrong;
    } catch (const PictureError&) {
    }
    try {
        const Picture small = load_stretched(path, 9, 9, Alpha::keep);
        if (small.width != 9 || small.height != 9 ||
            small.pixels.size() != std::size_t(81) * small.channels)
            return "a stretched load of the wrong size";
        if (std::string wrong = over_budget("a stretched load", small, budget.max_pixels);
            !wrong.empty())
            return wrong;
    } catch (const PictureError&) {
    }
    return {};
}

}  // namespace vantrel::fuzzing
