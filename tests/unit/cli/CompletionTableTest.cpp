// The bash completion (dist/linux/veldo-link.bash-completion) against the commands' tables:
// it offers each command's options, and only those (with --help), it offers the commands
// by name, and its head lists each command as the program's help does. The completion is
// run by bash itself.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "support/ChildProcess.h"
#include "support/SourceFolder.h"

namespace {

std::string CompletionFile()
{
    return SourcePath("dist/linux/veldo-link.bash-completion");
}

// What the completion offers for the words typed (the last one is being completed).
std::set<std::string> Completions(const std::vector<std::string>& words)
{
    static const char* const kScript =
        "source \"$1\" || exit 1\n"
        "shift\n"
        "COMP_WORDS=(\"$@\")\n"
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
        "COMPREPLY=()\n"
        "_veldo_link veldo-link \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\" || exit 1\n"
        "for word in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$word\"; done\n";
    std::vector<std::string> args = {"-c", kScript, "bash", CompletionFile()};
    args.insert(args.end(), words.begin(), words.end());
    ChildProcess bash("/bin/bash", args);
    const ChildResult result = bash.Wait(60000);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::set<std::string> offered;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) offered.insert(line);
    return offered;
}

TEST(CompletionTable, OffersEachCommandsOptionsAndNoOthers)
{
    for (const cli::Command* command : cli::AllCommands()) {
        SCOPED_TRACE(command->name);
        std::set<std::string> expected = {"--help"};
        for (const cli::OptionSpec& option : command->options.options) expected.insert(std::string(option.name));
        EXPECT_EQ(Completions({"veldo-link", std::string(command->name), "--"}), expected);
    }
}

TEST(CompletionTable, OffersTheCommandsAndListsThemAsTheHelpDoes)
{
    std::set<std::string> names;
    std::string alternatives;
    for (const cli::Command* command : cli::AllCommands()) {
        names.insert(std::string(command->name));
        alternatives += (alternatives.empty() ? "" : "|") + std::string(command->name);
    }
    EXPECT_EQ(Completions({"veldo-link", ""}), names);

    std::ifstream in(CompletionFile());
    ASSERT_TRUE(in) << CompletionFile();
    std::stringstream file;
    file << in.rdbuf();
    const std::string text = file.str();
    EXPECT_NE(text.find("#   veldo-link " + alternatives + "\n"), std::string::npos) << alternatives;
    for (const cli::Command* command : cli::AllCommands()) {
        const std::string line =
            "#   veldo-link " + std::string(command->name) + " " + std::string(command->synopsis) + "\n";
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

}  // namespace
