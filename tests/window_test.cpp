// The real window over the board, on the offscreen platform.
#include "board_access.h"
#include "card_pictures.h"
#include "card_slot.h"
#include "shown_game.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace kestovar::testing {
namespace {

TEST(Window, ShowsTheStartBoard)
{
    ShownGame t;
    EXPECT_EQ(t.window().windowTitle(), "Kestovar");
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "1000");
    EXPECT_EQ(t.window().box(Box::Bet)->text(), "0");
    const std::map<Button, std::string> captions{
        {Button::CmdBet1, "10 Bet"}, {Button::CmdBet10, "100 Bet"},         {Button::CmdOpen, "OPEN or HIT"},
        {Button::CmdStand, "STAND"}, {Button::CmdBigSmall, "BIG or SMALL"}, {Button::CmdBig, "BIG"},
        {Button::CmdSmall, "SMALL"}, {Button::cmdBlackRed, "Black or Red"}, {Button::cmdBlack, "Black"},
        {Button::cmdRed, "Red"},
    };
    // With the sizes equal and at() throwing on a missing key, no button can go without an
    // expected caption.
    ASSERT_EQ(captions.size(), allButtons.size());
    for (Button b : allButtons)
        EXPECT_EQ(t.window().button(b)->text().toStdString(), captions.at(b));
    // The helper is handed a question to the window's own widgets, so the enabled state is checked
    // as the player sees it and not as the board holds it.
    expectOnlyBetButtonsOn([&](Button b) { return t.window().button(b)->isEnabled(); });
    // What is dealt or judged later stays a visible widget that paints
    // nothing, so that showing it never shows a widget under the pointer.
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_FALSE(t.window().slot(s)->isShown());
        EXPECT_TRUE(t.window().slot(s)->isVisible());
    }
    for (Label l : {Label::Hantei, Label::lblBust, Label::lblBustDealer}) {
        EXPECT_FALSE(t.window().labelShown(l)) << name(l);
        EXPECT_TRUE(t.window().label(l)->isVisible()) << name(l);
    }
}

TEST(Window, ClicksReachTheBoardAndDisabledButtonsDoNothing)
{
    ShownGame t;
    t.click(Button::CmdOpen);  // disabled: no card is drawn
    EXPECT_EQ(BoardAccess::PlayerState(t.game.board()), HandState::Empty);
    t.click(Button::CmdBet10);
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "900");
    EXPECT_EQ(t.window().box(Box::Bet)->text(), "100");
    EXPECT_TRUE(t.window().button(Button::CmdOpen)->isEnabled());
}

