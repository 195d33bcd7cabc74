// Decoding of photographs, built into the decoder module. This is the only
// file that talks to libvips; everything else sees plain Picture buffers.

#include "pictures/decoder_interface.h"
#include "decoder/picture_decoder.h"
#include "decoder/format_modules.h"
#include "decoder/loader_policy.h"
#include "pictures/lanczos.h"
#include "pictures/picture_file.h"
#include "quick_decoder/shrink_on_load.h"
#include "pictures/orientation.h"
#include "quick_decoder/stretching_sink.h"

#include <vips/vips8>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stop_token>
#include <vector>

namespace vantrel {

namespace {

using vips::VImage;
using vips::VError;
using vips::VSource;

void start_vips() {
    // VIPS_INIT is not re-entrant; a function-local static makes the first
    // caller do it and every other thread wait for it.
    static const bool started = [] {
        defer_format_modules();
        const int status = VIPS_INIT("vantrel");
        restore_user_vips_home();
        if (status != 0) {
            throw std::runtime_error("libvips failed to start");
        }
        block_other_loaders();
        // Every picture is decoded once and kept by the caller, so vips'
        // operation cache would only hold on to memory.
        vips_cache_set_max(0);
        vips_cache_set_max_mem(0);
        vips_cache_set_max_files(0);
        return true;
    }();
    (void)started;
}

// The decoder's message, reduced to its first distinct lines, and the vips
// error buffer emptied so the next failure starts clean. A line that starts
// with the path itself loses it, as PictureError puts the path in front.
std::string decoder_reason(const char* text, const std::string& path = {}) {
    std::vector<std::string> lines;
    std::istringstream in(text ? text : "");
    std::string line;
    while (std::getline(in, line) && lines.size() < 2) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (!path.empty() && line.size() > path.size() + 2 && line.starts_with(path + ": ")) {
            line.erase(0, path.size() + 2);
        }
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
        }
    }
    vips_error_clear();
    if (lines.empty()) return "cannot be decoded";
    std::string reason = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) reason += "; " + lines[i];
    return reason;
}

// Runs one step of the decoding pipeline, turning libvips failures into
// PictureError for `path`, or into DecodeCancelled when `stop` ended it.
template <typename Step>
auto guarded(const std::string& path, Step&& step, const std::stop_token& stop = {})
    -> decltype(step()) {
    try {
        return step();
    } catch (const VError& e) {
        if (stop.stop_requested()) {
            vips_error_clear();
            throw DecodeCancelled(path);
        }
        throw PictureError(path, decoder_reason(e.what(), path));
    }
}

// Modules bring loaders of their own, blocked as the built-in ones are.
void load_blocked_format_modules() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        load_format_modules();
        block_other_loaders();
    });
}

// While it lives, a stop request ends libvips' evaluation of `image`
// part-way (at its next strip), and the evaluation fails.
class StopEvaluation {
public:
    StopEvaluation(const VImage& image, const std::stop_token& stop)
        : callback_(stop, Kill{image.get_image()}) {}

private:
    struct Kill {
        VipsImage* image;
        void operator()() const { vips_image_set_kill(image, TRUE); }
    };
    std::stop_callback<Kill> callback_;
};

struct Opened {
    std::unique_ptr<PictureFile> file;  // open until the decode is done
    VSource source;  // shared by the header check and the decode
    bool jpeg = false;
    int stored_width = 0;  // as the pixels are stored in the file
    int stored_height = 0;
    int orientation = 1;   // EXIF orientation, 1 to 8
    bool turned() const { return orientation >= 5 && orientation <= 8; }
    int width() const { return turned() ? stored_height : stored_width; }  // upright
    int height() const { return turned() ? stored_width : stored_height; }

    // The decoded picture, with the size of the file's own picture, once the
    // file is known to have stayed as it was while it was read.
    Picture finish(Picture picture) const {
        file->require_unchanged();
        picture.file_width = width();
        picture.file_height = height();
        return picture;
    }
};

