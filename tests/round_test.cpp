// One round of twenty-one on the virtual clock: the player's turn, the
// dealer's turn, the judgement and its payout, with scripted cards.
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace kestovar::testing {
namespace {

// Each test drives a fresh Table by clicking buttons, queueing cards and advancing virtual time,
// then reads the outcome from the board's boxes, labels, slots and timers. Cards must be queued
// before the click or tick that draws them, because an empty script throws. The helpers carry a
// round from the bet through the player's hand; the dealer then deals on timer ticks, a judgement
// follows one millisecond after the dealer stops, and a clearing timer ends the round. The last
// part runs a table of whole rounds along that path.
constexpr int A = 1, J = 11, Q = 12, K = 13;

// Places no bet, so the caller must have bet first. The cards go in before the click because the
// click draws both of them at once.
void openWith(Table& t, Card first, Card second)
{
    t.cards.add({first, second});
    t.click(Button::CmdOpen);
}

// Bets 10 and opens with the first two cards.
void open(Table& t, Card first, Card second)
{
    // This button bets 10, not 1: a starting credit of 1000 drops to 990, which later tests rely
    // on.
    t.click(Button::CmdBet1);
    openWith(t, first, second);
}

// Only queues the cards. Nothing is drawn until a later click or dealer tick, so this may be
// called after STAND as long as no time has passed.
void script(Table& t, const std::vector<Card>& cards)
{
    for (Card c : cards)
        t.cards.add(c);
}

// The button that opened the hand also asks for further cards, so this needs a hand that is
// already open. The queued card must differ from those already in the hand, or it is refused and
// the click draws again.
void hit(Table& t, Card card)
{
    t.cards.add(card);
    t.click(Button::CmdOpen);
}

// ---- The player's turn ------------------------------------------------------

TEST(PlayerTurn, TheFirstClickDealsTwoCardsAndFixesTheBet)
{
    Table t;
    open(t, {10, Clubs}, {7, Hearts});
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Open);
    EXPECT_EQ(t.board.picture(0), CardPicture(Clubs, 10));
    EXPECT_EQ(t.board.picture(1), CardPicture(Hearts, 7));
    EXPECT_TRUE(t.board.slotVisible(0));
    EXPECT_TRUE(t.board.slotVisible(1));
    EXPECT_FALSE(t.board.slotVisible(2));
    EXPECT_EQ(t.text(Box::Tokuten), "17");
    EXPECT_TRUE(t.board.enabled(Button::CmdOpen));
    EXPECT_TRUE(t.board.enabled(Button::CmdStand));
    EXPECT_FALSE(t.board.enabled(Button::CmdBet1));
    EXPECT_FALSE(t.board.enabled(Button::CmdBet10));
    EXPECT_FALSE(t.board.visible(Label::lblBust));
    EXPECT_FALSE(t.clock.anyRunning());
}

TEST(PlayerTurn, EveryNaturalShowsBJWaitsForStandAndPaysTwoAndAHalfTimesTheBet)
{
    // The ace with each card of rank 10 to 13, in both orders.
    std::vector<std::pair<Card, Card>> naturals;
    for (int ten : {10, J, Q, K}) {
        naturals.push_back({{A, Clubs}, {ten, Diamonds}});
        naturals.push_back({{ten, Hearts}, {A, Spades}});
    }
    for (const auto& [first, second] : naturals) {
        SCOPED_TRACE(std::to_string(first.rank) + " then " + std::to_string(second.rank));
        Table t;
        open(t, first, second);
        EXPECT_EQ(t.text(Box::Tokuten), "BJ");
        EXPECT_TRUE(t.board.visible(Label::lblBust));
        EXPECT_EQ(t.board.labelCaption(Label::lblBust), "BJ");
        EXPECT_FALSE(t.board.enabled(Button::CmdOpen));
        EXPECT_TRUE(t.board.enabled(Button::CmdStand));
        EXPECT_FALSE(t.clock.anyRunning());
        t.click(Button::CmdStand);
        EXPECT_TRUE(t.board.running(Timer::Dealer));

        t.cards.add({{9, Spades}, {8, Spades}});  // the dealer stands on 17
        t.advance(1000);
        t.advance(1);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), "You Win");
        EXPECT_EQ(t.text(Box::tempCredit), "25");  // 2.5 times the bet of 10
    }
}

