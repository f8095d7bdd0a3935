// The two double-up games of the banking phase: "BIG or SMALL" and
// "Black or Red".
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kestovar::testing {
namespace {

// Expected on/off states of the seven double-up buttons. The two guess buttons of a game share one
// flag, because they are expected to go on and off together. The constants below fill the flags by
// position, so reordering the fields would silently change their meaning.
struct ButtonStates {
    bool bigSmall, bigAndSmall, stand, blackRed, blackAndRed;
};

// Checks the whole button row at once, so a step that turns on one button too many fails as surely
// as one that forgets a button.
void expectButtons(const PlayBoard& b, ButtonStates s)
{
    EXPECT_EQ(b.enabled(Button::CmdBigSmall), s.bigSmall);
    EXPECT_EQ(b.enabled(Button::CmdBig), s.bigAndSmall);
    EXPECT_EQ(b.enabled(Button::CmdSmall), s.bigAndSmall);
    EXPECT_EQ(b.enabled(Button::CmdStand), s.stand);
    EXPECT_EQ(b.enabled(Button::cmdBlackRed), s.blackRed);
    EXPECT_EQ(b.enabled(Button::cmdBlack), s.blackAndRed);
    EXPECT_EQ(b.enabled(Button::cmdRed), s.blackAndRed);
    // The bet and open buttons have no flag: they must be off in every state that a test passes in
    // here.
    for (Button bet : {Button::CmdBet1, Button::CmdBet10, Button::CmdOpen})
        EXPECT_FALSE(b.enabled(bet)) << name(bet);
}

// Between games the player may start either game or stand.
constexpr ButtonStates offered{true, false, true, true, false};
constexpr ButtonStates bigSmallPending{false, true, false, false, false};
// A right guess leaves only the same game and standing open. Having played one game, the player
// can't switch to the other within this banking phase; colourRight is the mirror image.
constexpr ButtonStates bigSmallRight{true, false, true, false, false};
// Standing stays possible here after a wrong guess, while a wrong colour guess turns everything
// off (nothingOn).
constexpr ButtonStates bigSmallWrong{false, false, true, false, false};
constexpr ButtonStates colourPending{false, false, false, false, true};
constexpr ButtonStates colourRight{false, false, true, true, false};
constexpr ButtonStates nothingOn{false, false, false, false, false};

// 10 on 19 against 17: won, the judgement waiting 1 ms.
void winARound(Table& t)
{
    standOn19Against17(t);
    t.advance(1000);  // the dealer stands on 17
    t.advance(1);     // the judgement
    ASSERT_EQ(t.board.labelCaption(Label::Hantei), "You Win");
    // The stake of 10 comes back doubled. It waits in tempCredit and is not yet in Credit, which
    // stays at 990 until the player stands.
    ASSERT_EQ(t.text(Box::tempCredit), "20");
}

// A won round with its banking phase open, optionally on other winnings.
void openBankingPhase(Table& t, const char* winnings = nullptr)
{
    winARound(t);
    // The banking phase opens 500 ms after the judgement.
    t.advance(500);
    ASSERT_EQ(BoardAccess::Banking(t.board), 1);
    // An empty script here means that the next card a test adds is the next one drawn.
    ASSERT_EQ(t.cards.left(), 0u);
    // Set only once the phase is open, so the text replaces the 20 that the round paid. Null keeps
    // the 20.
    if (winnings)
        t.board.setText(Box::tempCredit, winnings);
}

TEST(DoubleUpOffer, OpensWithTheBankingPhaseNotWithTheJudgement)
{
    Table t;
    winARound(t);
    // The waits add up to 0, 250 and 499 ms after the judgement, so the last pass stands one
    // millisecond before the phase opens.
    for (std::int64_t wait : {0, 250, 249}) {
        t.advance(wait);
        // The script is empty: a game that started would draw and throw.
        t.click(Button::CmdBigSmall);
        t.click(Button::cmdBlackRed);
        EXPECT_FALSE(t.board.enabled(Button::CmdBigSmall));
        EXPECT_FALSE(t.board.enabled(Button::cmdBlackRed));
        EXPECT_FALSE(t.board.enabled(Button::CmdBig));
        EXPECT_FALSE(t.board.enabled(Button::cmdBlack));
    }
    t.advance(1);  // TimerReset's tick
    const PlayBoard& b = t.board;
    expectButtons(b, offered);
    EXPECT_EQ(b.picture(0), Picture::back());
    EXPECT_EQ(b.picture(DealerRow), Picture::back());
    EXPECT_TRUE(b.slotVisible(0));
    EXPECT_TRUE(b.slotVisible(DealerRow));
    // Only the two slots that the games use stay on show; the cards of the round won are hidden.
    for (int s = 1; s < SlotCount; ++s) {
        if (s != DealerRow) {
            EXPECT_FALSE(b.slotVisible(s)) << s;
        }
    }
    EXPECT_EQ(b.labelCaption(Label::Hantei), "You Win");
    EXPECT_TRUE(b.visible(Label::Hantei));
    EXPECT_EQ(t.text(Box::tempCredit), "20");
}

// ---------------------------------------------------------------------------
// BIG or SMALL

TEST(BigOrSmall, TheStartDealsTheFirstCardFaceUpAndOffersTheGuess)
{
    Table t;
    openBankingPhase(t);
    // The click draws at once, so the card must be in the script before it.
    t.cards.add({{6, Hearts}});
    t.click(Button::CmdBigSmall);
    // A reference, not a copy: the checks through b see the board as it is after each later click
    // or tick.
    const PlayBoard& b = t.board;
    expectButtons(b, bigSmallPending);
    // The scripted card names its rank first, while CardPicture takes the suit first.
    EXPECT_EQ(b.picture(0), CardPicture(Hearts, 6));
    EXPECT_TRUE(b.slotVisible(0));
    EXPECT_EQ(b.picture(DealerRow), Picture::back());
    EXPECT_TRUE(b.slotVisible(DealerRow));
    // The entry holds the rank in both fields, so the suit can be read only from the picture.
    EXPECT_EQ(BoardAccess::PlayerCards(b)[0], (DealtCard{6, 6}));
    EXPECT_EQ(b.labelCaption(Label::Hantei), "");
    EXPECT_FALSE(b.visible(Label::Hantei));
    EXPECT_EQ(t.text(Box::tempCredit), "20");
    EXPECT_EQ(t.cards.left(), 0u);
}

TEST(BigOrSmall, TheGuessComparesRanksAndEqualRanksLose)
{
    // Ranks count as they stand, from ace 1 to king 13. A king after a queen is therefore BIG (13
    // > 12), where counting both as ten would make them equal and lose. An ace after a 2 is SMALL
    // (1 < 2).
    const struct {
        Card first, second;
        Button guess;
        bool right;
    } cases[] = {
        // clang-format off
        {{4, Clubs}, {9, Clubs}, Button::CmdBig, true},
        {{4, Clubs}, {9, Clubs}, Button::CmdSmall, false},
        {{9, Spades}, {4, Hearts}, Button::CmdSmall, true},
        {{9, Spades}, {4, Hearts}, Button::CmdBig, false},
        {{5, Clubs}, {5, Diamonds}, Button::CmdBig, false},
        {{5, Clubs}, {5, Diamonds}, Button::CmdSmall, false},
        {{12, Hearts}, {13, Hearts}, Button::CmdBig, true},
        {{2, Diamonds}, {1, Spades}, Button::CmdSmall, true},
        // clang-format on
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.first.rank) + " then " + std::to_string(c.second.rank) + " "
                     + std::string(name(c.guess)));
        Table t;
        openBankingPhase(t);
        t.cards.add(c.first);
        t.click(Button::CmdBigSmall);
        t.cards.add(c.second);
        t.click(c.guess);

        const PlayBoard& b = t.board;
        EXPECT_EQ(t.text(Box::tempCredit), c.right ? "40" : "0");
        expectButtons(b, c.right ? bigSmallRight : bigSmallWrong);
        // Only a wrong guess starts TimerStop; after a right one the board waits for the player.
        EXPECT_EQ(b.running(Timer::TimerStop), !c.right);
        EXPECT_EQ(b.picture(0), CardPicture(c.first.suit, c.first.rank));
        EXPECT_EQ(b.picture(DealerRow), CardPicture(c.second.suit, c.second.rank));
        EXPECT_TRUE(b.slotVisible(DealerRow));
        // The second card is shown in slot DealerRow but recorded in entry 0 of the dealer's hand.
        EXPECT_EQ(BoardAccess::DealerCards(b)[0], (DealtCard{c.second.rank, c.second.rank}));
        EXPECT_EQ(b.labelCaption(Label::Hantei), "");
        EXPECT_FALSE(b.visible(Label::Hantei));
    }
}

