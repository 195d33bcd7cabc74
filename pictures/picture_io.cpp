// The program's side of picture decoding: pictures decoded ahead of need,
// the quick decoder module for the working copies it takes, the decoder
// module for everything else, and stretching, which needs no
// decoding library.

#include "pictures/picture_io.h"

#include <stdexcept>
#include <utility>

#include "pictures/decoder_library.h"
#include "pictures/lanczos.h"
#include "pictures/picture_prefetch.h"

namespace vantrel {

void prepare_decoder()
{
    decoder_library().start();
}

void prepare_quick_decoder()
{
    // The result is dropped: the call is made for its loading, and decode_working_copy copes with
    // a null one.
    quick_decoder_library();
}

Picture decode_working_copy(const std::string& path, int max_side, std::stop_token stop)
{
    // A PictureRequest has no field for max_side, so only the default size is looked up there; a
    // call with 800, say, goes straight to the decoders.
    if (max_side == kWorkingMaxSide) {
        if (auto picture = take_prefetched({path, 0, 0}))
            return std::move(*picture);
    }
    // The quick module gets a copy of stop, since the decoder module still needs it when no
    // picture comes back.
    if (const QuickDecoderFunctions* quick = quick_decoder_library()) {
        if (auto picture = quick->working_copy(path, max_side, kMaxPicturePixels, stop))
            return std::move(*picture);
    }
    return decoder_library().decode_working_copy(path, max_side, std::move(stop));
}

Picture load_stretched(const std::string& path, int width, int height, Alpha alpha)
{
    // PictureRequest carries no alpha either, so Alpha::keep bypasses the prefetched pictures.
    if (alpha == Alpha::flatten_over_white) {
        if (auto picture = take_prefetched({path, width, height}))
            return std::move(*picture);
    }
    return decoder_library().load_stretched(path, width, height, alpha);
}

Picture stretch_picture(const Picture& source, int width, int height)
{
    require_stretch_size(width, height);
    // The cast makes the product a size_t one, so it may exceed int's range. A 2 x 2 RGB source
    // must hold exactly 12 bytes.
    if (source.empty() || (source.channels != 3 && source.channels != 4) ||
        source.pixels.size() != std::size_t(source.width) * source.height * source.channels) {
        throw std::invalid_argument("stretch_picture needs an RGB or RGBA picture");
    }
    Picture out = lanczos::stretch_samples(source.pixels.data(), source.width, source.height,
                                           source.channels, width, height);
    out.file_width = source.file_width;
    out.file_height = source.file_height;
    return out;
}

}  // namespace vantrel
