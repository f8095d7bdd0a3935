// How the board looks: the window, each control's place, font and colours,
// the cards on the table, the drawing and focus orders. Rendered offscreen;
// every rendered state is also saved as a PNG under test-artifacts/.
#include "card_pictures.h"
#include "card_slot.h"
#include "shown_game.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace kestovar::testing {
namespace {

// Both the expected table colour and the mark by which the pixel tests tell bare table from
// anything drawn on it.
const QColor green(0, 128, 0);
const QColor black(0, 0, 0);

// The layout is designed in twips, 15 to a pixel.
QRect pixels(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// Left edges of a row's ten slots, in twips. The second slot starts 32 pixels after the first, the
// others 40 pixels after the one before; at 97 pixels wide, each card is partly covered by the
// next.
constexpr int slotLefts[] = {240, 720, 1320, 1920, 2520, 3120, 3720, 4320, 4920, 5520};

// Slots below DealerRow form the player's row, lower on the table; the rest form the dealer's row
// above it, with the same columns. Slot 2 is at x = 1320 / 15 = 88 and y = 2400 / 15 = 160, and
// measures 97 by 133 pixels.
QRect slotRect(int slot) { return pixels(slotLefts[slot % DealerRow], slot < DealerRow ? 2400 : 120, 1455, 1995); }

void save(const QImage& image, const QString& name)
{
    // The path is relative to the directory the tests run in. A picture that cannot be written
    // fails the test but does not stop it.
    QDir().mkpath(QStringLiteral("test-artifacts"));
    const QString file = QStringLiteral("test-artifacts/layout-%1.png").arg(name);
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

// Gives a failed colour check readable numbers.
std::string str(const QColor& c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The shown game, with the pictures it draws.
struct ShownBoard : ShownGame {
    // Parent of all the controls, so their geometry can be used directly as coordinates in a grab
    // of this widget.
    QWidget* table() { return window().centralWidget(); }

    // The client area as drawn; the whole window, menu bar included, goes
    // to the artefacts.
    QImage shot(const QString& name)
    {
        save(window().grab().toImage(), name);
        QImage image = table()->grab().toImage();
        // The pixel checks need one image pixel per layout pixel; a scaled screen would give a
        // larger grab and show up here.
        EXPECT_EQ(image.size(), QSize(769, 447));
        return image;
    }

    // Ten different faces in each row, every slot shown.
    void layTwentyCards()
    {
        for (int s = 0; s < SlotCount; ++s) {
            // Slot 0 gets suit 0 and rank 1, slot 12 suit 0 and rank 13, slot 13 suit 1 and rank
            // 1. Suit and rank repeat together only after 52 slots, so no two of the twenty are
            // alike.
            board().setPicture(s, CardPicture(s % 4, s % 13 + 1));
            board().setSlotVisible(s, true);
        }
        // The tests change the board first and then refresh the window, before they read a widget
        // or grab a picture.
        window().refresh();
    }
    void showLabel(Label label, const char* caption)
    {
        board().setCaption(label, caption);
        board().setVisible(label, true);
        window().refresh();
    }
};

// ---------------------------------------------------------------------------
// The window

TEST(LayoutWindow, IsTitledKestovarFixedSizeWithoutMinimizeOrMaximize)
{
    ShownBoard t;
    PlayBoardWindow& w = t.window();
    EXPECT_EQ(w.windowTitle(), "Kestovar");
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // Not resizable: the smallest and the largest size are the size.
    EXPECT_EQ(w.minimumSize(), w.size());
    // With equal minimum and maximum, Qt clamps the resize below, so the size must still equal the
    // minimum afterwards.
    EXPECT_EQ(w.maximumSize(), w.size());
    w.resize(w.width() + 100, w.height() + 100);
    EXPECT_EQ(w.minimumSize(), w.size());
}

TEST(LayoutWindow, ClientAreaBelowTheMenuBarIsTheGreenTable)
{
    ShownBoard t;
    PlayBoardWindow& w = t.window();
    // QRect::bottom() is the last row inside the rectangle, so the table starts one row further
    // down.
    EXPECT_EQ(t.table()->geometry(), QRect(0, w.menuBar()->geometry().bottom() + 1, 769, 447));
    EXPECT_EQ(w.height(), w.menuBar()->height() + 447);
    EXPECT_EQ(w.width(), 769);
    EXPECT_TRUE(t.table()->autoFillBackground());
    EXPECT_EQ(t.table()->palette().color(QPalette::Window), green);
}

TEST(LayoutWindow, CarriesTheIconAsWindowAndProgramIcon)
{
    ShownBoard t;
    const QIcon icon = t.window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage drawn = icon.pixmap(QSize(32, 32)).toImage();
    const QImage file(QStringLiteral(":/cards/icon.bmp"));
    ASSERT_FALSE(file.isNull());
    // The icon's pixmap and the file may come in different formats, and images compare equal only
    // in the same one.
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), file.convertToFormat(QImage::Format_RGB32));
    // Equal cache keys mean that window and program share the same icon, not just two that look
    // alike.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.cacheKey());
}

TEST(LayoutWindow, OuterFrameIsCentredOnTheScreenToTheNearestPixel)
{
    ShownBoard t;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The board's outer size is 11655 × 7410 twips; the halves are rounded
    // only when the window is placed.
    const double leftTwips = (screen.width() * 15.0 - 11655) / 2;
    // On a screen 800 pixels wide, (12000 - 11655) / 2 = 172.5 twips, which is 11.5 pixels.
    // Integer arithmetic would lose the half before the window is placed.
    const double topTwips = (screen.height() * 15.0 - 7410) / 2;
    EXPECT_DOUBLE_EQ(t.board().form().left, leftTwips);
    EXPECT_DOUBLE_EQ(t.board().form().top, topTwips);
    const QPoint placed = t.window().frameGeometry().topLeft();
    // Half a pixel is the most that rounding may add: for 11.5 both 11 and 12 pass, 10 and 13 do
    // not.
    EXPECT_LE(std::abs(placed.x() - leftTwips / 15), 0.5) << placed.x();
    EXPECT_LE(std::abs(placed.y() - topTwips / 15), 0.5) << placed.y();
}

// ---------------------------------------------------------------------------
// The controls

struct ControlRow {
    // Holds a Label, a Box or a Button; the button test picks its rows by which of them is held.
    Control control;
    const char* name;
    int left, top, width, height;  // twips
    int fontPixels;
    bool bold;
    Qt::Alignment horizontal;  // of a box or label; buttons centre their caption
};

// Two tests read this table. One checks place, font and alignment; the other takes the buttons
// alone and uses the bold column to tell which keep the system face and which are blue. All
// measures divide evenly by 15, so the conversion to pixels loses nothing.
const ControlRow controlRows[] = {
    {Label::lblBustDealer, "lblBustDealer", 1200, 360, 4575, 1335, 96, false, Qt::AlignHCenter},
    {Box::TokutenDealer, "TokutenDealer", 7200, 240, 1215, 960, 64, false, Qt::AlignRight},
    {Label::Hantei, "Hantei", 0, 1440, 7095, 1695, 107, false, Qt::AlignHCenter},
    {Label::lblBust, "lblBust", 1440, 2760, 4575, 1335, 96, false, Qt::AlignHCenter},
    {Box::Tokuten, "Tokuten", 7200, 2640, 1215, 960, 64, false, Qt::AlignRight},
    {Box::tempCredit, "tempCredit", 2760, 4560, 2415, 720, 48, false, Qt::AlignRight},
    {Label::Label2, "Label2", 8640, 3120, 1215, 495, 29, false, Qt::AlignRight},
    {Box::Bet, "Bet", 9960, 3120, 1455, 405, 27, false, Qt::AlignRight},
    {Label::Label1, "Label1", 8760, 3840, 1215, 495, 29, false, Qt::AlignLeft},
    {Box::Credit, "Credit", 9960, 3840, 1455, 405, 27, false, Qt::AlignRight},
    {Button::CmdBet1, "CmdBet1", 9240, 4800, 2055, 495, 19, false, {}},
    {Button::CmdBet10, "CmdBet10", 9240, 5400, 2055, 495, 19, false, {}},
    {Button::CmdOpen, "CmdOpen", 9240, 6000, 2055, 615, 19, true, {}},
    {Button::CmdBig, "CmdBig", 240, 5400, 1095, 495, 19, false, {}},
    {Button::CmdSmall, "CmdSmall", 1440, 5400, 1095, 495, 19, false, {}},
    {Button::cmdBlack, "cmdBlack", 3000, 5400, 1095, 495, 19, false, {}},
    {Button::cmdRed, "cmdRed", 4200, 5400, 1095, 495, 19, false, {}},
    {Button::CmdBigSmall, "CmdBigSmall", 240, 6000, 2295, 615, 19, true, {}},
    {Button::cmdBlackRed, "cmdBlackRed", 3000, 6000, 2295, 615, 19, true, {}},
    {Button::CmdStand, "CmdStand", 6600, 6000, 2415, 615, 19, true, {}},
};

TEST(LayoutControls, EachStandsAtItsPlaceWithItsFontAndAlignment)
{
    ShownBoard t;
    for (const ControlRow& row : controlRows) {
        SCOPED_TRACE(row.name);
        // The table mixes kinds of control, so each is looked up as a plain QWidget, and what only
        // a label has is checked further down.
        QWidget* w = widgetOf(t.window(), row.control);
        EXPECT_EQ(w->parentWidget(), t.table());
        EXPECT_EQ(w->geometry(), pixels(row.left, row.top, row.width, row.height));

        // The font that the control really gets: the one asked for, or Mona
        // standing in for it, never some other fallback.
        const QFontInfo font(w->font());
        EXPECT_TRUE(font.family() == QStringLiteral("ＭＳ Ｐゴシック") || font.family() == QStringLiteral("Mona"))
            << font.family().toStdString();
        EXPECT_EQ(font.pixelSize(), row.fontPixels);
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(w->font().underline());
        EXPECT_FALSE(w->font().strikeOut());

        // Boxes and labels are both QLabels. Buttons fail the cast, so their empty alignment in
        // the table is never compared. The mask drops the vertical part, which the table does not
        // state.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.horizontal);
            EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
        }
    }
}

TEST(LayoutControls, StartBoardShowsTheTableGreenWhereNothingStands)
{
    ShownBoard t;
    const QImage image = t.shot(QStringLiteral("start"));
    // Card area (no slot shown yet), between the totals, the money column,
    // the gaps between buttons and the corners.
    const QPoint empty[] = {{2, 2},     {200, 100}, {300, 250}, {100, 320}, {520, 130}, {700, 150},
                            {608, 420}, {765, 445}, {2, 445},   {190, 375}, {185, 420}, {400, 380}};
    // Any control that is misplaced, too large or shown too early would cover one of these points
    // with another colour.
    for (QPoint p : empty)
        EXPECT_EQ(image.pixelColor(p), green) << p.x() << "," << p.y() << " " << str(image.pixelColor(p));
}

// A face's colour a few pixels in from its left edge, clear of the caption.
QColor faceOf(const QImage& image, QRect button) { return image.pixelColor(button.left() + 4, button.center().y()); }

TEST(LayoutControls, BetAndGuessButtonsAreBlueAndTheBoldOnesKeepTheSystemFace)
{
    ShownBoard t;
    // The bet buttons are enabled at start; show the guesses enabled too.
    for (Button b : {Button::CmdBig, Button::CmdSmall, Button::cmdBlack, Button::cmdRed})
        t.board().enable(b);
    // Must come after the enabling and before the grab, or the guesses would be drawn as disabled.
    t.window().refresh();
    const QImage image = t.shot(QStringLiteral("buttons"));
    for (const ControlRow& row : controlRows) {
        if (!std::holds_alternative<Button>(row.control))
            continue;
        SCOPED_TRACE(row.name);
        const QColor face = faceOf(image, pixels(row.left, row.top, row.width, row.height));
        if (row.bold) {
            // Saturation runs from 0 for grey to 255 for a pure colour, so a limit of 30 accepts a
            // slightly tinted grey face but neither blue nor green.
            EXPECT_LT(face.hsvSaturation(), 30) << str(face);
            EXPECT_NE(face, green);
        } else {
            // The style may shade the face, which changes its saturation and brightness but hardly
            // its hue. So the hue is fixed at blue, the saturation only has a lower limit, and the
            // exact blue is checked in the palette instead.
            EXPECT_EQ(face.hsvHue(), 240) << str(face);
            EXPECT_GT(face.hsvSaturation(), 100) << str(face);
            EXPECT_EQ(widgetOf(t.window(), row.control)->palette().color(QPalette::Button), QColor(0, 0, 255));
        }
    }
}

// How many pixels of the rectangle have the colour.
int count(const QImage& image, QRect rect, const QColor& colour)
{
    // Only exact matches count. Smoothed edges of letters blend with the ground and are missed,
    // which is why the callers ask for just a few ink pixels. The loops include bottom() and
    // right(), which still lie inside a QRect.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

TEST(LayoutControls, BoxesShowDisabledTextOnGreenWithoutBorder)
{
    ShownBoard t;
    // The check for digits covers every box, so this one is given a text to draw.
    t.board().setText(Box::tempCredit, "1502.5");
    t.window().refresh();
    const QImage image = t.shot(QStringLiteral("boxes"));
    for (Box b : allBoxes) {
        SCOPED_TRACE(name(b));
        QLabel* box = t.window().box(b);
        EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(box->autoFillBackground());
        const QColor ink = box->palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor activeInk = box->palette().color(QPalette::Active, QPalette::WindowText);
        // If the two inks were the same, the counts below would contradict each other, so the test
        // stops here.
        ASSERT_NE(ink, activeInk);
        const QRect r = box->geometry();
        EXPECT_GT(count(image, r, ink), 20);  // the digits
        EXPECT_EQ(count(image, r, activeInk), 0);
        // Right-aligned with no border, green over whatever it overlaps.
        for (int y = r.top(); y <= r.bottom(); ++y)
            ASSERT_EQ(image.pixelColor(r.left(), y), green) << y;
    }
}

TEST(LayoutControls, CreditAndBetLabelsAreOpaqueGreenWithWindowTextLetters)
{
    ShownBoard t;
    const QImage image = t.shot(QStringLiteral("start-labels"));
    for (Label l : {Label::Label1, Label::Label2}) {
        SCOPED_TRACE(name(l));
        QLabel* label = t.window().label(l);
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), green);
        const QRect r = label->geometry();
        EXPECT_GT(count(image, r, label->palette().color(QPalette::WindowText)), 20);
        // Letters take up less than half of the area. For Label1, 81 by 33 pixels, more than 1336
        // of the 2673 have to be plain green.
        EXPECT_GT(count(image, r, green), r.width() * r.height() / 2);
    }
}