TEST(PlayerTurn, TwentyOneOfThreeCardsStopsTheHitsWithoutALabel)
{
    // 5 + 6 + 10 makes 21, but the "BJ" text and label belong to two-card hands, so the box shows
    // the number.
    Table t;
    open(t, {5, Clubs}, {6, Clubs});
    hit(t, {K, Diamonds});
    EXPECT_EQ(t.text(Box::Tokuten), "21");
    EXPECT_FALSE(t.board.enabled(Button::CmdOpen));
    EXPECT_FALSE(t.board.visible(Label::lblBust));
    // Five seconds would cover several dealer ticks. With no card queued, a dealer started too
    // early would also fail by drawing from the empty script.
    t.advance(5000);  // the dealer waits for STAND
    EXPECT_FALSE(t.clock.anyRunning());
    t.click(Button::CmdStand);
    EXPECT_TRUE(t.board.running(Timer::Dealer));
}

// 10 + 6 + 8 = 24. The dealer's timer starts from the hit itself, without STAND, yet STAND stays
// enabled; the tests of a press during the dealer's turn depend on that.
TEST(PlayerTurn, ABustStartsTheDealerAtOnce)
{
    Table t;
    open(t, {10, Clubs}, {6, Clubs});
    hit(t, {8, Diamonds});
    EXPECT_EQ(t.text(Box::Tokuten), "24");
    EXPECT_EQ(t.board.labelCaption(Label::lblBust), "BUST");
    EXPECT_TRUE(t.board.visible(Label::lblBust));
    EXPECT_FALSE(t.board.enabled(Button::CmdOpen));
    EXPECT_TRUE(t.board.enabled(Button::CmdStand));
    EXPECT_TRUE(t.board.running(Timer::Dealer));
}

TEST(PlayerTurn, AcesFallFromElevenToOneAsTheHandGrows)
{
    Table t;
    // The ace counts 11 here, giving 16. With the 9 that would be 25, so it drops to 1 and the
    // total falls to 15, which leaves the hand open for more hits.
    open(t, {A, Clubs}, {5, Clubs});
    EXPECT_EQ(t.text(Box::Tokuten), "16");
    hit(t, {9, Diamonds});
    EXPECT_EQ(t.text(Box::Tokuten), "15");
    EXPECT_TRUE(t.board.enabled(Button::CmdOpen));
    EXPECT_FALSE(t.board.visible(Label::lblBust));
}

TEST(PlayerTurn, EachCardIsComparedWithTheCardsBeforeIt)
{
    Table t;
    t.click(Button::CmdBet1);
    // The second 10 of clubs repeats the first card and is refused, so the same click goes on to
    // draw the 2 of hearts.
    t.cards.add({{10, Clubs}, {10, Clubs}, {2, Hearts}});
    t.click(Button::CmdOpen);
    EXPECT_EQ(t.board.picture(1), CardPicture(Hearts, 2));
    // Two refusals in a row: the first repeats slot 1 and the second slot 0, so the check covers
    // the whole hand and not just the latest card. The hand is then 10 + 2 + 3 = 15.
    t.cards.add({{2, Hearts}, {10, Clubs}, {3, Spades}});
    t.click(Button::CmdOpen);
    EXPECT_EQ(t.board.picture(2), CardPicture(Spades, 3));
    EXPECT_EQ(t.text(Box::Tokuten), "15");
    // An empty script proves that the refused cards were really drawn and dropped, not skipped.
    EXPECT_EQ(t.cards.left(), 0u);
}

// Four aces, four 2s and two 3s: ten different cards that stay below 21.
const std::vector<Card> tenLowCards{{2, Clubs},  {2, Spades},   {A, Clubs},  {A, Spades}, {2, Diamonds},
                                    {2, Hearts}, {A, Diamonds}, {A, Hearts}, {3, Clubs},  {3, Spades}};
// The hand's total after each deal, from the second card on.
const std::vector<std::string> tenLowTotals{"4", "15", "6", "8", "10", "11", "12", "15", "18"};

