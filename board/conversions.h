#pragma once
// Conversions between the boxes' texts and numbers. Every amount and total
// lives as text, so each use converts anew; a text that is not a number, or
// a value out of the target's range, throws ConversionError.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestovar {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number a decimal text shows: an optional "-", digits, and optionally
// "." and more digits. Nothing else is a number (no spaces, "+", exponent).
std::optional<double> tryNumericValue(std::string_view text);
double numericValue(std::string_view text);

// Nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int32_t wholeValue(double value);
std::int32_t wholeValue(std::string_view text);
std::int16_t wholeValue16(std::string_view text);
std::int64_t wholeValue64(std::string_view text);

// Shortest decimal text that reads back as the same number, never with an
// exponent or separators: 1500, 2.5, 0, -3.
std::string decimalText(double value);
std::string decimalText(std::int64_t value);
inline std::string decimalText(std::int32_t value) { return decimalText(std::int64_t{value}); }

}  // namespace kestovar
