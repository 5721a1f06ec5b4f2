/*
 * Converts between text and numbers with the toolkit's error messages. Integers must be an
 * optional sign followed by decimal digits that fit in 32 bits. Floats accept blanks around the
 * number, a sign, digits with at most one given decimal separator and an optional exponent. Floats
 * print with 15 significant digits and the caller's separator. The Try forms return nullopt on bad
 * input, and the others throw EConvertError with the matching message.
 */
#include "Convert.h"

#include "Exceptions.h"

#include <charconv>
#include <cmath>

std::string InvalidIntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

std::string InvalidFloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound INT32_MAX + 1 lets "-2147483648" through and stops the 64-bit accumulator long
        // before it could overflow.
        if (value > std::int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Catches the one value that passed the loop but fits only when negative, for example
    // "+2147483648".
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto v = TryStrToInt(text)) return *v;
    throw EConvertError(InvalidIntegerMessage(text));
}

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator) {
    // Only spaces and tabs are trimmed, at both ends; blanks inside the number make it invalid.
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    // Check the shape first, then hand a plain "C" form to from_chars.
    std::string plain;
    // plain is rebuilt with '.' as separator and no '+' sign, since from_chars ignores the locale
    // and rejects a leading plus; with ',' as separator, "-1,5" becomes "-1.5".
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < e; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            plain += c;
            ++mantissaDigits;
        } else if (c == decimalSeparator && !separatorSeen) {
            plain += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    // A sign or separator with no digits, such as "-" or ",", is rejected; "5," and ",5" are
    // accepted.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        for (; i < e && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        // An exponent mark needs at least one digit, so "1E" and "1E+" fail.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Any text left over fails, for example a second separator: with ',' as separator, "1,2,3"
    // stops at the second comma.
    if (i != e) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Values beyond the range of double, such as "1E999", fail here.
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double StrToFloat(std::string_view text, char decimalSeparator) {
    if (auto v = TryStrToFloat(text, decimalSeparator)) return *v;
    throw EConvertError(InvalidFloatMessage(text));
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // to_chars is printf's "%.15g" without its locale: the C library's LC_NUMERIC (which Qt sets
    // from the environment) must not choose the separator.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string s(buffer, ec == std::errc() ? end : buffer);
    // The C form writes exponents as "e+20" and "e-05"; the toolkit writes "E20" and "E-5".
    if (const auto ePos = s.find('e'); ePos != std::string::npos) {
        std::string mantissa = s.substr(0, ePos);
        std::string exponent = s.substr(ePos + 1);
        const bool negative = exponent.front() == '-';
        exponent.erase(0, exponent.find_first_not_of("+-"));
        // Leading zeros go, but the min keeps at least the last digit, so an all-zero exponent
        // stays "0" rather than empty.
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        s = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // The separator is swapped last, so the locale-free output takes the caller's separator only
    // at the end.
    if (decimalSeparator != '.')
        for (char& c : s)
            if (c == '.') c = decimalSeparator;
    return s;
}
