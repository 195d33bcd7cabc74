// Writes a large JPEG of noise for the exit test: libjpeg takes seconds
// over one, even at an eighth of its size, as it would over a photograph
// from a camera of that size. Usage: make_large_jpeg FILE SIDE

#include <vips/vips8>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 || VIPS_INIT(argv[0]) != 0) {
        std::fprintf(stderr, "usage: make_large_jpeg FILE SIDE\n");
        return 2;
    }
    using vips::VImage;
    const int side = std::atoi(argv[2]);
    try {
        // A tile of noise repeated: quick to make, slow to decode.
        const VImage noise =
            VImage::gaussnoise(1024, 1024, VImage::option()->set("sigma", 50)->set("mean", 128));
        const VImage tile = noise.bandjoin({noise.rot90(), noise.flip(VIPS_DIRECTION_HORIZONTAL)})
                                .cast(VIPS_FORMAT_UCHAR)
                                .copy_memory();
        tile.replicate(side / 1024 + 1, side / 1024 + 1)
            .crop(0, 0, side, side)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
            .jpegsave(argv[1], VImage::option()->set("Q", 90));
    } catch (const vips::VError& error) {
        std::fprintf(stderr, "make_large_jpeg: %s\n", error.what());
        return 1;
    }
    return 0;
}
