/*
 * Draws a four-colour test picture, converts it to the wanted kind, turns it into its stored
 * orientation and saves it through libvips. One table of recipes drives everything: the public
 * list is copied from it without kind and suffix, and writing or naming a file finds the recipe
 * again by its name, so names must be unique. The check of a decoded picture takes its expected
 * colours from the same function that drew them, so drawing and checking can't drift apart.
 */
#include "odd_pictures.h"

#include <vips/vips8>

#include <cstdlib>
#include <stdexcept>

namespace vantrel::testing {

namespace {

using vips::VImage;

enum class Kind { rgb, progressive, grey, cmyk, sixteen_bit, palette_alpha, animated, plain };

// Width and height are those of the upright picture; write() swaps the stored sides where the
// orientation needs it.
struct Recipe {
    std::string name;
    std::string suffix;
    int width, height;
    Kind kind = Kind::plain;
    int orientation = 1;
};

// Takes 3 bands, or 4 to add an alpha sample after each colour.
VImage upright_quadrants(int width, int height, int bands)
{
    std::vector<std::uint8_t> samples;
    samples.reserve(std::size_t(width) * height * bands);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb8 c = quadrant_colour(x, y, width, height);
            samples.insert(samples.end(), c.begin(), c.end());
            if (bands == 4)  // the white quadrant is see-through, white once flattened
                samples.push_back(c == Rgb8{255, 255, 255} ? 0 : 255);
        }
    }
    // new_from_memory only points at samples, which dies with this function; copy_memory gives the
    // returned image pixels of its own.
    return VImage::new_from_memory(samples.data(), samples.size(), width, height, bands,
                                   VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .copy_memory();
}

// The pixels to store so that a viewer applying `orientation` shows
// `upright`: the inverse of each orientation's turn or mirror.
VImage stored_for(const VImage& upright, int orientation)
{
    // Orientation 6 asks the viewer for a quarter turn clockwise, so the pixels are stored turned
    // 270 degrees. Orientations 5 to 8 swap the sides: 64 x 48 upright is stored 48 x 64.
    switch (orientation) {
    case 2: return upright.flip(VIPS_DIRECTION_HORIZONTAL);
    case 3: return upright.rot(VIPS_ANGLE_D180);
    case 4: return upright.flip(VIPS_DIRECTION_VERTICAL);
    case 5: return upright.rot(VIPS_ANGLE_D90).flip(VIPS_DIRECTION_HORIZONTAL);  // transpose
    case 6: return upright.rot(VIPS_ANGLE_D270);
    case 7: return upright.rot(VIPS_ANGLE_D90).flip(VIPS_DIRECTION_VERTICAL);  // transverse
    case 8: return upright.rot(VIPS_ANGLE_D90);
    default: return upright;
    }
}

std::vector<Recipe> recipes()
{
    std::vector<Recipe> list{
        {"dot_jpeg", ".jpg", 1, 1},
        {"dot_png", ".png", 1, 1},
        {"row_4000x1_jpeg", ".jpg", 4000, 1},
        {"column_1x4000_jpeg", ".jpg", 1, 4000},
        {"row_4000x1_png", ".png", 4000, 1},
        {"strip_16000x7_jpeg", ".jpg", 16000, 7},
        {"strip_15353x40_jpeg", ".jpg", 15353, 40},
        {"strip_7x16000_jpeg", ".jpg", 7, 16000},
    };
    // Either side of every shrink-on-load boundary of a 1920-pixel working
    // copy: 1920 and the sides that shrink to it at 1/2, 1/4 and 1/8, with
    // heights that round to a single pixel or just to two.
    for (int boundary : {1920, 3840, 7680, 15360}) {
        // At 15360 the long side shrinks by 8, which takes the 9 to 1.125 and the 17 to 2.125
        // before rounding.
        for (int side : {boundary - 1, boundary, boundary + 1}) {
            list.push_back({"wide_" + std::to_string(side) + "_jpeg", ".jpg", side, 9});
            list.push_back({"tall_" + std::to_string(side) + "_jpeg", ".jpg", 17, side});
        }
    }
    // Short sides below and at each shrink factor.
    for (int short_side : {2, 3, 4, 7, 8, 9, 15, 16}) {
        // Fitting 16384 into 1920 divides by about 8.53, so a short side of 2 scales to 0.23 of a
        // pixel and one of 16 to 1.88.
        list.push_back({"strip_16384x" + std::to_string(short_side) + "_jpeg", ".jpg", 16384,
                        short_side});
    }
    list.push_back({"progressive_jpeg", ".jpg", 64, 48, Kind::progressive});
    list.push_back({"cmyk_jpeg", ".jpg", 64, 48, Kind::cmyk});
    list.push_back({"grey_jpeg", ".jpg", 64, 48, Kind::grey});
    list.push_back({"sixteen_bit_png", ".png", 64, 48, Kind::sixteen_bit});
    list.push_back({"palette_png_with_transparency", ".png", 64, 48, Kind::palette_alpha});
    list.push_back({"animated_gif", ".gif", 64, 48, Kind::animated});
    list.push_back({"tiff", ".tif", 64, 48});
    list.push_back({"webp", ".webp", 64, 48});
    list.push_back({"large_webp_shrunk", ".webp", 4001, 301});
    for (int orientation = 1; orientation <= 8; ++orientation) {
        list.push_back({"exif_orientation_" + std::to_string(orientation) + "_jpeg", ".jpg", 64,
                        48, Kind::plain, orientation});
    }
    // Stored 4000 x 2400, so this one is both shrunk to the working size and turned.
    list.push_back({"exif_orientation_6_large_jpeg", ".jpg", 2400, 4000, Kind::plain, 6});
    return list;
}

// Returns a copy, as the list searched is a temporary built for this call. An OddPicture whose
// name isn't in the table throws.
Recipe recipe_of(const OddPicture& picture)
{
    for (const Recipe& recipe : recipes()) {
        if (recipe.name == picture.name)
            return recipe;
    }
    throw std::logic_error("no recipe for " + picture.name);
}

// libvips is started once, on the first call; a failure is remembered and throws again on each
// later call.
void start_vips()
{
    static const bool started = VIPS_INIT("odd_pictures") == 0;
    if (!started)
        throw std::runtime_error("libvips failed to start");
}

}  // namespace

