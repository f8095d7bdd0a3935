#pragma once
// The real window over a board on a virtual clock with scripted cards, shown
// on the offscreen platform.

#include "game.h"
#include "table.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kestovar::testing {

struct ShownGame {
    VirtualClock clock;
    ScriptedCards cards;
    Game game{clock, clock, cards};

    ShownGame()
    {
        clock.onTick([this](Timer t) { game.tick(t); });
        game.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    PlayBoardWindow& window() { return game.window(); }
    PlayBoard& board() { return game.board(); }
    void click(Button b) { QTest::mouseClick(window().button(b), Qt::LeftButton); }
};

}  // namespace kestovar::testing
