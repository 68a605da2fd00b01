// The main window under load, on Qt's offscreen platform:
//   - responsiveness: the longest time the window's event loop is kept from running while
//     an update runs through the window (ESC, then program card, over a paced line): a 5 ms
//     QTimer's largest gap between two ticks, from the update's start to its end. Target:
//     under 50 ms;
//   - the time timer 1's handler takes for one polling tick with an answering device;
//   - idle cost: the whole process's processor time per minute with a device type chosen
//     and no link plugged in, and with an answering device (the simulator then runs as a
//     process of its own, veldo-sim, so its time is not counted). Measured over
//     --idle-seconds (15 unless given) and scaled to a minute;
//   - start: the time from making the window to its first shown frame with 20,000 update
//     files in the user's Firmware folder, against an empty one, in the same run. Target:
//     the full folder adds well under a second.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CDravolen_SetupDlg.h"
#include "app/MainWindowIds.h"
#include "bench/BenchCommon.h"
#include "firmware/FirmwareCatalogue.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "support/ChildProcess.h"
#include "ui/pages/MessageBoxes.h"

namespace {

using bench::NowMs;

constexpr double kGapTarget = 50.0;

class CountingBoxes : public MessageBoxes {
public:
    void Show(QWidget*, const QString& text, const QString&, MessageIcon) override
    {
        std::printf("  message: %s\n", text.toUtf8().constData());
    }
};

// Processes events until `done` holds or `limitMs` have passed.
template <typename F> bool RunEventsUntil(F done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

CDravolen_SetupDlg::Environment WindowEnvironment(MessageBoxes& boxes, const std::string& folder)
{
    CDravolen_SetupDlg::Environment environment;
    environment.messageBoxes = &boxes;
    environment.openBrowser = [](const QUrl&) {};
    environment.programFolder = folder;
    return environment;
}

bool Responsiveness(bool card, const std::string& folder, const std::string& fileName)
{
    CountingBoxes boxes;
    SimSettings settings;
    settings.device = card ? SimDevice::ProgramCard : SimDevice::Esc;
    settings.pace = true;
    DeviceSimulator sim(settings);
    if (!sim.Start()) return false;
    CDravolen_SetupDlg::Environment environment = WindowEnvironment(boxes, folder);
    environment.enumerate = [&sim](SSerInfoList& ports) {
        ports.clear();
        const std::string path = sim.StablePath();
        ports.push_back({"extra#vid_10c4&pid_ea60#" + path, "Extra serial port (" + path + ")"});
    };
    CDravolen_SetupDlg window(environment);
    window.show();
    window.OnCommand(card ? MainWindowIds::kCmdProgramCard : MainWindowIds::kCmdEsc);
    if (!RunEventsUntil([&] { return window.controller().state.load() == LinkState::DeviceConnected; }, 10000)) {
        std::printf("  the simulated device was not identified\n");
        return false;
    }
    // One polling tick through timer 1's handler with the device answering.
    std::vector<double> ticks;
    for (int i = 0; i < 50; ++i) {
        const double start = NowMs();
        window.OnTimer(MainWindowIds::kTimerPoll);
        ticks.push_back(NowMs() - start);
        QCoreApplication::processEvents();
    }
    std::sort(ticks.begin(), ticks.end());

    // The same 5 ms timer with timer 1 polling and no update: what the machine itself allows.
    double baseline = 0;
    {
        double previous = NowMs();
        QTimer idleProbe;
        idleProbe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&idleProbe, &QTimer::timeout, [&] {
            const double now = NowMs();
            baseline = std::max(baseline, now - previous);
            previous = now;
        });
        idleProbe.start(5);
        RunEventsFor(5000);
    }

    // The update, as the page's start area asks for it.
    CFirmwareUpdate* page = window.firmwarePage();
    bool ended = false;
    QObject::connect(&window, &CDravolen_SetupDlg::updateEnded, &window, [&] { ended = true; });
    std::vector<double> gaps;
    double last = NowMs();
    double worstAt = 0, worstGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = NowMs();
        if (window.IsUpdateRunning()) {
            gaps.push_back(now - last);
            if (now - last > worstGap) {
                worstGap = now - last;
                worstAt = last;
            }
        }
        last = now;
    });
    probe.start(5);
    const double start = NowMs();
    if (card) {
        page->cardFileName() = fileName;
        page->devices().cardUpdateRequested() = 1;
    } else {
        page->escFileName() = fileName;
        page->devices().escUpdateRequested() = 1;
    }
    const bool done = RunEventsUntil([&] { return ended; }, 300000);
    probe.stop();
    const double took = NowMs() - start;
    if (!done || gaps.empty()) {
        std::printf("  the update did not run to its end\n");
        return false;
    }
    std::sort(gaps.begin(), gaps.end());
    const double worst = gaps.back();
    std::printf("%s update through the window (%.1f s, %zu ticks of a 5 ms timer): longest gap %.1f ms, 99%% %.1f ms, "
                "median %.1f ms (target < %.0f ms) %s\n",
                card ? "program card" : "ESC", took / 1000.0, gaps.size(), worst, gaps[gaps.size() * 99 / 100],
                gaps[gaps.size() / 2], kGapTarget, worst < kGapTarget ? "MET" : "MISSED");
    std::printf("  the longest gap began %.1f s into the update; without an update (5 s, timer 1 polling) the longest "
                "gap is %.1f ms\n",
                (worstAt - start) / 1000.0, baseline);
    std::printf("  timer 1's handler with the %s answering: median %.3f ms, max %.3f ms\n", card ? "card" : "ESC",
                ticks[ticks.size() / 2], ticks.back());
    return worst < kGapTarget;
}

