// The three clearing timers and the banking of the winnings with "STAND".
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kestovar::testing {
namespace {

// ---------------------------------------------------------------------------
// The clearing

enum class Effect { Keep, On, Off };

// One expected effect per clearing timer, so a row of the tables below reads as "after TimerReset,
// after TimerStop, after TimerEnd". The two clearings not being run have no part in the lookup.
struct ClearingRow {
    Effect reset, stop, end;
    Effect of(Timer clearing) const
    {
        // Whatever is neither TimerReset nor TimerStop takes the end column, so a caller must pass
        // one of the three clearing timers; Dealer or TimerHantei would silently read as TimerEnd.
        return clearing == Timer::TimerReset ? reset : clearing == Timer::TimerStop ? stop : end;
    }
};

// What each clearing does to the buttons and timers; Keep is "untouched".
const std::map<Button, ClearingRow> buttonEffects{
    {Button::CmdStand, {Effect::Keep, Effect::Off, Effect::Off}},
    {Button::CmdBet1, {Effect::Keep, Effect::On, Effect::Keep}},
    {Button::CmdBet10, {Effect::Keep, Effect::On, Effect::Keep}},
    {Button::CmdOpen, {Effect::Off, Effect::Off, Effect::Keep}},
    {Button::CmdBigSmall, {Effect::On, Effect::Off, Effect::Off}},
    {Button::cmdBlackRed, {Effect::On, Effect::Off, Effect::Keep}},
    {Button::CmdBig, {Effect::Keep, Effect::Off, Effect::Keep}},
    {Button::CmdSmall, {Effect::Keep, Effect::Off, Effect::Keep}},
    {Button::cmdBlack, {Effect::Keep, Effect::Off, Effect::Keep}},
    {Button::cmdRed, {Effect::Keep, Effect::Off, Effect::Keep}},
};
// A clearing switches its own timer off, so it runs once per start. TimerStop's Keep for TimerEnd
// holds for the non-zero credit that makeDirty sets; the last row of gameEnds covers a credit of
// zero, where TimerEnd must not outlive the clearing.
const std::map<Timer, ClearingRow> timerEffects{
    {Timer::Dealer, {Effect::Off, Effect::Off, Effect::Off}},
    // TimerEnd ends the game: nothing still pending may undo it.
    {Timer::TimerHantei, {Effect::Keep, Effect::Off, Effect::Off}},
    {Timer::TimerReset, {Effect::Off, Effect::Off, Effect::Off}},
    {Timer::TimerStop, {Effect::Keep, Effect::Off, Effect::Off}},
    {Timer::TimerEnd, {Effect::Keep, Effect::Keep, Effect::Off}},
};

// Keep hands back the flag the board had before, so it can only be told from On or Off by trying
// both polarities: over a board all off, Keep and Off both give false.
bool expectedFlag(Effect effect, bool before) { return effect == Effect::Keep ? before : effect == Effect::On; }

// A board in the middle of everything. `on` picks the polarity of every
// flag, so that both a wrongful set and a wrongful clear show.
void makeDirty(Table& t, bool on)
{
    PlayBoard& b = t.board;
    // The credit must not be zero here: TimerStop would then declare the game over and leave the
    // bet buttons off, against the On in their rows.
    b.setText(Box::Credit, "750");
    b.setText(Box::tempCredit, "40");
    b.setText(Box::Bet, "20");
    b.setText(Box::Tokuten, "18");
    b.setText(Box::TokutenDealer, "17");
    b.setCaption(Label::Hantei, "You Win");
    b.setCaption(Label::lblBust, "BUST");
    b.setCaption(Label::lblBustDealer, "BJ");
    b.setCaption(Label::Label1, "L1");
    b.setCaption(Label::Label2, "L2");
    for (Label l : allLabels)
        b.setVisible(l, on);
    for (int s = 0; s < SlotCount; ++s) {
        // Suit and rank run with different periods, 4 and 13, so no two slots share a card: slot 0
        // gets suit 0 rank 1, slot 13 suit 1 rank 1. A picture moved to a wrong slot therefore
        // shows.
        b.setPicture(s, CardPicture(s % 4, s % 13 + 1));
        b.setSlotVisible(s, on);
    }
    for (Button button : allButtons)
        on ? b.enable(button) : b.disable(button);
    for (Timer timer : allTimers)
        on ? b.startTimer(timer) : b.stopTimer(timer);
    for (std::size_t i = 0; i < HandSize; ++i) {
        // Cards and states are set to values other than the empty ones, so the later comparison
        // with Hand{} and HandState::Empty proves that the clearing reset them.
        BoardAccess::PlayerCards(b)[i] = {7, 3};
        BoardAccess::DealerCards(b)[i] = {9, 2};
    }
    BoardAccess::PlayerState(b) = HandState::Call3;
    BoardAccess::DealerState(b) = HandState::Call;
    // No clearing may touch this pair; the test looks for the same 7 and 2 afterwards.
    BoardAccess::BlackRedRank(b) = 7;
    BoardAccess::BlackRedSuit(b) = 2;
    BoardAccess::Banking(b) = on ? 1 : 0;
}

void runClearing(PlayBoard& b, Timer clearing)
{
    // The handler is called directly instead of advancing the clock. On a board all on, the other
    // timers run too, and their ticks would change the board before the clearing could be looked
    // at.
    switch (clearing) {
    case Timer::TimerReset: BoardAccess::TimerReset_Timer(b); break;
    case Timer::TimerStop: BoardAccess::TimerStop_Timer(b); break;
    default: BoardAccess::TimerEnd_Timer(b); break;
    }
}

TEST(Clearing, EachClearingTimerSetsItsRowsAndLeavesTheRest)
{
    for (Timer clearing : {Timer::TimerReset, Timer::TimerStop, Timer::TimerEnd}) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(name(clearing)) + (on ? " over a board all on" : " over a board all off"));
            Table t;
            makeDirty(t, on);
            const PlayBoard& b = t.board;
            runClearing(t.board, clearing);
            const bool reset = clearing == Timer::TimerReset;

            for (auto [button, row] : buttonEffects)
                EXPECT_EQ(b.enabled(button), expectedFlag(row.of(clearing), on)) << name(button);
            for (auto [timer, row] : timerEffects) {
                EXPECT_EQ(b.running(timer), expectedFlag(row.of(clearing), on)) << name(timer);
                // The board's own flag and the virtual clock have to agree, or a timer could look
                // stopped on the board and still tick.
                EXPECT_EQ(t.clock.running(timer), b.running(timer)) << name(timer);
            }

            EXPECT_EQ(t.text(Box::Credit), "750");
            // Only TimerReset keeps the winnings, because it opens the banking phase in which they
            // are still at stake; the other two clearings end the round.
            EXPECT_EQ(t.text(Box::tempCredit), reset ? "40" : "0");
            for (Box box : {Box::Bet, Box::Tokuten, Box::TokutenDealer})
                EXPECT_EQ(t.text(box), "0") << name(box);

            const std::string banner = clearing == Timer::TimerReset ? "You Win"
                                       : clearing == Timer::TimerEnd ? "Winner"
                                                                     : "";
            EXPECT_EQ(b.labelCaption(Label::Hantei), banner);
            // TimerReset leaves the banner's visibility as it found it, TimerEnd shows it, and
            // TimerStop hides it, given the credit of 750.
            EXPECT_EQ(b.visible(Label::Hantei), reset ? on : clearing == Timer::TimerEnd);
            for (Label l : {Label::lblBust, Label::lblBustDealer}) {
                EXPECT_EQ(b.labelCaption(l), "") << name(l);
                EXPECT_FALSE(b.visible(l)) << name(l);
            }
            EXPECT_EQ(b.labelCaption(Label::Label1), "L1");
            EXPECT_EQ(b.labelCaption(Label::Label2), "L2");
            EXPECT_EQ(b.visible(Label::Label1), on);
            EXPECT_EQ(b.visible(Label::Label2), on);

            for (int s = 0; s < SlotCount; ++s) {
                // TimerReset puts a card back on the first slot of each row, for the double-up
                // games, and leaves that slot's visibility alone. The remaining slots are hidden
                // but keep their pictures, as do all slots after TimerStop and TimerEnd; the
                // dealer's draw in round_test.cpp still refuses a card left in such a hidden
                // player slot.
                const bool rowStart = s == 0 || s == DealerRow;
                if (reset && rowStart) {
                    EXPECT_EQ(b.picture(s), Picture::back()) << s;
                    EXPECT_EQ(b.slotVisible(s), on) << s;
                } else {
                    EXPECT_EQ(b.picture(s), CardPicture(s % 4, s % 13 + 1)) << s;
                    EXPECT_FALSE(b.slotVisible(s)) << s;
                }
            }

            EXPECT_EQ(BoardAccess::PlayerCards(b), Hand{});
            EXPECT_EQ(BoardAccess::DealerCards(b), Hand{});
            EXPECT_EQ(BoardAccess::PlayerState(b), HandState::Empty);
            EXPECT_EQ(BoardAccess::DealerState(b), HandState::Empty);
            // TimerReset sets the flag even over a board where it was 0, and the other two clear
            // it even where it was 1.
            EXPECT_EQ(BoardAccess::Banking(b), reset ? 1 : 0);
            EXPECT_EQ(BoardAccess::BlackRedRank(b), 7);
            EXPECT_EQ(BoardAccess::BlackRedSuit(b), 2);
        }
    }
}