TEST(PlayerTurn, TenCardsFillTheRowAndTheNextClickDealsNothing)
{
    Table t;
    open(t, tenLowCards[0], tenLowCards[1]);
    EXPECT_EQ(t.text(Box::Tokuten), tenLowTotals[0]);
    for (std::size_t i = 2; i < tenLowCards.size(); ++i) {
        hit(t, tenLowCards[i]);
        EXPECT_EQ(t.text(Box::Tokuten), tenLowTotals[i - 1]) << "card " << i;
    }
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Call8);
    EXPECT_TRUE(t.board.slotVisible(9));
    EXPECT_EQ(t.board.picture(9), CardPicture(Spades, 3));
    EXPECT_TRUE(t.board.enabled(Button::CmdOpen));

    // The script is empty: a draw would throw.
    t.click(Button::CmdOpen);
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Call9);
    t.click(Button::CmdOpen);
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Call9);
    EXPECT_EQ(t.text(Box::Tokuten), "18");
    EXPECT_FALSE(t.clock.anyRunning());
    t.click(Button::CmdStand);
    EXPECT_TRUE(t.board.running(Timer::Dealer));
}

// ---- The dealer's turn -------------------------------------------------------

// The player stands on 10 and 8, dealt from clubs.
void standOnEighteen(Table& t)
{
    // Both cards are clubs, and the tests that use this helper script the dealer's cards from the
    // other suits, so no card is refused by accident for matching the player's.
    open(t, {10, Clubs}, {8, Clubs});
    t.click(Button::CmdStand);
}

TEST(DealerTurn, TheFirstTickComesOneSecondAfterStandAndDealsTwoCards)
{
    Table t;
    standOnEighteen(t);
    // The first card is in place before the second is drawn, and refuses it.
    t.cards.add({{10, Diamonds}, {10, Diamonds}, {7, Spades}});
    t.advance(999);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Empty);
    EXPECT_FALSE(t.board.slotVisible(DealerRow));
    t.advance(1);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Open);
    EXPECT_TRUE(t.board.slotVisible(10));
    EXPECT_TRUE(t.board.slotVisible(11));
    EXPECT_FALSE(t.board.slotVisible(12));
    EXPECT_EQ(t.board.picture(10), CardPicture(Diamonds, 10));
    EXPECT_EQ(t.board.picture(11), CardPicture(Spades, 7));
    EXPECT_EQ(t.text(Box::TokutenDealer), "17");
    EXPECT_EQ(t.cards.left(), 0u);
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));
}

TEST(DealerTurn, ANaturalOnTheFirstTickStandsAtOnce)
{
    Table t;
    standOnEighteen(t);
    t.cards.add({{A, Diamonds}, {K, Spades}});
    t.advance(1000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "BJ");
    EXPECT_TRUE(t.board.visible(Label::lblBustDealer));
    EXPECT_EQ(t.board.labelCaption(Label::lblBustDealer), "BJ");
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));
    EXPECT_FALSE(t.board.slotVisible(12));
}

TEST(DealerTurn, AnAceAndASixStand)
{
    Table t;
    standOnEighteen(t);
    // The ace counts 11, so this is 17 and the dealer stands, although counting the ace as 1 would
    // give only 7.
    t.cards.add({{A, Diamonds}, {6, Spades}});
    t.advance(1000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "17");
    EXPECT_FALSE(t.board.visible(Label::lblBustDealer));
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));
}

TEST(DealerTurn, DrawsOnSixteenAndOnAnAceFallenToOne)
{
    Table t;
    standOnEighteen(t);
    t.cards.add({{A, Diamonds}, {5, Spades}});
    t.advance(1000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "16");
    EXPECT_TRUE(t.board.running(Timer::Dealer));
    t.cards.add({9, Hearts});
    t.advance(1000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "15");
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Call);
    EXPECT_TRUE(t.board.running(Timer::Dealer));
    t.cards.add({2, Hearts});
    t.advance(1000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "17");
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));
}

