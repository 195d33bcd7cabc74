#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "pictures/picture.h"

namespace vantrel {

// What kept a file from becoming a picture, so that the user can be told in
// their own language. Everything but `undecodable` is found before the
// decoder reads a byte (or, for `changed`, once it is done).
enum class PictureProblem {
    undecodable,   // the decoder's reason says why
    missing,
    directory,
    pipe,          // a named pipe (FIFO)
    device,        // a character or block device
    socket,
    symlink_loop,
    unreadable,    // no permission to read it
    empty,
    changed,       // its size or time changed while it was being read
};

// Why a file could not be turned into a picture, in the decoder's words.
class PictureError : public std::runtime_error {
public:
    // Inline, as the decoder module throws it too and the program catches it.
    PictureError(const std::string& path, const std::string& reason,
                 PictureProblem problem = PictureProblem::undecodable)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason), problem_(problem) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    PictureProblem problem() const { return problem_; }

private:
    std::string path_;
    std::string reason_;
    PictureProblem problem_;
};

// A decode that stopped part-way because it was asked to (the program is
// closing): there is no picture, and nothing to tell the user.
class DecodeCancelled : public std::runtime_error {
public:
    // Inline, as PictureError is: the decoder module throws it.
    explicit DecodeCancelled(const std::string& path)
        : std::runtime_error(path + ": the decode was stopped") {}
};

// Files with more pixels than this are refused from their header alone,
// before any pixel is decoded (a decompression-bomb guard).
constexpr long long kMaxPicturePixels = 178'956'970;

// Neither side of a working copy exceeds this many pixels: enough for a
// full-HD canvas, and small enough that decoding a large photograph costs
// little more than libjpeg's own shrink-on-load.
constexpr int kWorkingMaxSide = 1920;

// The size a width x height picture is shrunk to so that neither side
// exceeds max_side, the aspect kept; pictures that fit keep their size.
inline std::pair<int, int> working_size(int width, int height, int max_side)
{
    const int longest = std::max(width, height);
    if (longest <= max_side)
        return {width, height};
    const double scale = double(max_side) / longest;
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

// Throws std::invalid_argument unless a picture can be stretched to
// width x height (at least 1 x 1).
inline void require_stretch_size(int width, int height)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("a picture must be stretched to at least 1 x 1");
}

// Loads the decoder module and starts the decoding library (loading their
// shared libraries takes a while); the first decode does it anyway, so
// calling this early, on another thread, only moves that time off the path
// to the first window.
void prepare_decoder();
// Loads the quick decoder module, which reads the working copies of plain
// JPEG, PNG and GIF files without libvips: what opening the next picture of
// a lesson usually needs, for a fraction of the decoder module's memory.
void prepare_quick_decoder();

// Decodes a file into the working copy a picture is stretched from:
// upright (EXIF orientation applied), flattened over white, 8-bit RGB, and
// shrunk while decoding (aspect kept) so neither side exceeds max_side.
// Anything but a regular file is refused unopened (see picture_file.h).
// Throws PictureError; throws DecodeCancelled when `stop` is requested
// before the decode is done.
Picture decode_working_copy(const std::string& path, int max_side = kWorkingMaxSide,
                            std::stop_token stop = {});

// Stretches a picture to exactly width x height with a Lanczos-3 kernel;
// the aspect ratio is not kept. width and height must be at least 1. The
// file's size goes with it.
Picture stretch_picture(const Picture& source, int width, int height);

enum class Alpha { flatten_over_white, keep };

// Decodes a file and stretches it to exactly width x height in one go
// (shrink-on-load, then Lanczos-3). With Alpha::keep a picture with
// transparency comes back as RGBA. Throws PictureError.
Picture load_stretched(const std::string& path, int width, int height,
                       Alpha alpha = Alpha::flatten_over_white);

}  // namespace vantrel