TEST(Clearing, TimerStopEndsTheGameExactlyAtACreditOfZero)
{
    // The credit is compared as a number, not as text, and without rounding: "0.0" ends the game,
    // while "0.5" does not, although it would round to 0. The text itself stays as it was, so
    // "0.0" is not rewritten to "0".
    const struct {
        const char* credit;
        bool gameOver;
    } cases[] = {{"0", true}, {"0.0", true}, {"0.5", false}, {"10", false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.credit);
        Table t;
        t.board.setText(Box::Credit, c.credit);
        t.board.startTimer(Timer::TimerStop);
        t.advance(1000);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), c.gameOver ? "GameOver" : "");
        EXPECT_EQ(t.board.visible(Label::Hantei), c.gameOver);
        EXPECT_EQ(t.board.enabled(Button::CmdBet1), !c.gameOver);
        EXPECT_EQ(t.board.enabled(Button::CmdBet10), !c.gameOver);
        EXPECT_EQ(t.text(Box::Credit), c.credit);
        EXPECT_FALSE(t.clock.anyRunning());
    }
}

// ---------------------------------------------------------------------------
// Banking with "STAND"

// The banking phase as TimerReset opens it, with the given credit and
// winnings at stake.
void openBanking(Table& t, const std::string& credit, const std::string& winnings)
{
    PlayBoard& b = t.board;
    b.setText(Box::Credit, credit);
    b.setText(Box::tempCredit, winnings);
    b.setCaption(Label::Hantei, "You Win");
    b.setVisible(Label::Hantei, true);
    // All buttons go off first, so that exactly the three enabled next are on, whatever the table
    // held before; the cap test calls this a second time on a table already played.
    for (Button button : allButtons)
        b.disable(button);
    b.enable(Button::CmdStand);
    b.enable(Button::CmdBigSmall);
    b.enable(Button::cmdBlackRed);
    BoardAccess::Banking(b) = 1;
}