// The process's processor time per minute while the window runs with ESC chosen.
double IdleCost(const std::string& folder, int seconds, LinkState* state)
{
    CountingBoxes boxes;
    CDravolen_SetupDlg window(WindowEnvironment(boxes, folder));
    window.show();
    window.OnCommand(MainWindowIds::kCmdEsc);
    RunEventsFor(1500);  // settled: found and identified, or searching
    const double cpuStart = bench::CpuMs(RUSAGE_SELF);
    const double start = NowMs();
    RunEventsFor(seconds * 1000);
    const double cpu = bench::CpuMs(RUSAGE_SELF) - cpuStart;
    *state = window.controller().state.load();
    return cpu * 60000.0 / (NowMs() - start);
}

const char* StateText(LinkState s)
{
    switch (s) {
    case LinkState::Disconnected: return "disconnected";
    case LinkState::UsbConnected: return "USB connected";
    case LinkState::DeviceConnected: return "device connected";
    }
    return "?";
}

// The user's Firmware folder under $XDG_DATA_HOME with `count` update files, half ESC and
// half program card, of names whose byte order is not the choosers' order (mixed case).
void FillUserFolder(bench::ScratchFolder& dataHome, int count)
{
    const std::string folder = dataHome.path() + "/veldo-link/Firmware";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%05d_V%d.%d.%s",
                      i % 3 == 0   ? "user"
                      : i % 3 == 1 ? "User"
                                   : "USER",
                      (i * 7919) % 100000, i % 10, i % 7, i % 2 == 0 ? "mmc" : "xup");
        std::ofstream(folder + "/" + name) << ":00000001FF\r\n";
    }
}

// Milliseconds from making the window (the data folder beside this program, the user's
// folder from XDG_DATA_HOME) to its first frame drawn; checks that the choosers list
// `expected` entries in all.
double StartMs(const std::string& dataHome, int expected)
{
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    CountingBoxes boxes;
    CDravolen_SetupDlg::Environment environment = WindowEnvironment(boxes, std::string());
    environment.enumerate = [](SSerInfoList& ports) { ports.clear(); };
    environment.startTimer = false;
    const double start = NowMs();
    CDravolen_SetupDlg window(environment);
    window.show();
    window.grab();  // the first frame, as the screen would get it
    QCoreApplication::processEvents();
    const double took = NowMs() - start;
    CFirmwareUpdate* page = window.firmwarePage();
    const int listed = page->escFirmwareList->count() + page->cardFirmwareList->count();
    if (listed < expected) std::printf("  only %d update files listed, %d expected\n", listed, expected);
    return took;
}

