// Thousands of rounds of random legal play on the real random source and the
// virtual clock, with the game's invariants checked after every event.
#include "board.h"
#include "board_access.h"
#include "conversions.h"
#include "random.h"
#include "virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace kestovar::testing {
namespace {

// The real source, counting the values drawn.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    void reseed(std::int64_t reading) override { inner_.reseed(reading); }
    float next() override
    {
        ++values;
        return inner_.next();
    }
    std::int64_t values = 0;

private:
    ClockSeededRandom inner_;
};

// How many cards a hand in this state holds.
int cardsIn(HandState state) { return state == HandState::Empty ? 0 : std::min(static_cast<int>(state) + 1, HandSize); }

// Whether the deal into slot b (or a) compared it with slot a (or b): each
// row within itself, the dealer's later cards with the player's slots 0 to
// 8, and in the banking phase the second card of "BIG or SMALL" with the first.
bool onATestList(int a, int b, bool banking)
{
    if (a > b)
        std::swap(a, b);
    const bool aPlayer = a < DealerRow;
    const bool bPlayer = b < DealerRow;
    if (aPlayer == bPlayer)
        return true;
    if (a == 0 && b == DealerRow)
        return banking;
    return a < HandSize - 1 && b > DealerRow;
}

struct Stats {
    std::int64_t rounds = 0;
    std::int64_t judgements = 0;
    std::map<std::string, int> ends;
    std::array<std::int64_t, allButtons.size()> clicks{};
};

class SoakGame {
public:
    // Each game leans its own way: every button and the wait get a random
    // weight, so that some games bet big and keep doubling up. Some games
    // start on a credit that a load could give: an odd one, whose all-in
    // bet wins halves, or one just below the cap.
    SoakGame(std::mt19937& rng, Stats& stats) : random_(rng()), stats_(stats)
    {
        for (int& w : weights_)
            w = 1 << std::uniform_int_distribution<int>(0, 4)(rng);
        clock_.onTick([this](Timer t) { onTick(t); });
        board_.PlayBoard_Load();
        static constexpr const char* credits[] = {"1000", "1000", "5", "99900"};
        board_.setText(Box::Credit, credits[rng() % std::size(credits)]);
    }

    // One random legal event; false once the game has ended.
    bool step(std::mt19937& rng)
    {
        std::array<Button, allButtons.size()> enabled{};
        std::size_t count = 0;
        int total = weights_.back();
        for (Button b : allButtons) {
            if (board_.enabled(b)) {
                enabled[count++] = b;
                total += weights_[index(b)];
            }
        }
        if (count == 0 && !clock_.anyRunning()) {
            checkEnd();
            return false;
        }
        int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
        for (std::size_t i = 0; i < count; ++i) {
            pick -= weights_[index(enabled[i])];
            if (pick < 0) {
                click(enabled[i]);
                return true;
            }
        }
        static constexpr std::int64_t waits[] = {1, 100, 499, 500, 1000};
        if (rng() % 2)
            clock_.fireNext();
        else
            clock_.advance(waits[rng() % std::size(waits)]);
        return true;
    }

private:
    void click(Button b)
    {
        ++stats_.clicks[index(b)];
        const bool opens = b == Button::CmdOpen && BoardAccess::PlayerState(board_) == HandState::Empty;
        const bool full = b == Button::CmdOpen && BoardAccess::PlayerState(board_) == HandState::Call9;
        const std::int64_t drawn = random_.values;
        if (opens) {
            EXPECT_FALSE(roundOpen_) << "a round opened inside another";
            roundOpen_ = true;
            judgementsThisRound_ = 0;
            ++stats_.rounds;
        }
        board_.click(b);
        if (full) {
            EXPECT_EQ(random_.values, drawn) << "a card was dealt past the tenth";
        }
        check();
    }

    void onTick(Timer t)
    {
        const bool runs = board_.running(t);
        board_.tick(t);
        if (runs && t == Timer::TimerHantei) {
            ++stats_.judgements;
            ++judgementsThisRound_;
            EXPECT_TRUE(roundOpen_) << "a judgement outside a dealt round";
            drawnAtJudgement_ = random_.values;
            const std::string& banner = board_.labelCaption(Label::Hantei);
            EXPECT_TRUE(banner == "You Win" || banner == "You Lost" || banner == "Push") << banner;
        }
        const bool clearing = t == Timer::TimerReset || t == Timer::TimerStop || t == Timer::TimerEnd;
        if (runs && clearing && roundOpen_) {
            EXPECT_EQ(judgementsThisRound_, 1) << "judgements in one round";
            roundOpen_ = false;
        }
        if (runs && t == Timer::TimerStop) {
            for (Button b : {Button::CmdOpen, Button::CmdStand, Button::CmdBigSmall, Button::CmdBig, Button::CmdSmall,
                             Button::cmdBlackRed, Button::cmdBlack, Button::cmdRed})
                EXPECT_FALSE(board_.enabled(b)) << name(b) << " after TimerStop";
        }
        check();
    }