TEST(Banking, StandAddsTheWinningsToTheCreditsWholeValue)
{
    // The credit is rounded to a whole number, a half to even, before the winnings are added, and
    // the winnings keep their fraction. 502.5 counts as 502 and gives 532, 503.5 counts as 504 and
    // gives 534, and 500 with 12.5 gives 512.5. Only a sum above 100000 passes the cap, and the
    // credit then becomes 99999.
    const struct {
        const char* credit;
        const char* winnings;
        const char* banked;
        bool passesCap;
    } cases[] = {
        {"500", "30", "530", false},      {"99980", "20", "100000", false},         // the cap itself is still banked
        {"99988", "12.5", "99999", true},                                           // 100000.5
        {"150000", "0", "99999", true},                                             // a loaded credit above the cap
        {"150000", "30", "99999", true},  {"1000", "429496729600", "99999", true},  // doubled past the 32-bit range
        {"500", "12.5", "512.5", false},  {"502.5", "30", "532", false},
        {"503.5", "30", "534", false},    {"0", "0", "0", false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.credit) + " + " + c.winnings);
        Table t;
        openBanking(t, c.credit, c.winnings);
        t.click(Button::CmdStand);

        EXPECT_EQ(t.text(Box::Credit), c.banked);
        EXPECT_EQ(t.text(Box::tempCredit), c.winnings);
        EXPECT_EQ(BoardAccess::Banking(t.board), 1);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), "You Win");
        // With STAND off as well, a second press cannot bank the same winnings again, though they
        // still show in their box until the clearing.
        for (Button button : allButtons)
            EXPECT_FALSE(t.board.enabled(button)) << name(button);
        // Exactly one of the two clearings is started: TimerEnd for a sum past the cap, TimerStop
        // otherwise.
        EXPECT_EQ(t.board.running(Timer::TimerEnd), c.passesCap);
        EXPECT_EQ(t.board.running(Timer::TimerStop), !c.passesCap);

        // The banked amount shows in both boxes until the clearing: TimerEnd
        // 1 ms after the banking, TimerStop 1000 ms.
        const std::int64_t clearingMs = c.passesCap ? 1 : 1000;
        // Past the cap this advances by 0 ms, otherwise by 999 ms, so both cases are checked one
        // millisecond before the clearing and again on it.
        t.advance(clearingMs - 1);
        EXPECT_EQ(t.text(Box::tempCredit), c.winnings);
        t.advance(1);
        EXPECT_EQ(t.text(Box::tempCredit), "0");
        EXPECT_EQ(t.text(Box::Credit), c.banked);
        EXPECT_EQ(BoardAccess::Banking(t.board), 0);
        EXPECT_FALSE(t.clock.anyRunning());

        // Banking nothing onto nothing leaves a credit of zero, so the ordinary TimerStop clearing
        // ends the game there, and the bet buttons stay off.
        const bool gameOver = std::string(c.banked) == "0";
        const char* banner = c.passesCap ? "Winner" : gameOver ? "GameOver" : "";
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), banner);
        EXPECT_EQ(t.board.visible(Label::Hantei), c.passesCap || gameOver);
        for (Button button : allButtons) {
            const bool bet = button == Button::CmdBet1 || button == Button::CmdBet10;
            EXPECT_EQ(t.board.enabled(button), bet && !c.passesCap && !gameOver) << name(button);
        }
    }
}