// Opens the file and reads its header only, refusing pictures of more than
// max_pixels before a single pixel is touched. Anything but a regular file is
// refused before it is opened (a pipe would block, a device never end).
// Reading from the checked descriptor rather than the file name also keeps
// names ending in "[...]" from being read as load options.
Opened open_checked(const std::string& path, long long max_pixels) {
    start_vips();
    auto file = std::make_unique<PictureFile>(path);
    if (!readable_without_modules(file->descriptor())) {
        load_blocked_format_modules();
    }
    return guarded(path, [&] {
        const int descriptor = file->descriptor();
        Opened o{std::move(file), VSource::new_from_descriptor(descriptor)};
        // Only the formats the program offers; the rest are refused as
        // files that are no picture are.
        const std::string loader = loader_for(o.source.get_source());
        if (loader.empty()) throw VError();
        if (!offered_loader(loader)) {
            throw PictureError(path, "not a picture in a format this program opens (" + loader + ")");
        }
        const VImage header = VImage::new_from_source(
            o.source, "", VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
        const long long pixels = static_cast<long long>(header.width()) * header.height();
        if (pixels > max_pixels) {
            throw PictureError(path, "the picture claims " + std::to_string(header.width()) +
                                         " x " + std::to_string(header.height()) +
                                         " pixels, more than " +
                                         std::to_string(max_pixels) + " allowed");
        }
        o.stored_width = header.width();
        o.stored_height = header.height();
        if (header.get_typeof(VIPS_META_ORIENTATION) != 0) {
            o.orientation = std::clamp(header.get_int(VIPS_META_ORIENTATION), 1, 8);
        }
        if (header.get_typeof(VIPS_META_LOADER) != 0) {
            const std::string loader_name = header.get_string(VIPS_META_LOADER);
            o.jpeg = loader_name.starts_with("jpegload");
        }
        return o;
    });
}

// Shrink-on-load plus the remaining resize, upright. Truncated or corrupt
// data is an error rather than padded with grey (thumbnail_source hands the
// loader its options only through option_string).
VImage thumbnail(const Opened& opened, int width, int height, VipsSize size) {
    return VImage::thumbnail_source(opened.source, width,
                                    VImage::option()
                                        ->set("height", height)
                                        ->set("size", size)
                                        ->set("option_string", "fail_on=truncated"));
}

// The sample value of full intensity, which is also opaque alpha.
double full_scale(VipsInterpretation interpretation) {
    switch (interpretation) {
    case VIPS_INTERPRETATION_GREY16:
    case VIPS_INTERPRETATION_RGB16: return 65535.0;
    case VIPS_INTERPRETATION_scRGB: return 1.0;
    default: return 255.0;
    }
}

// Brings any decoded image to 8-bit sRGB: three bands, or four when
// `keep_alpha` and the image has transparency.
VImage normalise(VImage image, bool keep_alpha) {
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK) {
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    }
    const bool has_alpha = image.has_alpha();
    if (has_alpha && !keep_alpha) {
        // White at the image's own depth (255, or 65535 for 16-bit files).
        const double white = full_scale(image.interpretation());
        image = image.flatten(VImage::option()
                                  ->set("background", std::vector<double>{white})
                                  ->set("max_alpha", white));
    }
    if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.format() != VIPS_FORMAT_UCHAR) {
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    }
    if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR);
    const int wanted = keep_alpha && has_alpha ? 4 : 3;
    if (image.bands() == 1) image = image.bandjoin({image, image});
    if (image.bands() == 2) {  // grey + alpha that colourspace left alone
        const VImage grey = image.extract_band(0);
        image = grey.bandjoin({grey, image.extract_band(1)});
    }
    if (image.bands() > wanted) image = image.extract_band(0, VImage::option()->set("n", wanted));
    return image;
}

// ------------------------------------------------------------------ pixels

// A decoded image evaluated into memory by vips (on its worker threads).
struct Evaluated {
    std::unique_ptr<std::uint8_t, decltype(&g_free)> data{nullptr, &g_free};
    int width = 0;
    int height = 0;
    int channels = 0;
};

