// Paths that name no regular file are refused before anything opens them:
// a pipe would block the reader forever and a device such as /dev/zero
// never ends. Each refusal says what the path is.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/pictures/picture_fixtures.h"
#include "pictures/picture_file.h"
#include "pictures/picture_io.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDataDir;

std::string make_fifo(const std::string& name)
{
    EXPECT_EQ(mkfifo(name.c_str(), 0644), 0);
    return name;
}

std::string make_socket(const std::string& name)
{
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string full = (fs::current_path() / name).string();
    full.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(descriptor);
    return name;
}

struct RefusedCase {
    const char* name;
    std::function<std::string()> make;  // in the scratch folder; returns the path
    PictureProblem problem;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RefusedCase> kRefusedCases = {
    {"fifo", [] { return make_fifo("pipe.jpg"); }, PictureProblem::pipe},
    {"symlink_to_a_fifo",
     [] {
         make_fifo("pipe.png");
         fs::create_symlink("pipe.png", "link.png");
         return std::string("link.png");
     },
     PictureProblem::pipe},
    {"character_device", [] { return std::string("/dev/zero"); }, PictureProblem::device},
    {"socket", [] { return make_socket("socket.jpg"); }, PictureProblem::socket},
    {"directory_named_like_a_picture",
     [] {
         fs::create_directory("x.jpg");
         return std::string("x.jpg");
     },
     PictureProblem::directory},
    {"symlink_loop",
     [] {
         fs::create_symlink("b.jpg", "a.jpg");
         fs::create_symlink("a.jpg", "b.jpg");
         return std::string("a.jpg");
     },
     PictureProblem::symlink_loop},
    {"missing", [] { return std::string("nowhere.jpg"); }, PictureProblem::missing},
    {"empty",
     [] {
         std::ofstream("empty.jpg").close();
         return std::string("empty.jpg");
     },
     PictureProblem::empty},
};

class RefusedPaths : public ::testing::TestWithParam<RefusedCase> {
protected:
    ScratchDataDir data;
};

void expect_refused(const std::function<void()>& open, const std::string& path, PictureProblem problem)
{
    try {
        open();
        ADD_FAILURE() << path << " was taken for a picture";
    } catch (const PictureError& error) {
        EXPECT_EQ(error.problem(), problem) << error.what();
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(error.reason(), picture_problem_reason(problem, true));
    }
}

TEST_P(RefusedPaths, AreRefusedWithoutBeingOpened)
{
    const RefusedCase& c = GetParam();
    const std::string path = c.make();
    expect_refused([&] { check_picture_file(path); }, path, c.problem);
}

TEST_P(RefusedPaths, AreRefusedByTheDecoder)
{
    const RefusedCase& c = GetParam();
    const std::string path = c.make();
    // Should a pipe ever be opened after all, a writer that comes and goes
    // turns the hang into a wrong answer.
    std::jthread unblock([path](std::stop_token stop) {
        for (int i = 0; i < 500 && !stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!stop.stop_requested()) {
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
    });
    expect_refused([&] { decode_working_copy(path); }, path, c.problem);
    expect_refused([&] { load_stretched(path, 90, 90, Alpha::keep); }, path, c.problem);
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPaths, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFileChecks, AFileWithoutReadPermissionIsRefusedWhenOpened)
{
    ScratchDataDir data;
    testing::write_picture("locked.jpg", 20, 10);
    fs::permissions("locked.jpg", fs::perms::none);
    check_picture_file("locked.jpg");  // it is a regular file all the same
    const bool bound = testing::run_bound_by_file_permissions([] {
        expect_refused([] { decode_working_copy("locked.jpg"); }, "locked.jpg",
                       PictureProblem::unreadable);
    });
    EXPECT_TRUE(bound) << "could not give up the capabilities that override permissions";
}

TEST(PictureFileChecks, AFileThatChangesWhileOpenIsRefused)
{
    ScratchDataDir data;
    testing::write_picture("growing.jpg", 20, 10);
    const FileStamp before = check_picture_file("growing.jpg");
    const PictureFile file("growing.jpg");
    file.require_unchanged();
    require_unchanged("growing.jpg", before);

    std::ofstream("growing.jpg", std::ios::app) << "more bytes";
    expect_refused([&] { file.require_unchanged(); }, "growing.jpg", PictureProblem::changed);
    expect_refused([&] { require_unchanged("growing.jpg", before); }, "growing.jpg",
                   PictureProblem::changed);
}

TEST(PictureFileChecks, EveryProblemHasAReasonInBothLanguages)
{
    for (const PictureProblem problem :
         {PictureProblem::undecodable, PictureProblem::missing, PictureProblem::directory,
          PictureProblem::pipe, PictureProblem::device, PictureProblem::socket,
          PictureProblem::symlink_loop, PictureProblem::unreadable, PictureProblem::empty,
          PictureProblem::changed}) {
        const std::string russian = picture_problem_reason(problem, false);
        const std::string english = picture_problem_reason(problem, true);
        EXPECT_NE(russian, english);
        // Cyrillic letters take two bytes in UTF-8, each with the top bit set.
        EXPECT_TRUE(std::any_of(russian.begin(), russian.end(), [](char c) { return c & 0x80; }))
            << russian;
        EXPECT_TRUE(std::none_of(english.begin(), english.end(), [](char c) { return c & 0x80; }))
            << english;
    }
    // Only undecodable falls back to the first entry.
    EXPECT_NE(std::string(picture_problem_reason(PictureProblem::changed, true)),
              picture_problem_reason(PictureProblem::undecodable, true));
}

}  // namespace
}  // namespace vantrel
