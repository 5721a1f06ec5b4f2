/*
 * Parses one sub-command's arguments into a name-to-value map and answers typed lookups from that
 * map. Parse must run first: it fills given_, which Has, Value, Required, Int and Number then
 * read, and a flag is stored with an empty value. Parse collects its problems and throws the first
 * one after the loop, while the lookups throw at once through Fail. Int converts with TryStrToInt,
 * and Number with std::from_chars in fixed format, so the decimal separator is '.' in every
 * locale.
 */
#include "Options.h"

#include "Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

std::string HelpText(std::string_view usage, std::string_view about) {
    // about is appended unchanged, so it has to carry its own line ends.
    return "usage: " + std::string(usage) + "\n" + std::string(about);
}

Options::Options(std::string command, OptionNames names, std::string help)
    : command_(std::move(command)), names_(std::move(names)), help_(std::move(help)) {}

void Options::Fail(const std::string& what) const {
    throw UsageError("qubrin-cli " + command_ + ": " + what);
}

bool Options::Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// For example, with dpi valued and list a flag, {"--dpi", "-5", "--list"} gives given_ {dpi: "-5",
// list: ""}.
void Options::Parse(std::span<const std::string> args) {
    // The first problem is raised only once every argument has been seen, so that a "--help"
    // after it still answers.
    std::optional<UsageError> problem;
    auto note = [&](const std::string& what) {
        if (!problem) problem.emplace("qubrin-cli " + command_ + ": " + what);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A help argument throws at once, even after problems have been noted, so it wins over any
        // of them.
        if (IsHelp(arg)) throw HelpRequest(help_);
        if (!arg.starts_with("--")) {
            note("unexpected argument '" + arg + "'");
            continue;
        }
        // The split is at the first '=', so "--out=a=b.pdf" gives the name "out" and the value
        // "a=b.pdf".
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool file = Contains(names_.files, name);
        if (Contains(names_.flags, name)) {
            if (value) note("--" + name + " takes no value");
            // A flag that was given a value is still recorded, with an empty value; the note alone
            // makes Parse fail.
            value = "";
        } else if (file || Contains(names_.valued, name)) {
            // The next argument is the value even when it begins with "-": texts may.
            if (!value) {
                if (i + 1 == args.size()) {
                    note("--" + name + " needs a value");
                    // No entry is recorded here, so a later duplicate check cannot fire for this
                    // option.
                    continue;
                }
                value = args[++i];
            }
            // An empty name would make a hidden file (".pdf") or none at all.
            if (file && std::filesystem::path(*value).filename().empty())
                note("--" + name + " needs a file name" +
                     (value->empty() ? std::string() : ", not '" + *value + "'"));
        } else {
            note("unknown option '--" + name + "'");
            continue;
        }
        // On a duplicate, emplace keeps the first value and only the note records the repeat.
        if (!given_.emplace(name, *value).second) note("--" + name + " is given twice");
    }
    if (problem) throw *problem;
}

bool Options::Has(std::string_view name) const {
    return given_.find(name) != given_.end();
}

std::optional<std::string> Options::Value(std::string_view name) const {
    auto it = given_.find(name);
    if (it == given_.end()) return std::nullopt;
    return it->second;
}

std::string Options::Required(std::string_view name) const {
    auto v = Value(name);
    // Fail never returns, so *v is reached only when the option was given.
    if (!v) Fail("--" + std::string(name) + " is required");
    return *v;
}

// The fallback is returned without the range check: Int("dpi", 0, 1, 4800) gives 0 when absent,
// 300 for "300", and fails for "0".
int Options::Int(std::string_view name, int fallback, int min, int max) const {
    auto text = Value(name);
    if (!text) return fallback;
    auto v = TryStrToInt(*text);
    if (!v) Fail("--" + std::string(name) + " needs a whole number, not '" + *text + "'");
    if (*v < min || *v > max)
        Fail("--" + std::string(name) + " must be from " + std::to_string(min) + " to " +
             std::to_string(max));
    return *v;
}

double Options::Number(std::string_view name, double fallback, double min, double max) const {
    auto text = Value(name);
    if (!text) return fallback;
    double v = 0;
    const char* end = text->data() + text->size();
    // Fixed format refuses exponents such as "1e3", and the ptr check refuses trailing text such
    // as "1.5mm"; out-of-range text sets ec, and isfinite refuses any infinity or NaN that parsing
    // yields.
    auto [ptr, ec] = std::from_chars(text->data(), end, v, std::chars_format::fixed);
    if (text->empty() || ec != std::errc() || ptr != end || !std::isfinite(v))
        Fail("--" + std::string(name) + " needs a number, not '" + *text + "'");
    if (v < min || v > max)
        Fail("--" + std::string(name) + " must be from " + FloatToStr(min, '.') + " to " +
             FloatToStr(max, '.'));
    return v;
}
