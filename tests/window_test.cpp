// The real window over the board, on the offscreen platform.
#include "game.h"
#include "table.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kestovar::testing {
namespace {

struct WindowTable {
    VirtualClock clock;
    ScriptedCards cards;
    Game game{clock, clock, cards};
    WindowTable()
    {
        clock.onTick([this](Timer t) { game.tick(t); });
        game.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&game.window()));
    }
    PlayBoardWindow& window() { return game.window(); }
    void click(Button b) { QTest::mouseClick(window().button(b), Qt::LeftButton); }
};

TEST(Window, ShowsTheStartBoard)
{
    WindowTable t;
    EXPECT_EQ(t.window().windowTitle(), "Kestovar");
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "1000");
    EXPECT_EQ(t.window().box(Box::Bet)->text(), "0");
    for (Button b : allButtons) {
        EXPECT_EQ(t.window().button(b)->isEnabled(), b == Button::CmdBet1 || b == Button::CmdBet10) << name(b);
        EXPECT_EQ(t.window().button(b)->text().toStdString(), caption(b));
    }
    for (int s = 0; s < SlotCount; ++s)
        EXPECT_FALSE(t.window().slot(s)->isVisible());
}

TEST(Window, ClicksReachTheBoardAndDisabledButtonsDoNothing)
{
    WindowTable t;
    t.click(Button::CmdOpen);  // disabled: no card is drawn
    EXPECT_EQ(t.game.board().PlayerState, HandState::Empty);
    t.click(Button::CmdBet10);
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "900");
    EXPECT_EQ(t.window().box(Box::Bet)->text(), "100");
    EXPECT_TRUE(t.window().button(Button::CmdOpen)->isEnabled());
}

TEST(Window, CtrlEClosesTheWindowAndEndsTheGame)
{
    WindowTable t;
    t.click(Button::CmdBet1);
    t.cards.add({{10, Clubs}, {7, Hearts}});
    t.click(Button::CmdOpen);
    t.click(Button::CmdStand);
    ASSERT_TRUE(t.clock.anyRunning());
    QTest::keyClick(&t.window(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(t.game.board().unloaded());
    EXPECT_FALSE(t.window().isVisible());
    EXPECT_FALSE(t.clock.anyRunning());
}

TEST(Window, ClosingFromTheTitleBarIsTheExitCommand)
{
    WindowTable t;
    t.window().close();
    EXPECT_TRUE(t.game.board().unloaded());
}

}  // namespace
}  // namespace kestovar::testing
