// Paths that name no regular file are refused before anything opens them:
// a pipe would block the reader forever and a device such as /dev/zero
// never ends. Each refusal says what the path is.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/pictures/picture_fixtures.h"
#include "tests/support/scratch_folder.h"
#include "pictures/picture_file.h"
#include "pictures/picture_io.h"
#include "platform/path_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

#ifndef _WIN32
std::string make_fifo(const std::string& name)
{
    EXPECT_EQ(mkfifo(name.c_str(), 0644), 0);
    return name;
}

// Binding is what creates the file. Closing the descriptor leaves that entry in the folder, so the
// returned name still leads to a socket although nothing listens behind it.
std::string make_socket(const std::string& name)
{
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string full = (fs::current_path() / name).string();
    // copy() writes no terminator; the zeroed address supplies it, which is why one byte is held
    // back. The full path has to fit in that space (107 bytes on Linux), so names in this table
    // must stay short.
    full.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(descriptor);
    return name;
}
#endif

// One kind of path and the problem it must be reported as. `make` is a function rather than a
// ready path because the table is built before any test runs, while the files have to appear in
// the folder of the test that uses them.
struct RefusedCase {
    const char* name;
    std::function<std::string()> make;  // in the scratch folder; returns the path
    PictureProblem problem;
    const char* not_on_windows = nullptr;  // why the case cannot be made there
};

#ifdef _WIN32
constexpr const char* kNoFifos = "Windows has no named pipes in the file system";
constexpr const char* kNoSockets = "Windows has no sockets in the file system";
constexpr const char* kNoSymlinks = "symbolic links need a privilege on Windows";
// Never called there: the cases that would make them are skipped.
std::string make_fifo(const std::string& name) { return name; }
std::string make_socket(const std::string& name) { return name; }
#else
// Null means SetUp has nothing to skip, so the same rows of the table serve both platforms.
constexpr const char* kNoFifos = nullptr;
constexpr const char* kNoSockets = nullptr;
constexpr const char* kNoSymlinks = nullptr;
#endif

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// The names become part of the test names, so they must be unique and made of ASCII letters,
// digits and underscores.
const std::vector<RefusedCase> kRefusedCases = {
    {"fifo", [] { return make_fifo("pipe.jpg"); }, PictureProblem::pipe, kNoFifos},
    {"symlink_to_a_fifo",
     [] {
         make_fifo("pipe.png");
         // A relative link target is resolved from the folder that holds the link, so the plain
         // name is enough here.
         fs::create_symlink("pipe.png", "link.png");
         return std::string("link.png");
     },
     PictureProblem::pipe, kNoFifos},
#ifdef _WIN32
    {"character_device", [] { return std::string("NUL"); }, PictureProblem::device},
    {"pipe_in_the_device_namespace", [] { return std::string("\\\\.\\pipe\\vantrel-test"); },
     PictureProblem::pipe},
#else
    {"character_device", [] { return std::string("/dev/zero"); }, PictureProblem::device},
#endif
    {"socket", [] { return make_socket("socket.jpg"); }, PictureProblem::socket, kNoSockets},
    {"directory_named_like_a_picture",
     [] {
         fs::create_directory("x.jpg");
         return std::string("x.jpg");
     },
     PictureProblem::directory},
    {"symlink_loop",
     [] {
         // A link may be made before its target exists. Once the second one is in place each leads
         // to the other, and following them never arrives at a file.
         fs::create_symlink("b.jpg", "a.jpg");
         fs::create_symlink("a.jpg", "b.jpg");
         return std::string("a.jpg");
     },
     PictureProblem::symlink_loop, kNoSymlinks},
    {"missing", [] { return std::string("nowhere.jpg"); }, PictureProblem::missing},
    {"missing_with_a_cyrillic_name", [] { return std::string("нет такого снимка.jpg"); },
     PictureProblem::missing},
    {"directory_with_a_cyrillic_name",
     [] {
         // The file system gets a converted path, but the case returns the text itself, since
         // expect_refused compares that text with the path in the error.
         fs::create_directory(path_from_text("папка.jpg"));
         return std::string("папка.jpg");
     },
     PictureProblem::directory},
    {"empty",
     [] {
         std::ofstream("empty.jpg").close();
         return std::string("empty.jpg");
     },
     PictureProblem::empty},
};

// googletest builds a new fixture object for each test, so both tests below can run `make` for the
// same case with a `data` member of their own.
class RefusedPaths : public ::testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override
    {
        // The skip has to happen in SetUp: it returns from the current function alone, but
        // googletest then leaves out the test body, and with it the call to `make`.
        if (GetParam().not_on_windows)
            GTEST_SKIP() << GetParam().not_on_windows;
    }
    ScratchFolder data;
};

