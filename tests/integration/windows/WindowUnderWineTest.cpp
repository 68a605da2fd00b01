// The window program of the Windows build (Dravolen_Setup.exe, Qt linked in), run under Wine
// on a virtual X server against the simulated ESC behind COM50 (see WinePrefix.h). Its
// scripted tour drives the real window with real events: Device > Esc, the lamps and the
// ESC's firmware name, the firmware page, the full-size update file, Finished, the name read
// again. The device must then hold the file byte for byte.
//
// The screenshots go to VELDO_WINDOWS_SCREENSHOTS when set (scripts/test sets it to
// build-windows/screenshots), else to a scratch folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "integration/windows/WinePrefix.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

using namespace wine_test;

// The tour's update and the identification before and after it, on a 2-core machine under
// Wine, with room to spare.
constexpr std::uint32_t kTourLimitMs = 300000;

class WindowUnderWine : public UnderWine<WindowUnderWine> {
public:
    static constexpr const char* kProgramName = "Dravolen_Setup.exe";

    static void MoreUnavailable(const std::string& program, std::string& unavailable, bool& broken)
    {
        // A Windows build with the command line but no window was made without the Windows
        // Qt, which only CI builds on its own: that is a choice, not a broken set-up.
        if (broken && fs::is_regular_file(fs::path(program).parent_path() / "veldo-link.exe")) {
            broken = false;
            unavailable = "the Windows build has no window (Dravolen_Setup.exe): it needs the Windows Qt, "
                          "which scripts/windows-qt builds (about 20 minutes); then build again with scripts/test";
        }
        if (unavailable.empty()) {
            xvfbRun_ = FindProgram({"xvfb-run"}, {});
            if (xvfbRun_.empty()) unavailable = "xvfb-run is not installed (Debian package xvfb)";
        }
    }

protected:
    // The window's tour on a virtual X server of its own, with its screenshots in `folder`
    // and the link on `extraPorts`.
    std::unique_ptr<ChildProcess> StartTour(const std::string& folder, const std::string& extraPorts,
                                            bool readOutputAsItGoes = false)
    {
        ChildOptions options = wine_->Options({
            {"VELDO_TOUR", WindowsView(folder)},
            {"VELDO_EXTRA_PORTS", extraPorts},
        });
        options.readOutputAsItGoes = readOutputAsItGoes;
        return std::make_unique<ChildProcess>(
            xvfbRun_, std::vector<std::string>{"-a", "-s", "-screen 0 1400x900x24", wine_->Wine(), wine_->Program()},
            options);
    }
    ChildResult EndTour(ChildProcess& tour, std::string out = {})
    {
        ChildResult result = tour.Wait(kTourLimitMs);
        EXPECT_FALSE(result.timedOut) << "the window's tour did not end under Wine";
        result.out = WithoutCarriageReturns(out + result.out);
        result.err = WithoutCarriageReturns(result.err);
        std::cout << "wine Dravolen_Setup.exe (tour): exit " << result.exitCode << " in " << result.elapsedMs << " ms"
                  << std::endl;
        return result;
    }

    static std::unique_ptr<DeviceSimulator> StartPacedEsc()
    {
        SimSettings settings;
        settings.device = SimDevice::Esc;
        settings.pace = true;  // a real line's speed: the update takes long enough to be seen on its way
        settings.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00};
        return StartSim(settings);
    }

    // The packets of the update file the tour sends, as the device must have taken them.
    static std::vector<Bytes> ShippedPackets()
    {
        const std::string shipped = ReadWholeFile(fs::path(wine_->Program()).parent_path() / "Firmware" / "Vextor_V1.5.mmc");
        const EscFileCheck check = CheckEscUpdateText(shipped);
        EXPECT_EQ(check.status, EscFileStatus::Ok);
        return check.packets;
    }

    static inline std::string xvfbRun_;
};

