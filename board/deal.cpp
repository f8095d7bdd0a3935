#include "board.h"

#include <cmath>

namespace kestovar {

PlayBoard::DrawnCard PlayBoard::DrawCard()
{
    // Single precision throughout, and a fresh reseed before each value.
    services_.random.reseed(services_.clock.nowMs());
    const float r = services_.random.next();
    const float rankProduct = 13.0f * r;
    // With r = 0.5 this is 7.5, so rank 7; r stays below 1, so ranks run from 1 to 13 and suits
    // from 0 to 3.
    const float rankValue = rankProduct + 1.0f;
    services_.random.reseed(services_.clock.nowMs());
    const float s = services_.random.next();
    const float suitValue = 4.0f * s;
    return {static_cast<std::int32_t>(std::floor(rankValue)), static_cast<std::int32_t>(std::floor(suitValue))};
}

void PlayBoard::DealCard(int slot, DealtCard& entry, std::span<const int> testList)
{
    for (;;) {
        const DrawnCard card = DrawCard();
        entry.Points = card.rank;
        entry.Rank = card.suit;
        // Not swapped: until the picture is set, Rank holds the suit and
        // Points the rank.
        setPicture(slot, CardPicture(entry.Rank, entry.Points));
        bool repeats = false;
        for (int listed : testList) {
            // Invisible slots count too: an earlier round's card stays refused.
            if (samePicture(slot, listed)) {
                repeats = true;
                break;
            }
        }
        if (!repeats)
            break;
    }
    setSlotVisible(slot, true);
    // Until here Rank held the suit; HandTotal and guessBigSmall read the card's rank from it.
    entry.Rank = entry.Points;
}

}  // namespace kestovar