// No rank lies below an ace or above a king, so one of the guesses can't win. The other wins
// against all ranks but the first card's own.
TEST(BigOrSmall, AnAceFirstLosesSmallAndAKingFirstLosesBigAgainstEveryCard)
{
    const struct {
        Card first;
        Button alwaysWrong, rightUnlessSameRank;
    } cases[] = {
        {{1, Clubs}, Button::CmdSmall, Button::CmdBig},
        {{13, Hearts}, Button::CmdBig, Button::CmdSmall},
    };
    for (auto c : cases) {
        for (std::int32_t suit = 0; suit < 4; ++suit) {
            for (std::int32_t rank = 1; rank <= 13; ++rank) {
                // The first card itself would be refused as the second and drawn again, and the
                // script holds no further card for that.
                if (suit == c.first.suit && rank == c.first.rank)
                    continue;
                for (Button guess : {c.alwaysWrong, c.rightUnlessSameRank}) {
                    SCOPED_TRACE(std::to_string(c.first.rank) + " then " + std::to_string(rank) + "/"
                                 + std::to_string(suit) + " " + std::string(name(guess)));
                    Table t;
                    openBankingPhase(t);
                    t.cards.add(c.first);
                    t.click(Button::CmdBigSmall);
                    t.cards.add({rank, suit});
                    t.click(guess);
                    // After the ace of Clubs, for example, BIG is right on any 2 but wrong on the
                    // ace of Spades, whose rank is equal.
                    const bool right = guess == c.rightUnlessSameRank && rank != c.first.rank;
                    EXPECT_EQ(t.text(Box::tempCredit), right ? "40" : "0");
                }
            }
        }
    }
}

