#pragma once
// Parsing of a sub-command's "--name value" and "--flag" arguments. Every problem is raised as a
// UsageError whose one-line message names the command; the program exits with status 2 on it.
// "--help" or "-h" raises a HelpRequest with the sub-command's help; the program prints it on
// standard output and exits with status 0.
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// what() is the help text, ending with a newline.
class HelpRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options a sub-command takes, by name without the leading "--".
struct OptionNames {
    std::vector<std::string> flags = {};  // take no value
    std::vector<std::string> valued = {}; // take one value
    std::vector<std::string> files = {};  // take one value that names a file: never empty
};

// "usage: USAGE\n" followed by the lines of about (each ending with a newline).
std::string HelpText(std::string_view usage, std::string_view about = {});

class Options {
public:
    // command: the sub-command's name for messages; help: what --help prints.
    Options(std::string command, OptionNames names, std::string help);

    // Accepts "--name value", "--name=value" and "--flag"; a name given twice, an unknown name,
    // a positional argument, a missing value or a file option without a file name is a
    // UsageError. "--help" or "-h" in place of an option wins over any of these.
    void Parse(std::span<const std::string> args);

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    std::string Required(std::string_view name) const;
    // The option as a whole number in [min, max], or fallback when it is absent.
    int Int(std::string_view name, int fallback, int min, int max) const;
    // The option as a finite number in [min, max], or fallback when it is absent. Numbers on the
    // command line have '.' as their decimal separator whatever the locale.
    double Number(std::string_view name, double fallback, double min, double max) const;

    // A UsageError with the message "qubrin-cli COMMAND: what".
    [[noreturn]] void Fail(const std::string& what) const;

    // Whether an argument asks for the help: "--help" or "-h".
    static bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

private:
    static bool Contains(const std::vector<std::string>& names, std::string_view name);

    std::string command_;
    OptionNames names_;
    std::string help_;
    std::map<std::string, std::string, std::less<>> given_;
};