TEST(DealerTurn, ABustShowsOnTheDealersLabelOnly)
{
    Table t;
    standOnEighteen(t);
    t.cards.add({{10, Diamonds}, {6, Spades}, {8, Hearts}});
    // Covers two ticks: the first deals 10 and 6, the second adds the 8 for 24.
    t.advance(2000);
    EXPECT_EQ(t.text(Box::TokutenDealer), "24");
    EXPECT_EQ(t.board.labelCaption(Label::lblBustDealer), "BUST");
    EXPECT_TRUE(t.board.visible(Label::lblBustDealer));
    EXPECT_FALSE(t.board.visible(Label::lblBust));
    EXPECT_EQ(t.board.labelCaption(Label::lblBust), "");
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    // The judgement comes 1 ms after the dealer's last tick, so the bust can be checked before the
    // banner appears.
    t.advance(1);
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "You Win");
    EXPECT_FALSE(t.board.running(Timer::TimerHantei));
}

TEST(DealerTurn, ATenCardHandEndsInTheLastSlot)
{
    Table t;
    open(t, {10, Hearts}, {8, Hearts});
    t.click(Button::CmdStand);
    script(t, tenLowCards);
    for (std::size_t tick = 0; tick < tenLowTotals.size(); ++tick) {
        t.advance(1000);
        EXPECT_EQ(t.text(Box::TokutenDealer), tenLowTotals[tick]) << "tick " << tick + 1;
    }
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Call8);
    EXPECT_TRUE(t.board.slotVisible(19));
    EXPECT_EQ(t.board.picture(19), CardPicture(Spades, 3));
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));
    EXPECT_EQ(t.cards.left(), 0u);
}

TEST(DealerTurn, LaterCardsAvoidThePlayersFirstNineSlotsButNotTheTenth)
{
    Table t;
    // The player needs all ten cards so that slot 9 is filled too; with a shorter hand the
    // exemption of that slot could not be seen.
    open(t, tenLowCards[0], tenLowCards[1]);
    for (std::size_t i = 2; i < tenLowCards.size(); ++i)
        hit(t, tenLowCards[i]);
    t.click(Button::CmdStand);

    // The first card is compared with nothing: the player's 2 of clubs.
    t.cards.add(tenLowCards[0]);
    // The second is refused as each of the player's slots 0 to 8, and takes
    // the card of slot 9.
    script(t, tenLowCards);
    t.advance(1000);
    EXPECT_TRUE(t.board.samePicture(10, 0));
    // The dealer's second card is the 3 of spades that also lies in the player's slot 9. With the
    // 2 of clubs it makes 5.
    EXPECT_TRUE(t.board.samePicture(11, 9));
    EXPECT_EQ(t.text(Box::TokutenDealer), "5");
    EXPECT_EQ(t.cards.left(), 0u);

    // The third is refused as the dealer's own earlier card.
    t.cards.add({tenLowCards[9], {4, Diamonds}});
    t.advance(1000);
    EXPECT_EQ(t.board.picture(12), CardPicture(Diamonds, 4));
    EXPECT_EQ(t.cards.left(), 0u);
}

TEST(DealerTurn, ACardLeftInAnInvisiblePlayerSlotIsRefused)
{
    Table t;
    // A first round leaves the 9 of clubs in the player's third slot.
    open(t, {10, Clubs}, {6, Clubs});
    hit(t, {9, Clubs});
    t.cards.add({{10, Diamonds}, {7, Diamonds}});
    t.advance(1001);
    ASSERT_EQ(t.board.labelCaption(Label::Hantei), "You Lost");
    t.advance(1000);
    ASSERT_EQ(BoardAccess::PlayerState(t.board), HandState::Empty);

    open(t, {5, Hearts}, {5, Spades});
    t.click(Button::CmdStand);
    EXPECT_FALSE(t.board.slotVisible(2));
    EXPECT_EQ(t.board.picture(2), CardPicture(Clubs, 9));
    t.cards.add({{10, Diamonds}, {9, Clubs}, {8, Hearts}});
    t.advance(1000);
    EXPECT_EQ(t.board.picture(11), CardPicture(Hearts, 8));
    EXPECT_EQ(t.text(Box::TokutenDealer), "18");
    EXPECT_EQ(t.cards.left(), 0u);
}

// ---- STAND once the dealer's turn has begun ---------------------------------

