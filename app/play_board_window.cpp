#include "play_board_window.h"

#include "board_geometry.h"
#include "card_pictures.h"
#include "card_slot.h"
#include "overlay_label.h"
#include "toolkit.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace kestovar {

namespace {

const QColor tableGreen(0, 128, 0);
const QColor betBlue(0, 0, 255);

// The bold ones keep the system's button face; the bet and guess buttons are
// blue.
struct ButtonLook {
    Button control;
    bool bold;
};
constexpr ButtonLook buttonLooks[] = {
    {Button::CmdBet1, false},    {Button::CmdBet10, false}, {Button::CmdOpen, true},   {Button::CmdStand, true},
    {Button::CmdBigSmall, true}, {Button::CmdBig, false},   {Button::CmdSmall, false}, {Button::cmdBlackRed, true},
    {Button::cmdBlack, false},   {Button::cmdRed, false},
};
static_assert(oneRowEach(buttonLooks, allButtons));
constexpr int buttonPixels = 19;

// Creation order is the keyboard focus order.
constexpr Button focusOrder[] = {Button::CmdOpen,     Button::CmdBet1,    Button::CmdBet10, Button::CmdStand,
                                 Button::CmdBigSmall, Button::CmdBig,     Button::CmdSmall, Button::cmdRed,
                                 Button::cmdBlack,    Button::cmdBlackRed};
// Only the buttons in it are made, each once.
static_assert(std::ranges::is_permutation(focusOrder, allButtons));

// The text starts at the top edge, as in a borderless text box.
struct BoxLook {
    Box control;
    int pixels;
};
constexpr BoxLook boxLooks[] = {
    {Box::Credit, 27}, {Box::Bet, 27}, {Box::tempCredit, 48}, {Box::Tokuten, 64}, {Box::TokutenDealer, 64},
};
static_assert(oneRowEach(boxLooks, allBoxes));

// Transparent labels paint only their letters.
struct LabelLook {
    Label control;
    int pixels;
    Qt::Alignment alignment;
    bool opaque;
    bool blackText;  // else the system's window-text colour
};
constexpr LabelLook labelLooks[] = {
    {Label::Hantei, 107, Qt::AlignHCenter | Qt::AlignTop, false, true},
    {Label::lblBust, 96, Qt::AlignHCenter | Qt::AlignTop, false, false},
    {Label::lblBustDealer, 96, Qt::AlignHCenter | Qt::AlignTop, false, false},
    {Label::Label1, 29, Qt::AlignLeft | Qt::AlignTop, true, false},
    {Label::Label2, 29, Qt::AlignRight | Qt::AlignTop, true, false},
};
static_assert(oneRowEach(labelLooks, allLabels));

static_assert(px(slotWidth) - 2 == 95 && px(slotHeight) - 2 == 131, "a slot's picture fills it inside its border");

// A right-aligned box too narrow for its text shows the text's end; an
// ellipsis where the leading digits are cut keeps it from reading as another
// number.
QString shownInBox(const QLabel& box, const QString& text)
{
    const QFontMetrics metrics(box.font());
    const int width = box.contentsRect().width();
    const int inkLeft = width - metrics.horizontalAdvance(text) + metrics.tightBoundingRect(text).left();
    return inkLeft >= 0 ? text : metrics.elidedText(text, Qt::ElideLeft, width);
}

}  // namespace

