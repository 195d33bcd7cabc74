// The decoder opens the formats the desktop entry offers and refuses the
// rest as files that are no picture, even those libvips could read: a PDF
// (the theory document is one), an SVG, a text matrix, a PPM and libvips'
// own .vips files. The loaders of other formats are blocked in libvips
// itself.

#include <gtest/gtest.h>
#include <vips/vips8>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pictures/picture_fixtures.h"
#include "decoder/loader_policy.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

using testing::ScratchDataDir;

// A one-page PDF with a filled square, its cross-reference table pointing
// at each object, as a PDF reader expects.
std::string minimal_pdf()
{
    const std::string drawing = "0 0 1 rg 10 10 52 52 re f";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream",
    };
    std::ostringstream pdf;
    pdf << "%PDF-1.4\n";
    std::vector<long> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(static_cast<long>(pdf.tellp()));
        pdf << i + 1 << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const long xref = static_cast<long>(pdf.tellp());
    pdf << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n";
    for (long offset : offsets) {
        char line[21];
        std::snprintf(line, sizeof line, "%010ld 00000 n \n", offset);
        pdf << line;
    }
    pdf << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
        << xref << "\n%%EOF\n";
    return pdf.str();
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The refusal a decode of `path` ends with; empty when it decoded.
std::string refusal(const std::string& path)
{
    try {
        decode_working_copy(path);
    } catch (const PictureError& error) {
        EXPECT_EQ(error.problem(), PictureProblem::undecodable) << error.what();
        return error.reason();
    }
    return {};
}

class OfferedFormats : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VIPS_INIT("offered_formats_test"), 0); }
    ScratchDataDir data_;
};

TEST_F(OfferedFormats, APdfIsRefusedThoughLibvipsReadsIt)
{
    write_file("page.pdf", minimal_pdf());
    // libvips recognises it and names its PDF loader: the refusal is the
    // decoder's own choice.
    const std::string reason = refusal("page.pdf");
    EXPECT_NE(reason.find("not a picture in a format this program opens"), std::string::npos) << reason;
    EXPECT_NE(reason.find("pdfload"), std::string::npos) << reason;
}

TEST_F(OfferedFormats, OtherFormatsLibvipsReadsAreRefused)
{
    write_file("drawing.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
               "<rect width=\"20\" height=\"10\" fill=\"red\"/></svg>");
    write_file("matrix.txt", "2 2\n1 2\n3 4\n");
    write_file("dots.ppm", "P6\n2 2\n255\n" + std::string(12, '\x80'));
    for (const auto& [path, loader] : std::vector<std::pair<std::string, std::string>>{
             {"drawing.svg", "svgload"}, {"matrix.txt", "matrixload"}, {"dots.ppm", "ppmload"}}) {
        const std::string reason = refusal(path);
        EXPECT_NE(reason.find("not a picture in a format this program opens"), std::string::npos)
            << path << ": " << (reason.empty() ? "decoded" : reason);
        EXPECT_NE(reason.find(loader), std::string::npos) << path << ": " << reason;
    }
}

TEST_F(OfferedFormats, LibvipssOwnFilesAreRefused)
{
    // libvips reads its own format only from files it maps by name, never
    // from the open descriptor the decoder gives it.
    vips::VImage::black(8, 8).vipssave("raw.vips");
    EXPECT_FALSE(refusal("raw.vips").empty()) << "raw.vips decoded";
}

TEST_F(OfferedFormats, OfferedFormatsStillDecode)
{
    // Every offered type is decoded in desktop_mime_types_test; JPEG and
    // PNG here once more, after the refusals above.
    testing::write_picture("photo.jpg", 30, 20);
    testing::write_picture("photo.png", 30, 20);
    EXPECT_EQ(decode_working_copy("photo.jpg").width, 30);
    EXPECT_EQ(decode_working_copy("photo.png").width, 30);
}

TEST_F(OfferedFormats, LibvipsRefusesToRunTheOtherLoaders)
{
    decode_working_copy("pics/flower.jpg");  // the decoder has started
    const auto blocked = [](const char* nickname) {
        const GType type = vips_type_find("VipsOperation", nickname);
        EXPECT_NE(type, 0u) << nickname;
        const auto* operation = VIPS_OPERATION_CLASS(g_type_class_ref(type));
        return (operation->flags & VIPS_OPERATION_BLOCKED) != 0;
    };
    // JPEG XL's and JPEG 2000's readers are among those libvips holds unsafe.
    for (const char* nickname : {"pdfload_source", "svgload_source", "vipsload_source",
                                 "matrixload_source", "ppmload_source", "csvload_source",
                                 "jxlload_source", "jp2kload_source"})
        EXPECT_TRUE(blocked(nickname)) << nickname;
    for (const char* nickname : {"jpegload_source", "pngload_source", "webpload_source",
                                 "tiffload_source", "gifload_source", "heifload_source"})
        EXPECT_FALSE(blocked(nickname)) << nickname;
}

TEST(OfferedLoaders, AreTheReadersOfTheOfferedFormatsInEveryVariant)
{
    for (const char* nickname : {"jpegload", "jpegload_source", "pngload_buffer", "webpload_source",
                                 "tiffload", "gifload_source", "heifload_source"})
        EXPECT_TRUE(offered_loader(nickname)) << nickname;
    for (const char* nickname : {"pdfload_source", "svgload_source", "magickload_buffer", "jxlload_source",
                                 "jp2kload",
                                 "vipsload_source", "matrixload_source", "ppmload_source",
                                 "jpegload_sourcex", "load_source", ""})
        EXPECT_FALSE(offered_loader(nickname)) << nickname;
}

}  // namespace
}  // namespace vantrel
