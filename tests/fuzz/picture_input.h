#pragma once

// What the program does with a picture file it is given, as the fuzzer and
// its regression test in the normal suite feed one: the working copy,
// stretched over a canvas, and a decode straight to a small size with its
// transparency kept (the cursor's way). A file that is no picture is
// refused with PictureError, which is fine; anything else is a fault.

#include <stop_token>
#include <string>

#include "pictures/picture_io.h"

namespace vantrel::fuzzing {

// Empty when the file was refused or came out as it should; otherwise
// what went wrong.
template <typename DecodeWorkingCopy, typename LoadStretched>
std::string take_picture_file(const std::string& path, DecodeWorkingCopy decode_working_copy,
                              LoadStretched load_stretched)
{
    try {
        const Picture working = decode_working_copy(path, kWorkingMaxSide, std::stop_token());
        if (working.width < 1 || working.height < 1 || working.channels != 3 ||
            working.pixels.size() != std::size_t(working.width) * working.height * 3)
            return "a working copy of " + std::to_string(working.width) + " x " +
                   std::to_string(working.height) + " x " + std::to_string(working.channels);
        if (working.width > kWorkingMaxSide || working.height > kWorkingMaxSide)
            return "a working copy larger than the working size";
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
    } catch (const PictureError&) {
    }
    return {};
}

}  // namespace vantrel::fuzzing
