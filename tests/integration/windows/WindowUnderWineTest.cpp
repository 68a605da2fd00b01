// The window of the Windows build (Qt linked in) in its scripted tour (Dravolen_Tour.exe), run
// under Wine on a virtual X server against the simulated ESC behind COM50 (see WinePrefix.h).
// The tour drives the real window with real events: Device > Esc, the lamps and the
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
#include "support/PlanPackets.h"
#include "support/ScratchFolder.h"

namespace {

using namespace wine_test;

// The tour's update and the identification before and after it, on a 2-core machine under
// Wine, with room to spare.
constexpr std::uint32_t kTourLimitMs = 300000;

class WindowUnderWine : public UnderWine<WindowUnderWine> {
public:
    static constexpr const char* kProgramName = "Dravolen_Tour.exe";

    static void MoreUnavailable(const std::string& program, std::string& unavailable, bool& broken)
    {
        // A Windows build with the command line but no window was made without the Windows
        // Qt, which only CI builds on its own: that is a choice, not a broken set-up.
        if (broken && fs::is_regular_file(fs::path(program).parent_path() / "veldo-link.exe")) {
            broken = false;
            unavailable =
                "the Windows build has no window (Dravolen_Setup.exe, Dravolen_Tour.exe): it needs the Windows Qt, "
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
                                            bool readOutputAsItGoes = false,
                                            const std::map<std::string, std::optional<std::string>>& more = {})
    {
        std::map<std::string, std::optional<std::string>> env = {
            {"VELDO_TOUR", WindowsView(folder)},
            {"VELDO_EXTRA_PORTS", extraPorts},
        };
        env.insert(more.begin(), more.end());
        ChildOptions options = wine_->Options(env);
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
        std::cout << "wine Dravolen_Tour.exe: exit " << result.exitCode << " in " << result.elapsedMs << " ms"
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
        const std::string shipped =
            ReadWholeFile(fs::path(wine_->Program()).parent_path() / "Firmware" / "Vextor_V1.5.mmc");
        const PacketPlan plan = PlanEscLines(shipped);
        EXPECT_TRUE(plan.Ok());
        return PacketsOf(plan);
    }

    static inline std::string xvfbRun_;
};

// Where a tour keeps its screenshots: `sub` in VELDO_WINDOWS_SCREENSHOTS, emptied first, when
// that names a folder; else a scratch folder that `scratch` holds.
std::string ShotsFolder(const std::string& sub, std::unique_ptr<ScratchFolder>& scratch)
{
    if (const char* shots = std::getenv("VELDO_WINDOWS_SCREENSHOTS"); shots != nullptr && *shots != '\0') {
        const std::string folder = (fs::path(shots) / sub).string();
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder);
        return folder;
    }
    scratch = std::make_unique<ScratchFolder>();
    return scratch->path();
}

// Whether the tour saved a screenshot of `step` (as NN-<step>.png, numbered in order).
bool HasShot(const std::string& folder, const char* step)
{
    const std::string ending = std::string("-") + step + ".png";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > ending.size() && name.ends_with(ending) && entry.file_size() > 0) return true;
    }
    return false;
}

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
    const std::string folder = ShotsFolder("", scratch);

    const ChildResult tour = EndTour(*StartTour(folder, "COM50"));

    EXPECT_EQ(tour.exitCode, 0) << tour.out << tour.err;
    EXPECT_NE(tour.out.find("ESC firmware: Vextor_V1.4\n"), std::string::npos) << tour.out;
    EXPECT_NE(tour.out.find("ESC firmware after the update: Vextor_V1.5\n"), std::string::npos) << tour.out;
    for (const char* shot : {"start", "esc-connected", "firmware-page", "file-chosen", "update-progress",
                             "update-finished", "after-update", "support-page"})
        EXPECT_TRUE(HasShot(folder, shot)) << "no screenshot of " << shot << "; the tour said:\n" << tour.out;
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

// The window in German, Chinese, Japanese and French on Windows' own platform, with the
// prefix's fonts (scripts/wine-prefix): the tour runs through in each (an update, then a second one that the ESC fails, the error's
// box, the About box), and its screenshots are kept with the others when
// VELDO_WINDOWS_SCREENSHOTS names a folder (docs/screenshots/languages/windows-*.png).
TEST_F(WindowUnderWine, TheTourRunsInGermanChineseJapaneseAndFrench)
{
    for (const char* language : {"de", "zh_CN", "ja", "fr"}) {
        SimSettings settings;
        settings.device = SimDevice::Esc;
        settings.pace = true;
        settings.Fault(SimExchange::EscStep2) = SimFault{.kind = SimFaultKind::WrongReply, .after = 1};
        auto sim = StartSim(settings);
        ASSERT_TRUE(sim);
        wine_->MapComPort(50, sim->Path());

        std::unique_ptr<ScratchFolder> scratch;
        const std::string folder = ShotsFolder(std::string("languages-") + language, scratch);
        const ChildResult tour = EndTour(
            *StartTour(folder, "COM50", false,
                       {{"VELDO_LANG", language}, {"VELDO_TOUR_AGAIN", "1"}, {"VELDO_TOUR_FILE", "Vextor_V1.6"}}));

        EXPECT_EQ(tour.exitCode, 0) << language << "\n" << tour.out << tour.err;
        EXPECT_EQ(tour.err.find("translation"), std::string::npos) << language << ": " << tour.err;
        for (const char* shot : {"firmware-page", "update-progress", "message", "second-update-failed", "about"})
            EXPECT_TRUE(HasShot(folder, shot)) << language << ": no screenshot of " << shot << "; the tour said:\n"
                                               << tour.out;
    }
}