// Passes when `open` throws a PictureError whose problem, path and reason all match. Returning
// normally is recorded as a failure, and an exception of another type is not caught here, so it
// fails the test through googletest.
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

// Runs the check alone. There is no rescuing thread as in the next test, so a check that opened
// the pipe for reading would block here.
TEST_P(RefusedPaths, AreRefusedWithoutBeingOpened)
{
    const RefusedCase& c = GetParam();
    const std::string path = c.make();
    expect_refused([&] { check_picture_file(path); }, path, c.problem);
}

TEST_P(RefusedPaths, AreRefusedByTheDecoder)
{
#ifdef VANTREL_PLAIN_LAYERS_ONLY
    GTEST_SKIP() << "the decoder module is not built with the plain layers only";
#else
    const RefusedCase& c = GetParam();
    const std::string path = c.make();
    // Should a pipe ever be opened after all, a writer that comes and goes
    // turns the hang into a wrong answer.
    std::jthread unblock([path](std::stop_token stop) {
        // 500 waits of 10 ms allow about five seconds. Sleeping in short steps lets the thread
        // notice the stop request from the jthread destructor quickly, so a passing test does not
        // sit out the whole time.
        for (int i = 0; i < 500 && !stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!stop.stop_requested()) {
            // With O_NONBLOCK, opening a pipe for writing fails at once when no reader waits,
            // instead of blocking this thread too. If a reader does wait, the open releases it and
            // the close gives it the end of the file.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
    });
    // Both ways into the decoder must refuse the path exactly as it was given. `unblock` is
    // stopped and joined when it goes out of scope after these two calls.
    expect_refused([&] { decode_working_copy(path); }, path, c.problem);
    expect_refused([&] { load_stretched(path, 90, 90, Alpha::keep); }, path, c.problem);
#endif
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPaths, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFileChecks, AFileWithoutReadPermissionIsRefusedWhenOpened)
{
#ifdef VANTREL_PLAIN_LAYERS_ONLY
    GTEST_SKIP() << "the decoder module is not built with the plain layers only, and the test "
                    "takes POSIX capabilities away";
#else
    testing::ScratchDataDir data;
    testing::write_picture("locked.jpg", 20, 10);
    // Replaces the whole mode, so the owner loses read access as well.
    fs::permissions("locked.jpg", fs::perms::none);
    check_picture_file("locked.jpg");  // it is a regular file all the same
    // If the capabilities could not be dropped, root would read the file and the refusal inside
    // would fail. The check on `bound` afterwards then tells the reader why.
    const bool bound = testing::run_bound_by_file_permissions([] {
        expect_refused([] { decode_working_copy("locked.jpg"); }, "locked.jpg",
                       PictureProblem::unreadable);
    });
    EXPECT_TRUE(bound) << "could not give up the capabilities that override permissions";
#endif
}

// The checks look at files, not pictures: any bytes serve.
class ChangingFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ChangingFiles, AreRefusedOnceChangedWhileOpen)
{
    ScratchFolder data;
    const std::string name = GetParam();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the stamp is taken on the next line.
    std::ofstream(path_from_text(name), std::ios::binary) << "picture bytes";
    const FileStamp before = check_picture_file(name);
    const PictureFile file(name);
    EXPECT_GE(file.descriptor(), 0);
    EXPECT_EQ(file.stamp(), before);
    // These two calls must not throw while the file is untouched; otherwise the refusals below
    // would prove nothing.
    file.require_unchanged();
    require_unchanged(name, before);

    // Appending changes the same file that `file` holds open. It grows from 13 to 23 bytes, so the
    // change does not show in the file's times alone, which may be too coarse for two writes this
    // close together.
    std::ofstream(path_from_text(name), std::ios::binary | std::ios::app) << "more bytes";
    expect_refused([&] { file.require_unchanged(); }, name, PictureProblem::changed);
    expect_refused([&] { require_unchanged(name, before); }, name, PictureProblem::changed);
}

INSTANTIATE_TEST_SUITE_P(Names, ChangingFiles, ::testing::Values("growing.jpg", "Растущий снимок.jpg"));

TEST(PictureFileChecks, EveryProblemHasAReasonInBothLanguages)
{
    // The list is written out by hand: a new PictureProblem is not covered until it is added here.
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
        // English must be pure ASCII. Together with the check above, this also catches two texts
        // entered the wrong way round.
        EXPECT_TRUE(std::none_of(english.begin(), english.end(), [](char c) { return c & 0x80; }))
            << english;
    }
    // Only undecodable falls back to the first entry.
    EXPECT_NE(std::string(picture_problem_reason(PictureProblem::changed, true)),
              picture_problem_reason(PictureProblem::undecodable, true));
}

}  // namespace
}  // namespace vantrel