    void check()
    {
        for (Box box : {Box::Credit, Box::Bet, Box::tempCredit})
            EXPECT_GE(numericValue(board_.text(box)), 0) << name(box) << " " << board_.text(box);
        const std::int32_t banking = BoardAccess::Banking(board_);
        EXPECT_TRUE(banking == 0 || banking == 1) << banking;

        if (roundOpen_ && judgementsThisRound_ > 0) {
            EXPECT_EQ(random_.values, drawnAtJudgement_) << "a card drawn after the judgement";
        }
        if (roundOpen_) {
            checkRow(0, BoardAccess::PlayerState(board_), BoardAccess::PlayerCards(board_));
            checkRow(DealerRow, BoardAccess::DealerState(board_), BoardAccess::DealerCards(board_));
        }
        for (int a = 0; a < SlotCount; ++a) {
            if (!board_.slotVisible(a) || !board_.picture(a).isFace())
                continue;
            for (int b = a + 1; b < SlotCount; ++b) {
                if (board_.slotVisible(b) && onATestList(a, b, banking == 1)) {
                    EXPECT_FALSE(board_.samePicture(a, b)) << "slots " << a << " and " << b << " show one face";
                }
            }
        }

        const std::string& banner = board_.labelCaption(Label::Hantei);
        if (banner == "GameOver" || banner == "Winner") {
            for (Button b : allButtons)
                EXPECT_FALSE(board_.enabled(b)) << name(b) << " after " << banner;
            EXPECT_FALSE(clock_.anyRunning());
        }
    }

    // In a dealt round a row shows exactly its hand's cards, from its start.
    void checkRow(int first, HandState state, const Hand& hand)
    {
        const int n = cardsIn(state);
        for (int i = 0; i < HandSize; ++i) {
            EXPECT_EQ(board_.slotVisible(first + i), i < n) << "slot " << first + i << " in " << name(state);
            if (i >= n) {
                EXPECT_EQ(hand[static_cast<std::size_t>(i)], DealtCard{}) << "entry " << i << " in " << name(state);
            }
        }
    }

    void checkEnd()
    {
        const std::string& banner = board_.labelCaption(Label::Hantei);
        ++stats_.ends[banner];
        EXPECT_TRUE(board_.visible(Label::Hantei));
        if (banner == "GameOver")
            EXPECT_EQ(board_.text(Box::Credit), "0");
        else if (banner == "Winner")
            EXPECT_EQ(board_.text(Box::Credit), "99999");
        else
            ADD_FAILURE() << "the game stopped on the banner \"" << banner << "\"";
        EXPECT_FALSE(roundOpen_);
    }

    VirtualClock clock_;
    CountingRandom random_;
    PlayBoard board_{Services{clock_, clock_, random_, ScreenGeometry{0, 0, 1024 * 15.0, 768 * 15.0}}};
    Stats& stats_;
    bool roundOpen_ = false;
    int judgementsThisRound_ = 0;
    std::int64_t drawnAtJudgement_ = 0;
    std::array<int, allButtons.size() + 1> weights_{};  // the last one for the wait
};

TEST(Soak, RandomLegalPlayKeepsTheGamesInvariants)
{
    constexpr std::int64_t Rounds = 12000;
    constexpr std::int64_t MaxEventsPerGame = 1'000'000;
    std::mt19937 rng(20240611);
    Stats stats;
    std::int64_t games = 0;
    while (stats.rounds < Rounds && !::testing::Test::HasFailure()) {
        ++games;
        SoakGame game(rng, stats);
        std::int64_t events = 0;
        while (game.step(rng) && !::testing::Test::HasFailure()) {
            if (++events > MaxEventsPerGame) {
                ADD_FAILURE() << "the game never ends";
                break;
            }
        }
        if (::testing::Test::HasFailure())
            ADD_FAILURE() << "in game " << games << " at event " << events;
    }
    if (::testing::Test::HasFailure())
        return;
    EXPECT_EQ(stats.judgements, stats.rounds);
    // The walk reached every control, so the invariants saw every handler.
    for (Button b : allButtons)
        EXPECT_GT(stats.clicks[index(b)], 0) << name(b);
    EXPECT_GT(stats.ends["GameOver"], 0);
    EXPECT_GT(stats.ends["Winner"], 0);
    std::ostringstream summary;
    summary << games << " games, " << stats.rounds << " rounds";
    for (const auto& [banner, count] : stats.ends)
        summary << ", " << count << " " << banner;
    RecordProperty("summary", summary.str());
}

}  // namespace
}  // namespace kestovar::testing
