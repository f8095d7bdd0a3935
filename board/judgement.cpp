/*
 * Settles a round from the two total boxes: a win parks its payout in tempCredit and goes on to
 * banking through TimerReset, while a push or a loss goes to the clearing through TimerStop.
 */
#include "board.h"
#include "conversions.h"

namespace kestovar {

void PlayBoard::TimerHantei_Timer()
{
    const std::int32_t credit = wholeValue(text(Box::Credit));
    const std::string& player = text(Box::Tokuten);
    const std::string& dealer = text(Box::TokutenDealer);
    enum class Outcome { Win, Lost, Push };
    Outcome outcome;
    double winFactor = 1;  // the winnings beside the returned stake
    // "BJ" is settled before the totals are read as numbers, so it beats a 21 of more cards.
    if (player == "BJ" && dealer == "BJ") {
        outcome = Outcome::Push;
    } else if (player == "BJ") {
        outcome = Outcome::Win;
        winFactor = 1.5;
    } else if (dealer == "BJ") {
        outcome = Outcome::Lost;
    } else {
        const std::int16_t p = wholeValue16(player);
        const std::int16_t d = wholeValue16(dealer);
        // The player's bust is tested first: 23 against 25 still loses.
        if (p > 21)
            outcome = Outcome::Lost;
        else if (d > 21)
            outcome = Outcome::Win;
        else if (p == d)
            outcome = Outcome::Push;
        else if (p > d)
            outcome = Outcome::Win;
        else
            outcome = Outcome::Lost;
    }
    setVisible(Label::Hantei, true);
    switch (outcome) {
    case Outcome::Win: {
        setCaption(Label::Hantei, "You Win");
        const double bet = numericValue(text(Box::Bet));
        // A bet of 10 gives 20, or 25 with "BJ"; bankWinnings adds it to Credit later.
        setText(Box::tempCredit, decimalText(bet + bet * winFactor));
        stopTimer(Timer::TimerHantei);
        // The double-up games open with the banking phase, at TimerReset's
        // tick: started earlier, that tick would cover their cards.
        startTimer(Timer::TimerReset);
        // Going on to TimerStop would zero tempCredit before it is banked.
        return;
    }
    case Outcome::Lost: setCaption(Label::Hantei, "You Lost"); break;
    case Outcome::Push:
        setCaption(Label::Hantei, "Push");
        setText(Box::Credit, decimalText(credit + numericValue(text(Box::Bet))));
        break;
    }
    startTimer(Timer::TimerStop);
    // The timer repeats until stopped; another tick would return a push's bet twice.
    stopTimer(Timer::TimerHantei);
}

}  // namespace kestovar
