// The two bet buttons: plain bets, all-in bets, and the buttons after each.
#include "table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestovar::testing {
namespace {

// One click and what must hold right after it. Bet and credit carry over to the next step of the
// same case.
struct BetStep {
    Button button;
    std::string betAfter;
    std::string creditAfter;
    // Holds for CmdBet1 and CmdBet10 alike: in these cases they go off together, once the credit
    // is "0".
    bool betButtonsEnabled;
};

struct BetCase {
    const char* name;
    std::string credit;
    std::vector<BetStep> steps;
};

TEST(Bets, MoveTheStakeOrAllOfASmallerCreditAndEnableOpen)
{
    // clang-format off
    const std::vector<BetCase> cases{
        {"bets stack while credit lasts", "1000",
         {{Button::CmdBet1, "10", "990", true}, {Button::CmdBet10, "110", "890", true}}},
        {"a credit equal to 10 is a plain bet", "10", {{Button::CmdBet1, "10", "0", false}}},
        {"a credit equal to 100 is a plain bet", "100", {{Button::CmdBet10, "100", "0", false}}},
        {"50 left with 100 Bet goes all in", "60",
         {{Button::CmdBet1, "10", "50", true}, {Button::CmdBet10, "60", "0", false}}},
        // The all-in moves the whole value, a half to the even neighbour.
        {"12.5 bets 10, then 2.5 goes all in as 2", "12.5",
         {{Button::CmdBet1, "10", "2.5", true}, {Button::CmdBet1, "12", "0", false}}},
        // Below the stake by its numeric value, though its whole value is not.
        {"9.5 with 10 Bet goes all in as 10", "9.5", {{Button::CmdBet1, "10", "0", false}}},
        {"99.5 with 100 Bet goes all in as 100", "99.5", {{Button::CmdBet10, "100", "0", false}}},
        {"7.5 goes all in as 8", "7.5", {{Button::CmdBet1, "8", "0", false}}},
        {"0.5 goes all in as 0", "0.5", {{Button::CmdBet1, "0", "0", false}}},
    };
    // clang-format on
    for (const BetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.board.setText(Box::Credit, c.credit);
        ASSERT_FALSE(t.board.enabled(Button::CmdOpen));
        for (const BetStep& step : c.steps) {
            SCOPED_TRACE(name(step.button));
            t.click(step.button);
            EXPECT_EQ(t.text(Box::Bet), step.betAfter);
            EXPECT_EQ(t.text(Box::Credit), step.creditAfter);
            EXPECT_EQ(t.board.enabled(Button::CmdBet1), step.betButtonsEnabled);
            EXPECT_EQ(t.board.enabled(Button::CmdBet10), step.betButtonsEnabled);
            EXPECT_TRUE(t.board.enabled(Button::CmdOpen));
        }
    }
}

}  // namespace
}  // namespace kestovar::testing
