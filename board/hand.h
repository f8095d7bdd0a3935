#pragma once
// A hand's step ("Empty", "Open", "Call", "Call2" .. "Call9") and its total.

#include "cards.h"
#include "controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestovar {

enum class HandState { Empty, Open, Call, Call2, Call3, Call4, Call5, Call6, Call7, Call8, Call9 };

std::string_view name(HandState state);
// One step on; "Call9" stays.
HandState advance(HandState state);
// The slot index within the row that the state's (last) card goes to:
// "Open" deals 0 and 1, "Call" 2, "Call2" 3 .. "Call8" 9; "Call9" deals none.
int lastCardOf(HandState state);

// Slots first, first + 1, .. first + count - 1: a deal's test list.
std::vector<int> slotRun(int first, int count);

using Hand = std::array<DealtCard, HandSize>;

struct HandTotalResult {
    bool natural = false;  // "BJ"
    std::int32_t sum = 0;
    std::string text() const;
    friend bool operator==(const HandTotalResult&, const HandTotalResult&) = default;
};

// Counts a hand and rewrites the Points of its aces and of its ranks 10..13.
// boxText is what the hand's total box shows before this count.
HandTotalResult HandTotal(Hand& hand, std::string_view boxText);

}  // namespace kestovar
