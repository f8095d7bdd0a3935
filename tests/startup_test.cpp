// The board after start-up, and the exit command.
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

namespace kestovar::testing {
namespace {

TEST(Startup, LoadLeavesTheStartState)
{
    // Table's constructor has already run PlayBoard_Load, so the checks below read the board with
    // no click or tick in between.
    Table t;
    const PlayBoard& b = t.board;
    const std::pair<Box, const char*> boxes[] = {
        {Box::Credit, "1000"}, {Box::Bet, "0"}, {Box::tempCredit, "0"}, {Box::Tokuten, "0"}, {Box::TokutenDealer, "0"}};
    for (auto [box, text] : boxes)
        EXPECT_EQ(b.text(box), text) << name(box);
    expectOnlyBetButtonsOn(b);
    const std::tuple<Label, const char*, bool> labels[] = {{Label::Hantei, "", false},
                                                           {Label::lblBust, "", false},
                                                           {Label::lblBustDealer, "", false},
                                                           {Label::Label1, "Credit", true},
                                                           {Label::Label2, "Bet", true}};
    for (auto [label, caption, visible] : labels) {
        EXPECT_EQ(b.labelCaption(label), caption) << name(label);
        EXPECT_EQ(b.visible(label), visible) << name(label);
    }
    // A hidden slot still holds a picture, so the two are checked apart: a slot made visible too
    // early would show its start picture.
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_FALSE(b.slotVisible(s)) << s;
        EXPECT_EQ(b.picture(s), Picture::startPicture(s)) << s;
    }
    for (Timer timer : allTimers)
        EXPECT_FALSE(b.running(timer)) << name(timer);
    // The loop above asks the board about each timer; this asks the clock, so the two must agree
    // that nothing is pending.
    EXPECT_FALSE(t.clock.anyRunning());
    EXPECT_EQ(BoardAccess::PlayerState(b), HandState::Empty);
    EXPECT_EQ(BoardAccess::DealerState(b), HandState::Empty);
    EXPECT_EQ(BoardAccess::PlayerCards(b), Hand{});
    EXPECT_EQ(BoardAccess::DealerCards(b), Hand{});
    EXPECT_EQ(BoardAccess::BlackRedRank(b), 0);
    EXPECT_EQ(BoardAccess::BlackRedSuit(b), 0);
    EXPECT_EQ(BoardAccess::Banking(b), 0);
    // The script is empty here, so a draw during the load would also throw from
    // ScriptedCards::next().
    EXPECT_EQ(t.cards.reseeds, 0);  // nothing drawn
}

TEST(Startup, TheDesignTimeStateBeforeLoad)
{
    // Passing false skips PlayBoard_Load. The slots are still visible at this point, while the
    // test above finds them hidden, so it is the load that hides them.
    Table t(false);
    EXPECT_EQ(t.text(Box::Credit), "");
    for (Button button : allButtons)
        EXPECT_FALSE(t.board.enabled(button));
    for (int s = 0; s < SlotCount; ++s)
        EXPECT_TRUE(t.board.slotVisible(s));
}

TEST(Startup, TheIntervalsOfTheTimers)
{
    EXPECT_EQ(intervalMs(Timer::Dealer), 1000);
    EXPECT_EQ(intervalMs(Timer::TimerHantei), 1);
    EXPECT_EQ(intervalMs(Timer::TimerReset), 500);
    EXPECT_EQ(intervalMs(Timer::TimerStop), 1000);
    EXPECT_EQ(intervalMs(Timer::TimerEnd), 1);
}

// Screens in pixels, 15 twips each; the expected places in twips.
struct CentreCase {
    double screenLeftPx, screenTopPx, screenWidthPx, screenHeightPx;
    // Half of what the screen leaves over, plus the screen's own origin. For 800 x 600 that is
    // (12000 - 11655) / 2 = 172.5 and (9000 - 7410) / 2 = 795. At 640 x 480 the board is larger
    // than the screen, so (9600 - 11655) / 2 = -1027.5 stays negative.
    float left, top;
};

// Screens at the desktop's origin, and primary screens beside, above or to
// the left of another one: the board keeps to its own screen.
constexpr CentreCase centreCases[] = {
    {0, 0, 800, 600, 172.5f, 795},
    {0, 0, 1024, 768, 1852.5f, 2055},
    {0, 0, 640, 480, -1027.5f, -105},
    {1920, 0, 1024, 768, 28800 + 1852.5f, 2055},
    {0, 1080, 800, 600, 172.5f, 16200 + 795},
    {-1024, -768, 1024, 768, -15360 + 1852.5f, -11520 + 2055},
    {1280, 312, 640, 480, 19200 - 1027.5f, 4680 - 105},
};

ScreenGeometry screenOf(const CentreCase& c)
{
    return {c.screenLeftPx * 15, c.screenTopPx * 15, c.screenWidthPx * 15, c.screenHeightPx * 15};
}

TEST(Startup, CenterFormKeepsHalvesAndDoesNotClamp)
{
    for (const auto& c : centreCases) {
        FormGeometry form{0, 0, 11655, 7410};
        CenterForm(form, screenOf(c));
        // Exact comparison works because whole and half twips of this size have an exact float
        // value.
        EXPECT_EQ(form.left, c.left) << c.screenLeftPx << "," << c.screenTopPx << " " << c.screenWidthPx;
        EXPECT_EQ(form.top, c.top) << c.screenLeftPx << "," << c.screenTopPx << " " << c.screenHeightPx;
    }
}

TEST(Startup, LoadSizesTheBoardAndCentresItOnThePrimaryScreen)
{
    for (const auto& c : centreCases) {
        // Table fixes its screen at 1024 x 768, so each case builds its own board. The clock and
        // cards are declared first and so outlive it.
        VirtualClock clock;
        ScriptedCards cards;
        PlayBoard board{Services{clock, clock, cards, screenOf(c)}};
        board.PlayBoard_Load();
        EXPECT_EQ(board.form().width, 11655);
        EXPECT_EQ(board.form().height, 7410);
        EXPECT_EQ(board.form().left, c.left) << c.screenLeftPx << "," << c.screenTopPx << " " << c.screenWidthPx;
        EXPECT_EQ(board.form().top, c.top) << c.screenLeftPx << "," << c.screenTopPx << " " << c.screenHeightPx;
    }
}

TEST(Startup, ExitMidRoundEndsEverythingAtOnce)
{
    Table t;
    // Only the player's two cards are scripted, a hand of 17. A dealer's draw after the exit would
    // find the script empty and throw.
    t.cards.add({{10, Clubs}, {7, Hearts}});
    t.click(Button::CmdBet1);
    t.click(Button::CmdOpen);
    t.click(Button::CmdStand);
    // Without a timer pending here, the check after the exit that none runs would prove nothing.
    ASSERT_TRUE(t.clock.anyRunning());
    t.board.choose(MenuItem::mnuExit);
    EXPECT_TRUE(t.board.unloaded());
    EXPECT_FALSE(t.clock.anyRunning());
    // Ten intervals of the Dealer timer, whose first tick would otherwise deal the dealer's first
    // two cards.
    t.advance(10000);  // a late tick or click changes nothing
    t.click(Button::CmdStand);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Empty);
    // 1000 less the bet of 10: the exit neither returns the stake nor settles the round.
    EXPECT_EQ(t.text(Box::Credit), "990");
}

}  // namespace
}  // namespace kestovar::testing
