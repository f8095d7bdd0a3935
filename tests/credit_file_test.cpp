// The File menu's save and load of the credit file, and how a load ends the
// round in progress.
#include "board_access.h"
#include "credit_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

// POSIX leaves this declaration to the program. The later run is started with it and so sees the
// same environment.
extern char** environ;

namespace kestovar::testing {
namespace {

using namespace std::string_literals;

// Everything the player could see or a tick could change, but the credit.
std::string describeAllButCredit(const PlayBoard& b)
{
    // Builds one line or group for each part of the board, such as "Bet=100", so a comparison of
    // two snapshots shows in the failure text what changed. The credit is left out because a load
    // or save is expected to change it.
    std::string s;
    for (Box box : allBoxes)
        if (box != Box::Credit)
            s += std::string(name(box)) + "=" + b.text(box) + "\n";
    for (Button button : allButtons)
        s += std::string(name(button)) + (b.enabled(button) ? " on\n" : " off\n");
    for (Label label : allLabels)
        s += std::string(name(label)) + "=" + b.labelCaption(label) + (b.visible(label) ? " shown\n" : " hidden\n");
    for (int slot = 0; slot < SlotCount; ++slot)
        s += "Card(" + std::to_string(slot) + ") " + std::to_string(b.picture(slot).id())
             + (b.slotVisible(slot) ? " shown\n" : " hidden\n");
    for (Timer timer : allTimers)
        s += std::string(name(timer)) + (b.running(timer) ? " running\n" : " stopped\n");
    // States, cards and the banking phase have no place among the visible parts, so they are read
    // through BoardAccess; a change in them would otherwise go unnoticed until a later move.
    s += "states " + std::string(name(BoardAccess::PlayerState(b))) + " "
         + std::string(name(BoardAccess::DealerState(b))) + "\n";
    for (const Hand* hand : {&BoardAccess::PlayerCards(b), &BoardAccess::DealerCards(b)})
        for (const DealtCard& card : *hand)
            s += std::to_string(card.Points) + "/" + std::to_string(card.Rank) + " ";
    s += "\nBlackRed " + std::to_string(BoardAccess::BlackRedRank(b)) + "/"
         + std::to_string(BoardAccess::BlackRedSuit(b));
    s += "\nBanking " + std::to_string(BoardAccess::Banking(b)) + "\n";
    return s;
}

// The table after a round's end: nothing left of the round.
void expectClearedTable(const CreditTable& t)
{
    // The credit, the buttons and the message label are not checked here, since they depend on the
    // credit after the round: with 0 it is GameOver and no buttons, otherwise the bet buttons.
    // Callers check those themselves.
    const PlayBoard& b = t.board;
    EXPECT_FALSE(t.clock.anyRunning());
    EXPECT_EQ(t.text(Box::Bet), "0");
    EXPECT_EQ(t.text(Box::tempCredit), "0");
    EXPECT_EQ(t.text(Box::Tokuten), "0");
    EXPECT_EQ(t.text(Box::TokutenDealer), "0");
    EXPECT_EQ(BoardAccess::Banking(b), 0);
    EXPECT_EQ(BoardAccess::PlayerState(b), HandState::Empty);
    EXPECT_EQ(BoardAccess::DealerState(b), HandState::Empty);
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_FALSE(b.slotVisible(slot)) << slot;
    for (Label label : {Label::lblBust, Label::lblBustDealer})
        EXPECT_FALSE(b.visible(label)) << name(label);
}

// Bets 100, opens 10 and 9 of clubs and stands: the dealer's turn begins.
void betOpenAndStand(CreditTable& t)
{
    t.click(Button::CmdBet10);
    // Cards are put in before the click that deals them.
    t.cards.add({{10, Clubs}, {9, Clubs}});
    t.click(Button::CmdOpen);
    t.cards.add({{10, Diamonds}, {7, Diamonds}});  // the dealer stands on 17
    t.click(Button::CmdStand);
}

// A round of 19 against 17: at its end the banking phase holds 200.
void playToBanking(CreditTable& t)
{
    betOpenAndStand(t);
    t.advance(1000 + 1 + 500);  // the dealer's deal, the judgement, TimerReset
    // A failed ASSERT in a helper ends only the helper; the calling test goes on.
    ASSERT_EQ(BoardAccess::Banking(t.board), 1);
    // Twice the bet of 100. It is held in tempCredit and not yet in Credit, which still shows 900
    // after a start with 1000.
    ASSERT_EQ(t.text(Box::tempCredit), "200");
}

// The credit file gets the Credit box and TimerStop from the board that runs
// it, never the whole board.
static_assert(!std::is_constructible_v<PlayBoard::CreditAccess, PlayBoard&>);

using CreditDirectory = CreditDir;

TEST_F(CreditDirectory, IsTheDataHomesKestovarDirectory)
{
    struct Case {
        // An empty optional leaves the variable unset, while "" sets it to nothing; both have to
        // lead to the same directory. In dir an empty optional means that there is no credit
        // directory at all.
        std::optional<std::string> dataHome, home;
        std::optional<std::string> dir;
    } cases[] = {
        {"/data", "/home/p", "/data/kestovar"},
        {"", "/home/p", "/home/p/.local/share/kestovar"},
        {std::nullopt, "/home/p", "/home/p/.local/share/kestovar"},
        {std::nullopt, "", std::nullopt},
        {"", std::nullopt, std::nullopt},
        // A relative directory is invalid and ignored, as if unset.
        {"data", "/home/p", "/home/p/.local/share/kestovar"},
        {"./data", "/home/p", "/home/p/.local/share/kestovar"},
        {"../data", std::nullopt, std::nullopt},
        {std::nullopt, "home/p", std::nullopt},
        {"data", "~/p", std::nullopt},
        {"/d", "home/p", "/d/kestovar"},
    };
    for (const Case& c : cases) {
        // "~/p" counts as relative here: a shell expands the tilde, not the program, so with no
        // absolute data home there is no directory.
        ScopedEnv dataHomeVar("XDG_DATA_HOME", c.dataHome);
        ScopedEnv homeVar("HOME", c.home);
        EXPECT_EQ(GetWinDir(), c.dir) << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

// Changes the working directory for one scope.
class ScopedWorkingDirectory {
public:
    // The old directory is recorded in the initializer, before the body moves away from it.
    explicit ScopedWorkingDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    // The working directory belongs to the whole process, so leaving it changed would affect every
    // test that follows.
    ~ScopedWorkingDirectory() { std::filesystem::current_path(old_); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path old_;
};

TEST_F(CreditDirectory, ARelativeDataHomeDoesNotMoveWithTheWorkingDirectory)
{
    // Used as it stands, "share" would put the file under one/share, and the load from the other
    // directory would find nothing and give 1000 instead of 2500.
    ScopedEnv dataHomeVar("XDG_DATA_HOME", "share");
    ScopedEnv homeVar("HOME", root + "/home");
    {
        ScopedWorkingDirectory cwd(root + "/one");
        CreditTable t;
        t.board.setText(Box::Credit, "2500");
        t.save();
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/one/share"));
    ScopedWorkingDirectory cwd(root + "/other");
    CreditTable t;
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "2500");
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/home/.local/share/kestovar/Drel.ini"));
}

TEST_F(CreditDirectory, WithoutOneASaveWritesNothingAndALoadFallsBack)
{
    ScopedEnv dataHomeVar("XDG_DATA_HOME", std::nullopt);
    ScopedEnv homeVar("HOME", std::nullopt);
    CreditTable t;
    t.board.setText(Box::Credit, "1512.5");
    t.save();
    // The rounding does not depend on a successful write: 1512.5 goes to the even 1512 even though
    // there is nowhere to save.
    EXPECT_EQ(t.text(Box::Credit), "1512");
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "1000");
    EXPECT_FALSE(t.board.running(Timer::TimerStop));
}

TEST_F(CreditDirectory, TheFirstSaveCreatesItForThePlayerAlone)
{
    // Three levels are missing at once, new, share and kestovar, and each one that the save
    // creates has to be closed to others, not just the last.
    ScopedEnv dataHomeVar("XDG_DATA_HOME", root + "/new/share");
    CreditTable t;
    t.save();
    for (const std::string& created : {root + "/new", root + "/new/share", root + "/new/share/kestovar"}) {
        struct stat st {};
        ASSERT_EQ(::stat(created.c_str(), &st), 0) << created;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << created;
    }
    std::ifstream in(root + "/new/share/kestovar/Drel.ini", std::ios::binary);
    // No credit was set, so the file holds the 1000 that a new table starts with.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1000");
}

using CreditSave = CreditDir;

TEST_F(CreditSave, WritesTheCreditsTextAndRoundsTheCredit)
{
    // The file gets the text as it stands in the box, and only the box is rounded afterwards, to
    // the even neighbour on a half: 1512.5 gives 1512, 1513.5 gives 1514. 3000000000 does not fit
    // 32 bits and is treated like a text that is no number.
    const struct {
        const char* credit;
        const char* creditAfter;
    } cases[] = {
        {"1500", "1500"},
        {"1512.5", "1512"},
        {"1513.5", "1514"},
        {"0", "0"},
        {"99999", "99999"},
        // No number: the text still goes to the file, the credit becomes 0.
        {"abc", "0"},
        {"3000000000", "0"},
    };
    for (const auto& c : cases) {
        CreditTable t;
        t.board.setText(Box::Credit, c.credit);
        t.save();
        EXPECT_EQ(fileBytes(), c.credit);
        EXPECT_EQ(t.text(Box::Credit), c.creditAfter) << c.credit;
        EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"}) << c.credit;
    }
}

TEST_F(CreditSave, AShorterCreditReplacesTheWholeOldText)
{
    // Writing over the old bytes without cutting the file would leave "50099".
    putFile("99999");
    CreditTable t;
    t.board.setText(Box::Credit, "500");
    t.save();
    EXPECT_EQ(fileBytes(), "500");
}

TEST_F(CreditSave, ReplacesASymbolicLinkWithAFileOfItsOwn)
{
    std::filesystem::create_directories(dir());
    std::ofstream(root + "/elsewhere") << "2500";
    // A rename replaces the link itself and not what it points to, so the file elsewhere has to
    // keep its 2500.
    std::filesystem::create_symlink(root + "/elsewhere", path());
    CreditTable t;
    t.board.setText(Box::Credit, "1500");
    t.save();
    EXPECT_FALSE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(fileBytes(), "1500");
    std::ifstream in(root + "/elsewhere", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "2500");
}

TEST_F(CreditSave, ChangesNothingOnTheBoardButTheCredit)
{
    CreditTable t;
    playToBanking(t);
    // The half makes the save change the box, so the test shows that the rounding touches nothing
    // else, even with winnings at stake.
    t.board.setText(Box::Credit, "900.5");
    const std::string before = describeAllButCredit(t.board);
    t.save();
    EXPECT_EQ(t.text(Box::Credit), "900");
    EXPECT_EQ(describeAllButCredit(t.board), before);
}

using CreditLoad = CreditDir;

TEST_F(CreditLoad, PutsTheSavedTextIntoCreditAndEndsTheRoundASecondLater)
{
    CreditTable t;
    t.board.setText(Box::Credit, "1512.5");
    t.save();
    ASSERT_EQ(t.text(Box::Credit), "1512");
    t.click(Button::CmdBet10);
    t.load();
    // The box held 1512 after the save and the bet took 100 more. The load puts the file's
    // unrounded text over that, and does not add to it.
    EXPECT_EQ(t.text(Box::Credit), "1512.5");
    EXPECT_TRUE(t.board.running(Timer::TimerStop));
    const std::string before = describeAllButCredit(t.board);
    // 999 and then 1 pin the round end to exactly 1000 ms after the load: nothing may move a
    // millisecond earlier.
    t.advance(999);
    EXPECT_EQ(describeAllButCredit(t.board), before);
    t.advance(1);
    expectClearedTable(t);  // the bet on the table is lost
    expectOnlyBetButtonsOn(t.board);
    EXPECT_EQ(t.text(Box::Credit), "1512.5");
}

TEST_F(CreditLoad, TakesEveryCreditTextAsItStands)
{
    // The last two kinds sit on the limits: 2147483646.5 rounds down to the even 2147483646 and
    // stays in range, and the zeros fill the text up to exactly CreditTextLimit bytes. Forms like
    // 007 and 1.50 must reach the box unnormalized.
    for (const std::string& text : {"0"s, "1500"s, "1512.5"s, "007"s, "1.50"s, "2147483647"s, "2147483646.5"s,
                                    std::string(CreditTextLimit - 4, '0') + "1500"}) {
        putFile(text);
        CreditTable t;
        t.load();
        EXPECT_EQ(t.text(Box::Credit), text);
        EXPECT_TRUE(t.board.running(Timer::TimerStop)) << text;
    }
}

TEST_F(CreditLoad, FollowsASymbolicLinkToAFile)
{
    std::filesystem::create_directories(dir());
    std::ofstream(root + "/elsewhere") << "2500";
    // The load reads through a link, while a save replaces the link with a file.
    std::filesystem::create_symlink(root + "/elsewhere", path());
    CreditTable t;
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "2500");
}

TEST_F(CreditLoad, WithoutAFileMidRoundOnlyTheCreditChanges)
{
    CreditTable t;
    t.click(Button::CmdBet10);
    t.cards.add({{10, Clubs}, {5, Clubs}});
    t.click(Button::CmdOpen);
    const std::string before = describeAllButCredit(t.board);
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "1000");
    EXPECT_EQ(describeAllButCredit(t.board), before);  // the bet stays, nothing started
    // Long enough for any timer that the load wrongly started to fire and show up in the snapshot.
    t.advance(5000);
    EXPECT_EQ(describeAllButCredit(t.board), before);
}

TEST_F(CreditLoad, WithoutAFileAfterGameOverTheBetButtonsStayOff)
{
    CreditTable t;
    // Ten bets of 100 use up the whole 1000, so the lost round ends the game.
    for (int i = 0; i < 10; ++i)
        t.click(Button::CmdBet10);
    ASSERT_EQ(t.text(Box::Credit), "0");
    t.cards.add({{10, Clubs}, {6, Clubs}, {10, Diamonds}, {9, Diamonds}});
    t.click(Button::CmdOpen);
    t.click(Button::CmdStand);
    t.advance(1000 + 1 + 1000);  // the dealer's 19, the judgement, the round end
    ASSERT_EQ(t.board.labelCaption(Label::Hantei), "GameOver");
    t.load();
    // The fallback sets the credit but does not start TimerStop, and it is the round end that
    // would turn the bet buttons on again.
    EXPECT_EQ(t.text(Box::Credit), "1000");
    t.advance(5000);
    for (Button button : allButtons)
        EXPECT_FALSE(t.board.enabled(button)) << name(button);
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "GameOver");
}

TEST_F(CreditLoad, OfZeroEndsInGameOver)
{
    // Zero is a valid credit, so it takes the path of a normal load and not the fallback to 1000.
    // The round end that follows then finds no credit left.
    putFile("0");
    CreditTable t;
    t.click(Button::CmdBet10);
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "0");
    t.advance(1000);
    expectClearedTable(t);
    EXPECT_TRUE(t.board.visible(Label::Hantei));
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "GameOver");
    for (Button button : allButtons)
        EXPECT_FALSE(t.board.enabled(button)) << name(button);
}