TEST(Window, CtrlEClosesTheWindowAndEndsTheGame)
{
    // In the dealer's turn, and in the millisecond before its judgement,
    // while the window has yet to draw the dealer's last card.
    for (int ms : {0, 1000}) {
        SCOPED_TRACE(ms);
        ShownGame t;
        standOn19Against17(t);
        t.clock.advance(ms);
        // Without a timer running here, the check after the key press that none runs would prove
        // nothing.
        ASSERT_TRUE(t.clock.anyRunning());
        // The judgement timer tells the two passes apart: at 0 ms the dealer has yet to draw, at
        // 1000 ms the last card is dealt and TimerHantei is waiting its 1 ms.
        ASSERT_EQ(t.board().running(Timer::TimerHantei), ms > 0);
        QTest::keyClick(&t.window(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(t.board().unloaded());
        EXPECT_FALSE(t.window().isVisible());
        EXPECT_FALSE(t.clock.anyRunning());
    }
}

TEST(Window, ClosingFromTheTitleBarIsTheExitCommand)
{
    ShownGame t;
    t.window().close();
    EXPECT_TRUE(t.game.board().unloaded());
}

TEST(Window, TheDealersCardsAppearOneSecondApartAndTheBannerShowsTheOutcome)
{
    struct Outcome {
        std::vector<Card> player;
        std::vector<Card> dealer;  // three cards, two ticks
        const char* banner;
    };
    // The totals are 19 against 17, 17 against 18, and 18 against 18, so each banner is reached by
    // a dealer hand that takes exactly two ticks.
    const std::vector<Outcome> outcomes{
        {{{10, Clubs}, {9, Clubs}}, {{10, Diamonds}, {2, Diamonds}, {5, Diamonds}}, "You Win"},
        {{{10, Clubs}, {7, Clubs}}, {{10, Diamonds}, {2, Diamonds}, {6, Diamonds}}, "You Lost"},
        {{{10, Clubs}, {8, Clubs}}, {{10, Diamonds}, {2, Diamonds}, {6, Diamonds}}, "Push"},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.banner);
        ShownGame t;
        QLabel* banner = t.window().label(Label::Hantei);
        t.click(Button::CmdBet1);
        for (Card c : o.player)
            t.cards.add(c);
        t.click(Button::CmdOpen);
        EXPECT_TRUE(t.window().slot(0)->isShown());
        EXPECT_TRUE(t.window().slot(1)->isShown());
        t.click(Button::CmdStand);
        // The dealer's cards are queued after Stand but before the clock moves, since they are
        // drawn on the ticks that follow.
        for (Card c : o.dealer)
            t.cards.add(c);

        // Stopping 1 ms short and then adding that millisecond pins the interval to exactly one
        // second. The first tick at 1000 ms shows slots 10 and 11, the second at 2000 ms deals
        // slot 12, and the judgement comes at 2001 ms.
        t.clock.advance(999);
        EXPECT_FALSE(t.window().slot(10)->isShown());
        t.clock.advance(1);
        EXPECT_TRUE(t.window().slot(10)->isShown());
        EXPECT_TRUE(t.window().slot(11)->isShown());
        EXPECT_FALSE(t.window().slot(10)->picture().isNull());
        EXPECT_FALSE(t.window().slot(12)->isShown());
        t.clock.advance(999);
        EXPECT_FALSE(t.window().slot(12)->isShown());
        t.clock.advance(1);
        // The last card is judged 1 ms after it is dealt: both are drawn at once.
        EXPECT_TRUE(t.board().slotVisible(12));
        // The board already counts the slot as visible while the window still holds it back, and
        // that gap is what these two checks pin down.
        EXPECT_FALSE(t.window().slot(12)->isShown());
        EXPECT_FALSE(t.window().labelShown(Label::Hantei));
        t.clock.advance(1);
        EXPECT_TRUE(t.window().slot(12)->isShown());
        EXPECT_FALSE(t.window().slot(12)->picture().isNull());
        EXPECT_TRUE(t.window().labelShown(Label::Hantei));
        EXPECT_EQ(banner->text(), o.banner);
    }
}

TEST(Window, AnOutcomeIsLeftUndrawnForOneTickAtMost)
{
    ShownGame t;
    standOn19Against17(t);
    t.clock.advance(1000);
    ASSERT_FALSE(t.window().slot(DealerRow + 1)->isShown());
    // A judgement that fails leaves its 1 ms timer running.
    t.board().setText(Box::Credit, "x");
    t.clock.advance(1);
    // A timer still running shows that the judgement did fail, so the card below is drawn because
    // the one tick of delay is used up and not because an outcome came.
    ASSERT_TRUE(t.board().running(Timer::TimerHantei));
    EXPECT_TRUE(t.window().slot(DealerRow + 1)->isShown());
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "x");
}

// The committed bitmap of a face: "s01.bmp" is the ace of spades.
QString faceFile(Card card)
{
    // The suit value is used directly as an index, so the suit constants must run from 0 to 3 in
    // the order clubs, spades, diamonds, hearts.
    const char suitLetter = "csdh"[card.suit];
    // The rank is padded to two digits: rank 1 gives "01" and rank 12 gives "12".
    return QString("%1/%2%3.bmp").arg(KESTOVAR_CARDS_DIR).arg(suitLetter).arg(card.rank, 2, 10, QChar('0'));
}

