// The option reader of veldo-link's commands (cli/CommandOptions.h): one table of command
// lines read against a small table with an option without a value, two with one and a
// FILE, each with what comes of it; then the same rules where a command takes no FILE, and
// the options' part of a help text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/CommandOptions.h"

namespace {

using cli::OptionsReading;
using Outcome = OptionsReading::Outcome;

// In each row the second field names the option's value, and an empty one marks an option that
// takes none. That decides how '=' is read: "--port=" gives --port an empty value, while "--json="
// is refused with "takes no argument". With one operand allowed, a second plain word such as
// "b.mmc" is the error.
const cli::OptionTable kWithFile = {
    .options = {{"--json", "", "JSON"}, {"--device", "TYPE", "the device"}, {"--port", "NAME", "the port"}},
    .maxOperands = 1,
};
// maxOperands is left at its default, and the rows below expect even a single word to be refused.
// Without a FILE the wording changes too: "--jsonl" is reported as an "unexpected argument", where
// the other table says "unknown option" for "--bogus".
const cli::OptionTable kWithoutFile = {.options = {{"--json", "", "JSON"}, {"--trace", "FILE", "the trace"}}};

// One row of the table. values and operands are compared only when the outcome is Run, so the Help
// and UsageError rows leave them empty even where options were read first, as in "--device esc
// --help".
struct ReadCase {
    const char* what;
    const cli::OptionTable* table;
    std::vector<std::string> args;
    Outcome outcome;
    // Compared as a whole string, so a change of wording in a message breaks its rows. It must be
    // empty for Run and for Help.
    std::string error;
    std::map<std::string, std::string> values;  // every option given, and only those
    std::vector<std::string> operands;
};

// The rows fix that words are judged from left to right and the first one to settle the outcome
// wins: "-h --bogus" is Help, but "--bogus --help" is a usage error. A repeat is noticed before
// its value is looked for, so "--port a --port" complains of the second --port and not of a
// missing argument.
TEST(CommandOptions, ReadsEveryCommandLineByTheSameRules)
{
    const auto* F = &kWithFile;
    const auto* N = &kWithoutFile;
    // A flag that was given is expected with an empty string as its value, the same as "--port="
    // gives. For args, {} is an empty command line, while {""} is one empty word and counts as a
    // file.
    const ReadCase cases[] = {
        {"nothing", F, {}, Outcome::Run, "", {}, {}},
        {"value as the next word", F, {"--device", "esc", "a.mmc"}, Outcome::Run, "", {{"--device", "esc"}}, {"a.mmc"}},
        {"value after '='", F, {"a.mmc", "--device=esc"}, Outcome::Run, "", {{"--device", "esc"}}, {"a.mmc"}},
        {"an empty value after '='", F, {"--port="}, Outcome::Run, "", {{"--port", ""}}, {}},
        {"the next word is the value, whatever it is",
         F,
         {"--device", "--json"},
         Outcome::Run,
         "",
         {{"--device", "--json"}},
         {}},
        {"an option without a value",
         F,
         {"--json", "--port", "p"},
         Outcome::Run,
         "",
         {{"--json", ""}, {"--port", "p"}},
         {}},
        {"'-' is a file", F, {"-"}, Outcome::Run, "", {}, {"-"}},
        {"an empty word is a file", F, {""}, Outcome::Run, "", {}, {""}},
        {"'--' ends the options", F, {"--json", "--", "--device"}, Outcome::Run, "", {{"--json", ""}}, {"--device"}},
        {"a file beginning with '-' after '--'", F, {"--", "-x.mmc"}, Outcome::Run, "", {}, {"-x.mmc"}},
        {"'--' after '--' is a file", F, {"--", "--"}, Outcome::Run, "", {}, {"--"}},
        {"help", F, {"--device", "esc", "--help"}, Outcome::Help, "", {}, {}},
        {"-h before an error", F, {"-h", "--bogus"}, Outcome::Help, "", {}, {}},
        {"--help after '--' is a file", F, {"--", "--help"}, Outcome::Run, "", {}, {"--help"}},
        {"a flag given twice",
         F,
         {"--json", "a", "--json"},
         Outcome::UsageError,
         "option '--json' given more than once",
         {},
         {}},
        {"a value given twice",
         F,
         {"--device=esc", "--device", "card"},
         Outcome::UsageError,
         "option '--device' given more than once",
         {},
         {}},
        {"given twice, the second without its value",
         F,
         {"--port", "a", "--port"},
         Outcome::UsageError,
         "option '--port' given more than once",
         {},
         {}},
        {"a missing value", F, {"--device"}, Outcome::UsageError, "option '--device' requires an argument", {}, {}},
        {"an unknown option", F, {"--bogus", "a"}, Outcome::UsageError, "unknown option '--bogus'", {}, {}},
        {"an unknown short option", F, {"-x"}, Outcome::UsageError, "unknown option '-x'", {}, {}},
        {"an option's name with more",
         F,
         {"--devices=esc"},
         Outcome::UsageError,
         "unknown option '--devices=esc'",
         {},
         {}},
        {"a value given to an option without one",
         F,
         {"--json=1"},
         Outcome::UsageError,
         "option '--json' takes no argument",
         {},
         {}},
        {"an empty value given to an option without one",
         F,
         {"--json="},
         Outcome::UsageError,
         "option '--json' takes no argument",
         {},
         {}},
        {"an error before help", F, {"--bogus", "--help"}, Outcome::UsageError, "unknown option '--bogus'", {}, {}},
        {"a second file", F, {"a.mmc", "b.mmc"}, Outcome::UsageError, "unexpected argument 'b.mmc'", {}, {}},
        {"the first error is said", F, {"a", "b", "--bogus"}, Outcome::UsageError, "unexpected argument 'b'", {}, {}},
        {"no file: a word", N, {"extra"}, Outcome::UsageError, "unexpected argument 'extra'", {}, {}},
        {"no file: an unknown option", N, {"--jsonl"}, Outcome::UsageError, "unexpected argument '--jsonl'", {}, {}},
        {"no file: a value given to an option without one",
         N,
         {"--json=1"},
         Outcome::UsageError,
         "option '--json' takes no argument",
         {},
         {}},
        {"no file: a word after '--'",
         N,
         {"--", "--json"},
         Outcome::UsageError,
         "unexpected argument '--json'",
         {},
         {}},
        {"no file: '--' alone", N, {"--json", "--"}, Outcome::Run, "", {{"--json", ""}}, {}},
        {"no file: a flag given twice",
         N,
         {"--json", "--json"},
         Outcome::UsageError,
         "option '--json' given more than once",
         {},
         {}},
        {"no file: help", N, {"--trace", "t", "-h"}, Outcome::Help, "", {}, {}},
    };
    for (const ReadCase& c : cases) {
        // The expectations below do not stop the loop, so the trace is what tells which row a
        // failure belongs to.
        SCOPED_TRACE(c.what);
        const OptionsReading reading = cli::ReadOptions(*c.table, c.args);
        EXPECT_EQ(reading.outcome, c.outcome);
        EXPECT_EQ(reading.error, c.error);
        if (c.outcome != Outcome::Run) continue;
        // Goes over the table's options and not over c.values, so options that were not given are
        // checked as well: for "--json --port p", --device must be absent. A name in c.values that
        // the table lacks would go unnoticed here.
        for (const cli::OptionSpec& row : c.table->options) {
            const auto expected = c.values.find(std::string(row.name));
            EXPECT_EQ(reading.options.Has(row.name), expected != c.values.end()) << row.name;
            // An option not given must yield nullopt and one with an empty value an empty string;
            // comparing optionals keeps the two apart.
            EXPECT_EQ(reading.options.Value(row.name),
                      expected == c.values.end() ? std::nullopt : std::optional<std::string>(expected->second))
                << row.name;
        }
        EXPECT_EQ(reading.options.Operands(), c.operands);
    }
}

// An option its row marks repeatable keeps every value in order; the others still refuse a
// second one.
TEST(CommandOptions, ARepeatableOptionKeepsEveryValue)
{
    // The row's fourth field is its own help column, filled in here only to reach the fifth, which
    // marks the option repeatable.
    const cli::OptionTable table = {
        .options = {{"--json", "", "JSON"}, {"--port", "NAME", "a port", 0, true}},
        .maxOperands = 1,
    };
    // Has no error text to compare; the message is only printed when the outcome differs.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        Outcome outcome;
        std::vector<std::string> ports;
    };
    const Case cases[] = {
        {"once", {"--port", "a"}, Outcome::Run, {"a"}},
        {"three times, both spellings",
         {"--port", "a", "f.mmc", "--port=b", "--port", "c"},
         Outcome::Run,
         {"a", "b", "c"}},
        {"the same value twice is kept twice", {"--port", "a", "--port", "a"}, Outcome::Run, {"a", "a"}},
        {"the last without its value", {"--port", "a", "--port"}, Outcome::UsageError, {}},
        {"a flag beside it still once", {"--port", "a", "--json", "--json"}, Outcome::UsageError, {}},
        {"not given", {"f.mmc"}, Outcome::Run, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OptionsReading reading = cli::ReadOptions(table, c.args);
        EXPECT_EQ(reading.outcome, c.outcome) << reading.error;
        if (c.outcome != Outcome::Run) continue;
        // Both spellings go into one list in the order typed, and an option not given yields an
        // empty list.
        EXPECT_EQ(reading.options.Values("--port"), c.ports);
        // Value() of a repeated option is its first value: "a" for a, b, c. The emptiness test
        // must come first, since front() on an empty vector is undefined.
        EXPECT_EQ(reading.options.Value("--port"),
                  c.ports.empty() ? std::nullopt : std::optional<std::string>(c.ports.front()));
    }
}

// Each option's label, its first help line from the column (the table's, or its own), and
// the further lines at that column.
TEST(CommandOptions, HelpAlignsEachOptionAtItsColumn)
{
    // The rows cover the three ways a label can meet its column. "  --json" is 8 characters and is
    // padded to 10; "  --trace FILE" is 14 and is padded to its own 17; the last label is 26,
    // already past 10, so its text follows after two spaces.
    const cli::OptionTable table = {
        .options = {{"--json", "", "one object a line\nwith a type"},
                    {"--trace", "FILE", "record the line\nin FILE", 17},
                    {"--much-longer-name", "VALUE", "still two spaces"}},
        .helpColumn = 10,
    };
    // The whole text is compared, so the order of the rows, the padding of the further lines and
    // the newline after the last row all count.
    EXPECT_EQ(cli::OptionsHelp(table), "  --json  one object a line\n"
                                       "          with a type\n"
                                       "  --trace FILE   record the line\n"
                                       "                 in FILE\n"
                                       "  --much-longer-name VALUE  still two spaces\n");
}

}  // namespace