// ---------------------------------------------------------------------------
// The cards

bool isBlackColumn(const QImage& image, int x, int top, int bottom)
{
    // Both ends are included, and a single pixel of another colour is enough to fail.
    for (int y = top; y <= bottom; ++y)
        if (image.pixelColor(x, y) != black)
            return false;
    return true;
}

TEST(LayoutCards, TenCardsARowOverlapToTheRightEachWithItsBorder)
{
    ShownBoard t;
    t.layTwentyCards();
    const QImage image = t.shot(QStringLiteral("twenty-cards"));
    for (int s = 0; s < SlotCount; ++s) {
        SCOPED_TRACE(s);
        const QRect r = slotRect(s);
        // Checked first, because the pixel positions that follow are all worked out from this
        // rectangle.
        EXPECT_EQ(t.window().slot(s)->geometry(), r);
        // The whole left border: drawn over the card before it.
        EXPECT_TRUE(isBlackColumn(image, r.left(), r.top(), r.bottom()));
        // The next card begins 32 or 40 pixels to the right, so a point 20 pixels in lies on the
        // strip of this card that stays visible.
        EXPECT_EQ(image.pixelColor(r.left() + 20, r.top()), black);
        EXPECT_EQ(image.pixelColor(r.left() + 20, r.bottom()), black);
        // The table around the row.
        EXPECT_EQ(image.pixelColor(r.left() + 20, r.top() - 1), green);
        // One row outside the card, above and below: a slot drawn a pixel too tall would show
        // here.
        EXPECT_EQ(image.pixelColor(r.left() + 20, r.bottom() + 1), green);
        // The picture fills the slot inside the border: its green corners
        // at the inner corners, its black outline just inside the border.
        EXPECT_EQ(image.pixelColor(r.left() + 1, r.top() + 1), green);
        EXPECT_EQ(image.pixelColor(r.left() + 1, r.bottom() - 1), green);
        // The corners are rounded, so the picture's outline is tested only from a few pixels below
        // the top one to a few above the bottom one.
        EXPECT_TRUE(isBlackColumn(image, r.left() + 1, r.top() + 4, r.bottom() - 4));
    }
    // The last slot of each row has no neighbour over it, so its right edge can be tested like the
    // left edges above.
    for (int last : {DealerRow - 1, SlotCount - 1}) {
        SCOPED_TRACE(last);
        // Only the rightmost card shows whole.
        const QRect r = slotRect(last);
        EXPECT_TRUE(isBlackColumn(image, r.right(), r.top(), r.bottom()));
        EXPECT_TRUE(isBlackColumn(image, r.right() - 1, r.top() + 4, r.bottom() - 4));
        EXPECT_EQ(image.pixelColor(r.right() - 1, r.top() + 1), green);
        EXPECT_EQ(image.pixelColor(r.right() - 1, r.bottom() - 1), green);
        // Just past the right border the table must show again, so the card is no wider than its
        // slot.
        EXPECT_EQ(image.pixelColor(r.right() + 1, r.center().y()), green);
    }
}