TEST(Window, EachDealtFaceIsItsOwnBitmapStretchedToTheSlot)
{
    std::vector<Card> faces;
    for (int suit : {Clubs, Spades, Diamonds, Hearts})
        for (int rank = 1; rank <= 13; ++rank)
            faces.push_back({rank, suit});
    // Two faces a deal, in the player's first two slots.
    for (std::size_t i = 0; i < faces.size(); i += 2) {
        // Each pair gets a new game, so both faces always land in slots 0 and 1. The 52 faces make
        // 26 deals, and i + 1 stays in range because the count is even; a pair may cross suits, as
        // at i = 12 with the king of clubs and the ace of spades.
        ShownGame t;
        t.click(Button::CmdBet1);
        t.cards.add({faces[i], faces[i + 1]});
        t.click(Button::CmdOpen);
        for (int s : {0, 1}) {
            const Card face = faces[i + static_cast<std::size_t>(s)];
            const QString file = faceFile(face);
            SCOPED_TRACE(file.toStdString());
            const QImage drawn(file);
            // An image that fails to load has size 0 x 0, so a missing file stops the test here
            // instead of being compared as a blank.
            ASSERT_EQ(drawn.size(), QSize(71, 96));
            // A slot of 97 x 133 pixels shows its picture inside a one-pixel border.
            const QImage expected = drawn.scaled(95, 131, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                        .convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(t.window().slot(s)->isShown());
            const QImage shown = t.window().slot(s)->grab().toImage();
            // A grab is measured in device pixels, so this size holds only at a scale factor of 1.
            ASSERT_EQ(shown.size(), QSize(97, 133));
            // The copy starts at (1, 1) to leave the border out. Both sides are brought to the
            // same format because images of different formats never compare equal.
            EXPECT_TRUE(shown.copy(1, 1, 95, 131).convertToFormat(QImage::Format_RGB32) == expected);
        }
    }
}

TEST(Window, AWinIsDoubledTwiceAndBankedWithStand)
{
    ShownGame t;
    standOn19Against17(t);
    t.clock.advance(1000);  // the dealer stands on 17
    t.clock.advance(1);     // "You Win"
    t.clock.advance(500);   // the banking phase opens
    ASSERT_EQ(t.window().box(Box::tempCredit)->text(), "20");

    // Null pixmaps all have the cache key 0, so without this check an empty slot could pass for a
    // card back.
    ASSERT_FALSE(pixmapFor(Picture::back()).isNull());
    // Equal cache keys mean the same pixmap data, not merely the same look, so these comparisons
    // rely on pixmapFor() handing out one shared pixmap per picture.
    const qint64 back = pixmapFor(Picture::back()).cacheKey();
    for (int s = 0; s < SlotCount; ++s) {
        const bool rowStart = s == 0 || s == DealerRow;
        EXPECT_EQ(t.window().slot(s)->isShown(), rowStart) << s;
        if (rowStart) {
            EXPECT_EQ(t.window().slot(s)->picture().cacheKey(), back) << s;
        }
    }
    EXPECT_EQ(t.window().label(Label::Hantei)->text(), "You Win");
    for (Button b : {Button::CmdStand, Button::CmdBigSmall, Button::cmdBlackRed})
        EXPECT_TRUE(t.window().button(b)->isEnabled()) << name(b);

    // The first click turns up the player's card and the guess turns up the dealer's, so each card
    // is queued just before the click that draws it. Here 9 against 3 makes "big" right and 20
    // becomes 40; below, 4 against 12 makes "small" right and 40 becomes 80.
    t.cards.add({{3, Clubs}});
    t.click(Button::CmdBigSmall);
    EXPECT_EQ(t.window().slot(0)->picture().cacheKey(), pixmapFor(CardPicture(Clubs, 3)).cacheKey());
    EXPECT_EQ(t.window().slot(DealerRow)->picture().cacheKey(), back);
    EXPECT_FALSE(t.window().labelShown(Label::Hantei));
    t.cards.add({{9, Diamonds}});
    t.click(Button::CmdBig);
    EXPECT_EQ(t.window().slot(DealerRow)->picture().cacheKey(), pixmapFor(CardPicture(Diamonds, 9)).cacheKey());
    EXPECT_EQ(t.window().box(Box::tempCredit)->text(), "40");

    t.cards.add({{12, Hearts}});
    t.click(Button::CmdBigSmall);
    t.cards.add({{4, Spades}});
    t.click(Button::CmdSmall);
    EXPECT_EQ(t.window().box(Box::tempCredit)->text(), "80");
    EXPECT_FALSE(t.window().button(Button::cmdBlackRed)->isEnabled());

    t.click(Button::CmdStand);
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "1070");  // 990 + 80
    // After banking, every button stays off until the table is cleared, which the next second of
    // clock time brings about.
    for (Button b : allButtons)
        EXPECT_FALSE(t.window().button(b)->isEnabled()) << name(b);
    t.clock.advance(1000);
    EXPECT_EQ(t.window().box(Box::tempCredit)->text(), "0");
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "1070");
    EXPECT_FALSE(t.window().slot(0)->isShown());
    EXPECT_FALSE(t.window().slot(DealerRow)->isShown());
    EXPECT_TRUE(t.window().button(Button::CmdBet1)->isEnabled());
}

