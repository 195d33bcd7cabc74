// The desktop entry offers Vantrel for the picture types in its MimeType
// list. Each of them is proven here: a small picture of that type is made
// with its own encoder and decoded through the program's decoder, so the
// list can't claim a type the program then fails to open. (BMP, for one, is
// not offered: libvips reads it only through ImageMagick, whose loader here
// reads files by name but not the sources the decoder opens.)

#include <gtest/gtest.h>
#include <vips/vips8>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "decoder/format_modules.h"
#include "decoder/loader_policy.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using vips::VImage;

// The MimeType list of the desktop entry in the source tree.
std::vector<std::string> desktop_mime_types()
{
    std::ifstream file(VANTREL_DESKTOP_FILE);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with("MimeType="))
            continue;
        std::vector<std::string> types;
        std::size_t start = std::string("MimeType=").size();
        while (start < line.size()) {
            const std::size_t end = line.find(';', start);
            types.push_back(line.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return types;
    }
    return {};
}

// How a sample of one type is made, and which libvips loader must read it
// back (with the compression, for the two kinds of HEIF file).
struct SampleMaker {
    std::string suffix;
    std::function<void(const VImage&, const std::string&)> save;
    std::string loader;
    std::string heif_compression;
};

const std::map<std::string, SampleMaker>& sample_makers()
{
    using Save = std::function<void(const VImage&, const std::string&)>;
    const auto plain = [](const char* method) -> Save {
        return [method](const VImage& image, const std::string& path) {
            // Every encoder by its own name, so the suffix can't pick another.
            VImage::call(method, VImage::option()->set("in", image)->set("filename", path.c_str()));
        };
    };
    const auto heif = [](const char* compression) -> Save {
        return [compression](const VImage& image, const std::string& path) {
            image.heifsave(path.c_str(), VImage::option()->set("compression", compression));
        };
    };
    static const std::map<std::string, SampleMaker> makers{
        {"image/jpeg", {".jpg", plain("jpegsave"), "jpegload", ""}},
        {"image/png", {".png", plain("pngsave"), "pngload", ""}},
        {"image/webp", {".webp", plain("webpsave"), "webpload", ""}},
        {"image/tiff", {".tif", plain("tiffsave"), "tiffload", ""}},
        {"image/gif", {".gif", plain("gifsave"), "gifload", ""}},
        {"image/heif", {".heic", heif("hevc"), "heifload", "hevc"}},
        {"image/avif", {".avif", heif("av1"), "heifload", "av1"}},
    };
    return makers;
}

class DesktopMimeType : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(VIPS_INIT("desktop_mime_types_test"), 0);
        // The encoders of some types live in libvips' optional modules.
        load_format_modules();
    }

    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("vantrel-mime-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    fs::path folder_;
};

TEST(DesktopMimeTypes, ListsOnlyTypesWithASampleMaker)
{
    const std::vector<std::string> types = desktop_mime_types();
    ASSERT_FALSE(types.empty()) << "no MimeType list in " << VANTREL_DESKTOP_FILE;
    EXPECT_EQ(types.front(), "image/jpeg");
    for (const std::string& type : types)
        EXPECT_TRUE(sample_makers().contains(type)) << type << " is offered but not proven here";
}

// The decoder opens what the entry offers and nothing else: the loaders of
// the listed types are exactly those it lets through.
TEST(DesktopMimeTypes, AreExactlyTheFormatsTheDecoderOpens)
{
    std::set<std::string> listed;
    for (const std::string& type : desktop_mime_types()) {
        if (sample_makers().contains(type))
            listed.insert(sample_makers().at(type).loader);
    }
    const std::set<std::string> offered(offered_loaders().begin(), offered_loaders().end());
    EXPECT_EQ(listed, offered);
    for (const std::string& loader : listed)
        EXPECT_TRUE(offered_loader(loader + "_source")) << loader;
}

TEST_P(DesktopMimeType, OpensThroughTheProgramsDecoder)
{
    const auto found = sample_makers().find(GetParam());
    ASSERT_NE(found, sample_makers().end()) << GetParam();
    const SampleMaker& maker = found->second;

    // 64 x 40: a red left half and a blue right half, easy to tell apart
    // after lossy coding.
    constexpr int kWidth = 64, kHeight = 40;
    const VImage left = VImage::black(kWidth / 2, kHeight, VImage::option()->set("bands", 3))
                            .linear({1, 1, 1}, {200, 30, 40});
    const VImage right = VImage::black(kWidth / 2, kHeight, VImage::option()->set("bands", 3))
                             .linear({1, 1, 1}, {30, 60, 210});
    const VImage picture = left.join(right, VIPS_DIRECTION_HORIZONTAL).cast(VIPS_FORMAT_UCHAR)
                               .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    const std::string path = (folder_ / ("sample" + maker.suffix)).string();
    maker.save(picture, path);

    // The file really is of the type: libvips' own sniffing picks its loader.
    const VImage header = VImage::new_from_file(path.c_str());
    EXPECT_EQ(std::string(header.get_string(VIPS_META_LOADER)).substr(0, maker.loader.size()), maker.loader);
    if (!maker.heif_compression.empty())
        EXPECT_EQ(std::string(header.get_string("heif-compression")), maker.heif_compression);

    const Picture decoded = decode_working_copy(path);
    ASSERT_EQ(decoded.width, kWidth);
    ASSERT_EQ(decoded.height, kHeight);
    ASSERT_EQ(decoded.channels, 3);
    const auto near = [&](int x, int y, int r, int g, int b) {
        const std::size_t i = (std::size_t(y) * decoded.width + x) * 3;
        return std::abs(decoded.pixels[i] - r) <= 24 && std::abs(decoded.pixels[i + 1] - g) <= 24 &&
               std::abs(decoded.pixels[i + 2] - b) <= 24;
    };
    EXPECT_TRUE(near(kWidth / 4, kHeight / 2, 200, 30, 40)) << "left half";
    EXPECT_TRUE(near(3 * kWidth / 4, kHeight / 2, 30, 60, 210)) << "right half";
}

INSTANTIATE_TEST_SUITE_P(Listed, DesktopMimeType, ::testing::ValuesIn(desktop_mime_types()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace vantrel
