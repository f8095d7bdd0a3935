#pragma once
// The tests' one way into the board past click, tick and choose: its
// variables, one handler run alone, and the draw and the deal. Each reader
// gives a const reference for a const board.

#include "board.h"

#include <span>

namespace kestovar {

struct BoardAccess {
    // clang-format off
    template <class Board> static auto& PlayerState(Board& b) { return b.PlayerState; }
    template <class Board> static auto& DealerState(Board& b) { return b.DealerState; }
    template <class Board> static auto& PlayerCards(Board& b) { return b.PlayerCards; }
    template <class Board> static auto& DealerCards(Board& b) { return b.DealerCards; }
    template <class Board> static auto& BlackRedRank(Board& b) { return b.BlackRedRank; }
    template <class Board> static auto& BlackRedSuit(Board& b) { return b.BlackRedSuit; }
    template <class Board> static auto& Banking(Board& b) { return b.Banking; }
    // clang-format on

    static auto DrawCard(PlayBoard& b) { return b.DrawCard(); }
    static void DealCard(PlayBoard& b, int slot, DealtCard& entry, std::span<const int> testList)
    {
        b.DealCard(slot, entry, testList);
    }

    static void TimerReset_Timer(PlayBoard& b) { b.TimerReset_Timer(); }
    static void TimerStop_Timer(PlayBoard& b) { b.TimerStop_Timer(); }
    static void TimerEnd_Timer(PlayBoard& b) { b.TimerEnd_Timer(); }
};

}  // namespace kestovar
