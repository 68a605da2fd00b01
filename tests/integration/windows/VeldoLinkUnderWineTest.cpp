// The Windows build of veldo-link (veldo-link.exe from the MinGW-w64 cross build), run
// under Wine against the simulated link: Wine maps COM ports to Linux devices through the
// symbolic links of $WINEPREFIX/dosdevices, so COM50 is pointed at the simulator's
// pseudo-terminal and the program opens \\.\COM50 as on Windows. (Wine links COM1, COM2, ...
// to the machine's /dev/ttyS0, /dev/ttyS1, ... where they exist, so the tests use numbers above
// those.) What it prints and its exit status are compared with the Linux veldo-link's for the
// same simulated device.
//
// VELDO_WINDOWS_BIN names the folder of veldo-link.exe (scripts/test sets it). Without it,
// or without Wine, the tests are skipped and say why; with CI set they fail instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRunLimitMs = 120000;
constexpr std::uint32_t kBootLimitMs = 300000;

bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::string(ci) != "false" && std::string(ci) != "0";
}

// The first executable file among `names` in the folders of PATH, else among `fallbacks`.
std::string FindProgram(const std::vector<std::string>& names, const std::vector<std::string>& fallbacks)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::vector<std::string> candidates;
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        for (const std::string& name : names) candidates.push_back(folder + "/" + name);
    }
    candidates.insert(candidates.end(), fallbacks.begin(), fallbacks.end());
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return {};
}

// A Linux path as the Windows program sees it: Wine shows the root as drive Z:.
std::string WindowsView(const std::string& path)
{
    std::string view = "Z:" + path;
    for (char& c : view) {
        if (c == '/') c = '\\';
    }
    return view;
}

// Line ends as the Linux program writes them: the Windows one writes "\r\n".
std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// One Wine prefix for the whole test program, in a scratch folder: making it (wineboot)
// takes seconds and hundreds of megabytes, so it is made once and removed at the end.
class WinePrefix {
public:
    // Why the tests cannot run here, or empty when they can. `broken` tells a set-up that
    // names a folder without the program from one that lacks a tool.
    static std::string Unavailable(std::string& wine, std::string& program, bool& broken)
    {
        const char* bin = std::getenv("VELDO_WINDOWS_BIN");
        if (bin == nullptr || *bin == '\0') {
            return "VELDO_WINDOWS_BIN is not set: set it to the Windows build's bin folder "
                   "(scripts/test builds build-windows/ and sets it)";
        }
        program = std::string(bin) + "/veldo-link.exe";
        if (!fs::is_regular_file(program)) {
            broken = true;
            return program + " is missing: build the Windows veldo-link first";
        }
        if (const char* chosen = std::getenv("VELDO_WINE"); chosen != nullptr && *chosen != '\0') {
            wine = chosen;
        } else {
            wine = FindProgram({"wine", "wine64"}, {"/usr/lib/wine/wine64", "/usr/lib/wine/wine"});
        }
        if (wine.empty() || ::access(wine.c_str(), X_OK) != 0) {
            return "Wine is not installed (Debian package wine64), or set VELDO_WINE to its loader";
        }
        return {};
    }

    WinePrefix(std::string wine, std::string program) : wine_(std::move(wine)), program_(std::move(program))
    {
        prefix_ = folder_.path() + "/prefix";
        const auto start = std::chrono::steady_clock::now();
        ChildProcess boot(wine_, {"wineboot", "-i"}, folder_.path(), Options());
        const ChildResult booted = boot.Wait(kBootLimitMs);
        bootSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (booted.timedOut || booted.exitCode != 0 || !fs::is_directory(prefix_ + "/dosdevices")) {
            problem_ = "wineboot failed (exit " + std::to_string(booted.exitCode) + "): " + booted.err;
        }
        std::cout << "Wine prefix " << prefix_ << " made in " << bootSeconds_ << " s" << std::endl;
    }
    ~WinePrefix()
    {
        // The prefix's server outlives its last program for a few seconds: end it before
        // its folder goes.
        const std::string server = FindProgram({}, {fs::path(wine_).parent_path() / "wineserver", "/usr/lib/wine/wineserver",
                                                    "/usr/bin/wineserver"});
        if (!server.empty()) ChildProcess(server, {"-k"}, folder_.path(), Options()).Wait(30000);
    }

