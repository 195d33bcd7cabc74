// Every way a picture arrives in the workspace (a catalogue step, an
// upload) goes through Workspace::open_picture: odd but valid pictures are
// shown upright over the canvas, paths that are no pictures are refused
// with a message in the user's language and change nothing, and a decode
// that runs elsewhere is applied at a tick with the effects its handler
// would have had.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/pictures/odd_pictures.h"
#include "test_support.h"
#include "pictures/picture_file.h"
#include "workspace/picture_placement.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ManualExecutor;
using testing::OddPicture;
using testing::ScratchDataDir;
using testing::WorkspaceRig;

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 180;

// The part of what the canvas shows that is the picture: where the
// workspace places it, its proportions kept.
Picture shown_part(const Picture& shown, const PicturePlacement& placement)
{
    Picture part;
    part.width = placement.width();
    part.height = placement.height();
    for (int y = placement.top(); y < placement.top() + placement.height(); ++y) {
        const auto row = shown.pixels.begin() +
                         (std::ptrdiff_t(y) * shown.width + placement.left()) * shown.channels;
        part.pixels.insert(part.pixels.end(), row, row + std::ptrdiff_t(placement.width()) * shown.channels);
    }
    return part;
}

// Asks for path the way `arrival` does: a step onto it from the entry
// before it in the catalogue, or the file dialog answering with it.
void arrive(WorkspaceRig& rig, const std::string& path, PictureArrival arrival)
{
    if (arrival == PictureArrival::catalogue_step) {
        PictureCatalogue& catalogue = rig.workspace.catalogue();
        catalogue.add(path);
        catalogue.assign(catalogue.img_names(), static_cast<int>(catalogue.img_names().size()) - 2);
        rig.workspace.image_next(1);
    } else {
        rig.ui.next_file = path;
        rig.workspace.load_img(std::nullopt);
    }
}

const char* arrival_name(PictureArrival arrival)
{
    return arrival == PictureArrival::catalogue_step ? "step" : "upload";
}

// ------------------------------------------------------ odd valid pictures

class OddPicturesArriving
    : public ::testing::TestWithParam<std::tuple<OddPicture, PictureArrival>> {
protected:
    ScratchDataDir data;
};

TEST_P(OddPicturesArriving, AreShownUprightOverTheCanvas)
{
    const auto& [odd, arrival] = GetParam();
    const std::string path = (data.path() / odd.file_name()).string();
    odd.write(path);
    WorkspaceRig rig(kCanvasWidth, kCanvasHeight);
    rig.click(10, 10);
    rig.click(60, 40);
    const Workspace& s = rig.workspace;
    const std::size_t names = s.catalogue().img_names().size();

    arrive(rig, path, arrival);

    ASSERT_TRUE(rig.ui.errors.empty()) << rig.ui.errors.front();
    EXPECT_FALSE(rig.workspace.picture_pending());
    EXPECT_EQ(rig.ui.name_label, path);
    EXPECT_EQ(*s.picture().img_name(), path);
    ASSERT_TRUE(s.picture().img());
    EXPECT_EQ(s.picture().source_img()->file_width, odd.width);
    EXPECT_EQ(s.picture().source_img()->file_height, odd.height);
    // The canvas shows a picture of its own size, the photograph placed in
    // it with its proportions, upright.
    EXPECT_EQ(s.picture().img()->width, kCanvasWidth);
    EXPECT_EQ(s.picture().img()->height, kCanvasHeight);
    const PicturePlacement placement(s.picture().source_img()->width, s.picture().source_img()->height, kCanvasWidth,
                                     kCanvasHeight);
    EXPECT_TRUE(placement.width() == kCanvasWidth || placement.height() == kCanvasHeight);
    const CanvasItem& bottom = rig.workspace.canvas().items().front();
    EXPECT_EQ(bottom.kind, ItemKind::picture);
    EXPECT_EQ(bottom.x1, 0);
    EXPECT_EQ(bottom.y1, 0);
    // Shown from the working copy: quadrants only where it has room for them.
    if (odd.exact_colours && s.picture().source_img()->width >= 8 && s.picture().source_img()->height >= 8 &&
        placement.width() >= 8 && placement.height() >= 8)
        EXPECT_EQ(testing::upright_quadrants_problem(shown_part(*s.picture().img(), placement), 60), "");
    // Either way a new photograph starts a new chain.
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_EQ(s.catalogue().img_names().size(), names + 1);
    if (arrival == PictureArrival::upload)
        EXPECT_EQ(s.catalogue().img_names().back(), path);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OddPicturesArriving,
    ::testing::Combine(::testing::ValuesIn(testing::odd_pictures()),
                       ::testing::Values(PictureArrival::catalogue_step, PictureArrival::upload)),
    [](const auto& info) {
        return std::get<0>(info.param).name + "_" + arrival_name(std::get<1>(info.param));
    });

