// Every text that ordinary play shows fits its control, drawn by the control
// itself with the font it really gets; a number too long for its box shows
// where it is cut.
#include "shown_game.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace kestovar::testing {
namespace {

QString textOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return qobject_cast<const QPushButton*>(w)->text();
}

void setTextOf(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        qobject_cast<QPushButton*>(w)->setText(text);
}

// Where a control's text may show: its own rectangle, in its own coordinates.
QRect areaOf(const QWidget* w) { return QRect(QPoint(0, 0), w->size()); }

// The ink of `text` as the control draws it, in the control's coordinates.
// The control draws it grown away from the edges that its alignment holds
// to, so the text stays where it stands and nothing that overflows is
// clipped; the ink is what differs from the same control without a text.
QRect inkOf(QWidget* w, const QString& text)
{
    auto* label = qobject_cast<QLabel*>(w);
    const Qt::Alignment align = label ? label->alignment() : Qt::AlignCenter;  // buttons centre
    constexpr int room = 150;
    const int left = align & Qt::AlignLeft ? 0 : room;
    const int right = align & Qt::AlignRight ? 0 : room;
    const int top = align & Qt::AlignTop ? 0 : room;
    const QMargins grown(left, top, right, room);  // every control's text stands from the top or the middle
    const QRect home = w->geometry();
    const QString before = textOf(w);

    w->setGeometry(home.marginsAdded(grown));
    setTextOf(w, text);
    const QImage with = w->grab().toImage();
    setTextOf(w, QString());
    const QImage without = w->grab().toImage();
    setTextOf(w, before);
    w->setGeometry(home);

    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-left, -top);
}

