/*
 * Serves regions of a photograph by cropping rows held in memory and stretching the crop, or by
 * decoding the region from the file when there are no rows to hold. Both decode_region and
 * keep_photograph go through kept_rows, which decides under the mutex what is held but decodes
 * with it released. A generation number, raised whenever the kept photograph is replaced or let go
 * of, tells a finished decode whether its rows may still be stored.
 */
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

// Checks against the photograph's full size, not the rows held: a region below the kept rows is
// valid and leads to another decode.
void require_inside(const PixelRect& region, const Picture& photograph)
{
    if (!inside_picture(region, photograph.file_width, photograph.file_height))
        throw std::invalid_argument("the region is not inside the " +
                                    std::to_string(photograph.file_width) + " x " +
                                    std::to_string(photograph.file_height) + " photograph");
}


}  // namespace

Picture stretched_region(const Picture& picture, const PixelRect& region, int out_width, int out_height)
{
    const int channels = picture.channels;
    std::vector<std::uint8_t> crop(std::size_t(region.width) * region.height * channels);
    const std::size_t line = std::size_t(region.width) * channels;
    for (int y = 0; y < region.height; ++y) {
        // With 3 channels, a picture 100 wide and a region at (10, 2), row y = 1 starts at byte (3
        // * 100 + 10) * 3 = 930.
        std::memcpy(crop.data() + y * line,
                    picture.pixels.data() + (std::size_t(region.y + y) * picture.width + region.x) * channels,
                    line);
    }
    Picture out;
    if (out_width == region.width && out_height == region.height) {
        out.width = out_width;
        out.height = out_height;
        out.channels = channels;
        out.pixels = std::move(crop);
    } else {
        out = lanczos::stretch_samples(crop.data(), region.width, region.height, channels, out_width, out_height);
    }
    out.file_width = picture.file_width;
    out.file_height = picture.file_height;
    return out;
}

std::shared_ptr<const Picture> PhotographRegions::kept_rows(const std::string& path, const PixelRect& region,
                                                            bool whole, const std::stop_token& stop)
{
    const FileStamp stamp = check_picture_file(path);
    std::unique_lock lock(mutex_);
    if (kept_.path != path || kept_.stamp != stamp) {
        // The count must survive the reset; starting again from 0 could let a decode under way for
        // an older photograph match the new one.
        const std::uint64_t generation = kept_.generation + 1;
        kept_ = Kept{};
        kept_.path = path;
        kept_.stamp = stamp;
        kept_.generation = generation;
    }
    if (kept_.rows)
        require_inside(region, *kept_.rows);
    // With 1500 of 4000 rows kept, a region whose bottom is 1500 is covered and one ending at 1501
    // is not; `whole` needs all 4000.
    const bool covered = kept_.rows && region.bottom() <= kept_.rows->height &&
                         (!whole || kept_.rows->height == kept_.rows->file_height);
    if (covered || kept_.too_large)
        return kept_.rows;
    // The first decode stops at the region's last row, a later one takes
    // the whole photograph. The rows kept so far go first, so that the
    // photograph is never in memory twice.
    whole = whole || kept_.decodes > 0;
    kept_.rows.reset();
    const std::uint64_t generation = kept_.generation;
    lock.unlock();

    auto rows = std::make_shared<const Picture>(
        decoder_library().decode_upright_rows(path, region, whole, kKeptRegionPixels, stop));
    // Comes before anything is stored, so a throw here leaves no rows kept and `decodes` as it
    // was.
    require_unchanged(path, stamp);
    if (rows->empty())
        rows.reset();

    lock.lock();
    // On a mismatch the caller still gets its rows, but the newer state stays untouched.
    if (kept_.generation == generation) {
        ++kept_.decodes;
        kept_.too_large = !rows;
        kept_.rows = rows;
    }
    return rows;
}

Picture PhotographRegions::decode_region(const std::string& path, PixelRect region, int out_width,
                                         int out_height, std::stop_token stop)
{
    require_stretch_size(out_width, out_height);
    if (region.width < 1 || region.height < 1)
        throw std::invalid_argument("a region must hold at least one pixel");
    // Checked before kept_rows, so that a cancelled request doesn't displace another photograph's
    // rows.
    if (stop.stop_requested())
        throw DecodeCancelled(path);
    const std::shared_ptr<const Picture> rows = kept_rows(path, region, false, stop);
    if (!rows)
        return decoder_library().decode_region(path, region, out_width, out_height, std::move(stop));
    return stretched_region(*rows, region, out_width, out_height);
}

void PhotographRegions::keep_photograph(const std::string& path, std::stop_token stop)
{
    if (stop.stop_requested())
        throw DecodeCancelled(path);
    // The one-pixel region only satisfies the bounds check; `whole` is what asks for every row.
    kept_rows(path, PixelRect{0, 0, 1, 1}, true, stop);
}

void PhotographRegions::forget_photograph()
{
    const std::lock_guard lock(mutex_);
    const std::uint64_t generation = kept_.generation + 1;
    kept_ = Kept{};
    kept_.generation = generation;
}

}  // namespace vantrel
