/*
 * Runs the two double-up games, which stake the winnings held in tempCredit. A start button covers
 * the old cards, locks out the other game and prepares a card; a guess then doubles tempCredit or
 * sets it to 0. A right guess enables Stand and the same game's start button, so the player can
 * bank or go on, while a wrong one starts TimerStop to clear the table.
 */
#include "board.h"
#include "conversions.h"

#include <limits>

namespace kestovar {

namespace {

// Doubling never wraps: past the 32-bit range the amount is kept exactly in
// 64 bits, and it stops growing at the largest of those.
std::string doubled(std::int64_t w)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Comparing with half the maximum first keeps 2 * w from overflowing: 30 gives 60, and
    // anything above most / 2 gives most.
    return decimalText(w > most / 2 ? most : 2 * w);
}

}  // namespace

void PlayBoard::CmdBigSmall_Click()
{
    setPicture(0, Picture::back());
    setPicture(DealerRow, Picture::back());
    setCaption(Label::Hantei, "");
    setVisible(Label::Hantei, false);
    disable(Button::CmdStand);
    disable(Button::cmdBlackRed);
    // With an empty test list the first draw is accepted, whatever the other slots hold.
    DealCard(0, PlayerCards[0], {});
    enable(Button::CmdBig);
    enable(Button::CmdSmall);
    disable(Button::CmdBigSmall);
}

void PlayBoard::CmdBig_Click() { guessBigSmall(true); }
void PlayBoard::CmdSmall_Click() { guessBigSmall(false); }

void PlayBoard::guessBigSmall(bool big)
{
    // The winnings become an integer here, so a half left by a 1.5-fold win, such as 12.5 on a bet
    // of 5, is not carried into the doubling.
    const std::int64_t winnings = wholeValue64(text(Box::tempCredit));
    static constexpr int firstCardSlot[] = {0};
    // Only the player's card is refused, so the same rank in another suit can still come up.
    DealCard(DealerRow, DealerCards[0], firstCardSlot);
    const std::int32_t first = PlayerCards[0].Rank;
    const std::int32_t second = DealerCards[0].Rank;
    // Equal ranks lose either way.
    const bool right = big ? first < second : first > second;
    if (right) {
        setText(Box::tempCredit, doubled(winnings));
        disable(Button::CmdBig);
        disable(Button::CmdSmall);
        enable(Button::CmdStand);
        enable(Button::CmdBigSmall);
    } else {
        setText(Box::tempCredit, "0");
        disable(Button::CmdBigSmall);
        disable(Button::CmdBig);
        disable(Button::CmdSmall);
        enable(Button::CmdStand);
        startTimer(Timer::TimerStop);
    }
}

void PlayBoard::cmdBlackRed_Click()
{
    setPicture(0, Picture::back());
    setSlotVisible(DealerRow, false);
    setCaption(Label::Hantei, "");
    setVisible(Label::Hantei, false);
    disable(Button::CmdStand);
    disable(Button::CmdBigSmall);
    // The card is fixed before the guess but kept in BlackRedRank and BlackRedSuit; slot 0 shows a
    // back until guessColour turns it over.
    const DrawnCard card = DrawCard();
    BlackRedRank = card.rank;
    BlackRedSuit = card.suit;
    enable(Button::cmdBlack);
    enable(Button::cmdRed);
    disable(Button::cmdBlackRed);
}

void PlayBoard::cmdBlack_Click() { guessColour(true); }
void PlayBoard::cmdRed_Click() { guessColour(false); }

void PlayBoard::guessColour(bool black)
{
    const std::int64_t winnings = wholeValue64(text(Box::tempCredit));
    setPicture(0, CardPicture(BlackRedSuit, BlackRedRank));
    // One comparison serves both buttons: a red card makes isBlack false, which matches the false
    // passed by cmdRed_Click.
    if (isBlack(BlackRedSuit) == black) {
        setText(Box::tempCredit, doubled(winnings));
        disable(Button::cmdBlack);
        disable(Button::cmdRed);
        enable(Button::CmdStand);
        enable(Button::cmdBlackRed);
    } else {
        setText(Box::tempCredit, "0");
        disable(Button::cmdBlack);
        disable(Button::cmdRed);
        startTimer(Timer::TimerStop);
    }
}

}  // namespace kestovar
