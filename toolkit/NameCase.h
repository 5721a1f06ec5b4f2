#pragma once
// Names compared and file extensions taken without regard to the case of their ASCII letters,
// as the system's users type them (".PDF", "code128").
#include <filesystem>
#include <string>
#include <string_view>

// The file's extension, its dot included, in lower case: ".pdf" for "Run.PDF"; empty for none.
std::string LowerExtension(const std::filesystem::path& file);

// Whether the two names are the same but for the case of their ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
