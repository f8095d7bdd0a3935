// Which texts a load may put into Credit.
#include "credit_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <regex>
#include <string>

namespace kestovar {
namespace {

using namespace std::string_literals;

TEST(CreditText, IsADecimalNumberWithinThe32BitRange)
{
    const struct {
        std::string text;
        bool credit;
    } cases[] = {
        {"0", true},
        {"1500", true},
        {"1512.5", true},
        {"00012", true},
        {"0.0", true},
        {"2147483647", true},
        {"2147483647.4", true},
        {"2147483646.5", true},  // the half rounds down to the even neighbour
        {"2147483647.5", false},
        {"2147483648", false},
        {"99999999999999999999", false},
        {"", false},
        {".", false},
        {".5", false},
        {"5.", false},
        {"1.2.3", false},
        {"-0", false},
        {"+1", false},
        {"1e3", false},
        {"1E3", false},
        {" 1", false},
        {"1 ", false},
        {"1\n", false},
        {"1\0"s, false},
        {"\0"s + "1", false},
        {"nan", false},
        {"\xd9\xa1", false},  // an Arabic-Indic digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCreditText(c.text), c.credit) << '"' << c.text << '"';
}

// A plain second opinion: the grammar as a regular expression, the range by
// strtod and rounding to even.
bool referenceCreditText(const std::string& text)
{
    static const std::regex decimal("[0-9]+(\\.[0-9]+)?");
    if (!std::regex_match(text, decimal))
        return false;
    const double whole = std::nearbyint(std::strtod(text.c_str(), nullptr));
    return whole >= INT_MIN && whole <= INT_MAX;
}

// Byte strings built mostly from what a credit is made of, with the bytes
// that most often sneak into a file, around the edges of the range.
std::string randomText(std::mt19937& rng)
{
    static const std::string likely = "0123456789..........-+e \n\r\t\0\xff"s;
    static const char* const prefixes[] = {"", "", "", "2147483647", "2147483646", "2147483648", "214748364"};
    std::string text = prefixes[std::uniform_int_distribution<std::size_t>(0, std::size(prefixes) - 1)(rng)];
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 24)(rng);
    for (std::size_t i = 0; i < length; ++i) {
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
            text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        else
            text += likely[std::uniform_int_distribution<std::size_t>(0, likely.size() - 1)(rng)];
    }
    return text;
}

TEST(CreditText, AgreesWithAPlainReferenceOnRandomBytes)
{
    std::mt19937 rng(20240611);
    int accepted = 0;
    for (int i = 0; i < 50000; ++i) {
        const std::string text = randomText(rng);
        const bool expected = referenceCreditText(text);
        ASSERT_EQ(isCreditText(text), expected) << "case " << i << ": \"" << text << '"';
        accepted += expected;
    }
    // Both answers must have come up often enough to mean something.
    EXPECT_GT(accepted, 1000);
    EXPECT_LT(accepted, 49000);
}

}  // namespace
}  // namespace kestovar
