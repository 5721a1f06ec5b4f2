// Lengths of the label-product database: units, bare points, and texts that are no length.
#include "Length.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct LengthCase {
    const char* text;
    // nullopt marks a text that must not parse as a length.
    std::optional<double> points;
};

// Results are in points. A bare number is already points, 1 in = 72, 1 pc = 12, and millimetres
// are divided by MmPerPoint.
TEST(Length, UnitsBarePointsAndTextsThatAreNoLength) {
    const LengthCase cases[] = {
        {"12", 12},
        {"12pt", 12},
        {"1in", 72},
        {"25.4mm", 72},
        {"2.54cm", 72},
        {"1pc", 12},
        {" 7.5 mm ", 7.5 / MmPerPoint},
        {"0", 0},
        {"-3mm", -3 / MmPerPoint},
        {"+2in", 144},
        {".5in", 36},
        {"", std::nullopt},
        {"in", std::nullopt},
        {"mm", std::nullopt},
        {"3 furlongs", std::nullopt},
        {"1,5mm", std::nullopt},
        {"12 pt pt", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto points = ParseLength(c.text);
        // Presence is compared first, so a value is dereferenced only when both sides have one.
        ASSERT_EQ(points.has_value(), c.points.has_value());
        if (points) {
            EXPECT_NEAR(*points, *c.points, 1e-9);
        }
    }
}

// The files write a decimal point whatever the user's locale says.
TEST(Length, DecimalPointUnderACommaLocale) {
    // Copies the current numeric locale's name, since the next setlocale call may overwrite the
    // returned string.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const auto points = ParseLength("2.5in");
    // The locale is restored before any assertion, so a failing check cannot leave the comma
    // locale behind for later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(points);
    EXPECT_DOUBLE_EQ(*points, 180);
}

} // namespace
