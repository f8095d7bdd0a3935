/*
 * Enumerators double as array positions: index() turns one into the offset at which the board
 * keeps that control's state. The arrays beside the enums give those state arrays their sizes, so
 * an enumerator missing from its list would index past the end.
 */
#pragma once
// The controls of the board, named as the game knows them.

#include <array>
#include <cstdint>
#include <string_view>

namespace kestovar {

// clang-format off
enum class Button { CmdBet1, CmdBet10, CmdOpen, CmdStand, CmdBigSmall, CmdBig, CmdSmall, cmdBlackRed, cmdBlack, cmdRed };
inline constexpr std::array allButtons{Button::CmdBet1, Button::CmdBet10, Button::CmdOpen, Button::CmdStand,
                                       Button::CmdBigSmall, Button::CmdBig, Button::CmdSmall,
                                       Button::cmdBlackRed, Button::cmdBlack, Button::cmdRed};

// Order matters: the board fills its texts by position, and Credit, standing first, gets the one
// that differs.
enum class Box { Credit, Bet, tempCredit, Tokuten, TokutenDealer };
inline constexpr std::array allBoxes{Box::Credit, Box::Bet, Box::tempCredit, Box::Tokuten, Box::TokutenDealer};

enum class Label { Hantei, lblBust, lblBustDealer, Label1, Label2 };
inline constexpr std::array allLabels{Label::Hantei, Label::lblBust, Label::lblBustDealer, Label::Label1, Label::Label2};

enum class Timer { Dealer, TimerHantei, TimerReset, TimerStop, TimerEnd };
// Leaving the game stops timers by walking this list, so one left out would keep running.
inline constexpr std::array allTimers{Timer::Dealer, Timer::TimerHantei, Timer::TimerReset, Timer::TimerStop,
                                      Timer::TimerEnd};

enum class MenuItem { mnuLoad, mnuSave, mnuExit };
inline constexpr std::array allMenuItems{MenuItem::mnuLoad, MenuItem::mnuSave, MenuItem::mnuExit};
// clang-format on

inline constexpr int SlotCount = 20;  // Card(0..9) the player's row, Card(10..19) the dealer's
// The dealer's card n sits in slot DealerRow + n: the third, n = 2, in slot 12.
inline constexpr int DealerRow = 10;  // index of the dealer's first slot
inline constexpr int HandSize = 10;

constexpr std::size_t index(auto control) { return static_cast<std::size_t>(control); }

std::string_view caption(Button button);
std::string_view name(Button button);
std::string_view name(Box box);
std::string_view name(Label label);
std::string_view name(Timer timer);
int intervalMs(Timer timer);

}  // namespace kestovar