TEST(LayoutCards, ACardWhoseNeighbourIsHiddenShowsWhole)
{
    ShownBoard t;
    t.layTwentyCards();
    // Hides the rest of the player's row from the fourth slot on and leaves the first three.
    for (int s = 3; s < DealerRow; ++s)
        t.board().setSlotVisible(s, false);
    t.window().refresh();
    const QImage image = t.shot(QStringLiteral("three-cards"));
    const QRect third = slotRect(2);
    EXPECT_TRUE(isBlackColumn(image, third.right(), third.top(), third.bottom()));
    // The fourth card used to cover this corner; green here is the picture's own corner and not
    // the table.
    EXPECT_EQ(image.pixelColor(third.right() - 1, third.top() + 1), green);
    EXPECT_EQ(image.pixelColor(third.right() + 1, third.center().y()), green);
    // A point that the hidden fourth and fifth slots would cover; green means that neither leaves
    // anything behind.
    EXPECT_EQ(image.pixelColor(slotRect(3).right(), third.center().y()), green);
}

TEST(LayoutCards, SlotsShareTheLibrarysStretchedPictures)
{
    ShownBoard t;
    t.layTwentyCards();
    // The same picture is put into one slot of each row, so that sharing can be tested across the
    // rows for a back and for a face.
    t.board().setPicture(4, Picture::back());
    t.board().setPicture(14, Picture::back());
    t.board().setPicture(7, CardPicture(Hearts, 12));
    t.board().setPicture(17, CardPicture(Hearts, 12));
    t.window().refresh();
    for (auto [slot, other, picture] : {std::tuple{4, 14, Picture::back()}, {7, 17, CardPicture(Hearts, 12)}}) {
        SCOPED_TRACE(slot);
        const QPixmap& library = pixmapFor(picture);
        ASSERT_FALSE(library.isNull());
        // A slot of 97 by 133 pixels less the border of one pixel on each side.
        EXPECT_EQ(library.size(), QSize(95, 131));
        // Copies of a QPixmap keep its cache key as long as they share its data. A slot that
        // scaled or repainted its own copy would look the same but have another key.
        EXPECT_EQ(t.window().slot(slot)->picture().cacheKey(), library.cacheKey());
        EXPECT_EQ(t.window().slot(other)->picture().cacheKey(), library.cacheKey());
    }
    // Guards against a key that is the same for all pictures, with which the checks above would
    // pass without proving anything.
    EXPECT_NE(t.window().slot(4)->picture().cacheKey(), t.window().slot(7)->picture().cacheKey());
    // The same library picture on every ask.
    EXPECT_EQ(pixmapFor(CardPicture(Clubs, 1)).cacheKey(), pixmapFor(CardPicture(Clubs, 1)).cacheKey());
}

