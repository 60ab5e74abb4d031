/*
 * Checks a set of indices that is emptied in increasing order and can follow a swap-remove in the
 * array it refers to. The tests fill a set, change it and compare what a drain hands back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/IndexSet.h"

namespace {

// Empties the set as it reads it, so a second call in a row returns nothing.
std::vector<size_t> Drained(IndexSet& set) {
    std::vector<size_t> order;
    set.Drain([&](size_t index) { order.push_back(index); });
    return order;
}

TEST(IndexSet, DrainsEachMemberOnceInIncreasingOrderAndEmpties) {
    IndexSet set;
    // Out of order, with 3 given twice and 63 and 64 on either side of a multiple of 64.
    for (size_t index : {130u, 3u, 64u, 3u, 0u, 63u}) set.Insert(index);
    EXPECT_EQ(Drained(set), (std::vector<size_t>{0, 3, 63, 64, 130}));
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(Drained(set).empty());
}

// A swap-remove fills the removed record's place with the last one.
TEST(IndexSet, FollowsASwapRemove) {
    struct Case {
        const char* what;
        std::vector<size_t> members;
        size_t last, removed;
        std::vector<size_t> after;
    };
    const Case cases[] = {
        {"the listed last record takes the place of a listed one", {2, 9}, 9, 2, {2}},
        {"the listed last record takes the place of an unlisted one", {9}, 9, 2, {2}},
        {"an unlisted last record clears the place", {2}, 9, 2, {}},
        {"the last record itself is removed", {9}, 9, 9, {}},
        {"others stay", {1, 5, 9}, 9, 5, {1, 5}},
    };
    for (const Case& c : cases) {
        IndexSet set;
        for (size_t index : c.members) set.Insert(index);
        // The place takes over the last record's membership, listed or not, and the last index
        // leaves the set: {9} with 9 moved to 2 becomes {2}.
        set.Move(c.last, c.removed);
        EXPECT_EQ(Drained(set), c.after) << c.what;
    }
}

}  // namespace
