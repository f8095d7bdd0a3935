#pragma once
// The board's window: shows the board's state and turns clicks, menu items
// and timer ticks into the board's events. No game rule lives here.

#include "board.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace kestovar {

class CardSlot;
class OverlayLabel;

class PlayBoardWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit PlayBoardWindow(PlayBoard& board);

    // Shows the board as it stands now; called after every event.
    void refresh();

    QPushButton* button(Button b) const { return buttons_[index(b)]; }
    QLabel* box(Box b) const { return boxes_[index(b)]; }
    QLabel* label(Label l) const { return labels_[index(l)]; }
    // The labels over the cards are shown by painting; the others as widgets.
    bool labelShown(Label l) const;
    CardSlot* slot(int s) const { return slots_[static_cast<std::size_t>(s)]; }
    QAction* menuAction(MenuItem item) const { return menuActions_[index(item)]; }

    // Runs one event of the board and shows its outcome. An outcome that a
    // 1 ms timer replaces would be on screen for no frame, yet drawing it
    // costs a second paint: it is left to its successor to show.
    template <typename Event>
    void run(Event&& event)
    {
        const bool skippedOne = lastsNoFrame();
        event();
        if (skippedOne || !lastsNoFrame())
            refresh();
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool lastsNoFrame() const;
    void buildMenu();
    void buildTable();

    PlayBoard& board_;
    std::array<QPushButton*, allButtons.size()> buttons_{};
    std::array<QLabel*, allBoxes.size()> boxes_{};
    std::array<QLabel*, allLabels.size()> labels_{};
    std::array<OverlayLabel*, allLabels.size()> overlays_{};  // null where opaque
    std::array<CardSlot*, SlotCount> slots_{};
    std::array<QAction*, allMenuItems.size()> menuActions_{};
};

}  // namespace kestovar