// The pixels that differ between two renderings of the table.
struct Change {
    int inside = 0;       // changed, inside the rectangle
    int outside = 0;      // changed, outside it
    int inked = 0;        // changed to the ink colour
    int keptOnCards = 0;  // inside, on a card, unchanged
    int cardPixels = 0;   // inside, on a card
    int dealerRow = 0;    // changed, over the dealer's row
    int playerRow = 0;    // changed, over the player's row
};

// Compares pixel by pixel; both images must have the same size, since only the first one's size
// bounds the loops. The rectangle is the label's, in table coordinates.
Change compare(const QImage& before, const QImage& after, QRect rect, const QColor& ink)
{
    Change c;
    // The dealer's cards end at y = 140 and the player's run from 160 to 292. Pixels in the gap
    // between count for neither row.
    const int dealerBottom = slotRect(DealerRow).bottom();
    const int playerTop = slotRect(0).top(), playerBottom = slotRect(0).bottom();
    const int cardsRight = slotRect(DealerRow - 1).right();
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QColor was = before.pixelColor(x, y), is = after.pixelColor(x, y);
            // A card pixel is one that was not green before, up to the right edge of the last slot
            // at x = 464. The limit leaves out the controls in the columns further right. A card's
            // green corners count as table.
            const bool onCard = was != green && x <= cardsRight;
            const bool changed = was != is;
            if (!rect.contains(x, y)) {
                // Outside the label only the number of changes matters; the other counters are for
                // the inside.
                c.outside += changed;
                continue;
            }
            c.inside += changed;
            // Only pixels that newly became the ink colour count, so black that was already on a
            // card is not taken for a letter.
            c.inked += changed && is == ink;
            c.cardPixels += onCard;
            c.keptOnCards += onCard && !changed;
            c.dealerRow += changed && onCard && y <= dealerBottom;
            c.playerRow += changed && onCard && y >= playerTop && y <= playerBottom;
        }
    return c;
}