// ----------------------------------------------------- paths refused

struct RefusalCase {
    const char* name;
    std::function<std::string()> make;  // in the scratch folder; returns the path
    PictureProblem problem;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RefusalCase> kRefusals = {
    {"fifo",
     [] {
         EXPECT_EQ(mkfifo("pipe.jpg", 0644), 0);
         return std::string("pipe.jpg");
     },
     PictureProblem::pipe},
    {"character_device", [] { return std::string("/dev/zero"); }, PictureProblem::device},
    {"directory_named_x_jpg",
     [] {
         fs::create_directory("x.jpg");
         return std::string("x.jpg");
     },
     PictureProblem::directory},
    {"symlink_loop",
     [] {
         fs::create_symlink("loop_b.jpg", "loop_a.jpg");
         fs::create_symlink("loop_a.jpg", "loop_b.jpg");
         return std::string("loop_a.jpg");
     },
     PictureProblem::symlink_loop},
    {"without_read_permission",
     [] {
         testing::write_picture("locked.jpg", 30, 20);
         fs::permissions("locked.jpg", fs::perms::none);
         return std::string("locked.jpg");
     },
     PictureProblem::unreadable},
    {"missing", [] { return std::string("gone.jpg"); }, PictureProblem::missing},
    {"empty",
     [] {
         std::ofstream("empty.jpg").close();
         return std::string("empty.jpg");
     },
     PictureProblem::empty},
};

class RefusedArrivals
    : public ::testing::TestWithParam<std::tuple<RefusalCase, PictureArrival, int>> {
protected:
    ScratchDataDir data;
};

TEST_P(RefusedArrivals, SayWhyInTheUsersLanguageAndChangeNothing)
{
    const auto& [refusal, arrival, english] = GetParam();
    const std::string path = refusal.make();
    WorkspaceRig rig(kCanvasWidth, kCanvasHeight);
    rig.session.english = english;
    rig.click(10, 10);
    rig.click(60, 40);
    const Workspace& s = rig.workspace;
    const PictureHandle picture = s.picture().img();
    const std::string label = rig.ui.name_label;
    const std::size_t names = s.catalogue().img_names().size();

    // Without read permission only counts where permissions bind.
    EXPECT_TRUE(testing::run_bound_by_file_permissions([&] { arrive(rig, path, arrival); }));

    ASSERT_EQ(rig.ui.errors.size(), 1u);
    const std::string expected =
        std::string(english ? "Could not open the picture: " : "Не удалось открыть изображение: ") +
        path + ": " + picture_problem_reason(refusal.problem, english != 0);
    EXPECT_EQ(rig.ui.errors[0], expected);
    EXPECT_EQ(rig.ui.error_details.at(0), "");  // the program's own reason says it all
    EXPECT_EQ(s.picture().img(), picture);
    EXPECT_EQ(rig.ui.name_label, label);
    EXPECT_EQ(*s.picture().img_name(), label);
    EXPECT_EQ(s.chain().points().size(), 2u);
    EXPECT_EQ(rig.workspace.canvas().count(ItemKind::picture), 1u);
    EXPECT_FALSE(rig.workspace.picture_pending());
    EXPECT_FALSE(rig.ui.busy());
    // A step has moved on all the same (so the next one goes past it); an
    // upload is not added.
    EXPECT_EQ(s.catalogue().img_names().size(), names + (arrival == PictureArrival::catalogue_step ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedArrivals,
    ::testing::Combine(::testing::ValuesIn(kRefusals),
                       ::testing::Values(PictureArrival::catalogue_step, PictureArrival::upload),
                       ::testing::Values(0, 1)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               arrival_name(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_en" : "_ru");
    });

TEST(OpeningPictures, AnUndecodableFileIsToldInWordsWithTheDecodersReasonAsTheDetail)
{
    ScratchDataDir data;
    std::ofstream("notes.jpg") << "not a picture at all";
    WorkspaceRig rig;
    rig.ui.next_file = "notes.jpg";
    rig.workspace.load_img(std::nullopt);
    ASSERT_EQ(rig.ui.errors.size(), 1u);
    EXPECT_EQ(rig.ui.errors[0], "Не удалось открыть изображение: notes.jpg: файл не является "
                                "изображением в поддерживаемом формате");
    // The decoder's own words, after the file's name.
    ASSERT_EQ(rig.ui.error_details.size(), 1u);
    EXPECT_TRUE(rig.ui.error_details[0].starts_with("notes.jpg: ")) << rig.ui.error_details[0];
    EXPECT_GT(rig.ui.error_details[0].size(), std::string("notes.jpg: ").size());
}

// ------------------------------------------------- decoding elsewhere

// A workspace whose decodes wait for the test to run them.
struct DeferredRig {
    DeferredRig() : executor(std::make_shared<ManualExecutor>())
    {
        testing::write_picture("pics/a.jpg", 30, 20, 200, 30, 30);
        testing::write_picture("pics/b.png", 40, 30, 30, 30, 200);
        rig.workspace.set_decode_executor(executor);
        rig.workspace.catalogue().assign({"pics/flower.jpg", "pics/a.jpg", "pics/b.png"}, 0);
        rig.click(10, 10);
        rig.click(60, 40);
        rig.workspace.tick();
    }
    ScratchDataDir data;  // first: the rig reads the pictures in it
    WorkspaceRig rig{kCanvasWidth, kCanvasHeight};
    std::shared_ptr<ManualExecutor> executor;
};

TEST(OpeningPictures, AStepDecodedElsewhereIsShownAtTheNextTickWithItsHandlersEffects)
{
    DeferredRig d;
    const Workspace& s = d.rig.workspace;
    const PictureHandle before = s.picture().img();
    const int charts = d.rig.ui.charts_shown;

    d.rig.workspace.image_next(1);
    // Nothing shows yet but the busy cursor; the position has moved.
    EXPECT_TRUE(d.rig.workspace.picture_pending());
    EXPECT_EQ(d.rig.ui.busy_changes, std::vector<bool>{true});
    EXPECT_EQ(s.catalogue().counter(), 1);
    EXPECT_EQ(s.picture().img(), before);
    EXPECT_EQ(d.rig.ui.name_label, "pics/flower.jpg");
    // The workspace goes on meanwhile: ticks run, clicks add points.
    d.rig.run_ticks(3);
    d.rig.click(100, 100);
    EXPECT_EQ(s.chain().points().size(), 3u);

    ASSERT_TRUE(d.executor->run_next());
    EXPECT_EQ(s.picture().img(), before);  // finished, but only a tick shows it
    d.rig.workspace.tick();
    EXPECT_FALSE(d.rig.workspace.picture_pending());
    EXPECT_EQ(d.rig.ui.busy_changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(d.rig.ui.name_label, "pics/a.jpg");
    EXPECT_EQ(*s.picture().img_name(), "pics/a.jpg");
    ASSERT_TRUE(s.picture().img());
    EXPECT_EQ(s.picture().img()->width, kCanvasWidth);
    EXPECT_EQ(s.picture().source_img()->width, 30);
    // As the step's own handler would have: the chain is cleared, and the
    // same tick recalculates.
    EXPECT_TRUE(s.chain().points().empty());
    EXPECT_EQ(d.rig.workspace.canvas().count(ItemKind::picture), 1u);
    EXPECT_EQ(d.rig.ui.charts_shown, charts + 1);
}

TEST(OpeningPictures, AnUploadDecodedElsewhereJoinsTheCatalogueWhenItIsShown)
{
    DeferredRig d;
    const Workspace& s = d.rig.workspace;
    testing::write_picture("upload.png", 50, 40);
    d.rig.ui.next_file = "upload.png";
    d.rig.workspace.load_img(std::nullopt);
    EXPECT_EQ(s.catalogue().img_names().size(), 3u);  // only once it is shown
    d.rig.click(100, 100);
    EXPECT_EQ(s.chain().points().size(), 3u);
    d.executor->run_all();
    d.rig.workspace.tick();
    EXPECT_EQ(s.catalogue().img_names().back(), "upload.png");
    EXPECT_EQ(d.rig.ui.name_label, "upload.png");
    EXPECT_TRUE(s.chain().points().empty());  // cleared when shown, not when asked for
    EXPECT_EQ(s.picture().source_img()->width, 50);
    EXPECT_FALSE(d.rig.ui.busy());
}

TEST(OpeningPictures, ANewerRequestReplacesOneStillBeingDecoded)
{
    DeferredRig d;
    const Workspace& s = d.rig.workspace;
    d.rig.workspace.image_next(1);  // a.jpg
    d.rig.workspace.image_next(1);  // b.png, before a.jpg has been decoded
    EXPECT_EQ(d.executor->waiting(), 2u);
    d.executor->run_all();
    d.rig.workspace.tick();
    EXPECT_EQ(d.rig.ui.name_label, "pics/b.png");
    EXPECT_EQ(s.catalogue().counter(), 2);
    EXPECT_EQ(s.picture().source_img()->width, 40);
    // a.jpg was never shown, and the busy cursor came and went once.
    EXPECT_EQ(std::count(d.rig.ui.name_labels.begin(), d.rig.ui.name_labels.end(), "pics/a.jpg"), 0);
    EXPECT_EQ(d.rig.ui.busy_changes, (std::vector<bool>{true, false}));

    // A decode that finished but was not shown yet is replaced all the same.
    d.rig.workspace.image_next(-1);  // a.jpg
    d.executor->run_all();
    testing::write_picture("late.png", 60, 50);
    d.rig.ui.next_file = "late.png";
    d.rig.workspace.load_img(std::nullopt);
    d.executor->run_all();
    d.rig.workspace.tick();
    EXPECT_EQ(d.rig.ui.name_label, "late.png");
    EXPECT_EQ(std::count(d.rig.ui.name_labels.begin(), d.rig.ui.name_labels.end(), "pics/a.jpg"), 0);
    EXPECT_EQ(s.catalogue().img_names().back(), "late.png");
    d.rig.workspace.tick();
    EXPECT_FALSE(d.rig.workspace.picture_pending());
}

// Even looking at an uploaded file can block (a dead network mount): it is
// done in the decode job, and a refusal comes at the tick after it.
TEST(OpeningPictures, AnUploadIsLookedAtOnlyInTheDecodeJob)
{
    DeferredRig d;
    const Workspace& s = d.rig.workspace;
    const PictureHandle before = s.picture().img();
    d.rig.session.english = 1;
    ASSERT_EQ(mkfifo("pipe.jpg", 0644), 0);
    d.rig.workspace.image_next(1);  // a.jpg, replaced before it is decoded
    d.rig.ui.next_file = "pipe.jpg";
    d.rig.workspace.load_img(std::nullopt);
    EXPECT_TRUE(d.rig.ui.errors.empty());
    EXPECT_TRUE(d.rig.workspace.picture_pending());
    d.executor->run_all();
    d.rig.workspace.tick();
    ASSERT_EQ(d.rig.ui.errors.size(), 1u);
    EXPECT_EQ(d.rig.ui.errors[0], "Could not open the picture: pipe.jpg: " +
                                      std::string(picture_problem_reason(PictureProblem::pipe, true)));
    EXPECT_EQ(s.picture().img(), before);
    EXPECT_EQ(s.chain().points().size(), 2u);
    EXPECT_FALSE(d.rig.workspace.picture_pending());
}

TEST(OpeningPictures, AFailedDecodeIsReportedAtTheTickAndChangesNothing)
{
    DeferredRig d;
    const Workspace& s = d.rig.workspace;
    std::ofstream("pics/a.jpg", std::ios::trunc) << "no longer a picture";
    const PictureHandle before = s.picture().img();
    d.rig.workspace.image_next(1);
    EXPECT_TRUE(d.rig.ui.errors.empty());
    d.executor->run_all();
    d.rig.workspace.tick();
    ASSERT_EQ(d.rig.ui.errors.size(), 1u);
    EXPECT_NE(d.rig.ui.errors[0].find("pics/a.jpg"), std::string::npos);
    EXPECT_EQ(s.picture().img(), before);
    EXPECT_EQ(s.chain().points().size(), 2u);
    EXPECT_FALSE(d.rig.ui.busy());
}

TEST(OpeningPictures, AWorkerThreadDecodesWhileTheTicksGoOn)
{
    ScratchDataDir data;
    WorkspaceRig rig(kCanvasWidth, kCanvasHeight);
    rig.workspace.set_decode_executor(std::make_shared<WorkerThreadExecutor>());
    testing::write_picture("big.jpg", 3000, 2000);
    rig.ui.next_file = "big.jpg";
    rig.workspace.load_img(std::nullopt);
    int ticks = 0;
    while (rig.workspace.picture_pending() && ticks < 20000) {
        rig.workspace.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ticks;
    }
    EXPECT_FALSE(rig.workspace.picture_pending());
    EXPECT_EQ(rig.ui.name_label, "big.jpg");
    EXPECT_EQ(rig.workspace.picture().source_img()->file_width, 3000);
    EXPECT_TRUE(rig.ui.errors.empty());
}

}  // namespace
}  // namespace vantrel
