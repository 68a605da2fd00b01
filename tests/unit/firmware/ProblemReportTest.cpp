// The report a user saves for a bug report (firmware/ProblemReport.h): its parts in order,
// the home folder written as "~", and the last update's outcome with its line's trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "firmware/ProblemReport.h"
#include "support/ScratchFolder.h"

namespace {

// Facts with each optional part filled in, so the tests below remove or replace parts instead of
// building their own. The home path stands in the update's file name, while the connection report
// holds only the user name "ann", which is no path and may stay.
ProblemReportFacts SampleFacts()
{
    ProblemReportFacts facts;
    facts.program = "Dravolen_Setup 9.8.7";
    facts.system = "Linux 6.1.0 x86_64";
    facts.homeFolder = "/home/ann";
    facts.connectionReport = "The USB Link can be used (/dev/ttyUSB0).\n\nUser: ann (uid 1000)\n";
    facts.portInUse = "/dev/ttyUSB0";
    facts.device = ProblemReportFacts::Device{"ESC", "Vextor_V1.4", "0B 40 81 04 00 03 00"};
    ProblemReportFacts::Update update;
    update.device = UpdateDevice::Esc;
    update.outcome = UpdateOutcome::Failed;
    update.file = "/home/ann/.local/share/veldo-link/Firmware/Vextor_V1.6.mmc";
    update.message = "Update Error: Data transfer error!";
    update.trace = "     0.100  write  > 3A 31 < 3A 31 (+1.000)\n";
    facts.lastUpdate = update;
    return facts;
}

}  // namespace

TEST(ProblemReport, HoldsEveryPartInOrderWithTheOutcomeAndTheTrace)
{
    const std::string report = FormatProblemReport(SampleFacts());
    const std::size_t program = report.find("Program: Dravolen_Setup 9.8.7\n");
    const std::size_t system = report.find("System: Linux 6.1.0 x86_64\n");
    const std::size_t port = report.find("Port in use: /dev/ttyUSB0\n");
    // The searched text spans the heading and the line after it, so nothing may stand between
    // them.
    const std::size_t check = report.find("== Connection check ==\nThe USB Link can be used (/dev/ttyUSB0).\n");
    const std::size_t device = report.find("Firmware: Vextor_V1.4\nIdentity: 0B 40 81 04 00 03 00\n");
    const std::size_t outcome = report.find("Outcome: Failed\nMessage: Update Error: Data transfer error!\n");
    const std::size_t trace = report.find("== Trace of the last update's line ==\n     0.100  write  > 3A 31");
    // A part that is not found gives npos, the largest size_t, which would pass as the right-hand
    // side of the order checks below. So each position must be found before any two are compared.
    for (const std::size_t at : {program, system, port, check, device, outcome, trace})
        ASSERT_NE(at, std::string::npos) << report;
    EXPECT_LT(program, system);
    EXPECT_LT(port, check);
    EXPECT_LT(check, device);
    EXPECT_LT(device, outcome);
    EXPECT_LT(outcome, trace);
    EXPECT_EQ(report.back(), '\n');
}

TEST(ProblemReport, NamesTheHomeFolderAsTilde)
{
    const std::string report = FormatProblemReport(SampleFacts());
    // The whole report is searched, not just the File line, so the path may not slip through in
    // another part either.
    EXPECT_EQ(report.find("/home/ann"), std::string::npos) << report;
    EXPECT_NE(report.find("File: ~/.local/share/veldo-link/Firmware/Vextor_V1.6.mmc\n"), std::string::npos) << report;
}

TEST(ProblemReport, ReplacesTheHomeFolderOnlyWhereItStandsAsAFolder)
{
    struct Case {
        const char* text;
        const char* home;
        const char* expected;
    };
    // The home is replaced only where a path begins and where the folder's name ends. After
    // "/home/ann" a separator, comma, bracket, quote or the text's end closes the name, while "a"
    // in "/home/anna" or "-" in "/home/ann-old" continues it. An empty home or "/" names no user's
    // folder and leaves the text as it is.
    const Case cases[] = {
        {"/home/ann/x.mmc", "/home/ann", "~/x.mmc"},
        {"/home/ann/x.mmc", "/home/ann/", "~/x.mmc"},  // a home given with its separator
        {"in /home/ann, the folder", "/home/ann", "in ~, the folder"},
        {"(/home/ann)", "/home/ann", "(~)"},
        {"\"/home/ann/a\" and /home/ann/b", "/home/ann", "\"~/a\" and ~/b"},
        {"/home/anna/x.mmc", "/home/ann", "/home/anna/x.mmc"},  // another user's folder
        {"/home/ann-old/x", "/home/ann", "/home/ann-old/x"},
        {"/backup/home/ann/x", "/home/ann", "/backup/home/ann/x"},  // not a path's beginning
        {"/home/ann/x", "", "/home/ann/x"},
        {"/home/ann/x", "/", "/home/ann/x"},
        {"C:\\Users\\Ann\\Firmware", "C:\\Users\\Ann", "~\\Firmware"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HideHomeFolder(c.text, c.home), c.expected) << c.text << " with home " << c.home;
}

TEST(ProblemReport, SaysWhatItHasNotInsteadOfLeavingAPartOut)
{
    ProblemReportFacts facts = SampleFacts();
    facts.device.reset();
    // This reason is printed in the device's place, so it matters only once the device is gone.
    facts.noDeviceReason = "no device was chosen";
    facts.lastUpdate.reset();
    facts.portInUse.clear();
    const std::string report = FormatProblemReport(facts);
    EXPECT_NE(report.find("Port in use: none\n"), std::string::npos) << report;
    EXPECT_NE(report.find("== Device ==\nDevice: no device was chosen\n"), std::string::npos) << report;
    EXPECT_NE(report.find("== Last update ==\nUpdate: none in this run\n"), std::string::npos) << report;
    // Without an update even the trace's heading is left out.
    EXPECT_EQ(report.find("== Trace"), std::string::npos) << report;

    // An update that sent nothing says so where its trace would stand.
    facts.lastUpdate = ProblemReportFacts::Update{};
    // A default update counts as Finished and has no message, so a blank line follows the outcome
    // directly, with no Message line between.
    EXPECT_NE(FormatProblemReport(facts).find("Outcome: Finished\n\n== Trace of the last update's line ==\n"
                                              "(nothing went over the line)\n"),
              std::string::npos);
}

TEST(ProblemReport, WritesTheFileOrSaysWhyNot)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/report.txt";
    std::string reason;
    ASSERT_TRUE(WriteProblemReport(path, "text\n", reason)) << reason;
    // Binary mode compares the bytes as they lie on the disk, without line end translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), "text\n");

    // Cleared before each failing call, so that a text found afterwards must come from that call.
    reason.clear();
    // The missing parent folder is not created; the write fails.
    EXPECT_FALSE(WriteProblemReport(folder.path() + "/no such folder/report.txt", "text\n", reason));
    EXPECT_FALSE(reason.empty());
    reason.clear();
    EXPECT_FALSE(WriteProblemReport(folder.path(), "text\n", reason));  // a folder
    EXPECT_FALSE(reason.empty());
}
