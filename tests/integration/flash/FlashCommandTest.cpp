// veldo-link flash, run as a process against the simulated link on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "platform/ExecutablePath.h"
#include "sim/DeviceSimulator.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs veldo-link (built beside this test) with `args`; VELDO_EXTRA_PORTS is set to
// `extraPorts`, or removed when it is empty. Output is collected through files.
Result RunVeldoLink(const ScratchFolder& folder, const std::vector<std::string>& args, const std::string& extraPorts = "")
{
    const std::string program = (fs::path(ExecutablePath()).parent_path() / "veldo-link").string();
    EXPECT_TRUE(fs::exists(program)) << program << " is built with the veldo-link target";
    const std::string outPath = folder.path() + "/stdout";
    const std::string errPath = folder.path() + "/stderr";

    // Prepared before fork: the child only calls async-signal-safe functions.
    std::vector<std::string> argText = {program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("VELDO_EXTRA_PORTS=", 0) != 0) envText.emplace_back(*e);
    }
    if (!extraPorts.empty()) envText.push_back("VELDO_EXTRA_PORTS=" + extraPorts);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Result result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<Bytes> PacketsOf(const std::vector<std::string>& lines)
{
    std::vector<Bytes> packets;
    for (const std::string& line : lines) {
        Bytes packet;
        EXPECT_TRUE(BuildEscPacket(line, packet));
        packets.push_back(packet);
    }
    return packets;
}

const std::vector<std::string> kEscLines = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};

DeviceSimulator& Started(DeviceSimulator& sim)
{
    EXPECT_TRUE(sim.Start());
    return sim;
}

SimSettings Device(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    return settings;
}

}  // namespace

TEST(FlashCommand, FlashesAnEscThroughTheNamedPort)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    Started(sim);
    const std::string file = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));

    const Result r = RunVeldoLink(folder, {"flash", "--device", "esc", file, "--port", sim.Path()});

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Finished\n");
    EXPECT_EQ(r.err, "0%\n13%\n51%\n89%\n100%\n");
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOf(kEscLines));
}

TEST(FlashCommand, FlashesAProgramCardFoundBySearching)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::ProgramCard));
    Started(sim);
    const std::string file = folder.Write("Card.xup", "0003AABBCC0001DD\r\n");

    const Result r = RunVeldoLink(folder, {"flash", "--device=card", file}, sim.Path());

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Finished\n");
    EXPECT_EQ(r.err, "0%\n62%\n100%\n");
    EXPECT_EQ(sim.Record().FlashedBytes(), (Bytes{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}));
}

TEST(FlashCommand, FixModeNeedsOnlyAnOpenLink)
{
    // The ESC answers the fix-mode heartbeat, but never its identity query.
    ScratchFolder folder;
    SimSettings settings = Device(SimDevice::EscFixOnly);
    settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent};
    DeviceSimulator sim(settings);
    Started(sim);
    const std::string file = folder.Write("a.mmc", CrLf(kEscLines));

    const Result r = RunVeldoLink(folder, {"flash", "--device", "fix", file}, sim.Path());

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Finished\n");
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOf(kEscLines));
}

TEST(FlashCommand, FileProblemsAndFailuresHaveTheirExitCodes)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    Started(sim);
    struct Case {
        const char* name;
        std::string file;  // path
        int exitCode;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"bad line", folder.Write("bad.mmc", CrLf({kEscLines[0], ":10000000ba"})), 1,
         "0%\nUpdate Error: Update file format error!\n"},
        {"missing file", folder.path() + "/missing.mmc", 3, "0%\nRead File Error!\n"},
        {"empty file", folder.Write("empty.mmc", "\r\n\r\n"), 3, "0%\nThe file is empty!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearRecord();
        const Result r = RunVeldoLink(folder, {"flash", "--device", "esc", "--port", sim.Path(), c.file});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        // The device was found, but the bad file sent nothing towards an update.
        EXPECT_EQ(sim.Record().Requests(SimExchange::EscStep1), 0u);
        EXPECT_TRUE(sim.Record().packets.empty());
    }
}

TEST(FlashCommand, UnplugDuringTheTransferFails)
{
    ScratchFolder folder;
    SimSettings settings = Device(SimDevice::ProgramCard);
    settings.Fault(SimExchange::CardRecord) = {.kind = SimFaultKind::Unplug, .after = 1};
    DeviceSimulator sim(settings);
    Started(sim);
    const std::string file = folder.Write("Card.xup", "0003AABBCC0001DD");

    const Result r = RunVeldoLink(folder, {"flash", "--device", "card", file, "--port", sim.Path()});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "0%\n62%\nUpdate Error: Data transfer error!\n");
}

TEST(FlashCommand, NoLinkOrNoDeviceIsAConnectionError)
{
    ScratchFolder folder;
    const std::string file = folder.Write("a.mmc", CrLf(kEscLines));
    {
        const Result r = RunVeldoLink(folder, {"flash", "--device", "esc", file, "--port", folder.path() + "/no-such-port"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "USB Connection Error!\n");
    }
    {
        // A program card file for an ESC that is not a program card.
        DeviceSimulator sim(Device(SimDevice::Esc));
        Started(sim);
        const Result r = RunVeldoLink(folder, {"flash", "--device", "card", file, "--port", sim.Path()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "Program Card Connection Error!\n");
        EXPECT_TRUE(sim.Record().packets.empty());
    }
}

TEST(FlashCommand, UsageErrors)
{
    ScratchFolder folder;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"flash", "--device", "esc"},
             {"flash", "a.mmc"},
             {"flash", "--device", "boat", "a.mmc"},
             {"flash", "--device", "esc", "a.mmc", "b.mmc"},
             {"flash", "--device", "esc", "--speed", "a.mmc"},
         }) {
        const Result r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, 64) << ::testing::PrintToString(args);
        EXPECT_EQ(r.err.rfind("veldo-link: flash: ", 0), 0u) << r.err;
    }
    const Result help = RunVeldoLink(folder, {"flash", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: veldo-link flash"), std::string::npos);
}