TEST(StandDuringTheDealersTurn, APressKeepsTheTurnsPace)
{
    Table t;
    open(t, {10, Clubs}, {6, Clubs});
    t.click(Button::CmdStand);
    t.advance(500);
    t.click(Button::CmdStand);  // before the first tick
    t.cards.add({{10, Diamonds}, {2, Diamonds}});
    t.advance(500);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Open);
    t.advance(500);
    t.click(Button::CmdStand);  // between two ticks
    t.cards.add({5, Diamonds});
    t.advance(499);
    EXPECT_FALSE(t.board.slotVisible(12));
    t.advance(1);
    EXPECT_TRUE(t.board.slotVisible(12));
    EXPECT_EQ(t.text(Box::TokutenDealer), "17");
    EXPECT_TRUE(t.board.enabled(Button::CmdStand));
}

TEST(StandDuringTheDealersTurn, APressAfterABustLeavesTheDealerAsItRuns)
{
    Table t;
    open(t, {10, Clubs}, {6, Clubs});
    hit(t, {8, Diamonds});
    t.advance(300);
    t.click(Button::CmdStand);
    t.cards.add({{10, Diamonds}, {7, Diamonds}});
    t.advance(699);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Empty);
    t.advance(1);
    EXPECT_EQ(t.text(Box::TokutenDealer), "17");
}

TEST(StandDuringTheDealersTurn, APressAfterTheDealerStoodDealsNoMoreAndJudgesOnce)
{
    Table t;
    standOnEighteen(t);
    t.cards.add({{10, Diamonds}, {9, Diamonds}});
    t.advance(1000);
    ASSERT_TRUE(t.board.running(Timer::TimerHantei));
    // The press comes before the judgement's tick; a restarted dealer would
    // tick before the round is cleared.
    t.click(Button::CmdStand);
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    t.cards.add({2, Hearts});  // would be drawn by a further dealer tick
    t.advance(1);
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "You Lost");
    t.click(Button::CmdStand);  // and once more after the judgement
    EXPECT_FALSE(t.board.running(Timer::Dealer));
    t.advance(999);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Open);
    EXPECT_FALSE(t.board.slotVisible(12));
    t.advance(1);  // TimerStop clears the table
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Empty);
    EXPECT_EQ(t.cards.left(), 2u);
    EXPECT_EQ(t.text(Box::Credit), "990");
    EXPECT_FALSE(t.clock.anyRunning());
}

// ---- Judgement and payouts, over whole rounds -------------------------------

struct RoundCase {
    const char* name;
    std::string credit;  // before the bets
    std::vector<Button> bets;
    std::vector<Card> player;  // two on the open, then one a hit
    std::vector<Card> dealer;  // in deal order
    std::string playerTotal;
    std::string dealerTotal;
    std::string playerLabel;  // lblBust: "", "BJ" or "BUST"
    std::string dealerLabel;  // lblBustDealer
    std::string hantei;
    std::string tempCredit;   // after the judgement
    std::string creditAfter;  // after the judgement
};

// The outcome decides which timer clears the round and whether the double-up buttons open
// afterwards.
bool won(const RoundCase& c) { return c.hantei == "You Win"; }

// A row by its name in failure messages.
void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.name; }

// "10 Bet" and "100 Bet".
const Button TenBet = Button::CmdBet1;
// Despite the 10 in its name, this button takes 100 from the credit: 1000 becomes 900.
const Button HundredBet = Button::CmdBet10;