TEST(LayoutCards, BannerAndBustLabelsPaintOnlyTheirLettersOverTheCards)
{
    struct Case {
        Label label;
        const char* caption;
        QColor ink;
        bool overDealer, overPlayer;
    };
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    const Case cases[] = {
        {Label::lblBust, "BUST", windowText, false, true},
        {Label::lblBustDealer, "BJ", windowText, true, false},
        {Label::Hantei, "You Win", black, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.label));
        ShownBoard t;
        t.layTwentyCards();
        // Grabbed after the cards are laid and before the label appears, so every difference comes
        // from the label alone.
        const QImage before = t.table()->grab().toImage();
        t.showLabel(c.label, c.caption);
        const QImage after = t.shot(QString::fromStdString(std::string(name(c.label))));
        const Change change = compare(before, after, t.window().label(c.label)->geometry(), c.ink);
        EXPECT_GT(change.inside, 1000);  // letters of 96 pixels and more
        // Not one pixel may change outside the label's rectangle, so letters that spill over its
        // edge would fail.
        EXPECT_EQ(change.outside, 0);
        EXPECT_GT(change.inked, 500);
        // Between the letters the cards show through.
        EXPECT_GT(change.keptOnCards, change.cardPixels / 2);
        // Tested in both directions. The banner covers y = 96 to 208 and so reaches both rows,
        // while each bust label lies within a single row and must leave the other untouched.
        EXPECT_EQ(change.dealerRow > 0, c.overDealer);
        EXPECT_EQ(change.playerRow > 0, c.overPlayer);
    }
}

