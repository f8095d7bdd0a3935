/*
 * Moves credit into the bet by rewriting both boxes' texts, then enables CmdOpen.
 */
#include "board.h"
#include "conversions.h"

namespace kestovar {

void PlayBoard::CmdBet1_Click() { bet(10); }
void PlayBoard::CmdBet10_Click() { bet(100); }

void PlayBoard::bet(int stake)
{
    // A credit text that is no number throws here, before either box has changed.
    if (numericValue(text(Box::Credit)) < stake) {
        // All in: the credit's whole value, so a half left over is gone.
        setText(Box::Bet, decimalText(numericValue(text(Box::Bet)) + wholeValue(text(Box::Credit))));
        setText(Box::Credit, "0");
        disable(Button::CmdBet1);
        disable(Button::CmdBet10);
        enable(Button::CmdOpen);
        return;
    }
    setText(Box::Bet, decimalText(numericValue(text(Box::Bet)) + stake));
    setText(Box::Credit, decimalText(numericValue(text(Box::Credit)) - stake));
    // A stake equal to the credit ends here: 10 - 10 leaves 0, so neither bet button can be
    // clicked again.
    if (numericValue(text(Box::Credit)) == 0) {
        disable(Button::CmdBet1);
        disable(Button::CmdBet10);
    }
    enable(Button::CmdOpen);
}

}  // namespace kestovar