// clang-format off
const std::vector<RoundCase> rounds{
    {"both naturals push", "1000", {TenBet}, {{A, Clubs}, {K, Clubs}}, {{A, Diamonds}, {K, Diamonds}},
     "BJ", "BJ", "BJ", "BJ", "Push", "0", "1000"},
    {"a natural beats 21 of three cards", "1000", {TenBet}, {{A, Clubs}, {K, Clubs}},
     {{5, Diamonds}, {6, Diamonds}, {K, Diamonds}}, "BJ", "21", "BJ", "", "You Win", "25", "990"},
    {"the dealer's natural beats 21 of three cards", "1000", {TenBet}, {{5, Clubs}, {6, Clubs}, {K, Clubs}},
     {{A, Diamonds}, {Q, Diamonds}}, "21", "BJ", "", "BJ", "You Lost", "0", "990"},
    {"a player over 21 loses to a dealer over 21", "1000", {TenBet}, {{10, Clubs}, {6, Clubs}, {8, Clubs}},
     {{10, Diamonds}, {6, Diamonds}, {8, Diamonds}}, "24", "24", "BUST", "BUST", "You Lost", "0", "990"},
    {"a player over 21 loses to a dealer's 17", "1000", {TenBet}, {{10, Clubs}, {Q, Clubs}, {2, Clubs}},
     {{10, Diamonds}, {7, Diamonds}}, "22", "17", "BUST", "", "You Lost", "0", "990"},
    {"a player over 21 loses to a dealer's 21 of three cards", "1000", {TenBet},
     {{10, Clubs}, {Q, Clubs}, {2, Clubs}}, {{5, Diamonds}, {6, Diamonds}, {K, Diamonds}}, "22", "21", "BUST", "",
     "You Lost", "0", "990"},
    {"a dealer over 21 pays even money", "1000", {HundredBet}, {{10, Clubs}, {K, Clubs}},
     {{10, Diamonds}, {6, Diamonds}, {7, Diamonds}}, "20", "23", "", "BUST", "You Win", "200", "900"},
    {"equal totals push", "1000", {TenBet}, {{10, Clubs}, {8, Clubs}}, {{10, Diamonds}, {8, Diamonds}},
     "18", "18", "", "", "Push", "0", "1000"},
    {"21 of three cards each push", "1000", {TenBet}, {{5, Clubs}, {6, Clubs}, {K, Clubs}},
     {{5, Diamonds}, {6, Diamonds}, {Q, Diamonds}}, "21", "21", "", "", "Push", "0", "1000"},
    {"the higher total wins", "1000", {TenBet}, {{10, Clubs}, {9, Clubs}}, {{10, Diamonds}, {7, Diamonds}},
     "19", "17", "", "", "You Win", "20", "990"},
    {"the lower total loses", "1000", {TenBet}, {{10, Clubs}, {7, Clubs}}, {{10, Diamonds}, {8, Diamonds}},
     "17", "18", "", "", "You Lost", "0", "990"},
    {"a natural on a bet of 15 pays 3 to 2", "15", {TenBet, TenBet}, {{A, Clubs}, {K, Clubs}},
     {{10, Diamonds}, {7, Diamonds}}, "BJ", "17", "BJ", "", "You Win", "37.5", "0"},
    // A push adds the bet to the credit's whole value, a half to even.
    {"a push rounds 1017.5 up to 1018", "1027.5", {TenBet}, {{10, Clubs}, {8, Clubs}},
     {{10, Diamonds}, {8, Diamonds}}, "18", "18", "", "", "Push", "0", "1028"},
    {"a push rounds 1016.5 down to 1016", "1026.5", {TenBet}, {{10, Clubs}, {8, Clubs}},
     {{10, Diamonds}, {8, Diamonds}}, "18", "18", "", "", "Push", "0", "1026"},
};
// clang-format on

// Plays the player's cards, stands unless over 21, and runs the dealer's
// turn tick by tick, each card one second after the one before.
void playUpToTheJudgement(Table& t, const RoundCase& c)
{
    // The credit must be set before the bets, which are subtracted from it.
    t.board.setText(Box::Credit, c.credit);
    for (Button b : c.bets)
        t.click(b);
    openWith(t, c.player[0], c.player[1]);
    for (std::size_t i = 2; i < c.player.size(); ++i)
        hit(t, c.player[i]);
    ASSERT_EQ(t.text(Box::Tokuten), c.playerTotal);
    // A player over 21 has already started the dealer, so STAND is clicked only for the other
    // hands.
    if (!t.board.running(Timer::Dealer))
        t.click(Button::CmdStand);
    script(t, c.dealer);
    // Starts at 1 because the first tick deals cards 0 and 1 together; slot 11 therefore marks
    // that tick, and each further card takes one more second.
    for (std::size_t card = 1; card < c.dealer.size(); ++card) {
        const int slot = DealerRow + static_cast<int>(card);
        t.advance(999);
        ASSERT_FALSE(t.board.slotVisible(slot)) << "slot " << slot;
        t.advance(1);
        ASSERT_TRUE(t.board.slotVisible(slot)) << "slot " << slot;
    }
    // The helper returns with the dealer stopped and the judgement still pending, so callers can
    // inspect the table before it and advance 1 ms to trigger it.
    ASSERT_EQ(t.cards.left(), 0u);
    ASSERT_EQ(t.text(Box::TokutenDealer), c.dealerTotal);
    ASSERT_FALSE(t.board.running(Timer::Dealer));
}