// The device's packets against the file's, without printing thousands of bytes.
void ExpectSamePackets(const std::vector<Bytes>& accepted, const std::vector<Bytes>& expected)
{
    EXPECT_EQ(accepted.size(), expected.size());
    EXPECT_TRUE(accepted == expected) << "the device's packets differ from the file's";
}

}  // namespace

TEST_F(WindowUnderWine, FindsIdentifiesAndUpdatesTheEscByteForByte)
{
    auto sim = StartPacedEsc();
    ASSERT_TRUE(sim);
    wine_->MapComPort(50, sim->Path());

    std::unique_ptr<ScratchFolder> scratch;
    std::string folder;
    if (const char* shots = std::getenv("VELDO_WINDOWS_SCREENSHOTS"); shots != nullptr && *shots != '\0') {
        folder = shots;
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder);
    } else {
        scratch = std::make_unique<ScratchFolder>();
        folder = scratch->path();
    }

    const ChildResult tour = EndTour(*StartTour(folder, "COM50"));

    EXPECT_EQ(tour.exitCode, 0) << tour.out << tour.err;
    EXPECT_NE(tour.out.find("ESC firmware: Vextor_V1.4\n"), std::string::npos) << tour.out;
    EXPECT_NE(tour.out.find("ESC firmware after the update: Vextor_V1.5\n"), std::string::npos) << tour.out;
    for (const char* shot : {"start", "esc-connected", "firmware-page", "file-chosen", "update-progress",
                             "update-finished", "after-update", "support-page"}) {
        // Saved as NN-<step>.png, numbered in order.
        const std::string ending = std::string("-") + shot + ".png";
        bool saved = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            saved = saved || (name.size() > ending.size() && name.ends_with(ending) && entry.file_size() > 0);
        }
        EXPECT_TRUE(saved) << "no screenshot *" << ending << "; the tour said:\n" << tour.out;
    }
    ExpectSamePackets(sim->Record().AcceptedPackets(), ShippedPackets());
}

// Logging off while the window writes the ESC: wineboot --end-session asks every window
// with WM_QUERYENDSESSION and ends the session (and its programs) only when all agree. The
// window refuses as its close box does, so the program stays, the update reaches Finished
// and the device holds the whole file.
TEST_F(WindowUnderWine, LoggingOffDuringAnUpdateIsRefusedAndTheUpdateFinishes)
{
    auto sim = StartPacedEsc();
    ASSERT_TRUE(sim);
    wine_->MapComPort(50, sim->Path());
    ScratchFolder folder;

    auto tour = StartTour(folder.path(), "COM50", /*readOutputAsItGoes=*/true);
    std::string out;
    bool updating = false;
    while (!updating) {
        const std::optional<std::string> line = tour->ReadLine(kTourLimitMs);
        if (!line) break;
        out += *line + "\n";
        updating = line->find("-update-progress.png") != std::string::npos;
    }
    ASSERT_TRUE(updating) << "the tour's update did not start:\n" << out;
    const std::size_t packetsBefore = sim->Record().AcceptedPackets().size();

    ChildProcess logOff(wine_->Wine(), {"wineboot", "--end-session"}, wine_->Options());
    const ChildResult loggedOff = logOff.Wait(kRunLimitMs);
    EXPECT_FALSE(loggedOff.timedOut);
    std::cout << "wineboot --end-session: exit " << loggedOff.exitCode << std::endl;

    const ChildResult ended = EndTour(*tour, out);
    EXPECT_EQ(ended.exitCode, 0) << ended.out << ended.err;
    EXPECT_NE(ended.out.find("ESC firmware after the update: Vextor_V1.5\n"), std::string::npos) << ended.out;
    const std::vector<Bytes> packets = ShippedPackets();
    EXPECT_LT(packetsBefore, packets.size()) << "the update had ended before the session was asked to end";
    ExpectSamePackets(sim->Record().AcceptedPackets(), packets);
}