// A loader's failure, a file that ends early among them, can reach vips'
// error buffer without failing the evaluation that ran into it (libvips 8.14
// as Debian 12 ships it, once the pipeline shrinks or runs on several
// threads): the picture would come out with its missing part grey. Run
// around each evaluation, this takes a message left there for the failure it
// is.
class LeftErrorCheck {
public:
    LeftErrorCheck() { vips_error_clear(); }
    void after_success() const {
        const char* left = vips_error_buffer();
        if (left && *left) throw VError();
    }
};

Evaluated evaluate(const VImage& image, const std::stop_token& stop = {}) {
    std::size_t size = 0;
    Evaluated e;
    const StopEvaluation stopping(image, stop);
    const LeftErrorCheck left_error;
    e.data.reset(static_cast<std::uint8_t*>(image.write_to_memory(&size)));
    left_error.after_success();
    e.width = image.width();
    e.height = image.height();
    e.channels = image.bands();
    return e;
}

Picture to_picture(const VImage& image, const std::stop_token& stop = {}) {
    const Evaluated e = evaluate(image, stop);
    Picture p;
    p.width = e.width;
    p.height = e.height;
    p.channels = e.channels;
    p.pixels.assign(e.data.get(), e.data.get() + std::size_t(e.width) * e.height * e.channels);
    return p;
}

// Puts a picture decoded as stored in the file upright.
Picture orient(Picture picture, int orientation) {
    if (orientation == 1) return picture;
    VImage image = VImage::new_from_memory(picture.pixels.data(), picture.pixels.size(),
                                           picture.width, picture.height, picture.channels,
                                           VIPS_FORMAT_UCHAR)
                       .copy();
    image.set(VIPS_META_ORIENTATION, orientation);
    return to_picture(image.autorot());
}

using lanczos::stretch_samples;

Picture stretch_evaluated(const Evaluated& e, int width, int height) {
    return stretch_samples(e.data.get(), e.width, e.height, e.channels, width, height);
}

// ---------------------------------------------------------------- decoding

// Hands the strips vips writes, top to bottom on its writing thread, to a
// StretchingSink row by row; what the sink throws waits for the caller.
struct SinkFeed {
    StretchingSink& sink;
    std::exception_ptr failure;

    static int write(VipsRegion* region, VipsRect* area, void* self) {
        auto* feed = static_cast<SinkFeed*>(self);
        try {
            for (int y = 0; y < area->height; ++y) {
                feed->sink.add(VIPS_REGION_ADDR(region, area->left, area->top + y));
            }
            return 0;
        } catch (...) {
            feed->failure = std::current_exception();
            return -1;
        }
    }
};

// libjpeg decodes straight to 1/2, 1/4 or 1/8 of the size, which is where
// most of the time of a large photo goes. The largest such shrink that still
// leaves at least `width` x `height` pixels (as stored) is used, and the
// rest of the stretch happens while the decoder runs.
Picture decode_jpeg(const Opened& opened, int width, int height, const std::stop_token& stop = {}) {
    const int shrink =
        jpeg_shrink_factor(opened.stored_width, opened.stored_height, width, height);
    const VImage image = normalise(
        VImage::new_from_source(opened.source, "",
                                VImage::option()
                                    ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                    ->set("fail_on", VIPS_FAIL_ON_TRUNCATED)
                                    ->set("shrink", shrink)),
        false);
    Picture out;
    out.width = width;
    out.height = height;
    StretchingSink sink(image.width(), image.height(), width, height);
    SinkFeed feed{sink, nullptr};
    const StopEvaluation stopping(image, stop);
    const LeftErrorCheck left_error;
    if (vips_sink_disc(image.get_image(), &SinkFeed::write, &feed) != 0) {
        if (feed.failure) std::rethrow_exception(feed.failure);  // the sink's own error comes first
        throw VError();
    }
    left_error.after_success();
    out.pixels = sink.finish();
    return orient(std::move(out), opened.orientation);
}

