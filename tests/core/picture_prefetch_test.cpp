/*
 * Exercises the store that prefetch_pictures fills and take_prefetched empties, possibly from
 * different threads. The two share no handle, only the request (path, width and height) as key, so
 * the tests use names of their own. A result, whether picture or exception, is handed out once for
 * each time it was requested, and a take with nothing left returns empty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "workspace/picture_prefetch.h"

namespace vantrel {
namespace {

// The width serves as a tag that tells which request a picture came from; one row of three
// channels, so width 3 gives 9 samples.
Picture sized(int width)
{
    Picture picture;
    picture.width = width;
    picture.height = 1;
    picture.pixels.assign(static_cast<std::size_t>(width) * 3, 7);
    return picture;
}

TEST(PicturePrefetch, HandsEachRequestOutAsOftenAsItWasMadeAndWaitsForIt)
{
    std::atomic<int> decoded{0};
    std::atomic<bool> started{false}, release{false};
    // Declared after the atomics, so that if an ASSERT leaves the test early the thread is joined
    // before they are destroyed.
    std::jthread worker([&] {
        prefetch_pictures({{"prefetch-a", 0, 0}, {"prefetch-a", 0, 0}, {"prefetch-b", 4, 5}},
                          [&](const PictureRequest& request) {
                              started = true;
                              while (!release)
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              ++decoded;
                              return sized(request.path == "prefetch-a" ? 3 : 9);
                          });
    });
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Every request is registered once the first decode has begun; a taker
    // now waits for the picture instead of decoding it again.
    EXPECT_FALSE(take_prefetched({"never-requested", 0, 0}));
    std::jthread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    const auto first = take_prefetched({"prefetch-a", 0, 0});
    // No decode can finish before release is set, so a picture in hand with release still false
    // would mean the take had not waited.
    EXPECT_TRUE(release);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    EXPECT_TRUE(take_prefetched({"prefetch-a", 0, 0}));
    EXPECT_FALSE(take_prefetched({"prefetch-a", 0, 0}));  // both taken
    EXPECT_FALSE(take_prefetched({"prefetch-b", 0, 0}));  // other size: not this one
    const auto b = take_prefetched({"prefetch-b", 4, 5});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 9);
    worker.join();
    // Three decodes for two distinct pictures: the repeated request is decoded twice, not shared.
    EXPECT_EQ(decoded, 3);
}

TEST(PicturePrefetch, AFailureComesOutWhereThePictureIsTaken)
{
    prefetch_pictures({{"prefetch-broken", 0, 0}}, [](const PictureRequest&) -> Picture {
        throw std::runtime_error("prefetch-broken: cannot be read");
    });
    EXPECT_THROW(take_prefetched({"prefetch-broken", 0, 0}), std::runtime_error);
    // The exception counts as the one result of the one request, so a second take finds nothing
    // and does not throw again.
    EXPECT_FALSE(take_prefetched({"prefetch-broken", 0, 0}));
}

}  // namespace
}  // namespace vantrel
