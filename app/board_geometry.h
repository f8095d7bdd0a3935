#pragma once
// Where the board's controls stand. The window places its controls from here,
// and so does the benchmark's bare window that it is measured against.

#include "controls.h"

#include <QRect>
#include <QSize>

#include <array>
#include <cstddef>

namespace kestovar {

// The board is designed in twips: 15 make one pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return twips / TwipsPerPixel; }

struct Place {
    int left, top, width, height;
};
constexpr QRect rectOf(Place p) { return QRect(px(p.left), px(p.top), px(p.width), px(p.height)); }

// True when rows holds one row for each control of all, in the same order,
// so that a table indexed by a control misses none and mixes none up.
template <typename Row, std::size_t N, typename Control, std::size_t M>
consteval bool oneRowEach(const Row (&rows)[N], const std::array<Control, M>& all)
{
    if (N != M)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].control != all[i])
            return false;
    return true;
}

template <typename Control>
struct PlaceOf {
    Control control;
    Place place;
};

// clang-format off
inline constexpr PlaceOf<Button> buttonPlaces[] = {
    {Button::CmdBet1, {9240, 4800, 2055, 495}},
    {Button::CmdBet10, {9240, 5400, 2055, 495}},
    {Button::CmdOpen, {9240, 6000, 2055, 615}},
    {Button::CmdStand, {6600, 6000, 2415, 615}},
    {Button::CmdBigSmall, {240, 6000, 2295, 615}},
    {Button::CmdBig, {240, 5400, 1095, 495}},
    {Button::CmdSmall, {1440, 5400, 1095, 495}},
    {Button::cmdBlackRed, {3000, 6000, 2295, 615}},
    {Button::cmdBlack, {3000, 5400, 1095, 495}},
    {Button::cmdRed, {4200, 5400, 1095, 495}},
};
static_assert(oneRowEach(buttonPlaces, allButtons));

inline constexpr PlaceOf<Box> boxPlaces[] = {
    {Box::Credit, {9960, 3840, 1455, 405}},
    {Box::Bet, {9960, 3120, 1455, 405}},
    {Box::tempCredit, {2760, 4560, 2415, 720}},
    {Box::Tokuten, {7200, 2640, 1215, 960}},
    {Box::TokutenDealer, {7200, 240, 1215, 960}},
};
static_assert(oneRowEach(boxPlaces, allBoxes));

inline constexpr PlaceOf<Label> labelPlaces[] = {
    {Label::Hantei, {0, 1440, 7095, 1695}},
    {Label::lblBust, {1440, 2760, 4575, 1335}},
    {Label::lblBustDealer, {1200, 360, 4575, 1335}},
    {Label::Label1, {8760, 3840, 1215, 495}},
    {Label::Label2, {8640, 3120, 1215, 495}},
};
static_assert(oneRowEach(labelPlaces, allLabels));
// clang-format on

constexpr QRect rectOf(Button b) { return rectOf(buttonPlaces[index(b)].place); }
constexpr QRect rectOf(Box b) { return rectOf(boxPlaces[index(b)].place); }
constexpr QRect rectOf(Label l) { return rectOf(labelPlaces[index(l)].place); }

// Each row's cards overlap to the right; the dealer's row is the upper one.
inline constexpr int slotLefts[] = {240, 720, 1320, 1920, 2520, 3120, 3720, 4320, 4920, 5520};
static_assert(std::size(slotLefts) == DealerRow);
inline constexpr int playerRowTop = 2400;
inline constexpr int dealerRowTop = 120;
inline constexpr int slotWidth = 1455;
inline constexpr int slotHeight = 1995;

constexpr QRect slotRect(int slot)
{
    const int top = slot < DealerRow ? playerRowTop : dealerRowTop;
    return rectOf({slotLefts[slot % DealerRow], top, slotWidth, slotHeight});
}

// The table below the menu bar, in pixels.
inline constexpr QSize clientSize(769, 447);

}  // namespace kestovar