// ----------------------------------------------------------------- regions

void require_region_inside(const PixelRect& region, const Opened& opened) {
    if (!inside_picture(region, opened.width(), opened.height())) {
        throw std::invalid_argument(
            "the region " + std::to_string(region.width) + " x " + std::to_string(region.height) +
            " at " + std::to_string(region.x) + ", " + std::to_string(region.y) +
            " is not inside the " + std::to_string(opened.width()) + " x " +
            std::to_string(opened.height()) + " photograph");
    }
}

// The largest JPEG shrink (1/2, 1/4, 1/8) whose shrunk `area` still has at
// least the output's pixels both ways, so that the result is never
// blurrier than the file; 1 for every other format.
int region_shrink(const Opened& opened, const AreaRect& area, int out_width, int out_height) {
    if (!opened.jpeg) return 1;
    for (int shrink : {8, 4, 2}) {
        if (area.width / shrink >= out_width && area.height / shrink >= out_height &&
            opened.stored_width / shrink >= 1 && opened.stored_height / shrink >= 1) {
            return shrink;
        }
    }
    return 1;
}

// The file's pixels as stored, read top to bottom, shrunk on load by
// `shrink` (libjpeg's scaled decode: pixel i of the result covers stored
// pixels i * shrink onwards, and a partial last one is dropped).
VImage stored_pixels(const Opened& opened, int shrink) {
    auto options = VImage::option()
                       ->set("access", VIPS_ACCESS_SEQUENTIAL)
                       ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (shrink > 1) options->set("shrink", shrink);
    return VImage::new_from_source(opened.source, "", options);
}

// Puts the pixels vips writes, stored as in the file, straight into their
// places in the upright picture, so that turning it upright needs no second
// copy of the photograph.
class UprightSink {
public:
    // For an 8-bit RGB image of width x height stored with `orientation`.
    UprightSink(Picture& upright, int width, int height, int orientation) : upright_(upright) {
        const UprightPlacement placement = upright_placement(width, height, orientation, 3);
        upright.width = placement.width;
        upright.height = placement.height;
        upright.channels = 3;
        origin_ = placement.origin;
        step_x_ = placement.step_x;
        step_y_ = placement.step_y;
        columns_first_ = turned_orientation(orientation);
        // Upright as stored, the rows come in the order they go: appended,
        // the memory is first touched while the decoder works on the next
        // strip rather than all of it before (some 30 ms for 24 megapixels).
        const std::size_t size = std::size_t(width) * height * 3;
        appending_ = origin_ == 0 && step_x_ == 3 && step_y_ == std::ptrdiff_t(width) * 3;
        if (appending_) {
            upright.pixels.reserve(size);
        } else {
            upright.pixels.resize(size);
        }
    }

    static int write(VipsRegion* region, VipsRect* area, void* self) {
        static_cast<UprightSink*>(self)->put(region, *area);
        return 0;
    }

private:
    void put(VipsRegion* region, const VipsRect& area) {
        if (appending_) {  // vips writes the strips in order, each whole rows
            for (int y = area.top; y < area.top + area.height; ++y) {
                const VipsPel* row = VIPS_REGION_ADDR(region, area.left, y);
                upright_.pixels.insert(upright_.pixels.end(), row, row + std::size_t(area.width) * 3);
            }
            return;
        }
        std::uint8_t* const pixels = upright_.pixels.data();
        const auto at = [&](int x, int y) { return pixels + origin_ + x * step_x_ + y * step_y_; };
        if (step_x_ == 3) {  // rows stay rows, left to right
            for (int y = area.top; y < area.top + area.height; ++y) {
                std::memcpy(at(area.left, y), VIPS_REGION_ADDR(region, area.left, y),
                            std::size_t(area.width) * 3);
            }
            return;
        }
        // Turned, the rows of the strip become runs along the upright rows:
        // going down each column in turn writes memory in order.
        const std::ptrdiff_t down = VIPS_REGION_LSKIP(region);
        const int runs = columns_first_ ? area.width : area.height;
        const int length = columns_first_ ? area.height : area.width;
        const std::ptrdiff_t from_step = columns_first_ ? down : 3;
        const std::ptrdiff_t to_step = columns_first_ ? step_y_ : step_x_;
        for (int i = 0; i < runs; ++i) {
            const int x = columns_first_ ? area.left + i : area.left;
            const int y = columns_first_ ? area.top : area.top + i;
            const VipsPel* from = VIPS_REGION_ADDR(region, x, y);
            std::uint8_t* to = at(x, y);
            for (int j = 0; j < length; ++j, from += from_step, to += to_step) {
                std::memcpy(to, from, 3);
            }
        }
    }