    const std::string& Problem() const { return problem_; }
    const std::string& Program() const { return program_; }

    // Points COM<number> at `device`; an empty device removes it.
    void MapComPort(int number, const std::string& device) const
    {
        const fs::path link = prefix_ + "/dosdevices/com" + std::to_string(number);
        std::error_code error;
        fs::remove(link, error);
        if (!device.empty()) fs::create_symlink(device, link);
    }

    // Runs veldo-link.exe with `args`; its output is collected through files. With
    // `extraPorts`, VELDO_EXTRA_PORTS names those ports (COM names on Windows).
    ChildResult Run(const std::vector<std::string>& args, const std::string& extraPorts = {}) const
    {
        std::vector<std::string> wineArgs = {program_};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        ChildOptions options = Options();
        if (!extraPorts.empty()) options.env["VELDO_EXTRA_PORTS"] = extraPorts;
        ChildProcess child(wine_, wineArgs, options);
        ChildResult result = child.Wait(kRunLimitMs);
        EXPECT_FALSE(result.timedOut) << "veldo-link.exe did not end under Wine";
        std::cout << "wine veldo-link.exe";
        for (const std::string& a : args) std::cout << ' ' << a;
        std::cout << ": exit " << result.exitCode << " in " << result.elapsedMs << " ms" << std::endl;
        result.out = WithoutCarriageReturns(result.out);
        result.err = WithoutCarriageReturns(result.err);
        return result;
    }

private:
    ChildOptions Options() const
    {
        ChildOptions options;
        options.env["WINEPREFIX"] = prefix_;
        options.env["WINEDEBUG"] = "-all";
        // No Mono or Gecko installers, no onWindows.
        options.env["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
        options.env["DISPLAY"] = std::nullopt;
        options.env["WAYLAND_DISPLAY"] = std::nullopt;
        // The ports come from COM names alone.
        options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
        return options;
    }

    std::string wine_;
    std::string program_;
    ScratchFolder folder_;
    std::string prefix_;
    std::string problem_;
    double bootSeconds_ = 0;
};

// veldo-link of the Linux build, beside this test, for the same simulated device.
ChildResult RunLinux(const std::vector<std::string>& args)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, options);
    ChildResult result = child.Wait(kRunLimitMs);
    EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
    return result;
}

std::unique_ptr<DeviceSimulator> StartSim(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) return nullptr;
    return sim;
}

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::vector<std::string> kEscLines = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};

class VeldoLinkUnderWine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string wine, program;
        unavailable_ = WinePrefix::Unavailable(wine, program, broken_);
        if (unavailable_.empty()) wine_ = std::make_unique<WinePrefix>(wine, program);
    }
    static void TearDownTestSuite() { wine_.reset(); }

    void SetUp() override
    {
        if (!unavailable_.empty()) {
            if (InCi() || broken_) FAIL() << unavailable_;
            GTEST_SKIP() << unavailable_ << " (with CI set this fails)";
        }
        ASSERT_TRUE(wine_->Problem().empty()) << wine_->Problem();
        ASSERT_TRUE(fs::exists(ChildProcess::BesideTest("veldo-link"))) << "build the Linux veldo-link first";
    }

    const WinePrefix& Wine() const { return *wine_; }

    static inline std::string unavailable_;
    static inline bool broken_ = false;
    static inline std::unique_ptr<WinePrefix> wine_;
};

}  // namespace