TEST_F(CreditLoad, InTheBankingPhaseDropsTheWinningsAtStake)
{
    putFile("2500");
    CreditTable t;
    playToBanking(t);
    t.load();
    EXPECT_EQ(t.text(Box::Credit), "2500");
    t.advance(1000);
    expectClearedTable(t);
    EXPECT_FALSE(t.board.visible(Label::Hantei));
    EXPECT_EQ(t.board.labelCaption(Label::Hantei), "");
    expectOnlyBetButtonsOn(t.board);
    // The 200 at stake is lost: the credit stays at 2500 and does not become 2700.
    EXPECT_EQ(t.text(Box::Credit), "2500");
}

// A credit file the game cannot use, one a row, named so that one row can
// be run alone (--gtest_filter='*FileTheGameCannotUse*/a_FIFO').
struct UnusableFile {
    enum class Kind { Bytes, Directory, DanglingLink, Fifo };
    const char* what;
    std::string bytes;
    // Defaults to Bytes, so that a row with a text needs only its name and content.
    Kind kind = Kind::Bytes;
};

// GoogleTest finds this by its name and argument type, and then shows the row's name instead of
// the raw bytes of the struct.
void PrintTo(const UnusableFile& file, std::ostream* out) { *out << file.what; }

// Names of parameterized tests may hold only letters, digits and underscores, and must be unique.
// Two rows whose names differ only in punctuation would collide.
std::string rowName(const ::testing::TestParamInfo<UnusableFile>& row)
{
    std::string name = row.param.what;
    // The cast is needed because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The s suffix keeps a NUL in the text, and an octal escape takes at most three digits, so
// "1\0002"s is 1, NUL, 2. The row over the limit has the value 1500 behind its zeros and is
// refused for its length alone: CreditTextLimit - 3 zeros and 4 digits are one byte too many.
const UnusableFile unusableFiles[] = {
    {"empty", ""},
    {"letters", "abc"},
    {"a trailing letter", "12a"},
    {"an exponent", "1e3"},
    {"hexadecimal", "0x10"},
    {"infinity", "inf"},
    {"a leading space", " 12"},
    {"a trailing space", "12 "},
    {"a line end", "12\n"},
    {"a Windows line end", "12\r\n"},
    {"a NUL byte", "12\0"s},
    {"a NUL byte inside", "1\0002"s},
    {"a minus", "-5"},
    {"a plus", "+5"},
    {"a point without a fraction", "12."},
    {"a fraction without digits before", ".5"},
    {"two points", "1.2.3"},
    {"a comma", "1,5"},
    {"full-width digits", "\xef\xbc\x91\xef\xbc\x92"},
    {"one past the 32-bit range", "2147483648"},
    {"a half that rounds out of range", "2147483647.5"},
    {"one byte over the limit", std::string(CreditTextLimit - 3, '0') + "1500"},
    {"several megabytes of digits", std::string(4 << 20, '1')},
    {"a directory", "", UnusableFile::Kind::Directory},
    {"a dangling link", "", UnusableFile::Kind::DanglingLink},
    {"a FIFO", "", UnusableFile::Kind::Fifo},
};

class CreditLoadOfAFileTheGameCannotUse : public CreditDir, public ::testing::WithParamInterface<UnusableFile> {
protected:
    void make(const UnusableFile& file)
    {
        // The calls for the other kinds do not create missing parents, so the directory has to
        // exist first.
        std::filesystem::create_directories(dir());
        switch (file.kind) {
        case UnusableFile::Kind::Bytes: putFile(file.bytes); break;
        case UnusableFile::Kind::Directory: std::filesystem::create_directory(path()); break;
        case UnusableFile::Kind::DanglingLink: std::filesystem::create_symlink(root + "/nowhere", path()); break;
        // Opening a FIFO for reading normally blocks until a writer comes, and none ever does
        // here.
        case UnusableFile::Kind::Fifo: ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0); break;
        }
    }
};