TEST(BigOrSmall, TheFirstCardItselfIsDrawnAgainButItsRankStays)
{
    Table t;
    openBankingPhase(t);
    t.cards.add({{7, Spades}});
    t.click(Button::CmdBigSmall);
    // The first two cards repeat the one in slot 0 and are refused. The third has the same rank
    // but another suit, so it is taken. The empty script afterwards proves that both redraws
    // happened.
    t.cards.add({{7, Spades}, {7, Spades}, {7, Hearts}});
    t.click(Button::CmdBig);
    EXPECT_EQ(t.cards.left(), 0u);
    EXPECT_EQ(t.board.picture(DealerRow), CardPicture(Hearts, 7));
    EXPECT_EQ(t.board.picture(0), CardPicture(Spades, 7));
    EXPECT_EQ(t.text(Box::tempCredit), "0");  // equal ranks
    EXPECT_TRUE(t.board.running(Timer::TimerStop));
}

TEST(BigOrSmall, AfterARightGuessTheGameStartsAgainComparingItsFirstCardWithNothing)
{
    Table t;
    openBankingPhase(t);
    t.cards.add({{3, Clubs}});
    t.click(Button::CmdBigSmall);
    t.cards.add({{9, Diamonds}});
    t.click(Button::CmdBig);
    ASSERT_EQ(t.text(Box::tempCredit), "40");

    // The card that slot 10 shows may come first again, drawn once.
    t.cards.add({{9, Diamonds}});
    // If slot 10 could refuse a first card, this click would need a second card and find the
    // script empty.
    t.click(Button::CmdBigSmall);
    const PlayBoard& b = t.board;
    EXPECT_EQ(t.cards.left(), 0u);
    expectButtons(b, bigSmallPending);
    EXPECT_EQ(b.picture(0), CardPicture(Diamonds, 9));
    // The start covers the previous second card again, so the new guess is made against a back.
    EXPECT_EQ(b.picture(DealerRow), Picture::back());
    EXPECT_TRUE(b.slotVisible(DealerRow));
    EXPECT_EQ(t.text(Box::tempCredit), "40");

    t.cards.add({{2, Spades}});
    t.click(Button::CmdSmall);
    // 2 is below the new first card, 9, so SMALL is right and the 40 doubles again.
    EXPECT_EQ(t.text(Box::tempCredit), "80");
    expectButtons(b, bigSmallRight);  // "Black or Red" stays off
}