TEST(LayoutCards, LargeLettersAreDrawnAfreshWhenTheTextChanges)
{
    // Over the cards, while shown and across a hide; each must end as a
    // board that only ever showed the last text.
    struct Case {
        Label label;
        const char* first;
        const char* then;
        bool hiddenBetween;
    };
    const Case cases[] = {
        {Label::Hantei, "You Win", "You Lost", false},
        {Label::Hantei, "You Lost", "You Win", true},
        {Label::lblBustDealer, "BJ", "BUST", false},
        {Label::lblBust, "BUST", "BJ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        // The reference: a second game that shows nothing but the final text, so it cannot hold
        // remains of an earlier one.
        ShownBoard fresh;
        fresh.layTwentyCards();
        fresh.showLabel(c.label, c.then);
        const QImage expected = fresh.table()->grab().toImage();

        ShownBoard t;
        t.layTwentyCards();
        t.showLabel(c.label, c.first);
        const QImage first = t.table()->grab().toImage();
        if (c.hiddenBetween) {
            // The hiding gets a refresh of its own, so that it reaches the window before the label
            // is shown again with the new text.
            t.board().setVisible(c.label, false);
            t.window().refresh();
        }
        t.showLabel(c.label, c.then);
        const QImage then = t.table()->grab().toImage();
        // The two texts must give different pictures, or the comparison that follows could pass
        // with the old letters still there.
        EXPECT_NE(first, expected);
        EXPECT_TRUE(then == expected);
    }
}

TEST(LayoutCards, BannerStaysOnTopOfEverythingWithBothBustLabelsShown)
{
    ShownBoard t;
    t.layTwentyCards();
    t.showLabel(Label::lblBust, "BUST");
    t.showLabel(Label::lblBustDealer, "BJ");
    t.showLabel(Label::Hantei, "You Lost");
    t.board().setText(Box::tempCredit, "1502.5");
    t.window().refresh();
    t.shot(QStringLiteral("banner-over-all"));

    // Drawing order is the order of the table's children, last on top.
    std::vector<QWidget*> expected;
    // From bottom to top: the player's cards, the player's bust label, the dealer's cards, the
    // dealer's bust label, the banner.
    for (int s = 0; s < DealerRow; ++s)
        expected.push_back(t.window().slot(s));
    expected.push_back(t.window().label(Label::lblBust));
    for (int s = DealerRow; s < SlotCount; ++s)
        expected.push_back(t.window().slot(s));
    expected.push_back(t.window().label(Label::lblBustDealer));
    expected.push_back(t.window().label(Label::Hantei));
    std::vector<QWidget*> stacked;
    // Keeps the children's own order and drops the controls not listed above. A listed widget that
    // is no child of the table leaves the result short, which fails as well.
    for (QObject* child : t.table()->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && std::find(expected.begin(), expected.end(), w) != expected.end())
            stacked.push_back(w);
    EXPECT_EQ(stacked, expected);

    // No other control overlaps the rows, so no other order matters.
    const QRect rows(0, 0, 7095 / 15, slotRect(0).bottom() + 1);
    for (QObject* child : t.table()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && std::find(expected.begin(), expected.end(), w) == expected.end()) {
            EXPECT_FALSE(w->geometry().intersects(rows)) << w->metaObject()->className();
        }
    }
}