TEST_P(CreditLoadOfAFileTheGameCannotUse, FallsBackTo1000AndStartsNothing)
{
    make(GetParam());
    CreditTable t;
    // Less the bet this leaves 1134, so the 1000 expected below can come only from the fallback
    // and not from an untouched box.
    t.board.setText(Box::Credit, "1234");
    t.click(Button::CmdBet10);
    const std::string before = describeAllButCredit(t.board);
    ::alarm(10);  // a load that blocks fails the test instead of hanging it
    t.load();
    ::alarm(0);
    EXPECT_EQ(t.text(Box::Credit), "1000");
    EXPECT_EQ(describeAllButCredit(t.board), before);  // nothing started
}

INSTANTIATE_TEST_SUITE_P(EachFile, CreditLoadOfAFileTheGameCannotUse, ::testing::ValuesIn(unusableFiles), rowName);

TEST_F(CreditLoad, OfAMissingFileMakesNoDirectory)
{
    CreditTable t;
    t.load();
    // Looking for a credit must not create the directory; only a save does that.
    EXPECT_FALSE(std::filesystem::exists(dir()));
}

// The loaded round ends completely: nothing of it judges, opens the banking
// phase or leaves a button on afterwards, whatever phase the load met.
using LoadEndsTheRound = CreditDir;

