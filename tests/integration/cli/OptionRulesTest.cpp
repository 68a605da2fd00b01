// The rules every veldo-link command reads its options by, run through the built program:
// an option given twice and an option the command does not have are usage errors (64,
// said in the usage error's two lines, nothing on stdout, nothing opened or created); "--"
// ends the options, so a word after it that begins with "-" is a FILE where the command
// takes one and an unexpected argument where it takes none.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;
constexpr const char* kNoPorts = "/nonexistent/veldo-no-such-port";

ChildResult RunVeldoLink(const std::vector<std::string>& args)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = kNoPorts;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, options);
    ChildResult r = child.Wait(kLimitMs);
    EXPECT_FALSE(r.timedOut);
    return r;
}

std::string UsageError(const std::string& message)
{
    return "veldo-link: " + message + "\nTry 'veldo-link --help' for more information.\n";
}

// Every option of every command's table given twice, a value option once as "--name=VALUE"
// and once as "--name VALUE": refused before anything else is looked at, so a --trace file
// is never created. An option that may be repeated (flash's --port) is the exception.
TEST(OptionRules, EveryCommandRefusesEveryOptionGivenTwice)
{
    ScratchFolder folder;
    const std::string trace = folder.path() + "/trace.txt";
    for (const cli::Command* command : cli::AllCommands()) {
        for (const cli::OptionSpec& option : command->options.options) {
            if (option.repeatable) continue;
            const std::string name(option.name);
            std::vector<std::string> args = {std::string(command->name)};
            if (option.TakesValue()) {
                args.insert(args.end(), {name + "=" + trace, name, trace});
            } else {
                args.insert(args.end(), {name, name});
            }
            if (command->options.maxOperands > 0) args.push_back("update.mmc");
            SCOPED_TRACE(testing::PrintToString(args));
            const ChildResult r = RunVeldoLink(args);
            EXPECT_EQ(r.exitCode, 64);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, UsageError(std::string(command->name) + ": option '" + name + "' given more than once"));
            EXPECT_FALSE(std::filesystem::exists(trace));
        }
    }
}

// An option no command has, and one a command lacks although another has it: the same
// usage error for each command; a command that takes no FILE calls it an unexpected
// argument, as it does any other word.
TEST(OptionRules, EveryCommandRefusesAnUnknownOption)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"ports", "--bogus"}, "ports: unexpected argument '--bogus'"},
        {{"ports", "--device", "esc"}, "ports: unexpected argument '--device'"},
        {{"identify", "--device", "esc", "--bogus"}, "identify: unexpected argument '--bogus'"},
        {{"identify", "--device", "esc", "--force"}, "identify: unexpected argument '--force'"},
        {{"flash", "--device", "esc", "--bogus", "a.mmc"}, "flash: unknown option '--bogus'"},
        {{"check", "--bogus", "a.mmc"}, "check: unknown option '--bogus'"},
        {{"check", "--trace", "t", "a.mmc"}, "check: unknown option '--trace'"},
        {{"doctor", "--bogus"}, "doctor: unexpected argument '--bogus'"},
        {{"doctor", "--port", "p"}, "doctor: unexpected argument '--port'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ChildResult r = RunVeldoLink(c.args);
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, UsageError(c.message));
    }
}

// Every option without a value, of every command, given one as "--name=VALUE": the same
// usage error whether or not the command takes a FILE, before anything is opened.
TEST(OptionRules, EveryCommandRefusesAValueForAnOptionWithoutOne)
{
    int checked = 0;
    for (const cli::Command* command : cli::AllCommands()) {
        for (const cli::OptionSpec& option : command->options.options) {
            if (option.TakesValue()) continue;
            const std::string name(option.name);
            for (const std::string value : {"1", "yes", ""}) {
                std::vector<std::string> args = {std::string(command->name), name + "=" + value};
                if (command->options.maxOperands > 0) args.push_back("update.mmc");
                SCOPED_TRACE(testing::PrintToString(args));
                const ChildResult r = RunVeldoLink(args);
                EXPECT_EQ(r.exitCode, 64);
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(r.err, UsageError(std::string(command->name) + ": option '" + name + "' takes no argument"));
                ++checked;
            }
        }
    }
    // ports, identify, flash, check and doctor all have --json; flash and check --force too.
    EXPECT_GE(checked, 3 * 7);
}

// After "--" nothing is an option: flash and check take "-missing.mmc" as their FILE (and
// refuse it, as it is not there: 4), the others call such a word an unexpected argument;
// "--" at the end changes nothing, identify against the simulated ESC included.
TEST(OptionRules, EveryCommandEndsItsOptionsAtTwoDashes)
{
    SimSettings settings;
    settings.device = SimDevice::Esc;
    settings.identity = {11, 0x40, 0x81, 4, 0, 3, 0};
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {{"ports", "--", "--json"}, 64, "", UsageError("ports: unexpected argument '--json'")},
        {{"identify", "--device", "esc", "--", "-p"}, 64, "", UsageError("identify: unexpected argument '-p'")},
        {{"doctor", "--", "--json"}, 64, "", UsageError("doctor: unexpected argument '--json'")},
        {{"check", "--", "-missing.mmc"},
         4,
         "-missing.mmc: ESC update file, refused\n",
         "*veldo-link: -missing.mmc: No such file or directory\n"},
        {{"check", "--json", "--", "--force.mmc"},
         4,
         "*\"file\":\"--force.mmc\"",
         "*veldo-link: --force.mmc: No such file or directory\n"},
        {{"flash", "--device", "esc", "--", "-missing.mmc"},
         4,
         "",
         "*veldo-link: -missing.mmc: No such file or directory\n"},
        {{"flash", "--", "--help"}, 64, "", UsageError("flash: missing --device esc|fix|card")},
        {{"identify", "--device", "esc", "--port", sim.Path(), "--"}, 0, "Vextor_V1.4\n", ""},
    };
    // The whole text, or (with a leading '*') a part of it.
    const auto matches = [](const std::string& text, const std::string& expected) {
        return expected.starts_with("*") ? text.find(expected.substr(1)) != std::string::npos : text == expected;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ChildResult r = RunVeldoLink(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(matches(r.out, c.out)) << r.out;
        EXPECT_TRUE(matches(r.err, c.err)) << r.err;
    }
    // ports and doctor with "--" at the end say what they say without it.
    for (const char* command : {"ports", "doctor"}) {
        SCOPED_TRACE(command);
        const ChildResult plain = RunVeldoLink({command});
        const ChildResult ended = RunVeldoLink({command, "--"});
        EXPECT_EQ(ended.exitCode, plain.exitCode);
        EXPECT_EQ(ended.out, plain.out);
        EXPECT_EQ(ended.err, plain.err);
        EXPECT_FALSE(plain.out.empty());
    }
}

}  // namespace
