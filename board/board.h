#pragma once
// The board: every control of the one window, the game's variables, the
// operations the handlers act through, and the handlers themselves. No
// toolkit here: the real window and the tests drive the same board.

#include "cards.h"
#include "controls.h"
#include "hand.h"
#include "platform.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace kestovar {

struct Services {
    TimerHost& timers;
    Clock& clock;
    RandomSource& random;
    ScreenGeometry screen;
};

// The window's outer rectangle in twips, as Load and CenterForm set it.
struct FormGeometry {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

void CenterForm(FormGeometry& form, ScreenGeometry screen);

class PlayBoard {
public:
    explicit PlayBoard(Services services);
    PlayBoard(const PlayBoard&) = delete;
    PlayBoard& operator=(const PlayBoard&) = delete;

    // Events, as the platform raises them.
    void PlayBoard_Load();
    void click(Button button);  // nothing when the button is disabled
    void tick(Timer timer);     // nothing when the timer is not running
    void choose(MenuItem item);
    bool unloaded() const { return unloaded_; }

    // Board operations.
    void setText(Box box, std::string text);
    const std::string& text(Box box) const { return boxes_[index(box)]; }
    void enable(Button button) { buttons_[index(button)] = true; }
    void disable(Button button) { buttons_[index(button)] = false; }
    bool enabled(Button button) const { return buttons_[index(button)]; }
    void setCaption(Label label, std::string caption) { labels_[index(label)].caption = std::move(caption); }
    const std::string& labelCaption(Label label) const { return labels_[index(label)].caption; }
    void setVisible(Label label, bool visible) { labels_[index(label)].visible = visible; }
    bool visible(Label label) const { return labels_[index(label)].visible; }
    void setSlotVisible(int slot, bool visible) { slots_.at(slot).visible = visible; }
    bool slotVisible(int slot) const { return slots_.at(slot).visible; }
    void setPicture(int slot, Picture picture) { slots_.at(slot).picture = picture; }
    Picture picture(int slot) const { return slots_.at(slot).picture; }
    bool samePicture(int slot, int other) const { return picture(slot) == picture(other); }
    void startTimer(Timer timer);
    void stopTimer(Timer timer);
    bool running(Timer timer) const { return timers_[index(timer)]; }

    const FormGeometry& form() const { return form_; }

    // The File menu's load and save live with the credit file; the board
    // hands them over here. They reach the board only through the Credit
    // box and TimerStop, and only the board can hand out that access.
    class CreditAccess {
    public:
        const std::string& text() const { return board_.text(Box::Credit); }
        void setText(std::string text) { board_.setText(Box::Credit, std::move(text)); }
        void startTimerStop() { board_.startTimer(Timer::TimerStop); }

    private:
        friend class PlayBoard;
        explicit CreditAccess(PlayBoard& board) : board_(board) {}
        PlayBoard& board_;
    };
    struct FileCommands {
        virtual ~FileCommands() = default;
        virtual void mnuLoad_Click(CreditAccess creditBox) = 0;
        virtual void mnuSave_Click(CreditAccess creditBox) = 0;
    };
    void setFileCommands(FileCommands* commands) { fileCommands_ = commands; }

private:
    // Tests reach the variables, the handlers and the deal through this one
    // seam (tests/board_access.h); all else goes through click, tick and
    // choose, which guard the handlers.
    friend struct BoardAccess;
    // The steps that clear the table at a round's end (round_end.cpp).
    struct Clearing;

    // The board's variables.
    HandState PlayerState = HandState::Empty;
    HandState DealerState = HandState::Empty;
    Hand PlayerCards{};
    Hand DealerCards{};
    std::int32_t BlackRedRank = 0;
    std::int32_t BlackRedSuit = 0;
    std::int32_t Banking = 0;

    // The draw and the deal.
    struct DrawnCard {
        std::int32_t rank;
        std::int32_t suit;
    };
    DrawnCard DrawCard();
    void DealCard(int slot, DealtCard& entry, std::span<const int> testList);

    // Handlers.
    void CmdBet1_Click();
    void CmdBet10_Click();
    void CmdOpen_Click();
    void Tokuten_Change();
    void CmdStand_Click();
    void Dealer_Timer();
    void TokutenDealer_Change();
    void TimerHantei_Timer();
    void TimerReset_Timer();
    void TimerStop_Timer();
    void TimerEnd_Timer();
    void CmdBigSmall_Click();
    void CmdBig_Click();
    void CmdSmall_Click();
    void cmdBlackRed_Click();
    void cmdBlack_Click();
    void cmdRed_Click();
    void mnuExit_Click();

    struct LabelState {
        std::string caption;
        bool visible = false;
    };
    struct Slot {
        Picture picture;
        bool visible = true;
    };

    void bet(int stake);
    void bankWinnings(std::int32_t credit);
    void guessBigSmall(bool big);
    void guessColour(bool black);
    void clearTable(Timer clearing);
    template <std::size_t... Slots>
    static std::array<Slot, SlotCount> makeSlots(std::index_sequence<Slots...>);

    Services services_;
    std::array<std::string, allBoxes.size()> boxes_;
    std::array<bool, allButtons.size()> buttons_{};
    std::array<LabelState, allLabels.size()> labels_;
    std::array<Slot, SlotCount> slots_;
    std::array<bool, allTimers.size()> timers_{};
    FormGeometry form_;
    FileCommands* fileCommands_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace kestovar
