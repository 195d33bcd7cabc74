#include "pictures/photograph_region.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "pictures/decoder_library.h"
#include "pictures/lanczos.h"
#include "pictures/picture_file.h"

namespace vantrel {

namespace {

// The photograph whose regions were asked for last. The lock guards only
// these fields: decodes and stretches run without it, so that letting go of
// the photograph never waits for one.
struct KeptPhotograph {
    std::string path;
    FileStamp stamp;
    // Upright, full resolution, from the top; none until decoded. Shared
    // with the regions being cropped from it.
    std::shared_ptr<const Picture> rows;
    int decodes = 0;         // of its rows so far
    bool too_large = false;  // over kKeptRegionPixels: each region comes from the file
    std::uint64_t generation = 0;  // one higher for every photograph, and when let go
};

std::mutex kept_mutex;
KeptPhotograph kept;

void require_inside(const PixelRect& region, const Picture& photograph)
{
    if (!inside_picture(region, photograph.file_width, photograph.file_height))
        throw std::invalid_argument("the region is not inside the " +
                                    std::to_string(photograph.file_width) + " x " +
                                    std::to_string(photograph.file_height) + " photograph");
}

Picture region_from_rows(const Picture& rows, const PixelRect& region, int out_width,
                         int out_height)
{
    std::vector<std::uint8_t> crop(std::size_t(region.width) * region.height * 3);
    const std::size_t line = std::size_t(region.width) * 3;
    for (int y = 0; y < region.height; ++y) {
        std::memcpy(crop.data() + y * line,
                    rows.pixels.data() +
                        (std::size_t(region.y + y) * rows.width + region.x) * 3,
                    line);
    }
    Picture out;
    if (out_width == region.width && out_height == region.height) {
        out.width = out_width;
        out.height = out_height;
        out.pixels = std::move(crop);
    } else {
        out = lanczos::stretch_samples(crop.data(), region.width, region.height, 3, out_width,
                                       out_height);
    }
    out.file_width = rows.file_width;
    out.file_height = rows.file_height;
    return out;
}

// The rows kept for `path` as it is now, decoding them first when they
// don't reach down to `region` (all of them when `whole`, or when they were
// decoded before); none when the photograph is too large to keep.
std::shared_ptr<const Picture> kept_rows(const std::string& path, const PixelRect& region,
                                         bool whole, const std::stop_token& stop)
{
    const FileStamp stamp = check_picture_file(path);
    std::unique_lock lock(kept_mutex);
    if (kept.path != path || kept.stamp != stamp) {
        const std::uint64_t generation = kept.generation + 1;
        kept = KeptPhotograph{};
        kept.path = path;
        kept.stamp = stamp;
        kept.generation = generation;
    }
    if (kept.rows)
        require_inside(region, *kept.rows);
    const bool covered = kept.rows && region.bottom() <= kept.rows->height &&
                         (!whole || kept.rows->height == kept.rows->file_height);
    if (covered || kept.too_large)
        return kept.rows;
    // The first decode stops at the region's last row, a later one takes
    // the whole photograph. The rows kept so far go first, so that the
    // photograph is never in memory twice.
    whole = whole || kept.decodes > 0;
    kept.rows.reset();
    const std::uint64_t generation = kept.generation;
    lock.unlock();

    auto rows = std::make_shared<const Picture>(
        decoder_library().decode_upright_rows(path, region, whole, kKeptRegionPixels, stop));
    require_unchanged(path, stamp);
    if (rows->empty())
        rows.reset();

    lock.lock();
    if (kept.generation == generation) {
        ++kept.decodes;
        kept.too_large = !rows;
        kept.rows = rows;
    }
    return rows;
}

}  // namespace

Picture decode_region(const std::string& path, PixelRect region, int out_width, int out_height,
                      std::stop_token stop)
{
    require_stretch_size(out_width, out_height);
    if (region.width < 1 || region.height < 1)
        throw std::invalid_argument("a region must hold at least one pixel");
    if (stop.stop_requested())
        throw DecodeCancelled(path);
    const std::shared_ptr<const Picture> rows = kept_rows(path, region, false, stop);
    if (!rows)
        return decoder_library().decode_region(path, region, out_width, out_height, std::move(stop));
    return region_from_rows(*rows, region, out_width, out_height);
}

void keep_photograph_for_regions(const std::string& path, std::stop_token stop)
{
    if (stop.stop_requested())
        throw DecodeCancelled(path);
    kept_rows(path, PixelRect{0, 0, 1, 1}, true, stop);
}

void forget_photograph_regions()
{
    const std::lock_guard lock(kept_mutex);
    const std::uint64_t generation = kept.generation + 1;
    kept = KeptPhotograph{};
    kept.generation = generation;
}

}  // namespace vantrel
