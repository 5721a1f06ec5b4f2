#pragma once
// The locale whose decimal separator is a comma, under which the tests read and write numbers.
// It must be there for real: scripts/install-deps.sh generates it.
#include <langinfo.h>
#include <locale.h>

#include <string>

inline constexpr const char* CommaLocaleName = "de_DE.UTF-8";
inline constexpr const char* CommaLocaleMissing =
    "the locale de_DE.UTF-8 is missing: scripts/install-deps.sh generates it";

inline bool CommaLocaleInstalled() {
    const locale_t comma = newlocale(LC_ALL_MASK, CommaLocaleName, locale_t(0));
    if (comma == locale_t(0)) return false;
    const bool installed = std::string(nl_langinfo_l(RADIXCHAR, comma)) == ",";
    freelocale(comma);
    return installed;
}
