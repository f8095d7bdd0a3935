#pragma once
// The real window over a board on a virtual clock with scripted cards, shown
// on the offscreen platform.

#include "game.h"
#include "table.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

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

// Any one of the window's buttons, boxes and labels.
using Control = std::variant<Button, Box, Label>;

inline QWidget* widgetOf(PlayBoardWindow& w, Control c)
{
    if (auto* b = std::get_if<Button>(&c))
        return w.button(*b);
    if (auto* b = std::get_if<Box>(&c))
        return w.box(*b);
    return w.label(std::get<Label>(c));
}

}  // namespace kestovar::testing