// Wine's SetupAPI lists no COM port, so the machine's own list is empty; a port named in
// VELDO_EXTRA_PORTS is listed as the link, and a flash without --port finds it there.
TEST_F(VeldoLinkUnderWine, PortsListsTheLinkAndTheSearchFindsIt)
{
    const ChildResult bare = Wine().Run({"ports"});
    EXPECT_EQ(bare.exitCode, 0) << bare.out << bare.err;

    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    Wine().MapComPort(50, sim->Path());
    const ChildResult listed = Wine().Run({"ports"}, "COM50");
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("COM50"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("vid_10c4&pid_ea60"), std::string::npos) << listed.out;

    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));
    const ChildResult flashed = Wine().Run({"flash", "--device", "esc", WindowsView(file)}, "COM50");
    EXPECT_EQ(flashed.exitCode, 0) << flashed.err;
    EXPECT_EQ(flashed.out, "Finished\n");
    EXPECT_EQ(sim->Record().AcceptedPackets().size(), kEscLines.size());
}

TEST_F(VeldoLinkUnderWine, IdentifiesTheEscOnACOMPortAsLinuxDoes)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    Wine().MapComPort(50, sim->Path());

    const ChildResult onLinux = RunLinux({"identify", "--device", "esc", "--port", sim->Path()});
    const ChildResult onWindows = Wine().Run({"identify", "--device", "esc", "--port", "COM50"});

    ASSERT_EQ(onLinux.exitCode, 0) << onLinux.err;
    EXPECT_EQ(onLinux.out, "Vextor_V1.4\n");
    EXPECT_EQ(onWindows.exitCode, 0) << onWindows.err;
    EXPECT_EQ(onWindows.out, onLinux.out);
    EXPECT_EQ(onWindows.err, "");
}

TEST_F(VeldoLinkUnderWine, FlashesEscAndCardFilesByteForByte)
{
    ScratchFolder folder;
    const struct {
        const char* device;
        SimDevice simDevice;
        std::string fileName;
        std::string content;
        std::string progress;  // standard error, as the Linux program writes it
    } cases[] = {
        {"esc", SimDevice::Esc, "Vextor_V1.5.mmc", CrLf(kEscLines), "0%\n13%\n51%\n89%\n100%\n"},
        {"card", SimDevice::ProgramCard, "Card.xup", "0003AABBCC0001DD\r\n", "0%\n62%\n100%\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto sim = StartSim(c.simDevice);
        ASSERT_TRUE(sim);
        Wine().MapComPort(50, sim->Path());
        const std::string file = folder.Write(c.fileName, c.content);

        const ChildResult r = Wine().Run({"flash", "--device", c.device, WindowsView(file), "--port", "COM50"});

        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Finished\n");
        EXPECT_EQ(r.err, c.progress);
        const SimRecord record = sim->Record();
        if (c.simDevice == SimDevice::Esc) {
            std::vector<Bytes> packets;
            for (const std::string& line : kEscLines) {
                Bytes packet;
                ASSERT_TRUE(BuildEscPacket(line, packet));
                packets.push_back(packet);
            }
            EXPECT_EQ(record.AcceptedPackets(), packets);
        } else {
            EXPECT_EQ(record.FlashedBytes(), (Bytes{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}));
        }
    }
}

TEST_F(VeldoLinkUnderWine, FailuresEndWithLinuxsExitStatus)
{
    // COM99 is nothing at all (no link: 2); COM51 is a link that echoes but no device answers (3).
    auto silent = StartSim(SimDevice::None);
    ASSERT_TRUE(silent);
    ScratchFolder folder;
    Wine().MapComPort(99, "");
    Wine().MapComPort(51, silent->Path());
    const struct {
        const char* windowsPort;
        std::string linuxPort;
        int exitCode;
    } cases[] = {
        {"COM99", folder.path() + "/no-such-port", 2},
        {"COM51", silent->Path(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPort);
        const ChildResult onLinux = RunLinux({"identify", "--device", "esc", "--port", c.linuxPort});
        const ChildResult onWindows = Wine().Run({"identify", "--device", "esc", "--port", c.windowsPort});
        EXPECT_EQ(onLinux.exitCode, c.exitCode) << onLinux.err;
        EXPECT_EQ(onWindows.exitCode, onLinux.exitCode) << onWindows.err;
        EXPECT_EQ(onWindows.out, "");
        EXPECT_NE(onWindows.err, "") << "a failure says why";
    }
}
