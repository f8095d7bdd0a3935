// The board operations that every handler relies on.
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestovar::testing {
namespace {

// Outside the tests' seam a handler runs only through click or tick, which
// check that its button is on or its timer runs, and the variables are out of
// reach.
// clang-format off
template <class Board>
constexpr bool insideReachable = requires(Board& b) { b.CmdStand_Click(); }
                                 || requires(Board& b) { b.Dealer_Timer(); }
                                 || requires(Board& b) { b.Banking; };
// clang-format on
static_assert(!insideReachable<PlayBoard>);

TEST(BoardOperations, SettingATotalRunsItsChangeHandlerBeforeTheSetterGoesOn)
{
    // The checks follow each setText directly, with the clock never advanced, so the label and the
    // timer can only have changed inside the call itself.
    Table t;
    t.board.setText(Box::Tokuten, "23");
    EXPECT_TRUE(t.board.visible(Label::lblBust));
    EXPECT_EQ(t.board.labelCaption(Label::lblBust), "BUST");
    EXPECT_TRUE(t.board.running(Timer::Dealer));

    t.board.setText(Box::TokutenDealer, "BJ");
    EXPECT_EQ(t.board.labelCaption(Label::lblBustDealer), "BJ");
    EXPECT_TRUE(t.board.running(Timer::TimerHantei));

    // The other boxes have no handler.
    t.board.setText(Box::Bet, "23");
    // The same "23" that busts as a total stays a plain text here.
    EXPECT_EQ(t.text(Box::Bet), "23");
}

TEST(BoardOperations, ADisabledButtonRaisesNothing)
{
    Table t;  // the script holds no card: a deal would throw
    for (Button b : allButtons) {
        if (b == Button::CmdBet1 || b == Button::CmdBet10)
            continue;
        t.click(b);
    }
    EXPECT_EQ(t.text(Box::Credit), "1000");
    EXPECT_EQ(BoardAccess::PlayerState(t.board), HandState::Empty);
    EXPECT_FALSE(t.clock.anyRunning());
    for (int s = 0; s < SlotCount; ++s)
        EXPECT_FALSE(t.board.slotVisible(s));
}

TEST(BoardOperations, PictureIdentityIsTheLibraryPictureLastGiven)
{
    // At the start each slot matches itself and no other, in either order of the arguments.
    Table t;
    for (int a = 0; a < SlotCount; ++a)
        for (int b = 0; b < SlotCount; ++b)
            EXPECT_EQ(t.board.samePicture(a, b), a == b) << a << " " << b;

    // Two slots given equal pictures match although they were set by separate calls; the same rank
    // in another suit does not.
    t.board.setPicture(3, CardPicture(Hearts, 12));
    t.board.setPicture(14, CardPicture(Hearts, 12));
    t.board.setPicture(5, CardPicture(Diamonds, 12));
    t.board.setPicture(6, Picture::back());
    t.board.setPicture(7, Picture::back());
    EXPECT_TRUE(t.board.samePicture(3, 14));
    EXPECT_FALSE(t.board.samePicture(3, 5));
    EXPECT_TRUE(t.board.samePicture(6, 7));
    EXPECT_FALSE(t.board.samePicture(6, 8));  // a back is not a start picture

    // Invisible slots keep their picture.
    t.board.setSlotVisible(14, false);
    EXPECT_TRUE(t.board.samePicture(3, 14));
    t.board.setSlotVisible(14, true);
    EXPECT_EQ(t.board.picture(14), CardPicture(Hearts, 12));
}

TEST(VirtualTimers, ATimerTicksOneIntervalAfterItsStartThenEveryInterval)
{
    VirtualClock clock;
    std::vector<std::pair<Timer, std::int64_t>> ticks;
    clock.onTick([&](Timer t) { ticks.emplace_back(t, clock.nowMs()); });
    clock.startTimer(Timer::Dealer, 1000);
    clock.advance(999);
    EXPECT_TRUE(ticks.empty());
    clock.advance(1);
    clock.startTimer(Timer::TimerReset, 500);
    clock.advance(2000);
    const std::vector<std::pair<Timer, std::int64_t>> expected{
        {Timer::Dealer, 1000},     {Timer::TimerReset, 1500}, {Timer::Dealer, 2000},    {Timer::TimerReset, 2000},
        {Timer::TimerReset, 2500}, {Timer::Dealer, 3000},     {Timer::TimerReset, 3000}};
    EXPECT_EQ(ticks, expected);
    clock.stopTimer(Timer::Dealer);
    clock.stopTimer(Timer::TimerReset);
    EXPECT_FALSE(clock.fireNext());
}

TEST(BoardTimers, StartingARunningTimerLeavesOneTimerOnItsOwnPace)
{
    Table t;
    t.board.startTimer(Timer::TimerStop);
    t.advance(600);
    t.board.startTimer(Timer::TimerStop);  // the pace is kept, not restarted
    EXPECT_TRUE(t.board.running(Timer::TimerStop));
    t.board.setText(Box::tempCredit, "40");
    // 600 + 400 reaches 1000, the first tick at the original pace. Had the second start begun a
    // new interval, the tick would come at 1600 and the timer would still be running here.
    t.advance(400);
    EXPECT_FALSE(t.board.running(Timer::TimerStop));  // ticked once, at 1000, and stopped itself
    EXPECT_EQ(t.text(Box::tempCredit), "0");
    EXPECT_FALSE(t.clock.anyRunning());
}

TEST(BoardTimers, AStaleTickOfAStoppedTimerDoesNothing)
{
    Table t;
    t.board.setText(Box::tempCredit, "40");
    // Delivers the tick by hand while the timer is not running. If it were acted on, the "40"
    // would drop to "0", as in the test above.
    t.board.tick(Timer::TimerStop);
    EXPECT_EQ(t.text(Box::tempCredit), "40");
}

}  // namespace
}  // namespace kestovar::testing
