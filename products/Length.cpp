/*
 * Turns a length from the product database into points. Blanks around the text and between the
 * number and the unit are dropped, the number is read in the "C" form, and the unit picks a factor
 * from the table, so "10 mm" gives 10 × 72 / 25.4 ≈ 28.35.
 */
#include "Length.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<double> ParseLength(std::string_view text) {
    std::string_view s = Trimmed(text);
    // from_chars takes no leading '+', so it is dropped here; a leading '-' stays, and negative
    // lengths are returned.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    // from_chars reads the "C" locale's form whatever the process's locale is.
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Infinity and NaN, which from_chars can read, are refused.
    if (error != std::errc() || end == s.data() || !std::isfinite(value)) return std::nullopt;
    const std::string_view unit = Trimmed(s.substr(std::size_t(end - s.data())));
    static constexpr std::pair<std::string_view, double> Units[] = {
        {"", 1},
        {"pt", 1},
        {"in", PointsPerInch},
        {"mm", 1 / MmPerPoint},
        {"cm", 10 / MmPerPoint},
        {"pc", 12},
    };
    for (const auto& [name, points] : Units)
        if (unit == name) return value * points;
    return std::nullopt;
}
