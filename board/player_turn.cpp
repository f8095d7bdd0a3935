#include "board.h"
#include "conversions.h"

namespace kestovar {

void PlayBoard::CmdOpen_Click()
{
    const bool firstClick = PlayerState == HandState::Empty;
    PlayerState = advance(PlayerState);
    if (firstClick) {
        enable(Button::CmdStand);
        disable(Button::CmdBet1);
        disable(Button::CmdBet10);
    }
    const int last = lastCardOf(PlayerState);
    if (last < 0)
        return;  // "Call9": ten cards are the most a row holds
    for (int i = firstClick ? 0 : last; i <= last; ++i)
        DealCard(i, PlayerCards[static_cast<std::size_t>(i)], slotRun(0, i));
    setText(Box::Tokuten, HandTotal(PlayerCards, text(Box::Tokuten)).text());
    const std::string& total = text(Box::Tokuten);
    if (total == "BJ" || numericValue(total) == 21)
        disable(Button::CmdOpen);
}

void PlayBoard::Tokuten_Change()
{
    const std::string& total = text(Box::Tokuten);
    if (total == "BJ") {
        setCaption(Label::lblBust, "BJ");
        setVisible(Label::lblBust, true);
        disable(Button::CmdOpen);
        return;
    }
    if (numericValue(total) > 21) {
        disable(Button::CmdOpen);
        setCaption(Label::lblBust, "BUST");
        setVisible(Label::lblBust, true);
        startTimer(Timer::Dealer);
    }
}

void PlayBoard::CmdStand_Click()
{
    const std::int32_t credit = wholeValue(text(Box::Credit));
    if (Banking == 1) {
        bankWinnings(credit);
        return;
    }
    // Once the dealer's turn has begun, a further press must neither deal
    // again after the dealer stood nor judge the round a second time.
    if (running(Timer::Dealer) || DealerState != HandState::Empty)
        return;
    disable(Button::CmdOpen);
    startTimer(Timer::Dealer);
}

}  // namespace kestovar
