#pragma once

// What the program does with a picture file it is given, as the fuzzer and
// its regression test in the normal suite feed one: the working copy,
// stretched over a canvas, and a decode straight to a small size with its
// transparency kept (the cursor's way). A file that is no picture, or one
// whose header claims more pixels than allowed, is refused with
// PictureError, which is fine; anything else is a fault.

#include <stop_token>
#include <string>

#include "pictures/picture_io.h"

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

// Empty when the file was refused or came out as it should; otherwise
// what went wrong.
template <typename DecodeWorkingCopy, typename LoadStretched>
std::string take_picture_file(const std::string& path, DecodeWorkingCopy decode_working_copy,
                              LoadStretched load_stretched, const PictureBudget& budget = {})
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