TEST_F(LoadEndsTheRound, LeavingOnlyTheBetButtonsOn)
{
    const struct {
        const char* phase;
        void (*reach)(CreditTable&);
    } phases[] = {
        {"a bet on the table", [](CreditTable& t) { t.click(Button::CmdBet10); }},
        {"the player's turn",
         [](CreditTable& t) {
             t.click(Button::CmdBet10);
             t.cards.add({{10, Clubs}, {5, Clubs}});
             t.click(Button::CmdOpen);
         }},
        {"the dealer's turn",
         [](CreditTable& t) {
             betOpenAndStand(t);
             // Halfway through the second that the dealer's deal takes, so the deal is still
             // pending when the load comes.
             t.advance(500);
         }},
        {"the judgement due",
         [](CreditTable& t) {
             betOpenAndStand(t);
             t.advance(1000);
         }},
        {"the banking phase due",
         [](CreditTable& t) {
             betOpenAndStand(t);
             // The judgement is over and TimerReset is due 500 ms later, inside the second that
             // the load waits. If it opens the banking phase in that time, the round end has to
             // close it again.
             t.advance(1001);
         }},
        {"the banking phase", playToBanking},
        {"a BIG or SMALL guess open",
         [](CreditTable& t) {
             playToBanking(t);
             t.cards.add({7, Hearts});
             t.click(Button::CmdBigSmall);
         }},
        {"a Black or Red guess open",
         [](CreditTable& t) {
             playToBanking(t);
             t.cards.add({7, Hearts});
             t.click(Button::cmdBlackRed);
         }},
    };
    putFile("2500");
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        CreditTable t;
        p.reach(t);
        t.load();
        t.advance(1000);
        expectClearedTable(t);
        expectOnlyBetButtonsOn(t.board);
        EXPECT_FALSE(t.board.visible(Label::Hantei));
        EXPECT_EQ(t.text(Box::Credit), "2500");
    }
}

