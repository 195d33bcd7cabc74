#pragma once

// Regions of a photograph at full resolution, for a canvas zoomed in beyond
// its working copy (which has at most kWorkingMaxSide pixels a side).
//
// libjpeg can only decode a JPEG from its top, so a region near the bottom
// of a 24-megapixel photograph costs nearly a whole decode (200 to 450 ms
// on two cores, as busy as they are), against a goal of 150 ms; no decode
// of the region alone can do better. So the photograph being zoomed is kept
// in memory at full resolution, upright, and regions are cropped and
// stretched from it (a few milliseconds; bench/cases/70_region.sh):
//   - the first request for a file decodes it from its top row down to the
//     region's last row (orientations 1 and 2; any other orientation needs
//     the whole file), which is what a decode of the region alone would
//     cost, and keeps those rows;
//   - a region inside the kept rows is cropped and stretched from them, with
//     no decoding at all;
//   - a region below them decodes the whole photograph, once; every region
//     after that comes from memory.
// At most kKeptRegionPixels pixels are kept (3 bytes each); a larger
// photograph has each region decoded from the file on its own. The rows are
// kept for one file, while it stays as it was (its size and time), until
// another file's region is asked for or forget_photograph() is called.
// keep_photograph() decodes it all ahead of the first region. Everything runs on the caller's thread, and no decode or stretch
// holds the others up: forget_photograph() (from the GUI thread,
// say) returns at once, and a decode under way for a photograph let go of
// keeps its rows to itself.

#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "pictures/picture.h"
#include "pictures/picture_io.h"
#include "pictures/picture_file.h"
#include "pictures/pixel_rect.h"

namespace vantrel {

// The most pixels of one photograph kept for its regions (150 MB).
constexpr long long kKeptRegionPixels = 50'000'000;

// The pixels [x, x + width) x [y, y + height) of `picture` (inside it),
// stretched with Lanczos-3 to exactly out_width x out_height as a picture of
// their own (edges repeat); copied as they are at their own size. The file's
// size goes with them.
Picture stretched_region(const Picture& picture, const PixelRect& region, int out_width, int out_height);

// The photograph being zoomed, kept for its regions; one for each canvas
// that zooms, shared with the jobs that ask it for regions (any thread).
class PhotographRegions {
public:
    // The region of the upright photograph in `path` (EXIF orientation applied;
    // in the photograph's own pixels, whose size is the working copy's
    // file_width x file_height), flattened over white, 8-bit RGB, stretched
    // with Lanczos-3 to exactly out_width x out_height as a picture of its own
    // (its edges repeat). file_width and file_height are the photograph's.
    // Throws std::invalid_argument unless the region lies inside the photograph
    // (nothing is clipped) and the output is at least 1 x 1; PictureError for a
    // file that can't be decoded or changed while it was read; DecodeCancelled
    // when `stop` is requested before the region is done.
    Picture decode_region(const std::string& path, PixelRect region, int out_width, int out_height,
                          std::stop_token stop = {});

    // Decodes the whole photograph in `path` and keeps it for its regions (a
    // larger one than kKeptRegionPixels only has its header read), so that the
    // first region asked for afterwards is already in memory: for a job queued
    // when the canvas starts zooming, before any region is needed. Throws as
    // decode_region.
    void keep_photograph(const std::string& path, std::stop_token stop = {});

    // Lets go of the photograph kept for regions (when the canvas stops
    // zooming or shows another picture).
    void forget_photograph();

private:
    // The photograph whose regions were asked for last. The lock guards only
    // these fields: decodes and stretches run without it, so that letting go
    // of the photograph never waits for one.
    struct Kept {
        std::string path;
        FileStamp stamp;
        // Upright, full resolution, from the top; none until decoded. Shared
        // with the regions being cropped from it.
        std::shared_ptr<const Picture> rows;
        int decodes = 0;         // of its rows so far
        bool too_large = false;  // over kKeptRegionPixels: each region comes from the file
        std::uint64_t generation = 0;  // one higher for every photograph, and when let go
    };
    // The rows kept for `path` as it is now, decoding them first when they
    // don't reach down to `region` (all of them when `whole`, or when they
    // were decoded before); none when the photograph is too large to keep.
    std::shared_ptr<const Picture> kept_rows(const std::string& path, const PixelRect& region, bool whole,
                                             const std::stop_token& stop);

    std::mutex mutex_;
    Kept kept_;
};

}  // namespace vantrel