// The credit file in the test program's own data directory; never in the
// account's home, where the player's own file lives.
void privateCreditFile(std::filesystem::path& file)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // ASSERT macros return from the enclosing function and so need a void one, which is why the
    // path comes back through a parameter. They leave only this helper, so callers must check
    // HasFatalFailure() before touching the file.
    ASSERT_NE(dataHome, nullptr);
    file = std::filesystem::path(dataHome) / "kestovar" / "Drel.ini";
    // The home directory comes from the account database, so a changed HOME variable cannot
    // mislead the check below.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::filesystem::path realHome = std::filesystem::weakly_canonical(account->pw_dir);
    // The file need not exist yet: weakly_canonical resolves links in the part that does and keeps
    // the rest as it is.
    const std::filesystem::path target = std::filesystem::weakly_canonical(file);
    // The paths are compared component by component, and reaching the end of realHome means that
    // the target lies inside it. With a home of /home/a, /home/a/x is refused while /home/ab/x is
    // accepted.
    ASSERT_NE(std::mismatch(realHome.begin(), realHome.end(), target.begin(), target.end()).first, realHome.end())
        << target << " lies in " << realHome;
}

TEST(Window, CtrlSSavesIntoTheTestProgramsOwnDataDirectory)
{
    std::filesystem::path file;
    privateCreditFile(file);
    if (HasFatalFailure())
        return;
    ShownGame t;
    t.click(Button::CmdBet10);
    QTest::keyClick(&t.window(), Qt::Key_S, Qt::ControlModifier);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // The whole file must be the bare number, 1000 - 100, with no newline after it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "900");
}

TEST(Window, WinnerStaysOverAWrongGuesssClearingAndOnlyALoadLeavesIt)
{
    std::filesystem::path file;
    privateCreditFile(file);
    if (HasFatalFailure())
        return;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load reads it.
    std::ofstream(file, std::ios::binary) << "150000";

    ShownGame t;
    QTest::keyClick(&t.window(), Qt::Key_L, Qt::ControlModifier);
    t.clock.advance(1000);
    standOn19Against17(t);
    // One call can cover all three waits, because advance() also fires timers that were started by
    // earlier ticks on its way.
    t.clock.advance(1000 + 1 + 500);  // won; the banking phase opens
    t.cards.add({{5, Clubs}, {5, Diamonds}});
    t.click(Button::CmdBigSmall);
    t.click(Button::CmdBig);  // equal ranks: wrong, and TimerStop starts
    ASSERT_TRUE(t.window().button(Button::CmdStand)->isEnabled());
    // The bet of 10 has brought the loaded credit down to 149990, so even with nothing won it is
    // over the cap and shows as 99999.
    t.click(Button::CmdStand);  // banks 0 onto a credit above the cap
    // The steps add up, so the checks fall 1, 1001 and 6001 ms after Stand, and "Winner" must
    // outlast whatever timers tick in between.
    for (int later : {1, 1000, 5000}) {
        SCOPED_TRACE(later);
        t.clock.advance(later);
        EXPECT_TRUE(t.window().labelShown(Label::Hantei));
        EXPECT_EQ(t.window().label(Label::Hantei)->text(), "Winner");
        EXPECT_EQ(t.window().box(Box::Credit)->text(), "99999");
        for (Button b : allButtons)
            EXPECT_FALSE(t.window().button(b)->isEnabled()) << name(b);
    }

    QTest::keyClick(&t.window(), Qt::Key_L, Qt::ControlModifier);
    t.clock.advance(1000);
    EXPECT_FALSE(t.window().labelShown(Label::Hantei));
    // Nothing has been saved since the file was written, so the load brings back the full 150000
    // and not the capped figure.
    EXPECT_EQ(t.window().box(Box::Credit)->text(), "150000");
    EXPECT_TRUE(t.window().button(Button::CmdBet1)->isEnabled());
    EXPECT_TRUE(t.window().button(Button::CmdBet10)->isEnabled());
}

}  // namespace
}  // namespace kestovar::testing