    Picture& upright_;
    std::ptrdiff_t origin_ = 0;
    std::ptrdiff_t step_x_ = 3;
    std::ptrdiff_t step_y_ = 0;
    bool columns_first_ = false;
    bool appending_ = false;
};

// Evaluates an 8-bit RGB image stored with `orientation` into the upright
// Picture.
Picture upright_picture(const VImage& image, int orientation, const std::stop_token& stop) {
    Picture picture;
    UprightSink sink(picture, image.width(), image.height(), orientation);
    const StopEvaluation stopping(image, stop);
    const LeftErrorCheck left_error;
    if (vips_sink_disc(image.get_image(), &UprightSink::write, &sink) != 0) throw VError();
    left_error.after_success();
    if (picture.pixels.size() != std::size_t(picture.width) * picture.height * 3) {
        throw std::logic_error("the decoder wrote part of the picture");
    }
    return picture;
}

Picture decode_region_opened(const Opened& opened, const PixelRect& region, int out_width,
                             int out_height, const std::stop_token& stop) {
    // The output and the region as stored in the file.
    const AreaRect stored = stored_area(
        {double(region.x), double(region.y), double(region.width), double(region.height)},
        opened.width(), opened.height(), opened.orientation);
    const int stored_out_width = opened.turned() ? out_height : out_width;
    const int stored_out_height = opened.turned() ? out_width : out_height;
    const int shrink = region_shrink(opened, stored, stored_out_width, stored_out_height);
    const VImage image = stored_pixels(opened, shrink);
    // The whole shrunk pixels that cover the area, and where in them it lies.
    const AreaRect area{stored.x / shrink, stored.y / shrink, stored.width / shrink,
                        stored.height / shrink};
    const int left = int(std::floor(area.x));
    const int top = int(std::floor(area.y));
    const int right = std::min(image.width(), int(std::ceil(area.x + area.width)));
    const int bottom = std::min(image.height(), int(std::ceil(area.y + area.height)));
    const VImage stored_crop = image.crop(left, top, right - left, bottom - top);
    const AreaRect within = upright_area({area.x - left, area.y - top, area.width, area.height},
                                         stored_crop.width(), stored_crop.height(),
                                         opened.orientation);
    const Picture crop = upright_picture(normalise(stored_crop, false), opened.orientation, stop);
    return opened.finish(lanczos::stretch_span(crop.pixels.data(), crop.width, crop.height,
                                               within.x, within.y, within.width, within.height,
                                               out_width, out_height));
}

}  // namespace

void start_decoder() {
    start_vips();
}

Picture decode_working_copy_now(const std::string& path, int max_side, std::stop_token stop) {
    return decode_working_copy_within(path, max_side, std::move(stop), kMaxPicturePixels);
}

Picture load_stretched_now(const std::string& path, int width, int height, Alpha alpha) {
    return load_stretched_within(path, width, height, alpha, kMaxPicturePixels);
}

Picture decode_working_copy_within(const std::string& path, int max_side, std::stop_token stop,
                                   long long max_pixels) {
    if (max_side < 1) throw std::invalid_argument("max_side must be at least 1");
    if (stop.stop_requested()) throw DecodeCancelled(path);
    const Opened opened = open_checked(path, max_pixels);
    return guarded(
        path,
        [&] {
            // The box is square, so it fits the stored and the upright size alike.
            const auto [width, height] =
                working_size(opened.stored_width, opened.stored_height, max_side);
            if (opened.jpeg) return opened.finish(decode_jpeg(opened, width, height, stop));
            return opened.finish(to_picture(
                normalise(thumbnail(opened, max_side, max_side, VIPS_SIZE_DOWN), false), stop));
        },
        stop);
}

