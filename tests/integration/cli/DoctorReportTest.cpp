// veldo-link doctor --report FILE: the report for a bug report written beside the check,
// with the simulated link's path under the home folder shown as "~", and a file that cannot
// be written said on stderr with status 74.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DoctorReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The link's stable path lies in the home folder, so the check's report names it there.
        ASSERT_TRUE(sim_.Start(home_.path()));
        ASSERT_EQ(sim_.StablePath().rfind(home_.path(), 0), 0u) << sim_.StablePath();
    }
    ChildResult RunDoctor(const std::string& reportPath)
    {
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = sim_.StablePath();
        options.env["HOME"] = home_.path();
        ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"doctor", "--report", reportPath}, options);
        ChildResult result = child.Wait(kLimitMs);
        EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
        return result;
    }

    ScratchFolder home_;
    DeviceSimulator sim_;
};

TEST_F(DoctorReport, WritesTheCheckWithTheHomeFolderAsTilde)
{
    const std::string path = home_.path() + "/report.txt";
    const ChildResult r = RunDoctor(path);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string report = ReadFile(path);
    EXPECT_EQ(report.rfind("VELDO USB Link report\nProgram: veldo-link ", 0), 0u) << report;
    EXPECT_NE(report.find("\nSystem: "), std::string::npos) << report;
    EXPECT_NE(report.find("== Connection check ==\nThe USB Link can be used ("), std::string::npos) << report;
    EXPECT_NE(report.find("== Device ==\nDevice: not asked"), std::string::npos) << report;
    EXPECT_NE(report.find("== Last update ==\nUpdate: none"), std::string::npos) << report;
    // The link's path is in the report, its home part as "~"; the home folder is nowhere.
    const std::string linkInHome = "~" + sim_.StablePath().substr(home_.path().size());
    EXPECT_NE(report.find(linkInHome), std::string::npos) << report;
    EXPECT_EQ(report.find(home_.path()), std::string::npos) << report;
    // The check's own report still goes to stdout, the same as the file's part.
    EXPECT_NE(r.out.find("The USB Link can be used ("), std::string::npos) << r.out;
}

TEST_F(DoctorReport, AFileThatCannotBeWrittenIsSaidWithStatus74)
{
    const std::string path = home_.path() + "/no such folder/report.txt";
    const ChildResult r = RunDoctor(path);
    EXPECT_EQ(r.exitCode, 74);
    EXPECT_NE(r.err.find("veldo-link: cannot write the report " + path + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("The USB Link can be used ("), std::string::npos) << r.out;
}

}  // namespace