// Halves round down, so an odd middle column or row belongs to the right or bottom. With a side of
// 1 the half is 0: a 1 x 1 picture is all white, and a 4000 x 1 row is blue, then white from x =
// 2000.
Rgb8 quadrant_colour(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!right && !bottom)
        return {255, 0, 0};
    if (right && !bottom)
        return {0, 255, 0};
    if (!right && bottom)
        return {0, 0, 255};
    return {255, 255, 255};
}

std::string upright_quadrants_problem(const Picture& picture, int tolerance)
{
    if (picture.channels != 3 || picture.width < 4 || picture.height < 4)
        return "no quadrants to look at in " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " x " + std::to_string(picture.channels);
    for (int qy : {1, 3}) {
        for (int qx : {1, 3}) {
            // A quarter and three quarters along each side: 64 x 48 is looked at in x 16 and 48, y
            // 12 and 36, far from the edges where resampling and compression blend colours.
            const int x = picture.width * qx / 4, y = picture.height * qy / 4;
            const Rgb8 expected = quadrant_colour(x, y, picture.width, picture.height);
            const std::uint8_t* p =
                &picture.pixels[(std::size_t(y) * picture.width + x) * picture.channels];
            for (int c = 0; c < 3; ++c) {
                // A difference equal to the tolerance still passes; the first sample beyond it
                // ends the check.
                if (std::abs(int(p[c]) - int(expected[c])) > tolerance) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                           std::to_string(p[2]) + ", expected " + std::to_string(expected[0]) +
                           "," + std::to_string(expected[1]) + "," + std::to_string(expected[2]);
                }
            }
        }
    }
    return {};
}

std::string OddPicture::file_name() const
{
    return name + recipe_of(*this).suffix;
}

const std::vector<OddPicture>& odd_pictures()
{
    static const std::vector<OddPicture> list = [] {
        std::vector<OddPicture> pictures;
        for (const Recipe& r : recipes()) {
            // Grey loses the hues and the conversion to CMYK shifts them, so tests must not
            // compare these two with the drawn colours.
            const bool exact = r.kind != Kind::grey && r.kind != Kind::cmyk;
            pictures.push_back({r.name, r.width, r.height, r.orientation, exact});
        }
        return pictures;
    }();
    return list;
}

void OddPicture::write(const std::string& path) const
{
    start_vips();
    const Recipe r = recipe_of(*this);
    // Written under a name libvips knows the format by, then renamed.
    const std::string temporary = path + r.suffix;
    VImage image = upright_quadrants(r.width, r.height, r.kind == Kind::palette_alpha ? 4 : 3);
    // Stripping removes the metadata, the orientation tag included, so it is on only for pictures
    // that need no tag.
    vips::VOption* options = VImage::option()->set("strip", r.orientation == 1);
    switch (r.kind) {
    case Kind::progressive: options->set("interlace", true); break;
    case Kind::grey: image = image.colourspace(VIPS_INTERPRETATION_B_W); break;
    case Kind::cmyk: image = image.colourspace(VIPS_INTERPRETATION_CMYK); break;
    case Kind::sixteen_bit:
        // 257 spreads 8 bits over 16 exactly: 0 stays 0 and 255 becomes 65535. linear gives
        // floating point, hence the second cast.
        image = image.cast(VIPS_FORMAT_USHORT)
                    .linear(257, 0)
                    .cast(VIPS_FORMAT_USHORT)
                    .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16));
        break;
    case Kind::palette_alpha: options->set("palette", true); break;
    case Kind::animated: {
        // A second frame of another colour below the first; only the first shows.
        image = image.join(VImage::black(r.width, r.height, VImage::option()->set("bands", 3))
                               .copy(VImage::option()->set("interpretation",
                                                           VIPS_INTERPRETATION_sRGB))
                               .cast(VIPS_FORMAT_UCHAR),
                           VIPS_DIRECTION_VERTICAL)
                    .copy();
        // libvips holds frames as one tall strip and cuts it by page-height: 96 rows at 48 each
        // make two frames. The copy above comes first because metadata may only be set on an image
        // that isn't shared.
        image.set("page-height", r.height);
        break;
    }
    default: break;
    }
    if (r.orientation != 1) {
        // Turned before the tag is set, so that the tag describes the final pixels.
        image = stored_for(image, r.orientation).copy();
        image.set(VIPS_META_ORIENTATION, r.orientation);
    }
    // This call also frees options, which must not be used afterwards.
    image.write_to_file(temporary.c_str(), options);
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + temporary);
}

}  // namespace vantrel::testing
