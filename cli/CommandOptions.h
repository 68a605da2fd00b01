#pragma once
// A veldo-link command's options as a table, and the one reader that applies the same rules
// to every command's arguments, left to right:
//  - "--" ends the options: every word after it is an operand, even one that begins with
//    "-" (a file named "-x.mmc");
//  - "-h" or "--help" asks for the command's help, unless an error came first;
//  - an option with a value takes it as "--name VALUE" (the next word, whatever it is) or
//    as "--name=VALUE"; an option without one is its bare name ("--json=1" is a usage
//    error, "option '--json' takes no argument", for every command alike);
//  - an option given a second time (unless its row says it may be repeated), an option the
//    command does not have and a word the command has no place for are usage errors; the
//    first one met is the one said.
// "-" alone is a word like any other, not an option.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One row of a command's option table.
struct OptionSpec {
    std::string_view name;       // "--device"
    std::string_view valueName;  // "TYPE" in the help; empty for an option without a value
    // Its lines in the help, '\n' between them, without their indentation.
    std::string_view help;
    // The column its help lines begin at; 0: the table's.
    int helpColumn = 0;
    // May be given more than once (flash's --port): each value is kept, in order.
    bool repeatable = false;

    bool TakesValue() const { return !valueName.empty(); }
};

struct OptionTable {
    std::vector<OptionSpec> options;  // in the help's order
    int maxOperands = 0;              // the words besides the options it takes (a FILE)
    int helpColumn = 17;              // where the options' help lines begin
};

// What was read: each option given, with its value (empty for one without a value), and the
// operands in order.
class ParsedOptions {
public:
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The value given first.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value given, in order (more than one only for a repeatable option).
    std::vector<std::string> Values(std::string_view name) const;
    const std::vector<std::string>& Operands() const { return operands_; }

private:
    friend struct OptionReader;
    std::map<std::string, std::string, std::less<>> values_;
    std::multimap<std::string, std::string, std::less<>> repeated_;  // every value after the first
    std::vector<std::string> operands_;
};

struct OptionsReading {
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::Run;
    ParsedOptions options;
    // For a usage error: what is wrong, such as "option '--port' given more than once".
    std::string error;
};

OptionsReading ReadOptions(const OptionTable& table, const std::vector<std::string>& args);

// The table's part of a help text: a line "  --name VALUE" with the first help line beside
// it from its column on, then the further help lines at that column.
std::string OptionsHelp(const OptionTable& table);

bool IsHelpOption(std::string_view arg);

}  // namespace cli
