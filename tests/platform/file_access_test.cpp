// Files looked at and opened through the system's own calls: what a path
// is, a file's stamp, reading at an offset without moving, and failures in
// the program's terms. Names with Cyrillic letters reach their files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/file_access.h"
#include "platform/path_text.h"
#include "tests/support/scratch_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Seeking by zero from the current position moves nothing and returns the offset, so a test can
// ask where the descriptor stands without disturbing what it checks.
long long position_of(int descriptor)
{
#ifdef _WIN32
    return _lseeki64(descriptor, 0, SEEK_CUR);
#else
    return lseek(descriptor, 0, SEEK_CUR);
#endif
}

// The stream is a temporary that dies at the end of the statement, so the bytes are flushed and
// the file closed before a caller looks at its size or stamp. Binary mode keeps Windows from
// widening newlines.
void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream(path_from_text(name), std::ios::binary) << bytes;
}

class RegularFiles : public ::testing::TestWithParam<const char*> {
protected:
    // GoogleTest builds a new fixture for each test and each name, so the tests cannot meet one
    // another's files. They write under bare relative names and rely on this member being there
    // first.
    testing::ScratchFolder folder;
};

TEST_P(RegularFiles, AreSeenTheSameByPathAndWhenOpen)
{
    const std::string name = GetParam();
    write_file(name, "abcdefgh");
    const FileFacts by_path = look_at_file(name);
    ASSERT_EQ(by_path.failure, FileFailure::none) << by_path.reason;
    EXPECT_EQ(by_path.kind, FileKind::regular);
    EXPECT_EQ(by_path.stamp.size, 8);

    const ReadOnlyFile file(name);
    ASSERT_TRUE(file.is_open()) << file.opened().reason;
    EXPECT_EQ(file.opened().failure, FileFailure::none);
    const FileFacts open = file.look();
    EXPECT_EQ(open.kind, FileKind::regular);
    // The stamp by name and the stamp by descriptor must agree for an unchanged file, or comparing
    // the two would show a change that never happened.
    EXPECT_EQ(open.stamp, by_path.stamp);
}

TEST_P(RegularFiles, ReadAtAnOffsetLeavesThePositionAlone)
{
    const std::string name = GetParam();
    write_file(name, "abcdefgh");
    const ReadOnlyFile file(name);
    ASSERT_TRUE(file.is_open()) << file.opened().reason;
    char buffer[8] = {};
    EXPECT_EQ(read_file_at(file.descriptor(), 2, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_EQ(position_of(file.descriptor()), 0);
    // Past the end: what there is.
    EXPECT_EQ(read_file_at(file.descriptor(), 6, buffer, 8), 2);
    // Only 2 of the 8 bytes asked for exist from offset 6, and the buffer still held "cdef" from
    // the read before, so just the counted bytes are compared.
    EXPECT_EQ(std::string(buffer, 2), "gh");
    EXPECT_EQ(position_of(file.descriptor()), 0);
}

TEST_P(RegularFiles, AChangeShowsInTheStamp)
{
    const std::string name = GetParam();
    write_file(name, "abcdefgh");
    const FileStamp before = look_at_file(name).stamp;
    const ReadOnlyFile file(name);
    ASSERT_TRUE(file.is_open()) << file.opened().reason;
    EXPECT_EQ(file.look().stamp, before);
    // Appending 4 bytes to 8 gives 12, so the stamp differs by its size even where the clock is
    // too coarse to show a second write.
    std::ofstream(path_from_text(name), std::ios::binary | std::ios::app) << "more";
    EXPECT_NE(look_at_file(name).stamp, before);
    // The append went into the same file, not a replacement, so the descriptor opened earlier must
    // show it too.
    EXPECT_NE(file.look().stamp, before);
    EXPECT_EQ(file.look().stamp.size, 12);
}

INSTANTIATE_TEST_SUITE_P(Names, RegularFiles,
                         ::testing::Values("picture.jpg", "Снимок цветка.jpg", "ёлка.png"));

TEST(FileFailures, MissingPathsAndFoldersAreToldApart)
{
    testing::ScratchFolder folder;
    fs::create_directory(path_from_text("папка.jpg"));
    write_file("file.jpg", "x");

    struct Case {
        const char* path;
        FileFailure failure;
        FileKind kind;  // when there is no failure
    };
    const std::vector<Case> cases = {
        {"nowhere.jpg", FileFailure::missing, FileKind::other},
        {"нет такой папки/снимок.jpg", FileFailure::missing, FileKind::other},
        {"file.jpg/below.jpg", FileFailure::missing, FileKind::other},  // a file is no folder
        {"папка.jpg", FileFailure::none, FileKind::directory},
        {"file.jpg", FileFailure::none, FileKind::regular},
    };
    for (const Case& c : cases) {
        const FileFacts facts = look_at_file(c.path);
        EXPECT_EQ(facts.failure, c.failure) << c.path << ": " << facts.reason;
        // In the missing rows the kind is a filler that nothing compares; those rows must bring a
        // reason instead.
        if (c.failure == FileFailure::none)
            EXPECT_EQ(facts.kind, c.kind) << c.path;
        else
            EXPECT_FALSE(facts.reason.empty()) << c.path;
        const ReadOnlyFile file(c.path);
        // Opening is checked for missing paths only, because whether a folder opens depends on the
        // system; the next test covers that.
        if (c.failure == FileFailure::missing) {
            EXPECT_FALSE(file.is_open()) << c.path;
            EXPECT_EQ(file.opened().failure, FileFailure::missing) << c.path;
        }
    }
}

TEST(FileFailures, AFolderOpenedForReadingIsKnownForOne)
{
    testing::ScratchFolder folder;
    fs::create_directory(path_from_text("папка.jpg"));
    // POSIX systems open a folder for reading, Windows refuses it: either
    // way it is not taken for a file.
    const ReadOnlyFile file("папка.jpg");
    if (file.is_open())
        EXPECT_EQ(file.look().kind, FileKind::directory);
    else
        EXPECT_EQ(file.opened().failure, FileFailure::directory) << file.opened().reason;
}

}  // namespace
}  // namespace vantrel
