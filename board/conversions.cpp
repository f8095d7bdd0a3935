/*
 * Text becomes a number in stages: a strict check of its form, the parse to a double, then
 * rounding and a range test for the whole-number variants. The 64-bit variant tries an exact
 * integer parse before taking that path. decimalText goes the other way, in a form the check
 * accepts again. Failures throw ConversionError, except in tryNumericValue, which returns nullopt.
 */
#include "conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestovar {

namespace {

bool isDecimalText(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == intStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.')
        return false;
    // Steps over the point first, so "5." leaves no digits after fracStart and is refused, while
    // "5.0" passes.
    const std::size_t fracStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > fracStart && i == text.size();
}

template <typename Int>
Int roundedInto(double value)
{
    // nearbyint rounds ties to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    // Tested before the cast, which is undefined for a value that doesn't fit. For 16 bits,
    // 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and throws. The negated form
    // also catches NaN.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min())
          && rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        throw ConversionError("value out of range");
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> tryNumericValue(std::string_view text)
{
    // from_chars alone would also accept "inf", ".5" and "5.".
    if (!isDecimalText(text))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double numericValue(std::string_view text)
{
    if (const auto value = tryNumericValue(text))
        return *value;
    throw ConversionError("not a number: \"" + std::string(text) + "\"");
}

std::int32_t wholeValue(double value) { return roundedInto<std::int32_t>(value); }
std::int32_t wholeValue(std::string_view text) { return wholeValue(numericValue(text)); }
std::int16_t wholeValue16(std::string_view text) { return roundedInto<std::int16_t>(numericValue(text)); }

std::int64_t wholeValue64(std::string_view text)
{
    // A whole number reads exactly: a double would turn the largest amount
    // that the doubling writes into 2^63, which is out of range.
    std::int64_t whole = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // "2.5" stops the integer parse at the point, so it falls through to the rounding below and
    // gives 2.
    if (ec == std::errc() && end == text.data() + text.size())
        return whole;
    // 2^63 itself is not representable, so the upper bound is exclusive.
    const double rounded = std::nearbyint(numericValue(text));
    if (!(rounded >= -0x1p63 && rounded < 0x1p63))
        throw ConversionError("value out of range");
    return static_cast<std::int64_t>(rounded);
}

std::string decimalText(double value)
{
    if (!std::isfinite(value))
        throw ConversionError("not a finite number");
    if (value == 0)
        return "0";  // also for -0
    // Fixed notation needs 309 digits for the largest double and over 320 decimals for the
    // smallest, so 400 characters suffice.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc())
        throw ConversionError("number too long");
    return std::string(buffer.data(), end);
}

std::string decimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace kestovar