TEST(Banking, AfterBankingTheCapItselfTheNextWinningsPassIt)
{
    Table t;
    openBanking(t, "99980", "20");
    t.click(Button::CmdStand);
    t.advance(1000);
    ASSERT_EQ(t.text(Box::Credit), "100000");
    EXPECT_TRUE(t.board.enabled(Button::CmdBet1));  // play goes on

    // The second winnings are set up directly instead of being played for. 100000 and 20 make
    // 100020, which is over the cap, so TimerEnd follows 1 ms after the press.
    openBanking(t, "100000", "20");
    t.click(Button::CmdStand);
    EXPECT_EQ(t.text(Box::Credit), "99999");
    t.advance(1);
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "Winner");
}

TEST(Banking, StandAfterAWrongBigOrSmallGuessBanksNothingAndClearsOnce)
{
    Table t;
    int clearings = 0;
    t.clock.onTick([&](Timer timer) {
        // The count is taken before the tick is handed to the board, because the clearing stops
        // TimerStop and the running check would then fail.
        clearings += timer == Timer::TimerStop && t.board.running(timer);
        t.board.tick(timer);
    });
    openBanking(t, "502.5", "40");
    t.cards.add({{5, Clubs}, {5, Diamonds}});  // equal ranks: the guess is wrong
    t.click(Button::CmdBigSmall);
    t.click(Button::CmdBig);
    ASSERT_EQ(t.text(Box::tempCredit), "0");
    ASSERT_TRUE(t.board.enabled(Button::CmdStand));
    EXPECT_EQ(BoardAccess::Banking(t.board), 1);

    t.advance(400);
    t.click(Button::CmdStand);
    // The press banks winnings of 0, yet the credit still loses its fraction: 502.5 becomes 502.
    EXPECT_EQ(t.text(Box::Credit), "502");
    for (Button button : {Button::CmdStand, Button::CmdBigSmall, Button::cmdBlackRed})
        EXPECT_FALSE(t.board.enabled(button)) << name(button);

    // The wrong guess started TimerStop 400 ms before the press, so this reaches 999 ms. The press
    // must not restart the timer; a restart would move the clearing to 1400 ms after the guess.
    t.advance(599);
    EXPECT_EQ(clearings, 0);
    t.advance(1);
    EXPECT_EQ(clearings, 1);
    // Long enough for a second clearing to show, had the guess and the press each started one of
    // their own.
    t.advance(5000);
    EXPECT_EQ(clearings, 1);
    EXPECT_EQ(t.text(Box::Credit), "502");
    EXPECT_TRUE(t.board.enabled(Button::CmdBet1));
}

