// flash --all over four links against one: veldo-link run as a process, once with one
// simulated link and once with four, each paced like the real line (19200 baud), from the
// command's start to its end (the search, the update, the check before Finished and the
// name read again). The links run side by side, so four should take about as long as one:
// the target is at most 1.1 times. Every device must hold the whole file, byte for byte.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchCommon.h"
#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"

namespace {

using bench::NowMs;

constexpr double kTarget = 1.1;

// The packets of an ESC file laid end to end: what a device holds after a whole update.
std::vector<std::uint8_t> PacketBytes(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::uint8_t> packet;
        if (!line.empty() && BuildEscPacket(line, packet)) bytes.insert(bytes.end(), packet.begin(), packet.end());
        start = end + 1;
    }
    return bytes;
}

struct Run {
    double ms = 0;
    int status = -1;
    int whole = 0;  // devices that hold the whole file
};

Run FlashLinks(int links, const std::string& file, const std::vector<std::uint8_t>& expected)
{
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::string ports;
    for (int i = 0; i < links; ++i) {
        SimSettings settings;
        settings.pace = true;
        sims.push_back(std::make_unique<DeviceSimulator>(settings));
        if (!sims.back()->Start()) return {};
        ports += sims.back()->Path() + ";";
    }
    bench::ScratchFolder output;
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = ports;
    const double start = NowMs();
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"flash", "--all", "--device", "esc", file},
                       output.path(), options);
    const ChildResult result = child.Wait(600000);
    Run run;
    run.ms = NowMs() - start;
    run.status = result.timedOut ? -1 : result.exitCode;
    for (const auto& sim : sims) run.whole += sim->Record().FlashedBytes() == expected ? 1 : 0;
    if (run.status != 0) std::printf("  veldo-link said: %s%s\n", result.out.c_str(), result.err.c_str());
    return run;
}

}  // namespace

int main()
{
    std::printf("== flash --all: four links at once against one (19200 baud, paced simulators)\n");
    bench::ScratchFolder folder;
    const std::string text = bench::EscImageFile(16 * 1024, 3);
    const std::string file = folder.Write("Vextor_V1.6.mmc", text);
    const std::vector<std::uint8_t> expected = PacketBytes(text);
    const Run one = FlashLinks(1, file, expected);
    const Run four = FlashLinks(4, file, expected);
    const double ratio = one.ms > 0 ? four.ms / one.ms : 0;
    std::printf("ESC, 16 KiB image in Intel HEX lines of 16 data bytes (%zu bytes sent to each device)\n",
                expected.size());
    std::printf("  one link:   %.1f ms, exit status %d, %d of 1 devices whole\n", one.ms, one.status, one.whole);
    std::printf("  four links: %.1f ms, exit status %d, %d of 4 devices whole\n", four.ms, four.status, four.whole);
    const bool met =
        one.status == 0 && four.status == 0 && one.whole == 1 && four.whole == 4 && ratio > 0 && ratio <= kTarget;
    std::printf("  four take %.3f times one (target <= %.1f) %s\n", ratio, kTarget, met ? "MET" : "SHORT");
    return met ? 0 : 1;
}
