#pragma once
// Names of parameterised cases: a case's description with every character that a test name may
// not hold turned into '_'.
#include <cctype>
#include <string>

inline std::string CaseName(const char* text) {
    std::string name = text;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}
