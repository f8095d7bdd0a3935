// What a hand is worth, and the points it leaves in the hand.
#include "hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestovar::testing {
namespace {

constexpr int A = 1, J = 11, Q = 12, K = 13;

// A hand as the deal leaves it: each dealt entry holds its rank in both
// members, the rest hold 0.
Hand dealt(const std::vector<int>& ranks)
{
    Hand hand{};
    for (std::size_t i = 0; i < ranks.size(); ++i)
        hand[i] = {ranks[i], ranks[i]};
    return hand;
}

struct HandCase {
    std::vector<int> cards;  // in deal order
    std::string boxBefore;
    std::string total;
    std::vector<int> pointsAfter;  // of the dealt cards
};

std::string describe(const HandCase& c)
{
    std::string s;
    for (int r : c.cards)
        s += std::to_string(r) + " ";
    return s + "with the box at \"" + c.boxBefore + "\"";
}

TEST(HandTotal, CountsEachHandAndRewritesThePointsOfAcesAndFaces)
{
    const std::vector<HandCase> cases{
        // A natural ends the count at once: entry 1 keeps its rank.
        {{A, K}, "0", "BJ", {11, 13}},
        {{K, A}, "0", "BJ", {10, 1}},
        {{10, A}, "0", "BJ", {10, 1}},
        {{A, 10}, "0", "BJ", {11, 10}},
        {{A, J}, "0", "BJ", {11, J}},
        {{A, Q}, "0", "BJ", {11, Q}},
        {{J, A}, "0", "BJ", {10, 1}},
        {{Q, A}, "0", "BJ", {10, 1}},
        {{A, A}, "0", "2", {1, 1}},
        {{A, A, 9}, "2", "11", {1, 1, 9}},
        {{A, 5}, "0", "16", {11, 5}},
        {{A, 5, 5}, "16", "21", {11, 5, 5}},
        {{A, 5, 9}, "16", "15", {1, 5, 9}},
        {{A, 5, K}, "16", "16", {1, 5, 10}},
        {{5, 6, A}, "11", "12", {5, 6, 1}},
        {{9, A}, "0", "20", {9, 11}},
        // All aces count alike: never one at 11 and another at 1.
        {{A, 9, A}, "20", "11", {1, 9, 1}},
        {{6, A, A}, "17", "8", {6, 1, 1}},
        {{A, 6}, "0", "17", {11, 6}},
        // 21 of three cards is a number, not a natural.
        {{10, 10, A}, "20", "21", {10, 10, 1}},
        {{K, Q, 5}, "20", "25", {10, 10, 5}},
        {{Q, J}, "0", "20", {10, 10}},
        {{A, A, A, A, A, A, A, A, A, A}, "9", "10", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // A box above 21, or one that is no number, makes every ace 1 at once.
        {{A, 5}, "30", "6", {1, 5}},
        {{A, 5}, "BJ", "6", {1, 5}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(describe(c));
        Hand hand = dealt(c.cards);
        EXPECT_EQ(HandTotal(hand, c.boxBefore).text(), c.total);
        for (std::size_t i = 0; i < hand.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            if (i < c.cards.size()) {
                EXPECT_EQ(hand[i].Points, c.pointsAfter[i]);
                EXPECT_EQ(hand[i].Rank, c.cards[i]);  // the rank is only read
            } else {
                EXPECT_EQ(hand[i], DealtCard{});
            }
        }
    }
}

TEST(HandTotal, EachDealOfARoundCountsFromThePreviousTotal)
{
    // The points written by one count are what the next count finds.
    Hand hand = dealt({A, 5});
    std::string box = "0";
    box = HandTotal(hand, box).text();
    EXPECT_EQ(box, "16");
    hand[2] = {9, 9};
    box = HandTotal(hand, box).text();
    EXPECT_EQ(box, "15");
    hand[3] = {J, J};
    box = HandTotal(hand, box).text();
    EXPECT_EQ(box, "25");
    EXPECT_EQ(hand[0].Points, 1);
    EXPECT_EQ(hand[3].Points, 10);
}

}  // namespace
}  // namespace kestovar::testing