TEST(BigOrSmall, AfterAWrongGuessBothCardsStayUntilTimerStopClears)
{
    Table t;
    openBankingPhase(t);
    t.cards.add({{8, Clubs}});
    t.click(Button::CmdBigSmall);
    t.cards.add({{10, Hearts}});
    t.click(Button::CmdSmall);

    const PlayBoard& b = t.board;
    // TimerStop runs for 1000 ms. This stops one millisecond short, and the next advance makes it
    // tick.
    t.advance(999);
    expectButtons(b, bigSmallWrong);
    EXPECT_EQ(b.picture(0), CardPicture(Clubs, 8));
    EXPECT_EQ(b.picture(DealerRow), CardPicture(Hearts, 10));
    EXPECT_TRUE(b.slotVisible(0));
    EXPECT_TRUE(b.slotVisible(DealerRow));
    EXPECT_EQ(BoardAccess::Banking(b), 1);

    t.advance(1);
    EXPECT_FALSE(b.slotVisible(0));
    EXPECT_FALSE(b.slotVisible(DealerRow));
    EXPECT_EQ(BoardAccess::Banking(b), 0);
    EXPECT_FALSE(b.enabled(Button::CmdStand));
    EXPECT_TRUE(b.enabled(Button::CmdBet1));
    // Nothing is added: the 10 staked stay lost, and the winnings went with the wrong guess.
    EXPECT_EQ(t.text(Box::Credit), "990");
    EXPECT_FALSE(t.clock.anyRunning());
}

// ---------------------------------------------------------------------------
// Black or Red

TEST(BlackOrRed, TheStartDrawsOneCardFaceDownWithoutADuplicateTest)
{
    Table t;
    openBankingPhase(t);
    // The face that the invisible slot 1 still holds from the round won: no
    // slot refuses it, so one draw is all (a second would find no card).
    ASSERT_EQ(t.board.picture(1), CardPicture(Hearts, 9));
    t.cards.add({{9, Hearts}});
    t.click(Button::cmdBlackRed);
    const PlayBoard& b = t.board;
    EXPECT_EQ(t.cards.left(), 0u);
    expectButtons(b, colourPending);
    // While the card lies face down, its rank and suit are kept in these two fields. The picture
    // shows only a back, and neither hand gets an entry.
    EXPECT_EQ(BoardAccess::BlackRedRank(b), 9);
    EXPECT_EQ(BoardAccess::BlackRedSuit(b), Hearts);
    EXPECT_EQ(b.picture(0), Picture::back());
    EXPECT_TRUE(b.slotVisible(0));
    EXPECT_FALSE(b.slotVisible(DealerRow));
    EXPECT_EQ(BoardAccess::PlayerCards(b), Hand{});
    EXPECT_EQ(BoardAccess::DealerCards(b), Hand{});
    EXPECT_EQ(b.labelCaption(Label::Hantei), "");
    EXPECT_FALSE(b.visible(Label::Hantei));
    EXPECT_EQ(t.text(Box::tempCredit), "20");
}

