/*
 * Maps the board's control enumerators to fixed data: the caption a button shows, the name of a
 * control, and the interval of a timer. Each function is a plain switch that keeps no state, so
 * calls may come in any order. PlayBoard::startTimer passes the interval on to the timer host.
 */
#include "controls.h"

namespace kestovar {

// Captions are display text and differ from the names: CmdBet1 reads "10 Bet", which matches the
// 10 that its click handler stakes.
std::string_view caption(Button button)
{
    switch (button) {
    case Button::CmdBet1: return "10 Bet";
    case Button::CmdBet10: return "100 Bet";
    case Button::CmdOpen: return "OPEN or HIT";
    case Button::CmdStand: return "STAND";
    case Button::CmdBigSmall: return "BIG or SMALL";
    case Button::CmdBig: return "BIG";
    case Button::CmdSmall: return "SMALL";
    case Button::cmdBlackRed: return "Black or Red";
    case Button::cmdBlack: return "Black";
    case Button::cmdRed: return "Red";
    }
    // Reached only by a value outside the enumerators; the result is then an empty view.
    return {};
}

// The name overloads spell each enumerator exactly, including the lower-case start of the cmdBlack
// group. The views refer to string literals, so they stay valid for the whole run.
std::string_view name(Button button)
{
    switch (button) {
    case Button::CmdBet1: return "CmdBet1";
    case Button::CmdBet10: return "CmdBet10";
    case Button::CmdOpen: return "CmdOpen";
    case Button::CmdStand: return "CmdStand";
    case Button::CmdBigSmall: return "CmdBigSmall";
    case Button::CmdBig: return "CmdBig";
    case Button::CmdSmall: return "CmdSmall";
    case Button::cmdBlackRed: return "cmdBlackRed";
    case Button::cmdBlack: return "cmdBlack";
    case Button::cmdRed: return "cmdRed";
    }
    return {};
}

std::string_view name(Box box)
{
    switch (box) {
    case Box::Credit: return "Credit";
    case Box::Bet: return "Bet";
    case Box::tempCredit: return "tempCredit";
    case Box::Tokuten: return "Tokuten";
    case Box::TokutenDealer: return "TokutenDealer";
    }
    return {};
}

std::string_view name(Label label)
{
    switch (label) {
    case Label::Hantei: return "Hantei";
    case Label::lblBust: return "lblBust";
    case Label::lblBustDealer: return "lblBustDealer";
    case Label::Label1: return "Label1";
    case Label::Label2: return "Label2";
    }
    return {};
}

std::string_view name(Timer timer)
{
    switch (timer) {
    case Timer::Dealer: return "Dealer";
    case Timer::TimerHantei: return "TimerHantei";
    case Timer::TimerReset: return "TimerReset";
    case Timer::TimerStop: return "TimerStop";
    case Timer::TimerEnd: return "TimerEnd";
    }
    return {};
}

// Milliseconds, read when a stopped timer is started.
int intervalMs(Timer timer)
{
    switch (timer) {
    case Timer::Dealer: return 1000;
    case Timer::TimerHantei: return 1;
    case Timer::TimerReset: return 500;
    case Timer::TimerStop: return 1000;
    case Timer::TimerEnd: return 1;
    }
    return 0;
}

}  // namespace kestovar
