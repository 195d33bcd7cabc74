/*
 * Checks the list of drawn items behind the canvas: its stacking order, its lookup by id and its
 * record of what has changed. Items are made through the create calls, edited by the ids these
 * return, and then read back through items() and find(). Short tests take one kind of edit at a
 * time, and a long random run compares the model with a plain vector. The change record counts
 * from the last mark_settled(), so tests that read it settle the canvas first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "workspace/canvas_model.h"

namespace vantrel {
namespace {

// Iteration runs from the bottom item to the top one, so the last id in the result is the item
// drawn over the others.
std::vector<ItemId> order(const CanvasModel& canvas)
{
    std::vector<ItemId> ids;
    for (const CanvasItem& item : canvas.items())
        ids.push_back(item.id);
    return ids;
}

TEST(CanvasModel, KeepsStackingOrderThroughRaiseLowerAndRemove)
{
    CanvasModel canvas;
    const Rgb black = color_from_name("black");
    const ItemId a = canvas.create_oval(0, 0, 10, 10, black, black);
    const ItemId b = canvas.create_line(0, 0, 5, 5, black, 5);
    const ItemId c = canvas.create_rectangle(1, 1, 2, 2, black, black);
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{a, b, c}));

    canvas.raise(a);
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{b, c, a}));
    canvas.lower(c);
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{c, b, a}));
    canvas.remove(b);
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{c, a}));
    EXPECT_EQ(canvas.find(b), nullptr);

    // Stacking keys rise from bottom to top whatever was done.
    std::uint64_t previous = 0;
    for (const CanvasItem& item : canvas.items()) {
        // The comparison is strict and starts from 0, so two items sharing a key fail here, and so
        // does a key of zero.
        EXPECT_GT(item.z, previous);
        previous = item.z;
    }
    canvas.clear();
    EXPECT_EQ(canvas.size(), 0u);
}

TEST(CanvasModel, MoveShiftsBothCornersAndUnknownIdsAreIgnored)
{
    CanvasModel canvas;
    const Rgb white = color_from_name("white");
    const ItemId oval = canvas.create_oval(10, 20, 30, 40, white, white);
    canvas.move(oval, 1.5, -2.0);
    const CanvasItem* item = canvas.find(oval);
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->x1, 11.5);
    EXPECT_DOUBLE_EQ(item->y1, 18.0);
    EXPECT_DOUBLE_EQ(item->x2, 31.5);
    EXPECT_DOUBLE_EQ(item->y2, 38.0);

    // No item has this id: each call must return without throwing and leave the one oval in place.
    canvas.move(9999, 1, 1);
    canvas.raise(9999);
    canvas.remove(9999);
    EXPECT_EQ(canvas.size(), 1u);
}

// Lines don't move rigidly when the canvas is rescaled: each end goes to
// its own place, the item keeping its id and its place in the stack.
TEST(CanvasModel, SetCoordsReplacesBothEndsInPlace)
{
    CanvasModel canvas;
    const Rgb black = color_from_name("black");
    const ItemId line = canvas.create_line(0, 0, 10, 10, black, 5);
    const ItemId above = canvas.create_oval(0, 0, 4, 4, black, black);
    canvas.mark_settled();
    // Read after settling, so that the growth checked below can only come from set_coords.
    const std::uint64_t revision = canvas.revision();
    canvas.set_coords(line, 1, 2, 30, 40);
    const CanvasItem* item = canvas.find(line);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((std::vector<double>{item->x1, item->y1, item->x2, item->y2}),
              (std::vector<double>{1, 2, 30, 40}));
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{line, above}));
    EXPECT_EQ(canvas.lowest_touched(), item->z);
    EXPECT_GT(canvas.revision(), revision);
    canvas.set_coords(9999, 0, 0, 1, 1);
    EXPECT_EQ(canvas.size(), 2u);
}

TEST(CanvasModel, ReportsTheLowestChangedItemSinceSettled)
{
    CanvasModel canvas;
    const Rgb black = color_from_name("black");
    const ItemId bottom = canvas.create_oval(0, 0, 1, 1, black, black);
    const ItemId middle = canvas.create_oval(0, 0, 1, 1, black, black);
    canvas.create_oval(0, 0, 1, 1, black, black);
    canvas.mark_settled();
    // The largest key stands for "nothing touched", so taking a minimum with any real key replaces
    // it.
    EXPECT_EQ(canvas.lowest_touched(), UINT64_MAX);

    // Adding on top changes nothing below.
    canvas.create_line(0, 0, 1, 1, black, 1);
    EXPECT_EQ(canvas.lowest_touched(), UINT64_MAX);

    // The key is read before the raise, which gives the item a new one. What gets reported is the
    // place it left, since the picture changes from there upwards.
    const std::uint64_t middle_z = canvas.find(middle)->z;
    canvas.raise(middle);
    EXPECT_EQ(canvas.lowest_touched(), middle_z);
    // The bottom item lies below the place already reported, so the report must go down to it.
    // Moving keeps its key, which is why that can be read afterwards.
    canvas.move(bottom, 1, 1);
    EXPECT_EQ(canvas.lowest_touched(), canvas.find(bottom)->z);
}

// The items lie in one array, where raising and removing leave empty slots
// that are closed later: a long run of mixed edits, checked step by step
// against a plain list of ids, must keep the order, the lookups and the
// stacking keys right however the slots were shuffled.
TEST(CanvasModel, LongRunsOfEditsKeepOrderAndLookupsAsAPlainListWould)
{
    CanvasModel canvas;
    std::vector<ItemId> expected;
    // The fixed seed makes each run repeat the same edits, so a failing step can be reached again.
    std::mt19937 random(11);
    const Rgb black = color_from_name("black");
    for (int step = 0; step < 5000; ++step) {
        const unsigned pick = random() % 10;
        const auto any = [&] { return expected[random() % expected.size()]; };
        // Creating whenever fewer than three items are left means a removal leaves at least two,
        // so any() never divides by zero and front() below has an element.
        if (expected.size() < 3 || pick < 3) {
            expected.push_back(canvas.create_oval(step, 0, step + 1, 1, black, black));
        } else if (pick < 7) {
            // Drawn once and kept, because a second call to any() would advance the generator and
            // could name another item.
            const ItemId id = any();
            canvas.raise(id);
            std::erase(expected, id);
            expected.push_back(id);
        } else if (pick < 9) {
            const ItemId id = any();
            canvas.remove(id);
            std::erase(expected, id);
            EXPECT_EQ(canvas.find(id), nullptr);
        } else if (step % 50 == 9) {
            const ItemId id = any();
            canvas.lower(id);
            std::erase(expected, id);
            expected.insert(expected.begin(), id);
        } else {
            canvas.move(any(), 1, 0);
        }
        // The full comparison walks the whole list, so it runs on every 97th step. Step 4999 is no
        // multiple of 97 and is named so that the final state is checked too.
        if (step % 97 == 0 || step == 4999) {
            ASSERT_EQ(order(canvas), expected) << "after step " << step;
            ASSERT_EQ(canvas.size(), expected.size());
            std::uint64_t previous = 0;
            for (const ItemId id : expected) {
                const CanvasItem* item = canvas.find(id);
                ASSERT_NE(item, nullptr);
                ASSERT_EQ(item->id, id);
                ASSERT_GT(item->z, previous);
                previous = item->z;
            }
            // Walking backwards must pass over the empty slots as well: the distance counts the
            // live items only.
            const auto items = canvas.items();
            ASSERT_EQ(std::distance(items.rbegin(), items.rend()), static_cast<std::ptrdiff_t>(expected.size()));
            ASSERT_EQ(items.back().id, expected.back());
        }
    }
    canvas.clear();
    EXPECT_TRUE(canvas.items().empty());
    EXPECT_EQ(canvas.find(expected.front()), nullptr);
    const ItemId after = canvas.create_line(0, 0, 1, 1, black, 1);
    EXPECT_EQ(order(canvas), (std::vector<ItemId>{after}));
}

// Both plain names and #rrggbb are read, and an unknown name throws instead of falling back to
// some colour.
TEST(CanvasModel, NamedColours)
{
    EXPECT_EQ(color_from_name("purple"), (Rgb{160, 32, 240}));
    EXPECT_EQ(color_from_name("#9400d4"), (Rgb{0x94, 0x00, 0xd4}));
    EXPECT_EQ(color_from_name("#1afc3f"), (Rgb{0x1a, 0xfc, 0x3f}));
    EXPECT_THROW(color_from_name("mauve"), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel
