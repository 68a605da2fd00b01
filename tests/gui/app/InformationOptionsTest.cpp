// Dravolen_Setup --help and --version print their text and exit 0 without a display: they
// are answered before Qt starts, which without one aborts the program (and with one would
// open the window). The program is run as a user would, with no DISPLAY, WAYLAND_DISPLAY
// or QT_QPA_PLATFORM.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InformationOptions.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr const char* kVersionLine = "Dravolen_Setup " VELDO_TEST_VERSION "\n";

TEST(InformationOptions, HelpAndVersionAreAnsweredAndNothingElse)
{
    const struct {
        std::vector<std::string> arguments;
        const char* answer;  // "help", "version" or nullptr (the window starts)
    } cases[] = {
        {{"--version"}, "version"},
        {{"-V"}, "version"},
        {{"--help"}, "help"},
        {{"-h"}, "help"},
        {{"--lang", "de", "--version"}, "version"},
        {{"--lang=zh_CN", "--help"}, "help"},
        {{"--help", "--version"}, "help"},
        {{"--version", "--help"}, "version"},
        {{"--lang", "--version"}, nullptr},  // the language asked for is "--version"
        {{}, nullptr},
        {{"--lang", "de"}, nullptr},
        {{"-platform", "offscreen"}, nullptr},
        {{"--versions"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto answer = InformationOptions::Answer(c.arguments, "9.8.7");
        if (c.answer == nullptr) {
            EXPECT_FALSE(answer);
            continue;
        }
        ASSERT_TRUE(answer);
        if (std::string(c.answer) == "version") {
            EXPECT_EQ(*answer, "Dravolen_Setup 9.8.7\n");
        } else {
            EXPECT_EQ(answer->rfind("Usage: Dravolen_Setup [--lang LANGUAGE]", 0), 0u) << *answer;
        }
    }
}

TEST(InformationOptions, TheProgramAnswersWithoutADisplay)
{
    ScratchFolder folder;
    const std::string trace = folder.path() + "/trace.txt";
    const struct {
        std::vector<std::string> args;
        std::string out;  // the whole of stdout, or (with a leading '*') how it begins
    } cases[] = {
        {{"--version"}, kVersionLine},
        {{"-V"}, kVersionLine},
        {{"--lang", "de", "--version"}, kVersionLine},
        {{"--help"}, "*Usage: Dravolen_Setup [--lang LANGUAGE]"},
        {{"-h"}, "*Usage: Dravolen_Setup [--lang LANGUAGE]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        ChildOptions options;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            options.env[variable] = std::nullopt;
        options.env["VELDO_TRACE"] = trace;  // nothing is traced: no port is looked for
        ChildProcess child(ChildProcess::BesideTest("Dravolen_Setup"), c.args, folder.path(), options);
        const ChildResult r = child.Wait(60000);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.signal, 0) << "ended by a signal (Qt's abort without a display?)";
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (c.out.starts_with("*")) {
            EXPECT_EQ(r.out.rfind(c.out.substr(1), 0), 0u) << r.out;
            EXPECT_NE(r.out.find("-V, --version"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.out, c.out);
        }
        EXPECT_FALSE(std::filesystem::exists(trace));
    }
}

}  // namespace