// ---------------------------------------------------------------------------
// Focus

TEST(LayoutFocus, MovesAmongTheEnabledButtonsInItsOrder)
{
    ShownBoard t;
    // With every button enabled, the order is read in the state where all ten can take the focus.
    for (Button b : allButtons)
        t.board().enable(b);
    t.window().refresh();
    const std::vector<std::string> order = {"OPEN or HIT", "10 Bet", "100 Bet", "STAND", "BIG or SMALL",
                                            "BIG",         "SMALL",  "Red",     "Black", "Black or Red"};
    std::vector<std::string> seen;
    QWidget* start = t.window().button(Button::CmdOpen);
    QWidget* w = start;
    // The chain is a ring, so the walk ends when it is back at the start; the test comes last
    // because w equals start at first. The limit on size ends it after one button too many, which
    // is enough to make the comparison fail.
    do {
        // The chain also runs through widgets that Tab does not stop at, so only buttons that
        // accept Tab are noted.
        if (auto* button = qobject_cast<QPushButton*>(w); button && button->focusPolicy() & Qt::TabFocus)
            seen.push_back(button->text().toStdString());
        w = w->nextInFocusChain();
    } while (w != start && seen.size() <= order.size());
    EXPECT_EQ(seen, order);
}

TEST(LayoutFocus, TenBetHasItAtStartAndTabSkipsDisabledButtons)
{
    ShownBoard t;
    QPushButton* bet1 = t.window().button(Button::CmdBet1);
    QPushButton* bet10 = t.window().button(Button::CmdBet10);
    EXPECT_EQ(QApplication::focusWidget(), bet1);
    // Each key goes to whichever widget has the focus at that moment, as typing would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bet10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Only the two bet buttons are enabled at the start, so the second Tab passes over all the
    // others and comes round to the first.
    EXPECT_EQ(QApplication::focusWidget(), bet1);
}

TEST(LayoutFocus, BoxesLabelsAndSlotsNeverTakeIt)
{
    ShownBoard t;
    std::vector<QWidget*> never;
    for (Box b : allBoxes)
        never.push_back(t.window().box(b));
    for (Label l : allLabels)
        never.push_back(t.window().label(l));
    for (int s = 0; s < SlotCount; ++s)
        never.push_back(t.window().slot(s));
    // NoFocus rules out clicks as well as Tab, so a click on a card or a label cannot take the
    // focus from a button.
    for (QWidget* w : never)
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->metaObject()->className();
}

// ---------------------------------------------------------------------------
// The menu

