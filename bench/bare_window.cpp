// The yardstick for the game's window: the same controls at the same places
// and the same 53 pictures, with no game behind them. "10 Bet" deals 20
// pictures into the slots; "BIG" changes nothing; "STAND" starts a 1000 ms
// timer that, like the dealer, puts a picture into a slot and a number into
// a box at each of its three ticks.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace {

// The game's places, in twips: 15 to a pixel.
struct Place {
    int left, top, width, height;
};
// The first button, {9240, 4800, 2055, 495}, lands at 616, 320 and measures 137 by 33 pixels.
QRect rectOf(Place p) { return QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15); }

constexpr Place buttonPlaces[] = {
    {9240, 4800, 2055, 495}, {9240, 5400, 2055, 495}, {9240, 6000, 2055, 615}, {6600, 6000, 2415, 615},
    {240, 6000, 2295, 615},  {240, 5400, 1095, 495},  {1440, 5400, 1095, 495}, {3000, 6000, 2295, 615},
    {3000, 5400, 1095, 495}, {4200, 5400, 1095, 495},
};
// Same order as buttonPlaces: one index picks a button's place, its caption and its entry in
// main's buttons.
constexpr const char* buttonCaptions[] = {"10 Bet", "100 Bet",      "OPEN or HIT", "STAND", "BIG or SMALL",
                                          "BIG",    "SMALL",        "Black or Red", "Black", "Red"};
// Indices into the button tables, so reordering those tables means changing these too.
constexpr int dealButton = 0;
constexpr int idleButton = 5;
constexpr int tickButton = 3;
constexpr int ticksPerRun = 3;

constexpr Place boxPlaces[] = {
    {9960, 3840, 1455, 405}, {9960, 3120, 1455, 405}, {2760, 4560, 2415, 720},
    {7200, 2640, 1215, 960}, {7200, 240, 1215, 960},
};
constexpr Place labelPlaces[] = {
    {0, 1440, 7095, 1695}, {1440, 2760, 4575, 1335}, {1200, 360, 4575, 1335},
    {8760, 3840, 1215, 495}, {8640, 3120, 1215, 495},
};
// The first three are the banners, left empty and hidden; main shows only labels 3 and up.
constexpr const char* labelCaptions[] = {"", "", "", "Credit", "Bet"};
constexpr int slotLefts[] = {240, 720, 1320, 1920, 2520, 3120, 3720, 4320, 4920, 5520};
constexpr int rowTops[] = {2400, 120};
constexpr int SlotCount = 20;
constexpr int PictureCount = 53;

// Thirteen ranks for each suit in turn, then the back: 's' with rank 1 is ":/cards/s01.bmp" at
// index 13, and i has reached 52 when the back is loaded.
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
    // QPixmap needs the application object, so the pictures load after it.
    const std::array<QPixmap, PictureCount> pictures = loadPictures();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    menu->addAction(QStringLiteral("ﾃﾞｰﾀ読込(&L)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    menu->addAction(QStringLiteral("ﾃﾞｰﾀ保存(&S)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu->addAction(QStringLiteral("終了(&E)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    auto* table = new QWidget;
    table->setFixedSize(769, 447);
    window.setCentralWidget(table);

    std::array<QLabel*, SlotCount> cardSlots{};
    for (int s = 0; s < SlotCount; ++s) {
        auto* slot = new QLabel(table);
        // Ten slots to a row: slot 13 takes slotLefts[3] and rowTops[1], which gives pixel 128, 8.
        // Only the corner is used; the size is set below.
        const QRect place = rectOf({slotLefts[s % 10], rowTops[s / 10], 0, 0});
        slot->setGeometry(place.left(), place.top(), 71, 96);
        slot->hide();
        cardSlots[static_cast<std::size_t>(s)] = slot;
    }
    for (int l = 0; l < 5; ++l) {
        auto* label = new QLabel(QString::fromLatin1(labelCaptions[l]), table);
        label->setGeometry(rectOf(labelPlaces[l]));
        label->setAlignment(Qt::AlignCenter);
        label->setVisible(l >= 3);  // the banners show only at a round's end
    }
    std::array<QLabel*, 5> boxes{};
    for (int b = 0; b < 5; ++b) {
        auto* box = new QLabel(b == 0 ? QStringLiteral("1000") : QStringLiteral("0"), table);
        box->setGeometry(rectOf(boxPlaces[b]));
        box->setAlignment(Qt::AlignRight | Qt::AlignTop);
        box->setEnabled(false);
        boxes[static_cast<std::size_t>(b)] = box;
    }
    std::array<QPushButton*, 10> buttons{};
    for (int b = 0; b < 10; ++b) {
        buttons[static_cast<std::size_t>(b)] = new QPushButton(QString::fromLatin1(buttonCaptions[b]), table);
        buttons[static_cast<std::size_t>(b)]->setGeometry(rectOf(buttonPlaces[b]));
    }

    // Shared by deals and ticks, so each continues where the last one stopped. Without ticks the
    // first deal shows pictures 0 to 19, the second 20 to 39, and the third 40 to 52 and then 0 to
    // 6.
    int dealt = 0;
    // The handlers capture main's locals by reference, which works because those locals outlive
    // app.exec().
    QObject::connect(buttons[dealButton], &QPushButton::clicked, [&] {
        for (QLabel* slot : cardSlots) {
            slot->setPixmap(pictures[static_cast<std::size_t>(dealt++ % PictureCount)]);
            slot->show();
        }
    });
    QObject::connect(buttons[idleButton], &QPushButton::clicked, [] {});

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // Not reset between runs: the first run fills slots 10 to 12, the next 13 to 15, and after
    // slot 19 it wraps to 10.
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        cardSlots[static_cast<std::size_t>(10 + ticks % 10)]->setPixmap(
            pictures[static_cast<std::size_t>(dealt++ % PictureCount)]);
        // Shows the count after the increment: the first tick after one deal uses picture 20 and
        // writes 21.
        boxes[4]->setNum(dealt);
        // Stops at each multiple of three, counted over the whole program rather than from the
        // click.
        if (++ticks % ticksPerRun == 0)
            ticker.stop();
    });
    // A click during a run restarts the 1000 ms wait but leaves ticks alone, so the run still ends
    // at the same count.
    QObject::connect(buttons[tickButton], &QPushButton::clicked, [&] { ticker.start(1000); });

    window.show();
    return app.exec();
}