TEST(BlackOrRed, EachColourHasItsTwoSuits)
{
    const struct {
        std::int32_t suit;
        bool black;
    } suits[] = {{Clubs, true}, {Spades, true}, {Diamonds, false}, {Hearts, false}};
    for (auto s : suits) {
        for (Button guess : {Button::cmdBlack, Button::cmdRed}) {
            SCOPED_TRACE(std::to_string(s.suit) + " " + std::string(name(guess)));
            Table t;
            openBankingPhase(t);
            t.cards.add({{12, s.suit}});
            t.click(Button::cmdBlackRed);
            t.click(guess);
            // Right when the guess and the suit agree on the colour. For cmdRed on Diamonds both
            // sides are false, which makes them equal and the guess right.
            const bool right = (guess == Button::cmdBlack) == s.black;
            const PlayBoard& b = t.board;
            EXPECT_EQ(t.text(Box::tempCredit), right ? "40" : "0");
            expectButtons(b, right ? colourRight : nothingOn);
            EXPECT_EQ(b.running(Timer::TimerStop), !right);
            EXPECT_EQ(b.picture(0), CardPicture(s.suit, 12));
            EXPECT_TRUE(b.slotVisible(0));
            EXPECT_FALSE(b.slotVisible(DealerRow));
        }
    }
}

TEST(BlackOrRed, ASeriesOfRightGuessesDoublesEachTime)
{
    Table t;
    openBankingPhase(t, "200");
    const PlayBoard& b = t.board;
    const struct {
        Card card;
        Button guess;
        const char* after;
    } games[] = {{{4, Hearts}, Button::cmdRed, "400"},
                 {{4, Hearts}, Button::cmdRed, "800"},  // the same card may come again
                 {{11, Clubs}, Button::cmdBlack, "1600"}};
    // One card per game is enough, since the guess turns up the card that the start drew and draws
    // none itself.
    for (auto g : games) {
        t.cards.add(g.card);
        t.click(Button::cmdBlackRed);
        EXPECT_EQ(b.picture(0), Picture::back());
        t.click(g.guess);
        EXPECT_EQ(t.text(Box::tempCredit), g.after);
        expectButtons(b, colourRight);
        // The card stays turned up between two games.
        EXPECT_EQ(b.picture(0), CardPicture(g.card.suit, g.card.rank));
    }
    t.click(Button::CmdStand);
    // 990 left after the bet plus the 1600 won.
    EXPECT_EQ(t.text(Box::Credit), "2590");
}

TEST(BlackOrRed, AfterAWrongGuessNothingIsOnUntilTimerStopClears)
{
    Table t;
    openBankingPhase(t);
    t.cards.add({{3, Diamonds}});
    t.click(Button::cmdBlackRed);
    t.click(Button::cmdBlack);
    const PlayBoard& b = t.board;
    t.advance(999);
    // Unlike after a wrong BIG or SMALL guess, CmdStand is off too, so the player can only wait
    // for the timer.
    expectButtons(b, nothingOn);
    EXPECT_EQ(b.picture(0), CardPicture(Diamonds, 3));
    EXPECT_TRUE(b.slotVisible(0));
    EXPECT_EQ(t.text(Box::tempCredit), "0");
    t.advance(1);
    EXPECT_FALSE(b.slotVisible(0));
    EXPECT_TRUE(b.enabled(Button::CmdBet1));
    EXPECT_TRUE(b.enabled(Button::CmdBet10));
    EXPECT_EQ(BoardAccess::Banking(b), 0);
    EXPECT_FALSE(t.clock.anyRunning());
}

// ---------------------------------------------------------------------------
// Both games

// A guess and the cards that make it come out right or wrong.
struct Guess {
    Button button;
    bool right;
    Card first;   // the card that the start draws
    Card second;  // what the guess draws, if it draws
};

struct DoubleUpGame {
    const char* name;
    Button start;
    // playRight takes the front entry, so a wrong guess must not come first.
    std::vector<Guess> guesses;  // the first one right
};
// Black or Red leaves the second card empty, as its guess draws nothing.
const DoubleUpGame games[] = {
    {"BIG or SMALL",
     Button::CmdBigSmall,
     {{Button::CmdBig, true, {1, Clubs}, {2, Hearts}},
      {Button::CmdBig, true, {3, Clubs}, {7, Diamonds}},
      {Button::CmdBig, false, {11, Clubs}, {7, Diamonds}},
      {Button::CmdSmall, true, {11, Clubs}, {7, Diamonds}},
      {Button::CmdSmall, false, {3, Clubs}, {7, Diamonds}}}},
    {"Black or Red",
     Button::cmdBlackRed,
     {{Button::cmdRed, true, {6, Diamonds}, {}},
      {Button::cmdBlack, true, {5, Spades}, {}},
      {Button::cmdBlack, false, {5, Hearts}, {}}}},
};

