// Writes the fuzzer's seed corpus: a few tiny pictures of every format the
// program reads, made by libvips. Usage: make_fuzz_corpus FOLDER
// (the files in tests/fuzz/corpus were made by it).

#include <vips/vips8>

#include <cstdio>
#include <string>
#include <vector>

using vips::VImage;

namespace {

// width x height, four coloured quadrants; `bands` 1 (grey), 3 or 4 (RGBA,
// the right half transparent).
VImage quadrants(int width, int height, int bands)
{
    std::vector<unsigned char> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const unsigned char rgba[4] = {static_cast<unsigned char>(right ? 30 : 220),
                                           static_cast<unsigned char>(bottom ? 200 : 40),
                                           static_cast<unsigned char>(right != bottom ? 180 : 20),
                                           static_cast<unsigned char>(right ? 0 : 255)};
            if (bands == 1)
                samples.push_back(rgba[0]);
            else
                samples.insert(samples.end(), rgba, rgba + bands);
        }
    }
    return VImage::new_from_memory(samples.data(), samples.size(), width, height, bands,
                                   VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation",
                                    bands == 1 ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB))
        .copy_memory();
}

// Saved without metadata (a CMYK picture would carry a 1 MB profile),
// unless `keep_metadata`, for the EXIF orientation.
void save(const VImage& image, const std::string& path, vips::VOption* options = nullptr,
          bool keep_metadata = false)
{
    if (!options)
        options = VImage::option();
    if (!keep_metadata)
        options->set("strip", true);
    image.write_to_file(path.c_str(), options);
    std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || VIPS_INIT(argv[0]) != 0) {
        std::fprintf(stderr, "usage: make_fuzz_corpus FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const VImage rgb = quadrants(8, 6, 3);
    save(rgb, dir + "baseline.jpg", VImage::option()->set("Q", 50));
    save(rgb, dir + "progressive.jpg", VImage::option()->set("Q", 50)->set("interlace", true));
    save(quadrants(8, 6, 1), dir + "grey.jpg", VImage::option()->set("Q", 50));
    save(rgb.colourspace(VIPS_INTERPRETATION_CMYK), dir + "cmyk.jpg",
         VImage::option()->set("Q", 50));
    VImage turned = rgb.copy();
    turned.set(VIPS_META_ORIENTATION, 6);
    save(turned, dir + "orientation6.jpg", VImage::option()->set("Q", 50), true);
    save(quadrants(1, 1, 3), dir + "dot.jpg");
    save(quadrants(17, 1, 3), dir + "row.jpg", VImage::option()->set("Q", 50));
    // Within the fuzzer's pixel budget, yet twelve strips of the streaming
    // stretch tall (a whole number of them, so the last one comes empty),
    // stretched to an odd working width (27 x 256) and shrunk to 1/4 on load
    // for the 9 x 9 decode.
    save(quadrants(40, 384, 3), dir + "tall.jpg", VImage::option()->set("Q", 50));

    save(rgb, dir + "rgb.png");
    // Wide enough that the stretch of its working copy runs on more than one
    // thread, and still within the fuzzer's pixel budget.
    save(quadrants(256, 60, 3), dir + "wide.png");
    save(quadrants(8, 6, 4), dir + "palette_alpha.png", VImage::option()->set("palette", true));
    save(rgb.cast(VIPS_FORMAT_USHORT).linear(257, 0).cast(VIPS_FORMAT_USHORT)
             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
         dir + "sixteen_bit.png");
    save(quadrants(8, 6, 1).bandjoin(quadrants(8, 6, 4).extract_band(3)), dir + "grey_alpha.png");

    // Two frames one above the other, saved as an animation.
    VImage frames = quadrants(8, 12, 3).copy();
    frames.set("page-height", 6);
    save(frames, dir + "animated.gif");
    // Wider than the fuzzer's working copy, so giflib's rows are shrunk on
    // the way (1/2); see-through; interlaced, which libvips decodes.
    save(quadrants(512, 32, 3), dir + "wide.gif");
    save(quadrants(8, 6, 4), dir + "transparent.gif");
    save(rgb, dir + "interlaced.gif", VImage::option()->set("interlace", true));
    save(rgb, dir + "plain.tif");
    save(rgb, dir + "lossy.webp", VImage::option()->set("Q", 50));
    save(quadrants(8, 6, 4), dir + "lossless_alpha.webp", VImage::option()->set("lossless", true));
    return 0;
}
