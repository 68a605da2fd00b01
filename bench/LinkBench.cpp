// The link controller's cost on the window's thread:
//   - one polling tick with an answering device, over a line paced like the real one,
//     against the line's own time for the heartbeat (command and reply bytes) and the
//     limit the exchange may take (500 ms echo + 50 / 150 ms reply);
//   - processor time per minute of polling with a device type chosen and no link plugged
//     in (every tick enumerates the machine's serial ports), and with an answering device.
// Idle costs are measured over --idle-seconds (15 unless given) of real 500 ms ticks on the
// ticking thread alone (the simulator's own thread is not counted) and scaled to a minute.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchCommon.h"
#include "link/SerialPortEnumeration.h"

namespace {

using bench::kByteMs;
using bench::NowMs;

void TickTime(const char* what, SimDevice device, LinkMode mode, int replyBytes, double limitMs)
{
    SimSettings settings;
    settings.device = device;
    settings.pace = true;
    bench::SimLink bed(settings);
    if (!bed.Connect(mode)) {
        std::printf("%s: the simulated device was not identified\n", what);
        return;
    }
    std::vector<double> ticks;
    for (int i = 0; i < 200; ++i) {
        SleepMs(5);
        const double start = NowMs();
        bed.link.Poll();
        ticks.push_back(NowMs() - start);
    }
    std::sort(ticks.begin(), ticks.end());
    const double line = (1 + replyBytes) * kByteMs;
    std::printf(
        "%s: polling tick median %.3f ms, 95%% %.3f ms, max %.3f ms; line time %.3f ms; limit %.0f ms; still %s\n",
        what, ticks[ticks.size() / 2], ticks[ticks.size() * 95 / 100], ticks.back(), line, limitMs,
        bed.link.state.load() == LinkState::DeviceConnected ? "connected" : "NOT connected");
}

// Ticks every 500 ms for `seconds` and returns the ticking thread's processor time per minute.
double IdleCost(LinkController& link, int seconds, double* perTickMs)
{
    const double cpuStart = bench::CpuMs(RUSAGE_THREAD);
    const double start = NowMs();
    int ticks = 0;
    double next = start;
    while (NowMs() - start < seconds * 1000.0) {
        const double now = NowMs();
        if (now < next) {
            SleepMs(static_cast<std::uint32_t>(std::max(1.0, next - now)));
            continue;
        }
        link.Poll();
        link.UpdatePrompt();
        ++ticks;
        next += LinkController::kPollPeriodMs;
    }
    const double cpu = bench::CpuMs(RUSAGE_THREAD) - cpuStart;
    const double elapsed = NowMs() - start;
    *perTickMs = ticks ? cpu / ticks : 0;
    return cpu * 60000.0 / elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    int idleSeconds = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--idle-seconds" && i + 1 < argc)
            idleSeconds = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--idle-seconds N]\n", argv[0]);
            return 2;
        }
    }
    std::printf("== polling (the link controller on the window's thread)\n");
    TickTime("ESC", SimDevice::Esc, LinkMode::Esc, 1, 550);
    TickTime("program card", SimDevice::ProgramCard, LinkMode::ProgramCard, 2, 650);

    std::printf("== idle cost, measured over %d s of 500 ms ticks and scaled to a minute\n", idleSeconds);
    {
        // No link: every tick enumerates the machine's own serial ports (no extra ports).
        unsetenv("VELDO_EXTRA_PORTS");
        bench::QuietLinkView host;
        DeviceTable page;
        LinkController link(host, page.identity);
        link.mode = LinkMode::Esc;
        SSerInfoList probe;
        EnumerateSerialPorts(probe);
        double perTick = 0;
        const double perMinute = IdleCost(link, idleSeconds, &perTick);
        std::printf("ESC chosen, no link plugged in (%zu serial ports listed): %.1f ms of processor time a minute "
                    "(%.3f ms a tick), still %s\n",
                    probe.size(), perMinute, perTick,
                    link.state.load() == LinkState::Disconnected ? "disconnected" : "CONNECTED");
    }
    {
        SimSettings settings;
        settings.pace = true;
        bench::SimLink bed(settings);
        if (bed.Connect(LinkMode::Esc)) {
            double perTick = 0;
            const double perMinute = IdleCost(bed.link, idleSeconds, &perTick);
            std::printf("ESC chosen and answering: %.1f ms of processor time a minute (%.3f ms a tick), still %s\n",
                        perMinute, perTick,
                        bed.link.state.load() == LinkState::DeviceConnected ? "connected" : "NOT connected");
        }
    }
    return 0;
}