// Plays one game from start to guess. The start button must be on, as it is when the phase opens
// and again after a right guess in the same game.
void play(Table& t, const DoubleUpGame& g, const Guess& guess)
{
    t.cards.add(guess.first);
    t.click(g.start);
    // Added for Black or Red, this card would stay in the script and be drawn by the next start.
    if (g.start == Button::CmdBigSmall)
        t.cards.add(guess.second);
    t.click(guess.button);
}

void playRight(Table& t, const DoubleUpGame& g) { play(t, g, g.guesses.front()); }

// The winnings are first rounded to a whole number, halves to the even neighbour, and then
// doubled: 62.5 becomes 62 and gives 124, not 125, while 187.5 becomes 188 and gives 376. A wrong
// guess leaves 0 whatever the amount was.
TEST(DoubleUpWinnings, ARightGuessDoublesTheirWholeValue)
{
    const struct {
        const char* winnings;
        const char* doubled;
    } cases[] = {{"62.5", "124"}, {"187.5", "376"}, {"12.5", "24"}, {"37.5", "76"},
                 {"25", "50"},    {"0", "0"},       {"20", "40"}};
    for (const DoubleUpGame& g : games) {
        for (auto c : cases) {
            for (const Guess& guess : g.guesses) {
                SCOPED_TRACE(std::string(g.name) + ", " + c.winnings + ", " + std::string(name(guess.button))
                             + (guess.right ? " right" : " wrong"));
                Table t;
                openBankingPhase(t, c.winnings);
                play(t, g, guess);
                EXPECT_EQ(t.text(Box::tempCredit), guess.right ? c.doubled : "0");
            }
        }
    }
}

// Past the 32-bit range

TEST(DoubleUpRange, RightGuessesDoubleExactlyPastTheThirtyTwoBitRange)
{
    for (const DoubleUpGame& g : games) {
        SCOPED_TRACE(g.name);
        Table t;
        openBankingPhase(t, "200");
        // Kept in 64 bits apart from the board, so each text is compared with an exact product.
        std::int64_t expected = 200;
        for (int guess = 1; guess <= 30; ++guess) {
            playRight(t, g);
            expected *= 2;
            ASSERT_EQ(t.text(Box::tempCredit), std::to_string(expected)) << "guess " << guess;
        }
        EXPECT_EQ(expected, 214748364800LL);  // the 24th guess passed 2147483647
        t.click(Button::CmdStand);
        // Credit stops at 99999 however large the winnings are, and reaching it ends the game: a
        // millisecond later the label says Winner and no button is left on.
        EXPECT_EQ(t.text(Box::Credit), "99999");
        t.advance(1);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), "Winner");
        for (Button button : allButtons)
            EXPECT_FALSE(t.board.enabled(button)) << name(button);
    }
}

TEST(DoubleUpRange, DoublingStopsAtTheLargestSixtyFourBitAmountAndPlayGoesOn)
{
    const std::string most = std::to_string(std::numeric_limits<std::int64_t>::max());
    for (const DoubleUpGame& g : games) {
        SCOPED_TRACE(g.name);
        Table t;
        // Doubling gives 2^63, one more than the largest 64-bit amount, so the result is held at
        // that largest amount.
        openBankingPhase(t, "4611686018427387904");  // 2^62
        playRight(t, g);
        EXPECT_EQ(t.text(Box::tempCredit), most);
        // The second right guess starts from the limit itself and must leave it unchanged rather
        // than wrap to a negative number.
        playRight(t, g);
        EXPECT_EQ(t.text(Box::tempCredit), most);
        EXPECT_TRUE(t.board.enabled(Button::CmdStand));
        t.click(Button::CmdStand);
        EXPECT_EQ(t.text(Box::Credit), "99999");
    }
}

}  // namespace
}  // namespace kestovar::testing
