#include "board.h"

#include "conversions.h"

namespace kestovar {

namespace {

// The window's outer size, frame and menu bar included.
constexpr float FormHeightTwips = 7410;
constexpr float FormWidthTwips = 11655;

}  // namespace

void CenterForm(FormGeometry& form, ScreenGeometry screen)
{
    // Halves are kept: the toolkit rounds when it places the window. Nothing
    // is clamped, so a board larger than the screen stands partly off it.
    form.top = static_cast<float>(screen.topTwips + (screen.heightTwips - form.height) / 2);
    form.left = static_cast<float>(screen.leftTwips + (screen.widthTwips - form.width) / 2);
}

PlayBoard::PlayBoard(Services services)
    : services_(services),
      // Credit has no design-time text that is ever shown; the others "0".
      boxes_{"", "0", "0", "0", "0"},
      slots_(makeSlots(std::make_index_sequence<SlotCount>()))
{
    labels_[index(Label::Label1)] = {"Credit", true};
    labels_[index(Label::Label2)] = {"Bet", true};
}

template <std::size_t... Slots>
std::array<PlayBoard::Slot, SlotCount> PlayBoard::makeSlots(std::index_sequence<Slots...>)
{
    // Each slot starts with its own picture, equal to no other.
    return {Slot{Picture::startPicture(static_cast<int>(Slots))}...};
}

void PlayBoard::PlayBoard_Load()
{
    form_.height = FormHeightTwips;
    form_.width = FormWidthTwips;
    CenterForm(form_, services_.screen);
    PlayerState = HandState::Empty;
    DealerState = HandState::Empty;
    enable(Button::CmdBet1);
    enable(Button::CmdBet10);
    setText(Box::Credit, "1000");
    for (int slot = 0; slot < SlotCount; ++slot)
        setSlotVisible(slot, false);
    setText(Box::Tokuten, "0");
    setText(Box::TokutenDealer, "0");
}

void PlayBoard::setText(Box box, std::string text)
{
    boxes_[index(box)] = std::move(text);
    if (box == Box::Tokuten)
        Tokuten_Change();
    else if (box == Box::TokutenDealer)
        TokutenDealer_Change();
}

void PlayBoard::startTimer(Timer timer)
{
    // Starting a running timer leaves it as it runs.
    if (running(timer))
        return;
    timers_[index(timer)] = true;
    services_.timers.startTimer(timer, intervalMs(timer));
}

void PlayBoard::stopTimer(Timer timer)
{
    if (!running(timer))
        return;
    timers_[index(timer)] = false;
    services_.timers.stopTimer(timer);
}

void PlayBoard::click(Button button)
{
    if (unloaded_ || !enabled(button))
        return;
    // A credit that is no number stops the handler where it stands, as an
    // unhandled conversion error would, but never takes the program down.
    try {
        switch (button) {
        case Button::CmdBet1: CmdBet1_Click(); break;
        case Button::CmdBet10: CmdBet10_Click(); break;
        case Button::CmdOpen: CmdOpen_Click(); break;
        case Button::CmdStand: CmdStand_Click(); break;
        case Button::CmdBigSmall: CmdBigSmall_Click(); break;
        case Button::CmdBig: CmdBig_Click(); break;
        case Button::CmdSmall: CmdSmall_Click(); break;
        case Button::cmdBlackRed: cmdBlackRed_Click(); break;
        case Button::cmdBlack: cmdBlack_Click(); break;
        case Button::cmdRed: cmdRed_Click(); break;
        }
    } catch (const ConversionError&) {
    }
}

void PlayBoard::tick(Timer timer)
{
    if (unloaded_ || !running(timer))
        return;
    try {
        switch (timer) {
        case Timer::Dealer: Dealer_Timer(); break;
        case Timer::TimerHantei: TimerHantei_Timer(); break;
        case Timer::TimerReset: TimerReset_Timer(); break;
        case Timer::TimerStop: TimerStop_Timer(); break;
        case Timer::TimerEnd: TimerEnd_Timer(); break;
        }
    } catch (const ConversionError&) {
    }
}

void PlayBoard::choose(MenuItem item)
{
    if (unloaded_)
        return;
    switch (item) {
    case MenuItem::mnuLoad:
        if (fileCommands_)
            fileCommands_->mnuLoad_Click(CreditAccess(*this));
        break;
    case MenuItem::mnuSave:
        if (fileCommands_)
            fileCommands_->mnuSave_Click(CreditAccess(*this));
        break;
    case MenuItem::mnuExit: mnuExit_Click(); break;
    }
}

void PlayBoard::mnuExit_Click()
{
    for (Timer timer : allTimers)
        stopTimer(timer);
    unloaded_ = true;
}

}  // namespace kestovar
