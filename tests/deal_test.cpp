// The draw of one random card and the deal of a face-up card into a slot.
#include "board_access.h"
#include "random.h"
#include "table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kestovar::testing {
namespace {

constexpr int Q = 12;

TEST(DrawCard, SinglePrecisionMathAtTheEdgesOfTheIntervals)
{
    struct Edge {
        const char* why;
        float rankValue;
        float suitValue;
        std::int32_t rank;
        std::int32_t suit;
    };
    const std::vector<Edge> edges{
        {"zero", 0.0f, 0.0f, 1, Clubs},
        {"the largest float below 1", 0x1.fffffep-1f, 0x1.fffffep-1f, 13, Hearts},
        {"two floats below 1/13, just below 1/4", 0x1.3b13aep-4f, 0x1.fffffep-3f, 1, Clubs},
        // 13 r lies below 1 but rounds up to 1 in single precision.
        {"the float just below 1/13, exactly 1/4", 0x1.3b13bp-4f, 0.25f, 2, Spades},
        {"the float nearest 1/13, just below 1/2", 0x1.3b13b2p-4f, 0x1.fffffep-2f, 2, Spades},
        {"two floats below 8/13, exactly 1/2", 0x1.3b13aep-1f, 0.5f, 8, Diamonds},
        {"the float just below 8/13, just below 3/4", 0x1.3b13bp-1f, 0x1.7ffffep-1f, 9, Diamonds},
        {"just below 12/13, exactly 3/4", 0x1.d89d88p-1f, 0.75f, 12, Hearts},
        {"the float nearest 12/13", 0x1.d89d8ap-1f, 0.0f, 13, Clubs},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.why);
        Table t;
        t.cards.addRaw(e.rankValue);
        t.cards.addRaw(e.suitValue);
        const auto card = BoardAccess::DrawCard(t.board);
        EXPECT_EQ(card.rank, e.rank);
        EXPECT_EQ(card.suit, e.suit);
        EXPECT_EQ(t.cards.reseeds, 2);  // one before each value
    }
}

// A board whose draws come from the real generator on a clock that never
// moves, so every reseed falls within one clock reading.
struct RandomTable {
    VirtualClock clock;
    ClockSeededRandom random{20240611};
    PlayBoard board{Services{clock, clock, random, ScreenGeometry{}}};
};

double chiSquare(const std::vector<int>& counts, int draws)
{
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0;
    for (int n : counts)
        sum += (n - expected) * (n - expected) / expected;
    return sum;
}

TEST(DrawCard, RealDrawsCoverAllFiftyTwoCardsEvenly)
{
    RandomTable t;
    constexpr int Draws = 52 * 400;
    std::vector<int> ranks(13), suits(4), cards(52);
    for (int i = 0; i < Draws; ++i) {
        const auto c = BoardAccess::DrawCard(t.board);
        ASSERT_GE(c.rank, 1);
        ASSERT_LE(c.rank, 13);
        ASSERT_GE(c.suit, 0);
        ASSERT_LE(c.suit, 3);
        ++ranks[static_cast<std::size_t>(c.rank - 1)];
        ++suits[static_cast<std::size_t>(c.suit)];
        ++cards[static_cast<std::size_t>(c.suit * 13 + c.rank - 1)];
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_GT(cards[i], 0) << "card " << i;
    // Bounds far beyond the 99.9999th percentile (12, 3 and 51 degrees of
    // freedom); a fixed seed keeps the result the same on every run. The
    // joint count shows the rank and suit of one card are independent, drawn
    // right after each other at the same clock reading.
    EXPECT_LT(chiSquare(ranks, Draws), 60);
    EXPECT_LT(chiSquare(suits, Draws), 40);
    EXPECT_LT(chiSquare(cards, Draws), 130);
}

TEST(ClockSeededRandom, ReseedsAtOneClockReadingStillGiveFreshValues)
{
    ClockSeededRandom random(7);
    std::vector<float> values;
    for (int i = 0; i < 100; ++i) {
        random.reseed(123456);
        const float v = random.next();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        for (float earlier : values)
            ASSERT_NE(v, earlier) << "draw " << i;
        values.push_back(v);
    }
}

TEST(DealCard, ARepeatOfAListedCardIsRedrawnWithANewRankAndSuit)
{
    Table t;
    t.board.setPicture(3, CardPicture(Hearts, 7));
    t.board.setSlotVisible(3, true);
    // Left in an invisible slot by an earlier round: still refused.
    t.board.setPicture(5, CardPicture(Spades, Q));
    t.board.setSlotVisible(5, false);
    const std::array listed{3, 5};
    // Each refusal draws both values again; the card taken may share the
    // rank of one refused card and the suit of another.
    t.cards.add({{7, Hearts}, {Q, Spades}, {7, Spades}});
    DealtCard& entry = BoardAccess::PlayerCards(t.board)[6];
    BoardAccess::DealCard(t.board, 6, entry, listed);
    EXPECT_EQ(t.board.picture(6), CardPicture(Spades, 7));
    EXPECT_TRUE(t.board.slotVisible(6));
    EXPECT_EQ(entry, (DealtCard{7, 7}));
    EXPECT_EQ(t.cards.left(), 0u);
    EXPECT_EQ(t.cards.reseeds, 6);
    for (std::size_t i = 0; i < BoardAccess::PlayerCards(t.board).size(); ++i) {
        if (i != 6) {
            EXPECT_EQ(BoardAccess::PlayerCards(t.board)[i], DealtCard{}) << "entry " << i;
        }
    }
    EXPECT_EQ(BoardAccess::DealerCards(t.board), Hand{});
}

TEST(DealCard, ABackOrAStartPictureRefusesNothing)
{
    Table t;
    t.board.setPicture(2, Picture::back());
    const std::array listed{2, 4};  // slot 4 still shows its start picture
    t.cards.add({Q, Hearts});
    BoardAccess::DealCard(t.board, 12, BoardAccess::DealerCards(t.board)[2], listed);
    EXPECT_EQ(t.board.picture(12), CardPicture(Hearts, Q));
    // The rank is copied over the suit; a Q keeps 12 until the hand is counted.
    EXPECT_EQ(BoardAccess::DealerCards(t.board)[2], (DealtCard{Q, Q}));
    EXPECT_EQ(t.cards.reseeds, 2);
}

TEST(DealCard, AnEmptyListNeverRedraws)
{
    Table t;
    t.board.setPicture(8, CardPicture(Diamonds, 5));
    t.board.setSlotVisible(8, true);
    t.cards.add({5, Diamonds});  // a redraw would run the script dry
    BoardAccess::DealCard(t.board, 9, BoardAccess::PlayerCards(t.board)[9], {});
    EXPECT_TRUE(t.board.samePicture(9, 8));
    EXPECT_TRUE(t.board.slotVisible(9));
    EXPECT_EQ(BoardAccess::PlayerCards(t.board)[9], (DealtCard{5, 5}));
}

}  // namespace
}  // namespace kestovar::testing
