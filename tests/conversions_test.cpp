/*
 * Pins down how text becomes a number and a number becomes text, by literal cases with exact
 * results. Reading is checked as a double and as 16-, 32- and 64-bit whole numbers, and a text
 * that is refused has to throw rather than give a default. The last test feeds formatted doubles
 * back into the reader, which ties the two directions together.
 */
#include "conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kestovar {
namespace {

struct WholeCase {
    const char* text;
    std::int32_t whole;
};

// The range applies to the rounded value: 2147483647.4 lies above the largest 32-bit integer but
// rounds down onto it.
TEST(Conversions, WholeValueRoundsHalvesToEven)
{
    // clang-format off
    const WholeCase cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"0.5", 0}, {"1.5", 2}, {"7.5", 8}, {"1017.5", 1018}, {"1016.5", 1016},
        {"-2.5", -2}, {"-3.5", -4}, {"-0.5", 0}, {"2.4", 2}, {"2.6", 3}, {"1500", 1500}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483647.4", 2147483647},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(wholeValue(c.text), c.whole) << c.text;
}

TEST(Conversions, NumericValueReadsDecimalTexts)
{
    EXPECT_EQ(numericValue("1000"), 1000);
    EXPECT_EQ(numericValue("12.5"), 12.5);
    EXPECT_EQ(numericValue("-3"), -3);
    EXPECT_EQ(numericValue("0.25"), 0.25);
    EXPECT_EQ(numericValue("007"), 7);
}

TEST(Conversions, TextsThatAreNoNumberAreAnExplicitError)
{
    for (const char* text :
         {"", "BJ", " 1", "1 ", "+1", "1e3", "inf", "nan", "1,000", ".5", "5.", "-", "1.2.3", "12\n", "0x10"}) {
        EXPECT_FALSE(tryNumericValue(text).has_value()) << '"' << text << '"';
        EXPECT_THROW(numericValue(text), ConversionError) << '"' << text << '"';
        EXPECT_THROW(wholeValue(text), ConversionError) << '"' << text << '"';
    }
    // The explicit length keeps the NUL in the string; a reader that stopped at it would see a
    // plain 1.
    EXPECT_THROW(numericValue(std::string("1\0", 2)), ConversionError);
}

TEST(Conversions, OutOfRangeIsAnExplicitError)
{
    EXPECT_THROW(wholeValue("2147483647.5"), ConversionError);  // rounds to even 2147483648
    EXPECT_THROW(wholeValue("2147483648"), ConversionError);
    EXPECT_THROW(wholeValue("-2147483649"), ConversionError);
    // 400 nines exceed even the largest double, about 1.8e308, so not even the floating-point
    // range holds this value.
    EXPECT_THROW(wholeValue(std::string(400, '9')), ConversionError);
    EXPECT_EQ(wholeValue16("32767"), 32767);
    EXPECT_EQ(wholeValue16("-32768"), -32768);
    EXPECT_EQ(wholeValue16("20.5"), 20);
    EXPECT_THROW(wholeValue16("32768"), ConversionError);
    EXPECT_THROW(wholeValue16("-32769"), ConversionError);
    EXPECT_EQ(wholeValue64("4294967296"), 4294967296LL);
    EXPECT_THROW(wholeValue64("9223372036854775808"), ConversionError);
}

TEST(Conversions, DecimalTextIsShortestWithoutExponent)
{
    EXPECT_EQ(decimalText(1500.0), "1500");
    EXPECT_EQ(decimalText(2.5), "2.5");
    EXPECT_EQ(decimalText(0.0), "0");
    EXPECT_EQ(decimalText(-0.0), "0");
    EXPECT_EQ(decimalText(-3.0), "-3");
    EXPECT_EQ(decimalText(37.5), "37.5");
    EXPECT_EQ(decimalText(1e21), "1000000000000000000000");
    EXPECT_EQ(decimalText(0.1), "0.1");
    EXPECT_EQ(decimalText(std::int64_t{-42}), "-42");
    EXPECT_EQ(decimalText(std::int32_t{99999}), "99999");
    // 2^52 + 1 needs all of its 16 digits, and 1e-7 is a value that common formatting would write
    // with an exponent.
    for (double v : {0.1, 1512.5, 123456.789, 1e-7, 4503599627370497.0})
        EXPECT_EQ(numericValue(decimalText(v)), v) << decimalText(v);
}

}  // namespace
}  // namespace kestovar