PlayBoardWindow::PlayBoardWindow(PlayBoard& board) : board_(board)
{
    setWindowTitle(QStringLiteral("Kestovar"));
    // A fixed single border: a close button but no minimize or maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    buildMenu();
    buildTable();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void PlayBoardWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    struct Item {
        MenuItem item;
        const char* caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {MenuItem::mnuLoad, "ﾃﾞｰﾀ読込(&L)", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {MenuItem::mnuSave, "ﾃﾞｰﾀ保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {MenuItem::mnuExit, "終了(&E)", QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
    for (const Item& i : items) {
        QAction* action = file->addAction(QString::fromUtf8(i.caption));
        action->setShortcut(i.shortcut);
        const MenuItem item = i.item;
        connect(action, &QAction::triggered, this, [this, item] { run([&] { board_.choose(item); }); });
        menuActions_[index(item)] = action;
    }
}

void PlayBoardWindow::buildTable()
{
    auto* table = new QWidget(this);
    table->setFixedSize(clientSize);
    table->setAutoFillBackground(true);
    // Every control inherits the green, so opaque labels match the table.
    QPalette green;
    green.setColor(QPalette::Window, tableGreen);
    table->setPalette(green);
    setCentralWidget(table);

    auto makeSlot = [&](int slot) {
        auto* s = new CardSlot(table);
        s->setGeometry(slotRect(slot));
        slots_[static_cast<std::size_t>(slot)] = s;
    };
    auto makeLabel = [&](Label l) {
        const LabelLook& look = labelLooks[index(l)];
        QLabel* label;
        if (look.opaque) {
            label = new QLabel(table);
            label->setAutoFillBackground(true);
        } else {
            auto* overlay = new OverlayLabel(table);
            overlays_[index(l)] = overlay;
            label = overlay;
        }
        label->setGeometry(rectOf(l));
        label->setFont(tableFont(look.pixels, false));
        label->setAlignment(look.alignment);
        if (look.blackText) {
            QPalette black;
            black.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(black);
        }
        labels_[index(l)] = label;
    };
    // Creation order is drawing order: each row's cards overlap to the
    // right, each bust label stands over its row, the banner over everything.
    for (int s = 0; s < DealerRow; ++s)
        makeSlot(s);
    makeLabel(Label::lblBust);
    for (int s = DealerRow; s < SlotCount; ++s)
        makeSlot(s);
    makeLabel(Label::lblBustDealer);
    makeLabel(Label::Hantei);
    makeLabel(Label::Label1);
    makeLabel(Label::Label2);

    for (Box b : allBoxes) {
        const BoxLook& look = boxLooks[index(b)];
        auto* box = new QLabel(table);
        box->setGeometry(rectOf(b));
        box->setFont(tableFont(look.pixels, false));
        box->setAlignment(Qt::AlignRight | Qt::AlignTop);
        box->setEnabled(false);  // display only: drawn in the disabled text colour
        // Opaque green: Credit's left edge covers the last column of Label1.
        box->setAutoFillBackground(true);
        boxes_[index(b)] = box;
    }

    QPalette blue;
    blue.setColor(QPalette::Button, betBlue);
    for (Button b : focusOrder) {
        const ButtonLook& look = buttonLooks[index(b)];
        auto* button =
            new QPushButton(QString::fromUtf8(caption(b).data(), static_cast<int>(caption(b).size())), table);
        button->setGeometry(rectOf(b));
        button->setFont(tableFont(buttonPixels, look.bold));
        if (!look.bold)
            button->setPalette(blue);
        connect(button, &QPushButton::clicked, this, [this, b] { run([&] { board_.click(b); }); });
        buttons_[index(b)] = button;
    }
}

bool PlayBoardWindow::lastsNoFrame() const
{
    return std::ranges::any_of(allTimers, [&](Timer t) { return board_.running(t) && intervalMs(t) <= 1; });
}

void PlayBoardWindow::refresh()
{
    if (board_.unloaded()) {
        close();
        return;
    }
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    for (Button b : allButtons)
        buttons_[index(b)]->setEnabled(board_.enabled(b));
    for (Box b : allBoxes) {
        QLabel* box = boxes_[index(b)];
        const QString text = q(board_.text(b));
        if (box->text() != text) {
            const QString shown = shownInBox(*box, text);
            if (box->text() != shown)
                box->setText(shown);
        }
    }
    for (Label l : allLabels) {
        QLabel* label = labels_[index(l)];
        if (label->text() != q(board_.labelCaption(l)))
            label->setText(q(board_.labelCaption(l)));
        if (OverlayLabel* overlay = overlays_[index(l)])
            overlay->setShown(board_.visible(l));
        else
            label->setVisible(board_.visible(l));
    }
    for (int s = 0; s < SlotCount; ++s) {
        CardSlot* slot = slots_[static_cast<std::size_t>(s)];
        slot->setPicture(pixmapFor(board_.picture(s)));
        slot->setShown(board_.slotVisible(s));
    }
}

bool PlayBoardWindow::labelShown(Label l) const
{
    const OverlayLabel* overlay = overlays_[index(l)];
    return overlay ? overlay->isShown() : labels_[index(l)]->isVisible();
}

void PlayBoardWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar is the exit command.
    if (!board_.unloaded())
        board_.choose(MenuItem::mnuExit);
    event->accept();
}

}  // namespace kestovar
