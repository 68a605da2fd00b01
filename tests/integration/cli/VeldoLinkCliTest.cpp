// The built veldo-link, run as a process against the simulated link on a pty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;

// veldo-link beside this test executable (both are built into bin/).
std::string VeldoLink()
{
    return ChildProcess::BesideTest("veldo-link");
}

// One veldo-link process, started with the given arguments and VELDO_EXTRA_PORTS (unset
// when null); its output is collected by Wait.
class CliProcess {
public:
    CliProcess(const std::vector<std::string>& args, const char* extraPorts) : child_(VeldoLink(), args, Options(extraPorts)) {}

    ChildResult Wait()
    {
        ChildResult result = child_.Wait(kLimitMs);
        EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
        return result;
    }

private:
    static ChildOptions Options(const char* extraPorts)
    {
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = extraPorts ? std::optional<std::string>(extraPorts) : std::nullopt;
        return options;
    }

    ChildProcess child_;
};

ChildResult RunVeldoLink(const std::vector<std::string>& args, const char* extraPorts = nullptr)
{
    return CliProcess(args, extraPorts).Wait();
}

std::unique_ptr<DeviceSimulator> StartSim(SimDevice device, std::array<std::uint8_t, 7> identity = {11, 0x40, 0x81, 4, 0, 3, 0})
{
    SimSettings settings;
    settings.device = device;
    settings.identity = identity;
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) return nullptr;
    return sim;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class VeldoLinkCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(VeldoLink())) << VeldoLink() << " is missing: build the veldo-link target first";
    }
};

constexpr const char* kNoPorts = "/nonexistent/veldo-no-such-port";

TEST_F(VeldoLinkCli, PortsListsEveryEntryWithTheLinkMarked)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    const std::string extra = sim->Path() + ";/dev/veldo-other=0403:6001";
    const ChildResult r = RunVeldoLink({"ports"}, extra.c_str());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "link\t" + sim->Path() + "\textra#vid_10c4&pid_ea60#" + sim->Path() +
                                           "\tExtra serial port (" + sim->Path() + ")");
    EXPECT_EQ(lines.back(),
              "-\t/dev/veldo-other\textra#vid_0403&pid_6001#/dev/veldo-other\tExtra serial port (/dev/veldo-other)");
    for (const auto& line : lines) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
        EXPECT_TRUE(line.rfind("link\t", 0) == 0 || line.rfind("-\t", 0) == 0) << line;
    }
    // Listing opens nothing.
    EXPECT_TRUE(sim->Record().received.empty());
}

TEST_F(VeldoLinkCli, PortsWithoutExtraPortsSucceeds)
{
    const ChildResult withMalformed = RunVeldoLink({"ports"}, "=bad;;/dev/x=zz:01");
    EXPECT_EQ(withMalformed.exitCode, 0);
    EXPECT_EQ(withMalformed.out.find("extra#"), std::string::npos);
    const ChildResult plain = RunVeldoLink({"ports"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, withMalformed.out);
}

TEST_F(VeldoLinkCli, IdentifyPrintsTheFirmwareName)
{
    struct Case {
        const char* device;
        SimDevice simDevice;
        std::array<std::uint8_t, 7> identity;
        const char* name;
    };
    const Case cases[] = {
        {"esc", SimDevice::Esc, {11, 0x40, 0x81, 4, 0, 3, 0}, "Vextor_V1.4"},
        {"fix", SimDevice::EscFixOnly, {13, 0x40, 0x83, 5, 0, 0, 0}, "Cirrel_V1.5R"},
        {"card", SimDevice::ProgramCard, {0, 0, 0, 0, 0x85, 0, 0}, "VELDO KVR V1.31"},
    };
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const Case& c : cases) {
        sims.push_back(StartSim(c.simDevice, c.identity));
        ASSERT_TRUE(sims.back());
        // A first entry that does not open is skipped.
        const std::string extra = std::string(kNoPorts) + ";" + sims.back()->Path();
        runs.push_back(std::make_unique<CliProcess>(std::vector<std::string>{"identify", "--device", c.device}, extra.c_str()));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].device);
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, std::string(cases[i].name) + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(VeldoLinkCli, IdentifyWithANamedPort)
{
    auto sim = StartSim(SimDevice::ProgramCard);
    ASSERT_TRUE(sim);
    // The path as it stands, and the same port as a name under /dev.
    const std::string path = sim->Path();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u);
    const ChildResult byPath = RunVeldoLink({"identify", "--device", "card", "--port", path}, kNoPorts);
    EXPECT_EQ(byPath.exitCode, 0) << byPath.err;
    EXPECT_EQ(byPath.out, "VELDO KVR V1.30\n");
    const ChildResult byName = RunVeldoLink({"identify", "--device=card", "--port=" + path.substr(5)}, kNoPorts);
    EXPECT_EQ(byName.exitCode, 0) << byName.err;
    EXPECT_EQ(byName.out, "VELDO KVR V1.30\n");
}

