#include "cli/CommandOptions.h"

#include <algorithm>

namespace cli {

namespace {

std::string Quoted(std::string_view word)
{
    return "'" + std::string(word) + "'";
}

const OptionSpec* FindOption(const OptionTable& table, std::string_view name)
{
    const auto row = std::find_if(table.options.begin(), table.options.end(),
                                  [&](const OptionSpec& option) { return option.name == name; });
    return row == table.options.end() ? nullptr : &*row;
}

}  // namespace

// Reads one command line; a friend of ParsedOptions to fill it.
struct OptionReader {
    const OptionTable& table;
    const std::vector<std::string>& args;
    OptionsReading reading;

    bool Fail(std::string error)
    {
        reading.outcome = OptionsReading::Outcome::UsageError;
        reading.error = std::move(error);
        return false;
    }

    // The word at `index` as an option; moves index past what it used. False when the
    // reading is over (help, or an error).
    bool Option(std::size_t& index)
    {
        const std::string& arg = args[index];
        const std::size_t equals = arg.find('=');
        std::string_view name = arg;
        std::optional<std::string> attached;
        const OptionSpec* option = FindOption(table, name);
        if (!option && equals != std::string::npos) {
            name = std::string_view(arg).substr(0, equals);
            option = FindOption(table, name);
            // A value given to an option without one is said in the same words by every
            // command, whether or not it takes a FILE.
            if (option && !option->TakesValue()) return Fail("option " + Quoted(option->name) + " takes no argument");
            if (option) attached = arg.substr(equals + 1);
        }
        if (!option) {
            // Where the command takes no other word, nothing at all was expected here.
            return Fail((table.maxOperands > 0 ? "unknown option " : "unexpected argument ") + Quoted(arg));
        }
        const bool again = reading.options.Has(option->name);
        if (again && !option->repeatable) {
            return Fail("option " + Quoted(option->name) + " given more than once");
        }
        std::string value;
        if (attached) {
            value = *attached;
            index += 1;
        } else if (option->TakesValue()) {
            if (index + 1 >= args.size()) return Fail("option " + Quoted(option->name) + " requires an argument");
            value = args[index + 1];
            index += 2;
        } else {
            index += 1;
        }
        if (again)
            reading.options.repeated_.emplace(std::string(option->name), std::move(value));
        else
            reading.options.values_.emplace(std::string(option->name), std::move(value));
        return true;
    }

    bool Operand(std::size_t& index)
    {
        if (reading.options.operands_.size() >= static_cast<std::size_t>(table.maxOperands)) {
            return Fail("unexpected argument " + Quoted(args[index]));
        }
        reading.options.operands_.push_back(args[index]);
        index += 1;
        return true;
    }

    void Read()
    {
        bool optionsEnded = false;
        for (std::size_t index = 0; index < args.size();) {
            const std::string& arg = args[index];
            // A lone "-" and an empty word are too short for an option and count as operands, as
            // does every word after "--".
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                if (!Operand(index)) return;
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                ++index;
                continue;
            }
            // Errors in later words go unseen once help is asked for, while an error in an earlier
            // word has already ended the reading.
            if (IsHelpOption(arg)) {
                reading.outcome = OptionsReading::Outcome::Help;
                return;
            }
            if (!Option(index)) return;
        }
    }
};

std::optional<std::string> ParsedOptions::Value(std::string_view name) const
{
    // A flag that was given yields an empty string; only an absent option yields nullopt.
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> ParsedOptions::Values(std::string_view name) const
{
    std::vector<std::string> values;
    if (const std::optional<std::string> first = Value(name)) values.push_back(*first);
    const auto [begin, end] = repeated_.equal_range(name);
    for (auto it = begin; it != end; ++it) values.push_back(it->second);
    return values;
}

OptionsReading ReadOptions(const OptionTable& table, const std::vector<std::string>& args)
{
    OptionReader reader{table, args, {}};
    reader.Read();
    return std::move(reader.reading);
}

std::string OptionsHelp(const OptionTable& table)
{
    std::string text;
    for (const OptionSpec& option : table.options) {
        const std::size_t column =
            static_cast<std::size_t>(option.helpColumn > 0 ? option.helpColumn : table.helpColumn);
        std::string label = "  " + std::string(option.name);
        if (option.TakesValue()) label += " " + std::string(option.valueName);
        // At least two spaces between the label and its help.
        label.resize(std::max(column, label.size() + 2), ' ');
        text += label;
        std::string_view help = option.help;
        for (bool first = true; first || !help.empty(); first = false) {
            const std::size_t end = help.find('\n');
            if (!first) text += std::string(column, ' ');
            text += help.substr(0, end);
            text += '\n';
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        }
    }
    return text;
}

bool IsHelpOption(std::string_view arg)
{
    return arg == "-h" || arg == "--help";
}

}  // namespace cli
