#pragma once
// A board on a virtual clock with scripted cards: the game runs headless and
// deterministic, and a test moves time on by hand.

#include "board.h"
#include "conversions.h"
#include "virtual_clock.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>

namespace kestovar::testing {

struct Card {
    std::int32_t rank;
    std::int32_t suit;
};

// Hands out the values that make DrawCard produce the scripted cards, one
// value per draw: rank, then suit.
class ScriptedCards final : public RandomSource {
public:
    void reseed(std::int64_t) override { ++reseeds; }
    float next() override
    {
        if (values_.empty())
            throw std::logic_error("the script ran out of cards");
        const float v = values_.front();
        values_.pop_front();
        return v;
    }
    void add(Card card)
    {
        // The middle of each value's interval, so rounding cannot shift it.
        values_.push_back((static_cast<float>(card.rank) - 0.5f) / 13.0f);
        values_.push_back((static_cast<float>(card.suit) + 0.5f) / 4.0f);
    }
    void add(std::initializer_list<Card> cards)
    {
        for (Card c : cards)
            add(c);
    }
    void addRaw(float value) { values_.push_back(value); }
    std::size_t left() const { return values_.size(); }
    int reseeds = 0;

private:
    std::deque<float> values_;
};

struct Table {
    VirtualClock clock;
    ScriptedCards cards;
    PlayBoard board{Services{clock, clock, cards, ScreenGeometry{0, 0, 1024 * 15.0, 768 * 15.0}}};

    explicit Table(bool load = true)
    {
        clock.onTick([this](Timer t) { board.tick(t); });
        if (load)
            board.PlayBoard_Load();
    }
    void click(Button b) { board.click(b); }
    void advance(std::int64_t ms) { clock.advance(ms); }
    const std::string& text(Box b) const { return board.text(b); }
};

// Bets 10, is dealt 10 and 9 and stands on 19, and scripts the dealer's
// cards, whose first two the dealer's first tick deals 1000 ms later. On a
// table or a shown game.
template <typename Game>
void standOn19(Game& t, std::initializer_list<Card> dealer)
{
    t.click(Button::CmdBet1);
    t.cards.add({{10, Clubs}, {9, Hearts}});
    t.click(Button::CmdOpen);
    t.click(Button::CmdStand);
    t.cards.add(dealer);
}

// The dealer stands on 17 at its first tick: a win, judged 1 ms later.
template <typename Game>
void standOn19Against17(Game& t)
{
    standOn19(t, {{10, Diamonds}, {7, Spades}});
}

// Only "10 Bet" and "100 Bet" are on, as between two rounds: on the board,
// or wherever `on` tells a button's state.
template <typename On>
void expectOnlyBetButtonsOn(On on)
{
    for (Button b : allButtons)
        EXPECT_EQ(on(b), b == Button::CmdBet1 || b == Button::CmdBet10) << name(b);
}

inline void expectOnlyBetButtonsOn(const PlayBoard& board)
{
    expectOnlyBetButtonsOn([&](Button b) { return board.enabled(b); });
}

}  // namespace kestovar::testing
