#include "play_board_window.h"

#include "card_pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace kestovar {

namespace {

// Designed in twips, 15 to a pixel at 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }

struct Place {
    int left, top, width, height;
};
QRect rectOf(Place p) { return QRect(px(p.left), px(p.top), px(p.width), px(p.height)); }

constexpr Place buttonPlaces[] = {
    {9240, 4800, 2055, 495},  // CmdBet1
    {9240, 5400, 2055, 495},  // CmdBet10
    {9240, 6000, 2055, 615},  // CmdOpen
    {6600, 6000, 2415, 615},  // CmdStand
    {240, 6000, 2295, 615},   // CmdBigSmall
    {240, 5400, 1095, 495},   // CmdBig
    {1440, 5400, 1095, 495},  // CmdSmall
    {3000, 6000, 2295, 615},  // cmdBlackRed
    {3000, 5400, 1095, 495},  // cmdBlack
    {4200, 5400, 1095, 495},  // cmdRed
};
constexpr Place boxPlaces[] = {
    {9960, 3840, 1455, 405},  // Credit
    {9960, 3120, 1455, 405},  // Bet
    {2760, 4560, 2415, 720},  // tempCredit
    {7200, 2640, 1215, 960},  // Tokuten
    {7200, 240, 1215, 960},   // TokutenDealer
};
constexpr Place labelPlaces[] = {
    {0, 1440, 7095, 1695},     // Hantei
    {1440, 2760, 4575, 1335},  // lblBust
    {1200, 360, 4575, 1335},   // lblBustDealer
    {8760, 3840, 1215, 495},   // Label1
    {8640, 3120, 1215, 495},   // Label2
};
constexpr int slotLefts[] = {240, 720, 1320, 1920, 2520, 3120, 3720, 4320, 4920, 5520};
constexpr int playerRowTop = 2400;
constexpr int dealerRowTop = 120;
constexpr int slotWidth = 1455;
constexpr int slotHeight = 1995;
constexpr QSize clientSize(769, 447);

}  // namespace

PlayBoardWindow::PlayBoardWindow(PlayBoard& board) : board_(board)
{
    setWindowTitle(QStringLiteral("Kestovar"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    buildMenu();
    buildTable();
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
    QPalette green = table->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    table->setPalette(green);
    setCentralWidget(table);

    auto makeSlot = [&](int slot, int top) {
        auto* s = new QLabel(table);
        s->setGeometry(rectOf({slotLefts[slot % DealerRow], top, slotWidth, slotHeight}));
        s->setFrameShape(QFrame::Box);
        s->setLineWidth(1);
        s->setScaledContents(true);
        slots_[static_cast<std::size_t>(slot)] = s;
    };
    auto makeLabel = [&](Label l) {
        auto* label = new QLabel(table);
        label->setGeometry(rectOf(labelPlaces[index(l)]));
        labels_[index(l)] = label;
    };
    // Creation order is drawing order: each row's cards overlap to the
    // right, and the banner stands over everything.
    for (int s = 0; s < DealerRow; ++s)
        makeSlot(s, playerRowTop);
    makeLabel(Label::lblBust);
    for (int s = DealerRow; s < SlotCount; ++s)
        makeSlot(s, dealerRowTop);
    makeLabel(Label::lblBustDealer);
    makeLabel(Label::Hantei);
    makeLabel(Label::Label1);
    makeLabel(Label::Label2);
    for (QLabel* l : {labels_[index(Label::Hantei)], labels_[index(Label::lblBust)], labels_[index(Label::lblBustDealer)]})
        l->setAlignment(Qt::AlignCenter);

    for (Box b : allBoxes) {
        auto* box = new QLabel(table);
        box->setGeometry(rectOf(boxPlaces[index(b)]));
        box->setAlignment(Qt::AlignRight | Qt::AlignTop);
        box->setEnabled(false);  // display only
        boxes_[index(b)] = box;
    }
    for (Button b : allButtons) {
        auto* button = new QPushButton(QString::fromUtf8(caption(b).data(), static_cast<int>(caption(b).size())), table);
        button->setGeometry(rectOf(buttonPlaces[index(b)]));
        connect(button, &QPushButton::clicked, this, [this, b] { run([&] { board_.click(b); }); });
        buttons_[index(b)] = button;
    }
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
    for (Box b : allBoxes)
        if (boxes_[index(b)]->text() != q(board_.text(b)))
            boxes_[index(b)]->setText(q(board_.text(b)));
    for (Label l : allLabels) {
        QLabel* label = labels_[index(l)];
        if (label->text() != q(board_.labelCaption(l)))
            label->setText(q(board_.labelCaption(l)));
        label->setVisible(board_.visible(l));
    }
    for (int s = 0; s < SlotCount; ++s) {
        QLabel* slot = slots_[static_cast<std::size_t>(s)];
        const QPixmap& pixmap = pixmapFor(board_.picture(s));
        if (slot->pixmap().cacheKey() != pixmap.cacheKey())
            slot->setPixmap(pixmap);
        slot->setVisible(board_.slotVisible(s));
    }
}

void PlayBoardWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar is the exit command.
    if (!board_.unloaded())
        board_.choose(MenuItem::mnuExit);
    event->accept();
}

}  // namespace kestovar
