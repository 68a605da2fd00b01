// Flashing efficiency over a line paced like the real one (19200 baud, 10 bits a byte).
//
// Each update runs through the simulator with pacing on, from the first handshake byte
// (as the simulator receives it) to the last acknowledgement (when the worker has read it
// and set the progress text). The bound is the line's time for every byte we send plus
// every reply byte after it: the echo travels back while we send, so a packet of N bytes
// with its 1-byte acknowledgement needs N + 1 byte times, a command with its reply 2.
// The figure is bound / measured; the target is at least 0.97. Each update also runs with
// the serial line's trace on (link/LinkTrace.h), which must not change the figure.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "bench/BenchCommon.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateSession.h"
#include "link/LinkTrace.h"
#include "platform/SerialLine.h"

namespace {

using bench::kByteMs;
using bench::NowMs;

constexpr double kTarget = 0.97;

// How far the simulator's own pacing is from the line: a 255-byte block's echo.
void PacingCheck()
{
    SimSettings settings;
    settings.device = SimDevice::None;
    settings.pace = true;
    DeviceSimulator sim(settings);
    if (!sim.Start()) return;
    LinkPort port;
    if (!port.Open(sim.Path())) return;
    std::vector<std::uint8_t> block(255, 0x55), echo(255);
    double worst = 0, sum = 0;
    constexpr int kRounds = 8;
    for (int i = 0; i < kRounds; ++i) {
        const double start = NowMs();
        port.Write(255, block.data());
        port.Read(255, echo.data(), 2000);
        const double ms = NowMs() - start;
        const double error = (ms - 255 * kByteMs) / (255 * kByteMs);
        sum += error;
        worst = std::max(worst, std::abs(error));
    }
    std::printf(
        "simulator pacing: 255-byte echo %.2f ms on the line; error %+.2f%% on average, %.2f%% at worst (bound 1%%)\n",
        255 * kByteMs, 100.0 * sum / kRounds, 100.0 * worst);
}

// The same exchanges without the update procedure: a packet of `size` bytes written, its
// echo and a 1-byte acknowledgement read, `count` times. What this costs over the line is
// the simulated link's own turnaround (pseudo-terminal hand-offs and the simulator's
// wake-ups), which no change to the update procedure can remove.
double BareTurnaroundMs(std::size_t size, int count)
{
    SimSettings settings;
    settings.device = SimDevice::Esc;
    settings.pace = true;
    DeviceSimulator sim(settings);
    if (!sim.Start()) return 0;
    LinkPort port;
    if (!port.Open(sim.Path())) return 0;
    std::uint8_t reply = 0;
    for (std::uint8_t command : {0xD6, 0x39, 0x31}) {
        port.SendCommand(command);
        port.Read(1, &reply, 1000);
    }
    // An Intel HEX record of size - 6 data bytes, as its packet.
    std::vector<std::uint8_t> packet = {0x3A, static_cast<std::uint8_t>(size - 6), 0, 0, 0};
    packet.resize(size, 0x5A);
    std::vector<std::uint8_t> echo(size);
    const double start = NowMs();
    for (int i = 0; i < count; ++i) {
        port.Write(static_cast<std::uint8_t>(size), packet.data());
        port.Read(static_cast<std::uint8_t>(size), echo.data(), 2000);
        port.Read(1, &reply, 2000);
    }
    const double ms = NowMs() - start;
    return (ms - count * (size + 1) * kByteMs) / count;
}

struct Result {
    double measuredMs = 0;
    // Command to Finished: the search and identification, the handshake, the transfer, the
    // check before Finished and the identification after it.
    double wholeMs = 0;
    double boundMs = 0;
    std::size_t packets = 0;
    std::size_t bytesSent = 0;
    std::size_t replyBytes = 0;
    bool finished = false;
};

// Runs one update on the update session's worker, as the window does, and times it from the simulator's first handshake byte to the
// worker's last progress text. With `tracePath`, the process's trace of the serial line is
// written there from before the link is opened until the update has ended.
Result Flash(SimDevice device, UpdateDevice update, LinkMode mode, SimExchange firstStep, const std::string& path,
             const std::string& tracePath = {})
{
    Result result;
    std::string reason;
    if (!tracePath.empty() && !LinkTrace::OfProcess().Start(tracePath, "bench_flash", reason)) {
        std::printf("  the trace could not be created: %s\n", reason.c_str());
        return result;
    }
    SimSettings settings;
    settings.device = device;
    settings.pace = true;
    bench::SimLink bed(settings);
    const double wholeStartMs = NowMs();
    if (!bed.Connect(mode)) {
        std::printf("  the simulated device was not identified\n");
        return result;
    }
    bed.sim.ClearRecord();
    bench::TimingUpdateView host;
    std::atomic<double> firstByteMs{0};
    std::thread watcher([&] {
        if (bed.sim.WaitForRequests(firstStep, 1, 60000)) firstByteMs = NowMs();
    });
    UpdateSession session(bed.link, bed.page, host);
    session.Start(update, path);
    const std::optional<UpdateSession::Ending> ending = session.Wait();
    const UpdateOutcome outcome = ending ? ending->outcome : UpdateOutcome::Failed;
    // The next poll identifies the device again, as the window's next tick does.
    for (int i = 0; i < 3 && bed.link.reidentify.load() != 0; ++i) bed.link.Poll();
    result.wholeMs = NowMs() - wholeStartMs;
    watcher.join();
    LinkTrace::OfProcess().Stop();
    const SimRecord record = bed.sim.Record();
    result.finished = outcome == UpdateOutcome::Finished;
    result.measuredMs = host.lastProgressMs - firstByteMs.load();
    result.packets = record.packets.size();
    result.bytesSent = record.received.size();
    // Every request that expects a reply got one byte back (handshake steps, packets).
    std::size_t replies = 0;
    for (std::uint32_t n : record.answers) replies += n;
    result.replyBytes = replies;
    result.boundMs = static_cast<double>(result.bytesSent + result.replyBytes) * kByteMs;
    for (const std::string& box : host.boxes) std::printf("  message: %s\n", box.c_str());
    return result;
}

bool Report(const char* what, const Result& r)
{
    const double figure = r.measuredMs > 0 ? r.boundMs / r.measuredMs : 0;
    const double overheadPerPacket = r.packets ? (r.measuredMs - r.boundMs) / static_cast<double>(r.packets) : 0;
    std::printf("%s: %s, %zu packets, %zu bytes sent + %zu reply bytes\n", what,
                r.finished ? "Finished" : "NOT finished", r.packets, r.bytesSent, r.replyBytes);
    std::printf("  measured %.1f ms, line bound %.1f ms, efficiency %.4f (target >= %.2f) %s; %.3f ms over the line "
                "per packet\n",
                r.measuredMs, r.boundMs, figure, kTarget, figure >= kTarget ? "MET" : "SHORT", overheadPerPacket);
    // The whole run against the same bound, and against it with the one-second pause before
    // Finished that the device's own procedure asks for.
    const double whole = r.wholeMs > 0 ? r.boundMs / r.wholeMs : 0;
    const double wholeWithPause = r.wholeMs > 0 ? (r.boundMs + 1000) / r.wholeMs : 0;
    std::printf(
        "  whole run (search to the name read again) %.1f ms: %.4f of the line bound, %.4f of it with the 1 s pause\n",
        r.wholeMs, whole, wholeWithPause);
    return r.finished && figure >= kTarget;
}

// What the trace of a run holds: its lines and size.
void ReportTraceFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0, bytes = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
        bytes += line.size() + 1;
    }
    std::printf("  the trace: %zu lines, %zu bytes\n", lines, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    bool escOnly = false, cardOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--esc")
            escOnly = true;
        else if (arg == "--card")
            cardOnly = true;
        else {
            std::fprintf(stderr, "usage: %s [--esc | --card]\n", argv[0]);
            return 2;
        }
    }
    std::printf("== flashing efficiency (19200 baud, 10 bits a byte: %.4f ms a byte)\n", kByteMs);
    PacingCheck();
    bench::ScratchFolder folder;
    bool met = true;
    if (!cardOnly) {
        const std::string path = folder.Write("Bench_V1.0.mmc", bench::EscImageFile(64 * 1024, 1));
        const Result r = Flash(SimDevice::Esc, UpdateDevice::Esc, LinkMode::Esc, SimExchange::EscStep1, path);
        met = Report("ESC, 64 KiB image in Intel HEX lines of 16 data bytes", r) && met;
        const std::string trace = folder.path() + "/esc-trace.txt";
        const Result traced =
            Flash(SimDevice::Esc, UpdateDevice::Esc, LinkMode::Esc, SimExchange::EscStep1, path, trace);
        met = Report("ESC, the same with the trace on", traced) && met;
        ReportTraceFile(trace);
        std::printf(
            "  the bare exchange (22-byte packet, echo, acknowledgement; no update code) costs %.3f ms over the line\n",
            BareTurnaroundMs(22, 300));
    }
    if (!escOnly) {
        const std::string path = folder.Write("Bench_V1.0.xup", bench::CardImageFile(kMaxCardImageSize, 2));
        const Result r = Flash(SimDevice::ProgramCard, UpdateDevice::ProgramCard, LinkMode::ProgramCard,
                               SimExchange::CardStep1, path);
        met = Report("program card, 131072-byte image in records of up to 255 bytes", r) && met;
        const std::string trace = folder.path() + "/card-trace.txt";
        const Result traced = Flash(SimDevice::ProgramCard, UpdateDevice::ProgramCard, LinkMode::ProgramCard,
                                    SimExchange::CardStep1, path, trace);
        met = Report("program card, the same with the trace on", traced) && met;
        ReportTraceFile(trace);
    }
    return met ? 0 : 1;
}