Picture load_stretched_within(const std::string& path, int width, int height, Alpha alpha,
                              long long max_pixels) {
    require_stretch_size(width, height);
    const Opened opened = open_checked(path, max_pixels);
    return guarded(path, [&] {
        if (opened.jpeg) {
            // JPEG has no transparency; decode as stored, turn at the end.
            return opened.finish(opened.turned() ? decode_jpeg(opened, height, width)
                                                 : decode_jpeg(opened, width, height));
        }
        const bool keep_alpha = alpha == Alpha::keep;
        VImage image;
        if (width <= opened.width() && height <= opened.height()) {
            // Shrinking both ways: the loader's own shrink, then vips' Lanczos
            // (premultiplied), streamed so the full size never sits in memory.
            image = thumbnail(opened, width, height, VIPS_SIZE_FORCE);
        } else {
            // Growing on some axis: decode upright at full size.
            image = thumbnail(opened, opened.width(), opened.height(), VIPS_SIZE_DOWN);
        }
        // Anything vips left a pixel off the target, and all enlarging, is
        // finished by the exact resampler.
        const Evaluated decoded = evaluate(normalise(image, keep_alpha));
        return opened.finish(stretch_evaluated(decoded, width, height));
    });
}

Picture decode_region_now(const std::string& path, PixelRect region, int out_width,
                          int out_height, std::stop_token stop) {
    return decode_region_within(path, region, out_width, out_height, std::move(stop),
                                kMaxPicturePixels);
}

Picture decode_upright_rows_now(const std::string& path, PixelRect region, bool whole,
                                long long max_rows_pixels, std::stop_token stop) {
    return decode_upright_rows_within(path, region, whole, max_rows_pixels, std::move(stop),
                                      kMaxPicturePixels);
}

Picture decode_region_within(const std::string& path, PixelRect region, int out_width,
                             int out_height, std::stop_token stop, long long max_pixels) {
    require_stretch_size(out_width, out_height);
    if (stop.stop_requested()) throw DecodeCancelled(path);
    const Opened opened = open_checked(path, max_pixels);
    require_region_inside(region, opened);
    return guarded(
        path, [&] { return decode_region_opened(opened, region, out_width, out_height, stop); },
        stop);
}

Picture decode_upright_rows_within(const std::string& path, PixelRect region, bool whole,
                                   long long max_rows_pixels, std::stop_token stop,
                                   long long max_pixels) {
    if (stop.stop_requested()) throw DecodeCancelled(path);
    const Opened opened = open_checked(path, max_pixels);
    require_region_inside(region, opened);
    // Orientations 1 and 2 keep the file's rows in upright order, so the
    // region's last row is the last one to decode; any other needs them all.
    const bool in_order = opened.orientation <= 2;
    const int rows = whole || !in_order ? opened.stored_height : region.bottom();
    if (static_cast<long long>(opened.stored_width) * rows > max_rows_pixels) {
        return opened.finish(Picture{});
    }
    return guarded(
        path,
        [&] {
            VImage image = stored_pixels(opened, 1);
            if (rows < image.height()) image = image.crop(0, 0, image.width(), rows);
            return opened.finish(upright_picture(normalise(image, false), opened.orientation, stop));
        },
        stop);
}

}  // namespace vantrel

extern "C" int vantrel_decoder_entry(const vantrel::DecoderFunctions** functions) {
    static constexpr vantrel::DecoderFunctions table{
        &vantrel::start_decoder, &vantrel::decode_working_copy_now, &vantrel::load_stretched_now,
        &vantrel::decode_region_now, &vantrel::decode_upright_rows_now};
    *functions = &table;
    return vantrel::kDecoderInterfaceVersion;
}
