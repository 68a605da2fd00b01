// The Windows build of veldo-link (veldo-link.exe from the MinGW-w64 cross build), run
// under Wine against the simulated link (see WinePrefix.h). What it prints and its exit
// status are compared with the Linux veldo-link's for the same simulated device.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "integration/windows/WinePrefix.h"
#include <nlohmann/json.hpp>
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using namespace wine_test;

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

// The first line of JSON Lines output whose "type" is `type` (null when none is).
nlohmann::json JsonLineOfType(const std::string& out, const std::string& type)
{
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line, nullptr, false);
        if (!object.is_discarded() && object.is_object() && object.value("type", std::string()) == type) return object;
    }
    ADD_FAILURE() << "no JSON line of type " << type << " in:\n" << out;
    return nlohmann::json::object();
}

class VeldoLinkUnderWine : public UnderWine<VeldoLinkUnderWine> {
public:
    static constexpr const char* kProgramName = "veldo-link.exe";

protected:
    void SetUp() override
    {
        UnderWine::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(fs::exists(ChildProcess::BesideTest("veldo-link"))) << "build the Linux veldo-link first";
    }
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
    EXPECT_EQ(flashed.out, "Finished\nVextor_V1.4 -> Vextor_V1.4\n");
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
        std::string change;    // the names before and after
    } cases[] = {
        {"esc", SimDevice::Esc, "Vextor_V1.5.mmc", CrLf(kEscLines),
         "0%\n13%\n51%\n89%\n99%\nChecking the update: keep the device connected until Finished (up to 2.1 s)\n100%\n",
         "Vextor_V1.4 -> Vextor_V1.4\n"},
        {"card", SimDevice::ProgramCard, "Card.xup", "0003AABBCC0001DD\r\n",
         "0%\n62%\n99%\nChecking the update: keep the device connected until Finished (up to 2.1 s)\n100%\n",
         "VELDO KVR V1.30 -> VELDO KVR V1.30\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto sim = StartSim(c.simDevice);
        ASSERT_TRUE(sim);
        Wine().MapComPort(50, sim->Path());
        const std::string file = folder.Write(c.fileName, c.content);

        const ChildResult r = Wine().Run({"flash", "--device", c.device, WindowsView(file), "--port", "COM50"});

        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Finished\n" + c.change);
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

// Names outside ASCII as Windows keeps them: accounts "Jürgen" and "张伟", the program in
// C:\Programme Ä\VELDO, update files named in German and Chinese in the account's own
// firmware folder, a trace into a folder "Tools Ä Ö". Every name reaches the system and
// comes back in the output as the same characters, in UTF-8 (the output is a file here).
TEST_F(VeldoLinkUnderWine, NamesOutsideAsciiWorkInArgumentsFoldersTraceAndJson)
{
    const std::string program = Wine().Install("Programme Ä/VELDO");
    const std::string content = CrLf(kEscLines);
    const struct {
        std::string account;
        std::string fileName;
    } cases[] = {
        {"Jürgen", "Zündung_Ä_V1.mmc"},
        {"张伟", "固件_V1.mmc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + " " + c.fileName);
        const std::string appData = Wine().UseAccount(c.account);
        const std::string windowsFolder = "C:\\users\\" + c.account + "\\AppData\\Roaming\\veldo-link\\Firmware";
        const std::string windowsFile = windowsFolder + "\\" + c.fileName;
        fs::create_directories(appData + "/veldo-link/Firmware");
        std::ofstream(appData + "/veldo-link/Firmware/" + c.fileName, std::ios::binary) << content;

        const ChildResult checked = Wine().RunProgram(program, {"check", windowsFile});
        EXPECT_EQ(checked.exitCode, 0) << checked.err;
        EXPECT_EQ(checked.out.substr(0, checked.out.find('\n')), windowsFile + ": ESC update file, valid");

        const ChildResult json = Wine().RunProgram(program, {"check", windowsFile, "--json"});
        EXPECT_EQ(json.exitCode, 0) << json.err;
        // The name's own UTF-8 bytes, not escaped and not replaced.
        EXPECT_NE(json.out.find(c.fileName), std::string::npos) << json.out;
        EXPECT_EQ(json.out.find("\xEF\xBF\xBD"), std::string::npos) << "a replacement character: " << json.out;
        EXPECT_EQ(JsonLineOfType(json.out, "check").value("file", std::string()), windowsFile) << json.out;

        const ChildResult missing = Wine().RunProgram(program, {"check", windowsFolder + "\\Fehlt_Ä_固件.mmc"});
        EXPECT_EQ(missing.exitCode, 4);
        EXPECT_NE(missing.err.find("Fehlt_Ä_固件.mmc"), std::string::npos) << missing.err;

        auto sim = StartSim(SimDevice::Esc);
        ASSERT_TRUE(sim);
        Wine().MapComPort(50, sim->Path());
        const std::string traceFolder = Wine().DriveC() + "/Tools Ä Ö/" + c.account;
        fs::create_directories(traceFolder);
        const ChildResult flashed =
            Wine().RunProgram(program, {"flash", "--device", "esc", windowsFile, "--port", "COM50", "--json", "--trace",
                                        "C:\\Tools Ä Ö\\" + c.account + "\\trace " + c.fileName + ".txt"});
        EXPECT_EQ(flashed.exitCode, 0) << flashed.err;
        EXPECT_EQ(flashed.out.find("\xEF\xBF\xBD"), std::string::npos) << flashed.out;
        const nlohmann::json result = JsonLineOfType(flashed.out, "result");
        EXPECT_EQ(result.value("file", std::string()), windowsFile) << flashed.out;
        EXPECT_EQ(sim->Record().AcceptedPackets().size(), kEscLines.size());
        const std::string trace = ReadWholeFile(traceFolder + "/trace " + c.fileName + ".txt");
        EXPECT_NE(trace.find("veldo-link"), std::string::npos) << "no trace written";
    }
    Wine().UseAccount("");
}

// The help names the user's folder where Windows keeps it, not the XDG one.
TEST_F(VeldoLinkUnderWine, HelpNamesTheWindowsUserFolder)
{
    const ChildResult help = Wine().Run({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("%APPDATA%\\veldo-link\\Firmware"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("XDG_DATA_HOME"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("~/.local/share"), std::string::npos) << help.out;
}
