// A decode asked to stop ends part-way with DecodeCancelled instead of
// running to its end, and a stopped opening delivers nothing: closing the
// program while large pictures decode does not wait for them.

#include <gtest/gtest.h>
#include <vips/vips8>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <stop_token>
#include <string>

#include "tests/pictures/picture_fixtures.h"
#include "pictures/decode_executor.h"
#include "pictures/picture_io.h"
#include "pictures/picture_opener.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDataDir;
using vips::VImage;

// A JPEG of noise, which libjpeg takes a while to decode even at an
// eighth of its size: large enough that a decode is seen under way.
std::string write_slow_jpeg(const std::string& name, int side)
{
    static const bool started = VIPS_INIT("cancelled_decode_test") == 0;
    EXPECT_TRUE(started);
    const VImage noise = VImage::gaussnoise(512, 512, VImage::option()->set("sigma", 60)->set("mean", 128));
    const VImage tile = noise.bandjoin({noise.rot90(), noise.flip(VIPS_DIRECTION_HORIZONTAL)})
                            .cast(VIPS_FORMAT_UCHAR)
                            .copy_memory();
    tile.replicate(side / 512 + 1, side / 512 + 1)
        .crop(0, 0, side, side)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(name.c_str(), VImage::option()->set("Q", 95));
    return (fs::current_path() / name).string();
}

// How many bytes this process has read from files so far (the decoders
// read at offsets, which move no descriptor's position).
long long bytes_read()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    long long count = -1;
    while (io >> field) {
        if (field == "rchar:" && io >> count)
            break;
    }
    return count;
}

TEST(CancelledDecode, AStopRequestedPartWayEndsTheDecodeWithACancellation)
{
    ScratchDataDir data;
    const std::string path = write_slow_jpeg("slow.jpg", 6000);
    const long long size = static_cast<long long>(fs::file_size(path));
    const long long before = bytes_read();
    ASSERT_GE(before, 0) << "no /proc/self/io";
    std::stop_source stop;
    auto decoding = std::async(std::launch::async, [&] {
        return decode_working_copy(path, kWorkingMaxSide, stop.get_token());
    });
    // Once the decoder is a tenth of the way into the file, it is decoding.
    bool under_way = false;
    while (decoding.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        if (bytes_read() - before > size / 10) {
            under_way = true;
            break;
        }
    }
    ASSERT_TRUE(under_way) << "the decode ended before it was seen reading the file";
    stop.request_stop();
    // A decode that ran to its end would hand back the picture.
    EXPECT_THROW(decoding.get(), DecodeCancelled);
    // The decoder is fine afterwards.
    EXPECT_EQ(decode_working_copy("pics/flower.jpg").width, 64);
}

TEST(CancelledDecode, AStopRequestedBeforeTheDecodeOpensNothing)
{
    ScratchDataDir data;
    std::stop_source stop;
    stop.request_stop();
    // Not even a missing file is looked at.
    EXPECT_THROW(decode_working_copy("no-such-picture.jpg", kWorkingMaxSide, stop.get_token()),
                 DecodeCancelled);
    EXPECT_THROW(decode_working_copy("pics/flower.jpg", kWorkingMaxSide, stop.get_token()),
                 DecodeCancelled);
}

// Runs each job at once with a token already stopped, as the worker thread
// does with a job it is stopping.
class StoppedExecutor : public DecodeExecutor {
public:
    void submit(DecodeJob job) override
    {
        std::stop_source stop;
        stop.request_stop();
        job(stop.get_token());
    }
};

TEST(CancelledDecode, AStoppedOpeningDeliversNothing)
{
    ScratchDataDir data;
    PictureOpener opener;
    opener.set_executor(std::make_shared<StoppedExecutor>());
    opener.request({"pics/flower.jpg", "pics/leaves.png"},
                   PictureArrival::drop);
    EXPECT_FALSE(opener.take_finished().has_value());

    // The same request, not stopped, delivers both files.
    opener.set_executor(std::make_shared<InlineExecutor>());
    opener.request({"pics/flower.jpg", "pics/leaves.png"},
                   PictureArrival::drop);
    const auto opened = opener.take_finished();
    ASSERT_TRUE(opened.has_value());
    ASSERT_EQ(opened->files.size(), 2u);
    EXPECT_FALSE(opened->files[0].failed());
}

}  // namespace
}  // namespace vantrel