std::string str(const QRect& r)
{
    return QStringLiteral("x %1..%2, y %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom()).toStdString();
}

// The amounts a box can hold up to a number of digits: for each length each
// digit repeated (the widest text of a length is one of them), and the same
// with a half where the box can hold one.
std::vector<std::string> amounts(int maxDigits, bool halves)
{
    std::vector<std::string> texts;
    for (int n = 1; n <= maxDigits; ++n)
        for (char d = n == 1 ? '0' : '1'; d <= '9'; ++d) {
            texts.push_back(std::string(static_cast<std::size_t>(n), d));
            if (halves)
                texts.push_back(texts.back() + ".5");
        }
    return texts;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Shows {
    Control control;
    const char* name;
    std::vector<std::string> texts;
};

// What each control shows in ordinary play. The credit stays below 100000
// but for a bank of exactly 100000, and gets a half from a natural's
// winnings; a bet is whole and may stake a credit of 100000 in full; the
// winnings double up to six digits, with a half after a natural; a hand
// total is "BJ" or at most two digits.
const std::vector<Shows> shownInPlay = {
    {Label::Hantei, "Hantei", {"You Win", "You Lost", "Push", "Winner", "GameOver"}},
    {Label::lblBust, "lblBust", {"BJ", "BUST"}},
    {Label::lblBustDealer, "lblBustDealer", {"BJ", "BUST"}},
    {Label::Label1, "Label1", {"Credit"}},
    {Label::Label2, "Label2", {"Bet"}},
    {Box::Credit, "Credit", amounts(5, true) + std::vector<std::string>{"100000"}},
    {Box::Bet, "Bet", amounts(5, false) + std::vector<std::string>{"100000"}},
    {Box::tempCredit, "tempCredit", amounts(6, true)},
    {Box::Tokuten, "Tokuten", amounts(2, false) + std::vector<std::string>{"BJ"}},
    {Box::TokutenDealer, "TokutenDealer", amounts(2, false) + std::vector<std::string>{"BJ"}},
    {Button::CmdBet1, "CmdBet1", {"10 Bet"}},
    {Button::CmdBet10, "CmdBet10", {"100 Bet"}},
    {Button::CmdOpen, "CmdOpen", {"OPEN or HIT"}},
    {Button::CmdStand, "CmdStand", {"STAND"}},
    {Button::CmdBigSmall, "CmdBigSmall", {"BIG or SMALL"}},
    {Button::CmdBig, "CmdBig", {"BIG"}},
    {Button::CmdSmall, "CmdSmall", {"SMALL"}},
    {Button::cmdBlackRed, "cmdBlackRed", {"Black or Red"}},
    {Button::cmdBlack, "cmdBlack", {"Black"}},
    {Button::cmdRed, "cmdRed", {"Red"}},
};

// Too wide for their box with every Japanese gothic tried; each shows cut.
// The width is the ink's, measured with Mona.
struct KnownOverflow {
    Box box;
    const char* text;
    int measuredWidth;  // px, against tempCredit's 161
};
const KnownOverflow knownOverflows[] = {
    {Box::tempCredit, "111111.5", 171}, {Box::tempCredit, "222222.5", 174}, {Box::tempCredit, "333333.5", 174},
    {Box::tempCredit, "444444.5", 176}, {Box::tempCredit, "555555.5", 174}, {Box::tempCredit, "666666.5", 175},
    {Box::tempCredit, "777777.5", 173}, {Box::tempCredit, "888888.5", 175}, {Box::tempCredit, "999999.5", 175},
};

const KnownOverflow* knownOverflow(Control c, const std::string& text)
{
    for (const KnownOverflow& k : knownOverflows)
        if (Control(k.box) == c && text == k.text)
            return &k;
    return nullptr;
}

void put(ShownGame& t, Control c, const std::string& text)
{
    if (auto* b = std::get_if<Box>(&c))
        t.board().setText(*b, text);
    if (auto* l = std::get_if<Label>(&c)) {
        t.board().setCaption(*l, text);
        t.board().setVisible(*l, true);
    }
    t.window().refresh();
}

// A cut text is an ellipsis and then as much of the text's end as fits.
void expectShownCut(const QString& shown, const std::string& text)
{
    ASSERT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString::fromStdString(text).endsWith(shown.mid(1))) << shown.toStdString();
}

TEST(TextFit, EveryTextOfOrdinaryPlayFitsItsControlInWidthAndHeight)
{
    ShownGame t;
    for (const Shows& row : shownInPlay) {
        QWidget* w = widgetOf(t.window(), row.control);
        for (const std::string& text : row.texts) {
            SCOPED_TRACE(std::string(row.name) + " \"" + text + "\" in " + QFontInfo(w->font()).family().toStdString());
            put(t, row.control, text);
            const QString shown = textOf(w);
            const QRect ink = inkOf(w, QString::fromStdString(text));
            ASSERT_FALSE(ink.isEmpty());
            if (const KnownOverflow* known = knownOverflow(row.control, text)) {
                EXPECT_FALSE(areaOf(w).contains(ink))
                    << "now fits (" << str(ink) << "); it was measured " << known->measuredWidth << " px wide";
                expectShownCut(shown, text);
                EXPECT_TRUE(areaOf(w).contains(inkOf(w, shown))) << shown.toStdString();
            } else {
                EXPECT_EQ(shown.toStdString(), text);
                EXPECT_TRUE(areaOf(w).contains(ink)) << str(ink) << " in " << w->width() << " x " << w->height();
            }
        }
    }
}

// A loaded credit file may hold any number, and the winnings double past
// six digits: the box keeps its font and place and shows that digits are
// missing instead of showing another number. "100000.5" is the boundary: with
// Mona its ink starts on Credit's very first column.
TEST(TextFit, ANumberTooLongForItsBoxShowsWhereItIsCut)
{
    struct Case {
        Box box;
        const char* name;
        const char* text;
        bool cut;
        int fontPixels;
    };
    const Case cases[] = {
        {Box::Credit, "Credit", "2147483647", true, 27},
        {Box::Credit, "Credit", "10000000", true, 27},
        {Box::Credit, "Credit", "100000.5", false, 27},
        {Box::Credit, "Credit", "-99999.5", true, 27},
        {Box::Bet, "Bet", "2147483647", true, 27},
        {Box::tempCredit, "tempCredit", "2147483647", true, 48},
        {Box::tempCredit, "tempCredit", "-2147483648", true, 48},
        {Box::tempCredit, "tempCredit", "1000000", true, 48},
        {Box::Tokuten, "Tokuten", "100", true, 64},
    };
    ShownGame t;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.text + "\"");
        QLabel* box = t.window().box(c.box);
        const QRect place = box->geometry();
        put(t, c.box, c.text);
        const QString shown = box->text();
        if (c.cut)
            expectShownCut(shown, c.text);
        else
            EXPECT_EQ(shown.toStdString(), c.text);
        const QRect ink = inkOf(box, shown);
        EXPECT_TRUE(areaOf(box).contains(ink)) << shown.toStdString() << ": " << str(ink);
        EXPECT_EQ(QFontInfo(box->font()).pixelSize(), c.fontPixels);
        EXPECT_EQ(box->geometry(), place);
        EXPECT_EQ(box->alignment(), Qt::AlignRight | Qt::AlignTop);

        // A number that fits again shows whole.
        put(t, c.box, "10");
        EXPECT_EQ(box->text(), QStringLiteral("10"));
    }
}

}  // namespace
}  // namespace kestovar::testing
