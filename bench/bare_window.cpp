// The yardstick for the game's window: the same controls at the same places
// and the same 53 pictures, with no game behind them. "10 Bet" deals 20
// pictures into the slots; "BIG" changes nothing; "STAND" starts a 1000 ms
// timer that, like the dealer, puts a picture into a slot and a number into
// a box at each of its three ticks.

#include "board_geometry.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <string_view>

namespace {

using namespace kestovar;

constexpr Button dealButton = Button::CmdBet1;
constexpr Button idleButton = Button::CmdBig;
constexpr Button tickButton = Button::CmdStand;
constexpr int ticksPerRun = 3;

// Indexed by index(Label), so "Credit" is Label1's and "Bet" Label2's; the assertion checks the
// count, not the order. The three empty ones belong to labels that stay hidden here.
constexpr const char* labelCaptions[] = {"", "", "", "Credit", "Bet"};
static_assert(std::size(labelCaptions) == allLabels.size());
constexpr int PictureCount = 53;

// Suits c, s, d, h take 13 places each and the back comes last: c01 is at 0, s01 at 13, h13 at 51,
// the back at 52. The rank is padded to two digits to match the resource names.
std::array<QPixmap, PictureCount> loadPictures()
{
    std::array<QPixmap, PictureCount> pictures;
    int i = 0;
    for (char suit : {'c', 's', 'd', 'h'})
        for (int rank = 1; rank <= 13; ++rank)
            pictures[static_cast<std::size_t>(i++)].load(
                QStringLiteral(":/cards/%1%2.bmp").arg(QChar(suit)).arg(rank, 2, 10, QChar('0')));
    pictures[static_cast<std::size_t>(i)].load(QStringLiteral(":/cards/back.bmp"));
    return pictures;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Loaded after the application object, which QPixmap requires, and before the window, so no
    // click pays for decoding.
    const std::array<QPixmap, PictureCount> pictures = loadPictures();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    menu->addAction(QStringLiteral("ﾃﾞｰﾀ読込(&L)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    menu->addAction(QStringLiteral("ﾃﾞｰﾀ保存(&S)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu->addAction(QStringLiteral("終了(&E)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    auto* table = new QWidget;
    table->setFixedSize(clientSize);
    window.setCentralWidget(table);

    std::array<QLabel*, SlotCount> cardSlots{};
    for (int s = 0; s < SlotCount; ++s) {
        auto* slot = new QLabel(table);
        // Only the corner comes from the board; a QLabel draws its pixmap unscaled, so no
        // stretching is measured.
        slot->setGeometry(QRect(slotRect(s).topLeft(), QSize(71, 96)));
        slot->hide();
        cardSlots[static_cast<std::size_t>(s)] = slot;
    }
    // Made after the slots, so the labels stack above the cards.
    for (Label l : allLabels) {
        auto* label = new QLabel(QString::fromLatin1(labelCaptions[index(l)]), table);
        label->setGeometry(rectOf(l));
        label->setAlignment(Qt::AlignCenter);
        // The banners show only at a round's end.
        label->setVisible(l == Label::Label1 || l == Label::Label2);
    }
    std::array<QLabel*, allBoxes.size()> boxes{};
    for (Box b : allBoxes) {
        auto* box = new QLabel(b == Box::Credit ? QStringLiteral("1000") : QStringLiteral("0"), table);
        box->setGeometry(rectOf(b));
        box->setAlignment(Qt::AlignRight | Qt::AlignTop);
        box->setEnabled(false);
        boxes[index(b)] = box;
    }
    std::array<QPushButton*, allButtons.size()> buttons{};
    for (Button b : allButtons) {
        const std::string_view text = caption(b);
        buttons[index(b)] = new QPushButton(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), table);
        buttons[index(b)]->setGeometry(rectOf(b));
    }

    // Shared by deals and ticks and never reset. The modulo wraps it: from 0, a third deal of 20
    // shows pictures 40 to 52, then 0 to 6.
    int dealt = 0;
    QObject::connect(buttons[index(dealButton)], &QPushButton::clicked, [&] {
        for (QLabel* slot : cardSlots) {
            slot->setPixmap(pictures[static_cast<std::size_t>(dealt++ % PictureCount)]);
            slot->show();
        }
    });
    QObject::connect(buttons[index(idleButton)], &QPushButton::clicked, [] {});

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // Runs on across runs; stopping at multiples of three still gives each full run three ticks.
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Sets the pixmap without show(), so the slot must have been dealt to before the change is
        // visible.
        cardSlots[static_cast<std::size_t>(DealerRow + ticks % HandSize)]->setPixmap(
            pictures[static_cast<std::size_t>(dealt++ % PictureCount)]);
        // dealt has already moved on: after one deal the ticks write 21, 22 and 23, a new text to
        // paint each time.
        boxes[index(Box::TokutenDealer)]->setNum(dealt);
        if (++ticks % ticksPerRun == 0)
            ticker.stop();
    });
    // A click during a run restarts the 1000 ms wait but keeps the tick count, so that run still
    // ends at the next multiple of three.
    QObject::connect(buttons[index(tickButton)], &QPushButton::clicked, [&] { ticker.start(1000); });

    window.show();
    return app.exec();
}