TEST(LayoutMenu, CaptionsAreJapaneseWithAccessKeysAndDrawnWithoutMissingGlyphs)
{
    ShownBoard t;
    QMenu* file = t.window().menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    struct Caption {
        QString text;
        QKeySequence accessKey;
        const QFont font;
    };
    const QList<QAction*> items = file->actions();
    // Fatal, because the items are indexed below without a further check.
    ASSERT_EQ(items.size(), 3);
    const Caption captions[] = {
        {QStringLiteral("ﾌｧｲﾙ(&F)"), QKeySequence(Qt::ALT | Qt::Key_F), t.window().menuBar()->font()},
        {QStringLiteral("ﾃﾞｰﾀ読込(&L)"), QKeySequence(Qt::ALT | Qt::Key_L), file->font()},
        {QStringLiteral("ﾃﾞｰﾀ保存(&S)"), QKeySequence(Qt::ALT | Qt::Key_S), file->font()},
        {QStringLiteral("終了(&E)"), QKeySequence(Qt::ALT | Qt::Key_E), file->font()},
    };
    const QString shown[] = {file->title(), items[0]->text(), items[1]->text(), items[2]->text()};
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        const Caption& c = captions[i];
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(shown[i], c.text);
        // The mnemonic is the letter after the ampersand together with Alt, so "終了(&E)" gives
        // Alt+E.
        EXPECT_EQ(QKeySequence::mnemonic(shown[i]), c.accessKey);

        // Every character of the caption finds a glyph in some font: no
        // empty boxes where a Japanese font is missing.
        QString drawn = c.text;
        // The ampersand only marks the access key and is not drawn, so it must not count as a
        // character.
        drawn.remove(QLatin1Char('&'));
        QTextLayout layout(drawn, c.font);
        layout.beginLayout();
        // Glyph runs exist only for text that has been laid out in a line; without one the loop
        // below would find nothing.
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        // A layout gives a separate run for each font it had to use, so a fallback for part of the
        // caption is covered too.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            // Index 0 is the glyph that a font draws for a character it does not have.
            for (quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
            glyphs += run.glyphIndexes().size();
        }
        // One glyph for each character: "終了(E)" has five and needs five. This also catches an
        // empty layout, for which the loop above checks nothing.
        EXPECT_EQ(glyphs, drawn.size());
    }
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    file->popup(t.window().mapToGlobal(QPoint(0, t.window().menuBar()->height())));
    // popup() returns at once, so the test waits until the menu is really on the screen before it
    // takes the picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    save(file->grab().toImage(), QStringLiteral("menu"));
    file->close();
}

// ---------------------------------------------------------------------------
// Fixed layout

TEST(LayoutStability, NoControlMovesOrResizesDuringARound)
{
    ShownBoard t;
    // Collects window, table and every child widget in a fixed order, so that one comparison
    // covers them all. A widget added or removed during play changes the length and fails too.
    auto geometries = [&] {
        std::vector<QRect> all{t.window().frameGeometry(), t.table()->geometry()};
        for (QObject* child : t.table()->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                all.push_back(w->geometry());
        return all;
    };
    const std::vector<QRect> atStart = geometries();
    // Sends a real mouse click, which a disabled button ignores, so the round advances only if the
    // game has enabled the button.
    auto click = [&](Button b) { QTest::mouseClick(t.window().button(b), Qt::LeftButton); };

    click(Button::CmdBet10);
    // The cards are added before the click, so that they are there when the deal asks for them.
    t.cards.add({{10, Clubs}, {7, Hearts}});
    click(Button::CmdOpen);
    EXPECT_EQ(geometries(), atStart);
    t.cards.add({{10, Spades}, {8, Diamonds}});
    click(Button::CmdStand);
    // Fires the pending timers one by one and stops as soon as the banner shows, so the picture
    // catches the judged round before it is cleared. The loop also ends when no timer is left,
    // which the assertion after it tells apart.
    while (!t.window().labelShown(Label::Hantei) && t.clock.fireNext()) {
    }
    ASSERT_TRUE(t.window().labelShown(Label::Hantei));
    t.shot(QStringLiteral("round-judged"));
    EXPECT_EQ(geometries(), atStart);
    // Runs the remaining timers until none is left, which takes the game through the end of the
    // round.
    while (t.clock.fireNext()) {
    }
    // A bet back at 0 shows that the round has really finished, so the last comparison is not made
    // halfway through.
    EXPECT_EQ(t.window().box(Box::Bet)->text(), "0");
    EXPECT_EQ(geometries(), atStart);
}

}  // namespace
}  // namespace kestovar::testing
