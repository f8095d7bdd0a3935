#pragma once
// Playing cards, their pictures and the picture identity that the duplicate
// test of a deal compares.

#include <cstdint>

namespace kestovar {

enum Suit : std::int32_t { Clubs = 0, Spades = 1, Diamonds = 2, Hearts = 3 };

inline bool isBlack(std::int32_t suit) { return suit == Clubs || suit == Spades; }

// One dealt card. Points holds the rank as drawn until the hand total
// rewrites it with the card's points; Rank holds the suit during the deal and
// a copy of the rank once the card is on the table.
struct DealtCard {
    std::int32_t Points = 0;
    std::int32_t Rank = 0;
    friend bool operator==(const DealtCard&, const DealtCard&) = default;
};

// A picture handle. The library's faces and its back are shared by every
// slot showing them; each slot's start picture is its own, equal to no other.
class Picture {
public:
    // A face of the library: CardPicture below.
    friend Picture CardPicture(std::int32_t suit, std::int32_t rank);
    static Picture back() { return Picture(BackId); }
    static Picture startPicture(int slot) { return Picture(StartId + slot); }

    bool isFace() const { return id_ >= 1 && id_ <= 52; }
    std::int32_t suit() const { return (id_ - 1) / 13; }
    std::int32_t rank() const { return (id_ - 1) % 13 + 1; }
    int id() const { return id_; }
    friend bool operator==(Picture, Picture) = default;

private:
    static constexpr int BackId = 53;
    static constexpr int StartId = 100;
    explicit Picture(int id) : id_(id) {}
    int id_;
};

// Element rank of the suit's picture array: Image1 clubs .. Image4 hearts.
inline Picture CardPicture(std::int32_t suit, std::int32_t rank) { return Picture(suit * 13 + rank); }

}  // namespace kestovar
