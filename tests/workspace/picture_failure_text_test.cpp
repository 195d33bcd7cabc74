// What the user is told when a file can't be shown as a picture: a sentence
// in the interface's language, with the decoder's own words only in the
// detail; and several failures told in one message.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "pictures/picture_io.h"
#include "workspace/picture_failure_text.h"

namespace vantrel {
namespace {

// Feeds picture_failure_text one table row at a time and compares the message and the detail as
// whole strings, then checks on its own how append_failure joins several results. This name mixes
// markup with Cyrillic letters and is expected back unchanged, so escaping or re-encoding it would
// fail the rows that use it.
constexpr const char* kMarkupName = "<h1>ЖИРНЫЙ.jpg";

struct FailureCase {
    const char* name;
    // Held by pointer to the base, so a PictureError keeps its dynamic type for the dynamic_cast
    // in the test, and shared so that rows stay copyable for ValuesIn.
    std::shared_ptr<std::exception> error;
    // Empty in the PictureError rows, whose error brings its own name; empty beside another error,
    // the message names no file and the detail has no "name: " prefix.
    const char* path;  // given beside the error
    bool english;
    const char* message;
    const char* detail;
};

std::shared_ptr<std::exception> refused(const char* words,
                                        PictureProblem problem = PictureProblem::undecodable)
{
    return std::make_shared<PictureError>(kMarkupName, words, problem);
}

// Among undecodable errors the words decide the sentence: "not in a known format" and "not a known
// file format" both give the unsupported format text, while "Premature end of input file" gives
// the general one.
const FailureCase kCases[] = {
    {"unknown_format_ru", refused("VipsForeignLoad: source is not in a known format"), "", false,
     "Не удалось открыть изображение: <h1>ЖИРНЫЙ.jpg: файл не является изображением в поддерживаемом формате",
     "<h1>ЖИРНЫЙ.jpg: VipsForeignLoad: source is not in a known format"},
    {"unknown_format_en", refused("VipsForeignLoad: source is not in a known format"), "", true,
     "Could not open the picture: <h1>ЖИРНЫЙ.jpg: the file is not a picture in a supported format",
     "<h1>ЖИРНЫЙ.jpg: VipsForeignLoad: source is not in a known format"},
    {"unknown_file_format_ru", refused("VipsForeignLoad: \"a.jpg\" is not a known file format"), "", false,
     "Не удалось открыть изображение: <h1>ЖИРНЫЙ.jpg: файл не является изображением в поддерживаемом формате",
     "<h1>ЖИРНЫЙ.jpg: VipsForeignLoad: \"a.jpg\" is not a known file format"},
    {"damaged_ru", refused("VipsJpeg: Premature end of input file"), "", false,
     "Не удалось открыть изображение: <h1>ЖИРНЫЙ.jpg: файл не удалось прочитать как изображение",
     "<h1>ЖИРНЫЙ.jpg: VipsJpeg: Premature end of input file"},
    {"damaged_en", refused("VipsJpeg: Premature end of input file"), "", true,
     "Could not open the picture: <h1>ЖИРНЫЙ.jpg: cannot be decoded as a picture",
     "<h1>ЖИРНЫЙ.jpg: VipsJpeg: Premature end of input file"},
    // The program's own checks say everything in the interface's language.
    {"missing_ru", refused("no such file", PictureProblem::missing), "", false,
     "Не удалось открыть изображение: <h1>ЖИРНЫЙ.jpg: такого файла нет", ""},
    {"pipe_en", refused("is a named pipe (FIFO), not a picture file", PictureProblem::pipe), "", true,
     "Could not open the picture: <h1>ЖИРНЫЙ.jpg: is a named pipe (FIFO), not a picture file", ""},
    // A failure from elsewhere names the file it was opening, when known.
    {"other_with_path_ru", std::make_shared<std::runtime_error>("cannot load the picture decoder"), "b.png",
     false, "Не удалось открыть изображение: b.png: файл не удалось прочитать как изображение",
     "b.png: cannot load the picture decoder"},
    {"other_without_path_en", std::make_shared<std::runtime_error>("cannot load the picture decoder"), "",
     true, "Could not open the picture: cannot be decoded as a picture", "cannot load the picture decoder"},
};

class PictureFailureText : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PictureFailureText, IsASentenceInTheInterfacesLanguageWithTheLibrarysWordsApart)
{
    const FailureCase& c = GetParam();
    const FailureText text = picture_failure_text(*c.error, c.path, c.english);
    EXPECT_EQ(text.message, c.message);
    EXPECT_EQ(text.detail, c.detail);
    // Whatever the library said is in the detail alone.
    const auto* picture = dynamic_cast<const PictureError*>(c.error.get());
    // Rows without a detail must be skipped: in pipe_en the reason is itself part of the expected
    // message, so the search would find it.
    if (!text.detail.empty())
        EXPECT_EQ(text.message.find(picture ? picture->reason() : c.error->what()), std::string::npos);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFailureText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting from an empty text must leave no leading line break. The second failure adds a message
// line but no blank detail line, giving three lines against two, so the two texts can't be matched
// up by line number.
TEST(FailureTexts, ToldTogetherGiveALineEachAndSkipMissingDetails)
{
    FailureText all;
    append_failure(all, {"first", "first words"});
    append_failure(all, {"second", ""});
    append_failure(all, {"third", "third words"});
    EXPECT_EQ(all, (FailureText{"first\nsecond\nthird", "first words\nthird words"}));
}

}  // namespace
}  // namespace vantrel
