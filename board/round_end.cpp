#include "board.h"
#include "conversions.h"

namespace kestovar {

namespace {

constexpr double CreditCap = 100000;
constexpr const char* CreditPastCap = "99999";

// Which clearing timers perform a step of the clearing.
enum By : unsigned { None = 0, Reset = 1, Stop = 2, End = 4, All = Reset | Stop | End };

By clearingOf(Timer timer)
{
    switch (timer) {
    case Timer::TimerReset: return Reset;
    case Timer::TimerStop: return Stop;
    case Timer::TimerEnd: return End;
    case Timer::Dealer:
    case Timer::TimerHantei: return None;
    }
    return None;
}

// Mend: an ended game stays ended. A clearing still pending from before the
// end would undo it: a wrong guess's or a load's TimerStop under "Winner"
// clears the banner and turns the bet buttons on, a TimerEnd under
// "GameOver" puts "Winner" there. Only a load leaves the end, through a
// TimerStop that it starts afresh.
void stopWhatIsPending(PlayBoard& b)
{
    for (Timer timer : allTimers)
        b.stopTimer(timer);
}

}  // namespace

struct PlayBoard::Clearing {
    struct Step {
        unsigned by;
        void (*run)(PlayBoard& board, Timer clearing);
    };
    static const Step steps[];
};

// The clearing that ends every round, top to bottom; each clearing timer
// performs the steps marked with it. The steps marked as mends go beyond the
// plain clearing: a round that a load ends, and a game that has ended, leave
// nothing behind that acts later.
const PlayBoard::Clearing::Step PlayBoard::Clearing::steps[] = {
    // row 1
    {Stop | End, [](PlayBoard& b, Timer) { b.setText(Box::tempCredit, "0"); }},
    // row 2
    {All, [](PlayBoard& b, Timer) {
         b.PlayerCards = {};
         b.DealerCards = {};
     }},
    // row 3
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
    // row 4
    {All, [](PlayBoard& b, Timer) {
         b.PlayerState = HandState::Empty;
         b.DealerState = HandState::Empty;
     }},
    // row 5
    {Stop | End, [](PlayBoard& b, Timer) { b.Banking = 0; }},
    // row 6
    {All, [](PlayBoard& b, Timer) { b.stopTimer(Timer::Dealer); }},
    // Mend: a load can end a round in the dealer's turn or just after its
    // judgement; nothing of that round may judge or open a banking phase.
    {Stop, [](PlayBoard& b, Timer) {
         b.stopTimer(Timer::TimerHantei);
         b.stopTimer(Timer::TimerReset);
     }},
    // row 7
    {Stop, [](PlayBoard& b, Timer) {
         b.enable(Button::CmdBet1);
         b.enable(Button::CmdBet10);
     }},
    // row 8
    {Stop | End, [](PlayBoard& b, Timer) { b.disable(Button::CmdStand); }},
    // row 9
    {All, [](PlayBoard& b, Timer) {
         b.setText(Box::Tokuten, "0");
         b.setText(Box::TokutenDealer, "0");
         b.setText(Box::Bet, "0");
     }},
    // row 10
    {All, [](PlayBoard& b, Timer) {
         b.setCaption(Label::lblBust, "");
         b.setVisible(Label::lblBust, false);
         b.setCaption(Label::lblBustDealer, "");
         b.setVisible(Label::lblBustDealer, false);
     }},
    // row 11
    {Stop | End, [](PlayBoard& b, Timer) {
         b.setCaption(Label::Hantei, "");
         b.setVisible(Label::Hantei, false);
     }},
    // row 12
    {Stop | End, [](PlayBoard& b, Timer) { b.disable(Button::CmdBigSmall); }},
    // row 13
    {Stop, [](PlayBoard& b, Timer) { b.disable(Button::cmdBlackRed); }},
    // row 14
    {Reset, [](PlayBoard& b, Timer) { b.disable(Button::CmdOpen); }},
    // Mend: a round that a load ends leaves the same buttons as any other end.
    {Stop, [](PlayBoard& b, Timer) {
         for (Button button : {Button::CmdOpen, Button::CmdBig, Button::CmdSmall, Button::cmdBlack, Button::cmdRed})
             b.disable(button);
     }},
    // row 15, with a mend: the double-up games open here rather than at the
    // judgement, whose win would otherwise let a game start under this
    // clearing.
    {Reset, [](PlayBoard& b, Timer) {
         b.Banking = 1;
         b.enable(Button::CmdBigSmall);
         b.enable(Button::cmdBlackRed);
     }},
    // row 16, at a credit of 0
    {Stop, [](PlayBoard& b, Timer) {
         if (numericValue(b.text(Box::Credit)) == 0) {
             b.setVisible(Label::Hantei, true);
             b.setCaption(Label::Hantei, "GameOver");
             b.disable(Button::CmdBet1);
             b.disable(Button::CmdBet10);
             stopWhatIsPending(b);  // mend
         }
     }},
    // row 16, past the cap
    {End, [](PlayBoard& b, Timer) {
         b.setVisible(Label::Hantei, true);
         b.setCaption(Label::Hantei, "Winner");
         stopWhatIsPending(b);  // mend
     }},
    // row 17
    {All, [](PlayBoard& b, Timer clearing) { b.stopTimer(clearing); }},
};

void PlayBoard::clearTable(Timer clearing)
{
    const By by = clearingOf(clearing);
    for (const Clearing::Step& step : Clearing::steps)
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
