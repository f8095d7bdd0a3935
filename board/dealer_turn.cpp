/*
 * Plays the dealer's hand one timer tick at a time, then hands over to the judging timer. Each
 * tick advances DealerState, deals the cards of that state and writes the new total to its box.
 * The change handler labels a total of BJ or above 21 and starts the judging as well.
 */
#include "board.h"
#include "conversions.h"

#include <vector>

namespace kestovar {

void PlayBoard::Dealer_Timer()
{
    const bool firstTick = DealerState == HandState::Empty;
    DealerState = advance(DealerState);
    const int last = lastCardOf(DealerState);
    if (last < 0)
        return;
    // The first tick goes from Empty to Open and deals cards 0 and 1; the next reaches Call, where
    // last is 2, and deals card 2 alone.
    for (int i = firstTick ? 0 : last; i <= last; ++i) {
        // The first card is compared with nothing; the others with the
        // player's slots 0 to 8 and the dealer's earlier cards.
        std::vector<int> testList;
        if (i > 0) {
            testList = slotRun(0, HandSize - 1);
            const auto earlier = slotRun(DealerRow, i);
            testList.insert(testList.end(), earlier.begin(), earlier.end());
        }
        DealCard(DealerRow + i, DealerCards[static_cast<std::size_t>(i)], testList);
    }
    // HandTotal needs the box text from before this deal: it decides whether aces start at 11 or
    // 1.
    setText(Box::TokutenDealer, HandTotal(DealerCards, text(Box::TokutenDealer)).text());
    const std::string& total = text(Box::TokutenDealer);
    if (total == "BJ" || numericValue(total) >= 17) {
        stopTimer(Timer::Dealer);
        startTimer(Timer::TimerHantei);
    }
}

void PlayBoard::TokutenDealer_Change()
{
    const std::string& total = text(Box::TokutenDealer);
    if (total == "BJ") {
        setCaption(Label::lblBustDealer, "BJ");
        setVisible(Label::lblBustDealer, true);
        startTimer(Timer::TimerHantei);
        return;
    }
    if (numericValue(total) > 21) {
        setCaption(Label::lblBustDealer, "BUST");
        setVisible(Label::lblBustDealer, true);
        startTimer(Timer::TimerHantei);
    }
}

}  // namespace kestovar