// Each row is a test of its own, named after the row, so that one runs
// alone: round_test --gtest_filter='*/the_higher_total_wins'.
class JudgedRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(JudgedRound, IsDecidedAndPaid)
{
    const RoundCase& c = GetParam();
    Table t;
    playUpToTheJudgement(t, c);
    if (HasFatalFailure())
        return;
    const std::string bet = t.text(Box::Bet);
    ASSERT_TRUE(t.board.running(Timer::TimerHantei));
    EXPECT_FALSE(t.board.visible(Label::Hantei));

    t.advance(1);
    EXPECT_TRUE(t.board.visible(Label::Hantei));
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), c.hantei);
    EXPECT_EQ(t.text(Box::tempCredit), c.tempCredit);
    EXPECT_EQ(t.text(Box::Credit), c.creditAfter);
    EXPECT_FALSE(t.board.running(Timer::TimerHantei));
    // The judgement leaves the table as the turns left it.
    EXPECT_EQ(t.text(Box::Bet), bet);
    EXPECT_EQ(t.text(Box::Tokuten), c.playerTotal);
    EXPECT_EQ(t.text(Box::TokutenDealer), c.dealerTotal);
    // 21 is no bust: only a natural or a total above 21 shows a label.
    for (auto [label, caption] :
         {std::pair{Label::lblBust, c.playerLabel}, std::pair{Label::lblBustDealer, c.dealerLabel}}) {
        EXPECT_EQ(t.board.labelCaption(label), caption) << name(label);
        EXPECT_EQ(t.board.visible(label), !caption.empty()) << name(label);
    }
    // The double-up games open with the banking phase, not before.
    EXPECT_FALSE(t.board.enabled(Button::CmdBigSmall));
    EXPECT_FALSE(t.board.enabled(Button::cmdBlackRed));

    // A win is cleared after 500 ms, a loss or a push after 1000 ms.
    const Timer clearing = won(c) ? Timer::TimerReset : Timer::TimerStop;
    const Timer other = won(c) ? Timer::TimerStop : Timer::TimerReset;
    const std::int64_t clearingMs = won(c) ? 500 : 1000;
    EXPECT_TRUE(t.board.running(clearing));
    EXPECT_FALSE(t.board.running(other));
    t.advance(clearingMs - 1);
    EXPECT_TRUE(t.board.running(clearing));
    EXPECT_FALSE(t.board.enabled(Button::CmdBigSmall));
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), c.hantei);
    t.advance(1);
    EXPECT_FALSE(t.board.running(clearing));
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Empty);
    EXPECT_EQ(t.board.enabled(Button::CmdBigSmall), won(c));
    EXPECT_EQ(t.board.enabled(Button::cmdBlackRed), won(c));
    EXPECT_FALSE(t.clock.anyRunning());
}

// A row's name as a test name: letters and digits, the rest underscores.
std::string rowName(const ::testing::TestParamInfo<RoundCase>& row)
{
    std::string testName;
    for (char ch : std::string(row.param.name))
        testName += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return testName;
}

INSTANTIATE_TEST_SUITE_P(Rounds, JudgedRound, ::testing::ValuesIn(rounds), rowName);

TEST(Judgement, ATimerStartedTwiceInOneTickJudgesOnce)
{
    // The dealer's natural starts TimerHantei from its label and again from
    // the stand test; the push must add the bet back only once.
    Table t;
    // The first row gives both sides a natural, so the expected result is a push on a bet of 10.
    playUpToTheJudgement(t, rounds[0]);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(t.text(Box::Credit), "990");
    t.advance(1);
    EXPECT_EQ(t.text(Box::Credit), "1000");
    EXPECT_FALSE(t.board.running(Timer::TimerHantei));
    // Stays within the 1000 ms before a push is cleared. A second judgement in that time would add
    // the bet again and show 1010.
    t.advance(999);
    EXPECT_EQ(t.text(Box::Credit), "1000");
}

}  // namespace
}  // namespace kestovar::testing