TEST_F(LoadEndsTheRound, InTheDealersTurnThenABetAndAFullRoundLoseNothing)
{
    putFile("2500");
    // Right after the stand the judgement falls due with the round end; half
    // a second on, TimerReset falls due just after it.
    for (int loadAfterMs : {1, 500, 999}) {
        SCOPED_TRACE(loadAfterMs);
        CreditTable t;
        betOpenAndStand(t);
        // Times from the stand: the judgement falls due at 1001 and TimerReset at 1501. A load at
        // 1 ends the round at 1001, a load at 500 ends it at 1500, and a load at 999 ends it at
        // 1999, after both.
        t.advance(loadAfterMs);
        t.load();
        t.advance(1000);
        expectClearedTable(t);
        expectOnlyBetButtonsOn(t.board);
        ASSERT_EQ(t.text(Box::Credit), "2500");

        t.click(Button::CmdBet10);
        // King and 9 make 19 against the dealer's queen and 7, so the player wins as in
        // playToBanking.
        t.cards.add({{13, Spades}, {9, Spades}});
        t.click(Button::CmdOpen);
        t.cards.add({{12, Hearts}, {7, Hearts}});
        t.click(Button::CmdStand);
        t.advance(1000 + 1 + 500);
        EXPECT_EQ(t.board.labelCaption(Label::Hantei), "You Win");
        EXPECT_EQ(t.text(Box::tempCredit), "200");
        t.click(Button::CmdStand);  // banks the winnings
        t.advance(1000);
        // 2500 less the bet of 100 plus the 200 banked. A leftover timer from the loaded round
        // would disturb this sum or the phases before it.
        EXPECT_EQ(t.text(Box::Credit), "2600");
        expectClearedTable(t);
        expectOnlyBetButtonsOn(t.board);
    }
}

// A later run of the program: this test binary again, told to load.
std::string loadInANewProcess()
{
    int out[2];
    if (::pipe(out) != 0)
        return "pipe failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The later run prints to its standard output, which becomes the write end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv takes pointers to non-const characters, so the arguments are arrays and not literals.
    char self[] = "/proc/self/exe";
    char mode[] = "--load-credit";
    char* argv[] = {self, mode, nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's write end is closed by now, so the read ends when the child exits, or at once
    // if no child was started.
    const std::string output = readAll(out[0]);
    if (spawned != 0)
        return "spawn failed";
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the later run failed: " + output;
    return output;
}

using CreditAcrossRuns = CreditDir;

TEST_F(CreditAcrossRuns, ALaterRunLoadsExactlyTheSavedText)
{
    for (const char* credit : {"1512.5", "500"}) {
        CreditTable t;
        t.board.setText(Box::Credit, credit);
        t.save();
        // After the save this process shows 1512 in the box, so a later run that reports 1512.5
        // can have it only from the file.
        EXPECT_EQ(loadInANewProcess(), std::string("Credit=") + credit + " TimerStop running\n");
    }
}

}  // namespace
}  // namespace kestovar::testing
