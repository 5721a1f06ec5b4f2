#pragma once
// Lengths as the label-product database writes them: a number in the "C" locale, then an
// optional unit (pt, in, mm, cm or pc); a bare number is points.
#include <optional>
#include <string_view>

inline constexpr double PointsPerInch = 72;
inline constexpr double MmPerPoint = 25.4 / PointsPerInch;

// The length in points; nothing when the text is not a number with a known unit (an empty text,
// "in" without a number, "3 furlongs").
std::optional<double> ParseLength(std::string_view text);
