#include "board.h"
#include "conversions.h"

namespace kestovar {

namespace {

constexpr double CreditCap = 100000;
constexpr const char* CreditPastCap = "99999";

// Which clearing timers perform a step of the clearing.
enum By : unsigned { Reset = 1, Stop = 2, End = 4, All = Reset | Stop | End };

By clearingOf(Timer timer)
{
    switch (timer) {
    case Timer::TimerReset: return Reset;
    case Timer::TimerStop: return Stop;
    default: return End;
    }
}

struct ClearingStep {
    unsigned by;
    void (*run)(PlayBoard& board, Timer clearing);
};

// The clearing that ends every round, top to bottom; each clearing timer
// performs the steps marked with it.
const ClearingStep clearingSteps[] = {
    {Stop | End, [](PlayBoard& b, Timer) { b.setText(Box::tempCredit, "0"); }},
    {All, [](PlayBoard& b, Timer) {
         b.PlayerCards = {};
         b.DealerCards = {};
     }},
    {All, [](PlayBoard& b, Timer clearing) {
         // After a win each row keeps one card back at its start.
         const bool keepBacks = clearing == Timer::TimerReset;
         for (int slot = 0; slot < SlotCount; ++slot) {
             if (keepBacks && slot % DealerRow == 0)
                 b.setPicture(slot, Picture::back());
             else
                 b.setSlotVisible(slot, false);
         }
     }},
    {All, [](PlayBoard& b, Timer) {
         b.PlayerState = HandState::Empty;
         b.DealerState = HandState::Empty;
     }},
    {Stop | End, [](PlayBoard& b, Timer) { b.Banking = 0; }},
    {All, [](PlayBoard& b, Timer) { b.stopTimer(Timer::Dealer); }},
    // Whatever ended the round, nothing of it may judge or open a banking
    // phase afterwards (a load can end a round in the dealer's turn).
    {Stop, [](PlayBoard& b, Timer) {
         b.stopTimer(Timer::TimerHantei);
         b.stopTimer(Timer::TimerReset);
     }},
    {Stop, [](PlayBoard& b, Timer) {
         b.enable(Button::CmdBet1);
         b.enable(Button::CmdBet10);
     }},
    {Stop | End, [](PlayBoard& b, Timer) { b.disable(Button::CmdStand); }},
    {All, [](PlayBoard& b, Timer) {
         b.setText(Box::Tokuten, "0");
         b.setText(Box::TokutenDealer, "0");
         b.setText(Box::Bet, "0");
     }},
    {All, [](PlayBoard& b, Timer) {
         b.setCaption(Label::lblBust, "");
         b.setVisible(Label::lblBust, false);
         b.setCaption(Label::lblBustDealer, "");
         b.setVisible(Label::lblBustDealer, false);
     }},
    {Stop | End, [](PlayBoard& b, Timer) {
         b.setCaption(Label::Hantei, "");
         b.setVisible(Label::Hantei, false);
     }},
    {Stop | End, [](PlayBoard& b, Timer) { b.disable(Button::CmdBigSmall); }},
    {Stop, [](PlayBoard& b, Timer) { b.disable(Button::cmdBlackRed); }},
    {Reset, [](PlayBoard& b, Timer) { b.disable(Button::CmdOpen); }},
    // A round that a load ends leaves the same buttons as any other end.
    {Stop, [](PlayBoard& b, Timer) {
         for (Button button : {Button::CmdOpen, Button::CmdBig, Button::CmdSmall, Button::cmdBlack, Button::cmdRed})
             b.disable(button);
     }},
    {Reset, [](PlayBoard& b, Timer) {
         b.Banking = 1;
         b.enable(Button::CmdBigSmall);
         b.enable(Button::cmdBlackRed);
     }},
    {Stop, [](PlayBoard& b, Timer) {
         if (numericValue(b.text(Box::Credit)) == 0) {
             b.setVisible(Label::Hantei, true);
             b.setCaption(Label::Hantei, "GameOver");
             b.disable(Button::CmdBet1);
             b.disable(Button::CmdBet10);
         }
     }},
    {End, [](PlayBoard& b, Timer) {
         b.setVisible(Label::Hantei, true);
         b.setCaption(Label::Hantei, "Winner");
     }},
    {All, [](PlayBoard& b, Timer clearing) { b.stopTimer(clearing); }},
};

}  // namespace

void PlayBoard::clearTable(Timer clearing)
{
    const By by = clearingOf(clearing);
    for (const ClearingStep& step : clearingSteps)
        if (step.by & by)
            step.run(*this, clearing);
}

void PlayBoard::TimerReset_Timer() { clearTable(Timer::TimerReset); }
void PlayBoard::TimerStop_Timer() { clearTable(Timer::TimerStop); }
void PlayBoard::TimerEnd_Timer() { clearTable(Timer::TimerEnd); }

void PlayBoard::bankWinnings(std::int32_t credit)
{
    // The credit counts as its whole value, the winnings as they stand.
    const double sum = credit + numericValue(text(Box::tempCredit));
    disable(Button::CmdStand);
    disable(Button::CmdBigSmall);
    disable(Button::cmdBlackRed);
    if (sum > CreditCap) {
        setText(Box::Credit, CreditPastCap);
        startTimer(Timer::TimerEnd);
    } else {
        setText(Box::Credit, decimalText(sum));
        startTimer(Timer::TimerStop);
    }
}

}  // namespace kestovar
