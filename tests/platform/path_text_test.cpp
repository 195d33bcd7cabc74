// File names as the program's UTF-8 text and as the file system's paths:
// Cyrillic names reach the same file and come back unchanged, on Windows as
// wide characters rather than through the ANSI code page.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "tests/support/scratch_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* label;
    const char* text;     // UTF-8
    const wchar_t* wide;  // the same name in UTF-16
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

const std::vector<NameCase> kNames = {
    {"latin", "flower.jpg", L"flower.jpg"},
    {"cyrillic", "Снимок цветка.jpg", L"Снимок цветка.jpg"},
    {"cyrillic_with_yo_and_short_i", "ёлка и йогурт.PNG", L"ёлка и йогурт.PNG"},
    {"mixed_with_brackets", "лист-2 (копия) [x].png", L"лист-2 (копия) [x].png"},
    {"latin_accents", "Größe façade.jpg", L"Größe façade.jpg"},
};

class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, ComeBackFromAPathUnchanged)
{
    const NameCase& c = GetParam();
    const fs::path path = path_from_text(c.text);
    EXPECT_EQ(text_from_path(path), c.text);
    EXPECT_EQ(file_name_text(fs::path("pics") / path), c.text);
#ifdef _WIN32
    // Every letter kept as itself: none replaced by '?' on the way.
    EXPECT_EQ(path.native(), std::wstring(c.wide));
#else
    EXPECT_EQ(path.native(), std::string(c.text));
#endif
}

TEST_P(FileNames, NameTheSameFileWrittenAndListed)
{
    const NameCase& c = GetParam();
    testing::ScratchFolder folder;
    std::ofstream(path_from_text(c.text), std::ios::binary) << "contents";
#ifdef _WIN32
    // The file system holds it under the name the text says.
    EXPECT_TRUE(fs::is_regular_file(folder.path() / fs::path(c.wide)));
#endif
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        listed.push_back(file_name_text(entry.path()));
    EXPECT_EQ(listed, std::vector<std::string>{c.text});
    std::ifstream back(path_from_text(c.text), std::ios::binary);
    std::string contents;
    back >> contents;
    EXPECT_EQ(contents, "contents");
}

INSTANTIATE_TEST_SUITE_P(Names, FileNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FileNameText, FoldersAndFileNamesJoinWithTheSystemsSeparator)
{
    const fs::path joined = path_from_text("папка") / path_from_text("снимок.jpg");
    const std::string expected = std::string("папка") +
                                 static_cast<char>(fs::path::preferred_separator) + "снимок.jpg";
    EXPECT_EQ(text_from_path(joined), expected);
    EXPECT_EQ(file_name_text(joined), "снимок.jpg");
    EXPECT_EQ(text_from_path(joined.parent_path()), "папка");
}

}  // namespace
}  // namespace vantrel
