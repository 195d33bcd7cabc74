#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "pictures/picture_prefetch.h"

namespace vantrel {
namespace {

Picture sized(int width)
{
    Picture picture;
    picture.width = width;
    picture.height = 1;
    picture.pixels.assign(static_cast<std::size_t>(width) * 3, 7);
    return picture;
}

// A decode that waits until it is let go.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> decoded{0};
    PictureDecode decode(int width)
    {
        return [this, width](const PictureRequest& request) {
            while (!open)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++decoded;
            return sized(request.path.ends_with("-b") ? width * 3 : width);
        };
    }
    // Opens the gate a moment from now, from another thread, while the
    // caller waits in take_prefetched.
    std::jthread open_soon()
    {
        return std::jthread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            open = true;
        });
    }
};

TEST(PicturePrefetch, HandsEachRequestOutAsOftenAsItWasMadeAndWaitsForIt)
{
    Gate gate;
    std::jthread worker = prefetch_in_background(
        {{"prefetch-a", 0, 0}, {"prefetch-a", 0, 0}, {"prefetch-b", 4, 5}}, gate.decode(3));
    EXPECT_FALSE(take_prefetched({"never-requested", 0, 0}));
    std::jthread opener = gate.open_soon();
    const auto first = take_prefetched({"prefetch-a", 0, 0});
    EXPECT_TRUE(gate.open);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    EXPECT_TRUE(take_prefetched({"prefetch-a", 0, 0}));
    EXPECT_FALSE(take_prefetched({"prefetch-a", 0, 0}));  // both taken
    EXPECT_FALSE(take_prefetched({"prefetch-b", 0, 0}));  // other size: not this one
    const auto b = take_prefetched({"prefetch-b", 4, 5});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 9);
    worker.join();
    EXPECT_EQ(gate.decoded, 3);
}

TEST(PicturePrefetch, ATakerThatComesBeforeTheThreadHasRunStillGetsItsPicture)
{
    // The page asks the moment the prefetch has been started, before its
    // thread has decoded (or perhaps even begun) anything: it must wait for
    // the prefetched copy, not decode its own and orphan that one.
    Gate gate;
    std::jthread worker = prefetch_in_background({{"prefetch-early", 0, 0}}, gate.decode(5));
    std::jthread opener = gate.open_soon();
    const std::optional<Picture> taken = take_prefetched({"prefetch-early", 0, 0});
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 5);
    worker.join();
    EXPECT_EQ(gate.decoded, 1);
    // Nothing is left over for a later request of the same picture.
    EXPECT_FALSE(take_prefetched({"prefetch-early", 0, 0}));
}

TEST(PicturePrefetch, AFailureComesOutWhereThePictureIsTaken)
{
    std::jthread worker =
        prefetch_in_background({{"prefetch-broken", 0, 0}}, [](const PictureRequest&) -> Picture {
            throw std::runtime_error("prefetch-broken: cannot be read");
        });
    EXPECT_THROW(take_prefetched({"prefetch-broken", 0, 0}), std::runtime_error);
    EXPECT_FALSE(take_prefetched({"prefetch-broken", 0, 0}));
}

}  // namespace
}  // namespace vantrel