// ---------------------------------------------------------------------------
// The end of the game

// What a load that reads a credit file does to the board.
void loadCredit(Table& t, const std::string& credit)
{
    t.board.setText(Box::Credit, credit);
    // The clearing 1000 ms later makes the load take effect: it ends the game on a credit of zero
    // and otherwise turns the bet buttons on.
    t.board.startTimer(Timer::TimerStop);
}

// A credit above the cap, as only a load brings it, and a won round's
// banking phase on it.
void bankingAbove100000(Table& t)
{
    loadCredit(t, "150000");
    // Lets the load's own TimerStop clear the table first, so that it isn't pending during the
    // round.
    t.advance(1000);
    standOn19Against17(t);
    // The dealer's tick takes 1000 ms, the judgement 1 ms more and TimerReset 500 ms after that,
    // which opens the banking phase at 1501 ms.
    t.advance(1000 + 1 + 500);
    ASSERT_EQ(BoardAccess::Banking(t.board), 1);
    ASSERT_TRUE(t.board.enabled(Button::CmdStand));
}

// Equal ranks: a wrong guess, whose TimerStop falls due 1000 ms later.
void guessWrong(Table& t)
{
    t.cards.add({{5, Clubs}, {5, Diamonds}});
    t.click(Button::CmdBigSmall);
    t.click(Button::CmdBig);
    ASSERT_EQ(t.text(Box::tempCredit), "0");
}

struct GameEnd {
    const char* name;
    std::optional<Timer> pending;      // running when the game ends
    std::function<void(Table&)> play;  // up to and through the game's end
    const char* banner;
    const char* credit;
};

