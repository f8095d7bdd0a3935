#include "hand.h"

#include "conversions.h"

#include <array>
#include <numeric>

namespace kestovar {

std::string_view name(HandState state)
{
    static constexpr std::array<std::string_view, 11> names{"Empty", "Open",  "Call",  "Call2", "Call3", "Call4",
                                                            "Call5", "Call6", "Call7", "Call8", "Call9"};
    return names[static_cast<std::size_t>(state)];
}

HandState advance(HandState state)
{
    return state == HandState::Call9 ? state : static_cast<HandState>(static_cast<int>(state) + 1);
}

int lastCardOf(HandState state)
{
    switch (state) {
    case HandState::Empty:
    case HandState::Call9: return -1;
    default: return static_cast<int>(state);  // "Open" is 1, "Call" 2, .. "Call8" 9
    }
}

std::vector<int> slotRun(int first, int count)
{
    std::vector<int> slots(static_cast<std::size_t>(count));
    std::iota(slots.begin(), slots.end(), first);
    return slots;
}

std::string HandTotalResult::text() const { return natural ? "BJ" : decimalText(sum); }

HandTotalResult HandTotal(Hand& hand, std::string_view boxText)
{
    // A box text that is no number fails the "above 21" test, and the step
    // after it gives the ace 1 point: it counts as above 21.
    const auto shown = tryNumericValue(boxText);
    double comparison = shown ? *shown : 22;
    for (;;) {
        for (std::size_t j = 0; j < hand.size(); ++j) {
            const std::int32_t rank = hand[j].Rank;
            if (rank == 1) {
                if (j == 1 && hand[0].Rank >= 10)
                    return {true, 0};
                hand[j].Points = comparison > 21 ? 1 : 11;
            } else if (rank >= 10 && rank <= 13) {
                if (j == 1 && hand[0].Rank == 1)
                    return {true, 0};
                hand[j].Points = 10;
            }
        }
        std::int32_t sum = 0;
        bool aceAtEleven = false;
        for (const DealtCard& card : hand) {
            sum += card.Points;
            aceAtEleven = aceAtEleven || card.Points == 11;
        }
        // All aces of a hand count alike: at most one recount, all at 1.
        if (sum > 21 && aceAtEleven) {
            comparison = sum;
            continue;
        }
        return {false, sum};
    }
}

}  // namespace kestovar