TEST_F(VeldoLinkCli, IdentifyReportsAMissingLinkOrDevice)
{
    // The link alone: it echoes, nothing answers. One each, since a port opens only once.
    auto silent1 = StartSim(SimDevice::None);
    auto silent2 = StartSim(SimDevice::None);
    auto silent3 = StartSim(SimDevice::None);
    auto card = StartSim(SimDevice::ProgramCard);
    ASSERT_TRUE(silent1 && silent2 && silent3 && card);
    struct Case {
        std::vector<std::string> args;
        std::string extra;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"identify", "--device", "esc"}, kNoPorts, 2,
         std::string("veldo-link: USB Link not found\nveldo-link: cannot open ") + kNoPorts +
             ": no such device (was the USB Link unplugged?)\n"},
        {{"identify", "--device", "card", "--port", kNoPorts}, card->Path() + "x", 2,
         std::string("veldo-link: USB Link not found\nveldo-link: cannot open ") + kNoPorts +
             ": no such device (was the USB Link unplugged?)\n"},
        {{"identify", "--device", "esc"}, silent1->Path(), 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "fix"}, silent2->Path() + "=10c8:ea61", 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "esc"}, card->Path(), 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "card", "--port", silent3->Path()}, kNoPorts, 3,
         "veldo-link: Program card not found\n"},
    };
    // Each case runs its six ticks; they run side by side.
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const Case& c : cases) runs.push_back(std::make_unique<CliProcess>(c.args, c.extra.c_str()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, cases[i].exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, cases[i].message);
    }
}

TEST_F(VeldoLinkCli, UsageHelpAndVersion)
{
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {{}, 64, "", "veldo-link: missing command"},
        {{"frobnicate"}, 64, "", "veldo-link: unknown command 'frobnicate'"},
        {{"--bogus"}, 64, "", "veldo-link: unknown option '--bogus'"},
        {{"identify"}, 64, "", "veldo-link: identify: missing --device"},
        {{"identify", "--device", "boat"}, 64, "", "unknown device 'boat'"},
        {{"identify", "--device"}, 64, "", "requires an argument"},
        {{"identify", "--device", "esc", "extra"}, 64, "", "unexpected argument 'extra'"},
        {{"ports", "extra"}, 64, "", "unexpected argument 'extra'"},
        {{"--help"}, 0, "Usage: veldo-link COMMAND", ""},
        {{"identify", "--help"}, 0, "Usage: veldo-link identify --device esc|fix|card", ""},
        {{"ports", "-h"}, 0, "Usage: veldo-link ports", ""},
        {{"--version"}, 0, "veldo-link ", ""},
        {{"-V"}, 0, "veldo-link ", ""},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunVeldoLink(c.args, kNoPorts);
        SCOPED_TRACE(c.inErr[0] != '\0' ? c.inErr : c.inOut);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
}

}  // namespace
