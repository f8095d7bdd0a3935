// The board after start-up, and the exit command.
#include "board_access.h"
#include "table.h"

#include <gtest/gtest.h>

namespace kestovar::testing {
namespace {

TEST(Startup, LoadLeavesTheStartState)
{
    Table t;
    const PlayBoard& b = t.board;
    const std::pair<Box, const char*> boxes[] = {
        {Box::Credit, "1000"}, {Box::Bet, "0"}, {Box::tempCredit, "0"}, {Box::Tokuten, "0"}, {Box::TokutenDealer, "0"}};
    for (auto [box, text] : boxes)
        EXPECT_EQ(b.text(box), text) << name(box);
    for (Button button : allButtons)
        EXPECT_EQ(b.enabled(button), button == Button::CmdBet1 || button == Button::CmdBet10) << name(button);
    const std::tuple<Label, const char*, bool> labels[] = {{Label::Hantei, "", false},
                                                           {Label::lblBust, "", false},
                                                           {Label::lblBustDealer, "", false},
                                                           {Label::Label1, "Credit", true},
                                                           {Label::Label2, "Bet", true}};
    for (auto [label, caption, visible] : labels) {
        EXPECT_EQ(b.labelCaption(label), caption) << name(label);
        EXPECT_EQ(b.visible(label), visible) << name(label);
    }
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_FALSE(b.slotVisible(s)) << s;
        EXPECT_EQ(b.picture(s), Picture::startPicture(s)) << s;
    }
    for (Timer timer : allTimers)
        EXPECT_FALSE(b.running(timer)) << name(timer);
    EXPECT_FALSE(t.clock.anyRunning());
    EXPECT_EQ(BoardAccess::PlayerState(b), HandState::Empty);
    EXPECT_EQ(BoardAccess::DealerState(b), HandState::Empty);
    EXPECT_EQ(BoardAccess::PlayerCards(b), Hand{});
    EXPECT_EQ(BoardAccess::DealerCards(b), Hand{});
    EXPECT_EQ(BoardAccess::BlackRedRank(b), 0);
    EXPECT_EQ(BoardAccess::BlackRedSuit(b), 0);
    EXPECT_EQ(BoardAccess::Banking(b), 0);
    EXPECT_EQ(t.cards.reseeds, 0);  // nothing drawn
}

TEST(Startup, TheDesignTimeStateBeforeLoad)
{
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

struct CentreCase {
    double screenWidthPx, screenHeightPx;
    float left, top;
};

TEST(Startup, CenterFormKeepsHalvesAndDoesNotClamp)
{
    const CentreCase cases[] = {
        {800, 600, 172.5f, 795}, {1024, 768, 1852.5f, 2055}, {640, 480, -1027.5f, -105}};
    for (const auto& c : cases) {
        FormGeometry form{0, 0, 11655, 7410};
        CenterForm(form, ScreenSize{c.screenWidthPx * 15, c.screenHeightPx * 15});
        EXPECT_EQ(form.left, c.left) << c.screenWidthPx;
        EXPECT_EQ(form.top, c.top) << c.screenHeightPx;
    }
    Table t;
    EXPECT_EQ(t.board.form().width, 11655);
    EXPECT_EQ(t.board.form().height, 7410);
    EXPECT_EQ(t.board.form().left, 1852.5f);
    EXPECT_EQ(t.board.form().top, 2055);
}

TEST(Startup, ExitMidRoundEndsEverythingAtOnce)
{
    Table t;
    t.cards.add({{10, Clubs}, {7, Hearts}});
    t.click(Button::CmdBet1);
    t.click(Button::CmdOpen);
    t.click(Button::CmdStand);
    ASSERT_TRUE(t.clock.anyRunning());
    t.board.choose(MenuItem::mnuExit);
    EXPECT_TRUE(t.board.unloaded());
    EXPECT_FALSE(t.clock.anyRunning());
    t.advance(10000);  // a late tick or click changes nothing
    t.click(Button::CmdStand);
    EXPECT_EQ(BoardAccess::DealerState(t.board), HandState::Empty);
    EXPECT_EQ(t.text(Box::Credit), "990");
}

}  // namespace
}  // namespace kestovar::testing