bool StartWithManyUserFiles()
{
    constexpr int kFiles = 20000;
    constexpr int kRuns = 3;
    bench::ScratchFolder empty, full;
    std::filesystem::create_directories(empty.path() + "/veldo-link/Firmware");
    FillUserFolder(full, kFiles);
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    std::vector<double> withNone, withMany;
    StartMs(empty.path(), 0);  // Qt's own first-use costs (fonts, styles) are paid here
    for (int run = 0; run < kRuns; ++run) {
        withNone.push_back(StartMs(empty.path(), 0));
        withMany.push_back(StartMs(full.path(), kFiles));
    }
    if (saved)
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::sort(withNone.begin(), withNone.end());
    std::sort(withMany.begin(), withMany.end());
    const double none = withNone[kRuns / 2], many = withMany[kRuns / 2];
    const bool met = many - none < 1000.0;
    std::printf("window start, median of %d: %.0f ms with an empty user folder, %.0f ms with %d update files in it "
                "(+%.0f ms; target: under +1000 ms) %s\n",
                kRuns, none, many, kFiles, many - none, met ? "MET" : "MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int idleSeconds = 15;
    bool startOnly = false;  // --start-only: the start figure alone
    std::vector<char*> qtArgs = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--idle-seconds" && i + 1 < argc)
            idleSeconds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--start-only")
            startOnly = true;
        else
            qtArgs.push_back(argv[i]);
    }
    int qtArgc = static_cast<int>(qtArgs.size());
    QApplication app(qtArgc, qtArgs.data());

    bench::ScratchFolder folder;
    folder.Write("FirmwareInformation.txt", "Benchmark firmware\r\n");
    folder.Write("Firmware/Bench_V1.0.mmc", bench::EscImageFile(8 * 1024, 3));
    folder.Write("Firmware/Bench_V1.40.xup", bench::CardImageFile(16 * 1024, 4));

    std::printf("== window start with many update files in the user's folder\n");
    bool met = StartWithManyUserFiles();
    if (startOnly) return met ? 0 : 1;

    std::printf("== window responsiveness while an update runs (8 KiB ESC image, 16 KiB card image, paced line)\n");
    met = Responsiveness(false, folder.path(), "Bench_V1.0.mmc");
    met = Responsiveness(true, folder.path(), "Bench_V1.40.xup") && met;

    std::printf("== window idle cost, measured over %d s and scaled to a minute\n", idleSeconds);
    unsetenv("VELDO_EXTRA_PORTS");
    LinkState state{};
    double perMinute = IdleCost(folder.path(), idleSeconds, &state);
    std::printf("ESC chosen, no link plugged in: %.1f ms of processor time a minute (%s)\n", perMinute,
                StateText(state));
    // veldo-sim beside this program, with a paced line; it prints its terminal's path first.
    ChildOptions simOptions;
    simOptions.readOutputAsItGoes = true;
    ChildProcess sim(ChildProcess::BesideTest("veldo-sim"), {"--pace"}, simOptions);
    const std::string simPath = sim.ReadLine(10000).value_or("");
    if (!simPath.empty()) {
        setenv("VELDO_EXTRA_PORTS", simPath.c_str(), 1);
        perMinute = IdleCost(folder.path(), idleSeconds, &state);
        std::printf(
            "ESC chosen and answering (veldo-sim as its own process): %.1f ms of processor time a minute (%s)\n",
            perMinute, StateText(state));
        unsetenv("VELDO_EXTRA_PORTS");
    } else {
        std::printf("veldo-sim could not be started beside this program\n");
    }
    sim.Signal(SIGTERM);
    sim.Wait(10000);
    return met ? 0 : 1;
}