// The rows differ in which timer is still running at the clearing that ends the game. Their delays
// are chosen so that this timer has been started but hasn't ticked yet.
const std::vector<GameEnd> gameEnds{
    {"Winner, nothing pending", std::nullopt,
     [](Table& t) {
         bankingAbove100000(t);
         t.click(Button::CmdStand);
         t.advance(1);
     },
     "Winner", "99999"},
    {"Winner over a wrong guess's TimerStop", Timer::TimerStop,
     [](Table& t) {
         bankingAbove100000(t);
         guessWrong(t);
         // TimerStop is due 1000 ms after the guess, and the press at 10 ms makes TimerEnd tick at
         // 11 ms, with 989 ms of TimerStop left.
         t.advance(10);
         t.click(Button::CmdStand);  // banks 0 onto 150000
         t.advance(1);
     },
     "Winner", "99999"},
    {"Winner over a load's TimerStop", Timer::TimerStop,
     [](Table& t) {
         standOn19Against17(t);
         t.advance(1000 + 1 + 500);
         // Loading during the banking phase replaces the credit while the winnings stay at stake,
         // so the press that follows passes the cap with the load's TimerStop pending.
         loadCredit(t, "150000");
         t.advance(10);
         t.click(Button::CmdStand);
         t.advance(1);
     },
     "Winner", "99999"},
    {"GameOver, nothing pending", std::nullopt,
     [](Table& t) {
         loadCredit(t, "0");
         t.advance(1000);
     },
     "GameOver", "0"},
    {"GameOver over the dealer's turn", Timer::Dealer,
     [](Table& t) {
         standOn19(t, {{10, Diamonds}, {2, Spades}});  // 12: the dealer draws on
         // The load's TimerStop ticks at 1300 ms after the stand. The dealer has drawn 12 at 1000
         // ms and would draw again at 2000 ms.
         t.advance(300);
         loadCredit(t, "0");
         t.advance(1000);
     },
     "GameOver", "0"},
    {"GameOver over the judgement", Timer::TimerHantei,
     [](Table& t) {
         standOn19Against17(t);
         loadCredit(t, "0");  // falls due with the dealer's stand, after it
         // At 1000 ms the dealer stands and starts TimerHantei for 1001 ms, then TimerStop clears
         // the table; the judgement must not follow.
         t.advance(1000);
     },
     "GameOver", "0"},
    {"GameOver over a win's TimerReset", Timer::TimerReset,
     [](Table& t) {
         standOn19Against17(t);
         // Counted from the stand, the win is judged at 1001 ms and its TimerReset is due at 1501
         // ms, but the load's TimerStop comes first, at 1300 ms.
         t.advance(300);
         loadCredit(t, "0");
         t.advance(1000);
     },
     "GameOver", "0"},
    {"GameOver over TimerEnd", Timer::TimerEnd,
     [](Table& t) {
         bankingAbove100000(t);
         guessWrong(t);
         t.advance(999);
         t.click(Button::CmdStand);  // TimerEnd falls due with TimerStop, after it
         // TimerStop is already running from the wrong guess and keeps its due time, now 1 ms
         // away. On a credit of zero its clearing has to cancel TimerEnd too, or "Winner" would
         // replace "GameOver".
         loadCredit(t, "0");
         t.advance(1);
     },
     "GameOver", "0"},
};

TEST(GameEnd, NoClearingStillPendingUndoesTheEndAndOnlyALoadLeavesIt)
{
    for (const GameEnd& end : gameEnds) {
        SCOPED_TRACE(end.name);
        Table t;
        // What else runs at each clearing that ends a round.
        std::set<Timer> runningAtClearing;
        t.clock.onTick([&](Timer timer) {
            if (timer == Timer::TimerStop || timer == Timer::TimerEnd) {
                // Only the last clearing counts: bankingAbove100000 already goes through one for
                // its load. The set is also filled before the board handles the tick, since the
                // clearing stops the very timers looked for.
                runningAtClearing.clear();
                for (Timer other : allTimers)
                    if (other != timer && t.board.running(other))
                        runningAtClearing.insert(other);
            }
            t.board.tick(timer);
        });
        end.play(t);
        // A failed ASSERT inside a helper leaves only that helper, so the test has to stop here
        // itself; the rows after this one are then not run.
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(runningAtClearing, end.pending ? std::set{*end.pending} : std::set<Timer>{});

        // The steps add up to 0, 1 and 5001 ms after the end: at once, after a judgement or
        // TimerEnd could have ticked, and after the longer timers could have.
        for (std::int64_t later : {0, 1, 5000}) {
            SCOPED_TRACE(later);
            t.advance(later);
            EXPECT_TRUE(t.board.visible(Label::Hantei));
            EXPECT_EQ(t.board.labelCaption(Label::Hantei), end.banner);
            EXPECT_EQ(t.text(Box::Credit), end.credit);
            EXPECT_EQ(t.text(Box::tempCredit), "0");
            EXPECT_EQ(BoardAccess::Banking(t.board), 0);
            for (Button button : allButtons)
                EXPECT_FALSE(t.board.enabled(button)) << name(button);
            EXPECT_FALSE(t.clock.anyRunning());
        }

        loadCredit(t, "500");
        // The load alone changes no banner; the game is left only when its TimerStop ticks at 1000
        // ms.
        t.advance(999);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), end.banner);
        t.advance(1);
        EXPECT_FALSE(t.board.visible(Label::Hantei));
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), "");
        EXPECT_EQ(t.text(Box::Credit), "500");
        expectOnlyBetButtonsOn(t.board);
    }
}

}  // namespace
}  // namespace kestovar::testing
