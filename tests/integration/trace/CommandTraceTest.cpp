// veldo-link ... --trace FILE, run as a process against the simulated link on a
// pseudo-terminal: the trace read back says exactly what the device received and sent.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/PlanPackets.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"
#include "support/TraceReading.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

ChildResult RunVeldoLink(const ScratchFolder& folder, const std::vector<std::string>& args,
                         const std::string& extraPorts, ChildOptions options = {})
{
    options.env["VELDO_EXTRA_PORTS"] = extraPorts.empty() ? std::nullopt : std::optional<std::string>(extraPorts);
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);
    ChildResult done = child.Wait(120000);
    EXPECT_FALSE(done.timedOut) << "veldo-link did not end";
    return done;
}

std::string EscFile()
{
    std::string text;
    for (const std::string& line : kEscLines) text += line + "\r\n";
    return text;
}

SimSettings Device(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    return settings;
}

}  // namespace

// A clean run of each command that talks to the link: the bytes the trace says were
// written are the bytes the device received, the bytes it says were read are the bytes
// the device sent (nothing is purged away unread), the port's open comes first and its
// close last, and every line is well formed.
TEST(CommandTrace, RecordsWhatTheDeviceSaw)
{
    struct Case {
        const char* name;
        SimDevice device;
        std::vector<std::string> args;  // before --trace; the port is added by VELDO_EXTRA_PORTS
        int exitCode;
        bool purges;  // the command purges the line (it talks to the device)
    };
    const std::vector<Case> cases = {
        {"identify an ESC", SimDevice::Esc, {"identify", "--device", "esc"}, 0, true},
        {"identify a card", SimDevice::ProgramCard, {"identify", "--device", "card"}, 0, true},
        {"flash an ESC", SimDevice::Esc, {"flash", "--device", "esc", "@esc"}, 0, true},
        {"doctor", SimDevice::Esc, {"doctor"}, 0, false},  // it opens the port and closes it again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        DeviceSimulator sim(Device(c.device));
        ASSERT_TRUE(sim.Start());
        const std::string escFile = folder.Write("update.mmc", EscFile());
        const std::string traceFile = folder.path() + "/trace.txt";
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(arg == "@esc" ? escFile : arg);
        args.insert(args.end(), {"--trace", traceFile});

        const ChildResult r = RunVeldoLink(folder, args, sim.Path());
        const std::string text = ReadWholeFile(traceFile);
        const Trace trace = ParseTrace(text);
        const SimRecord record = sim.Record();

        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        ASSERT_FALSE(trace.header.empty()) << text;
        EXPECT_TRUE(
            std::regex_search(trace.header[0], std::regex(" by veldo-link [0-9.]+ " + c.args[0] + ", started ")))
            << trace.header[0];
        EXPECT_TRUE(trace.malformed.empty()) << trace.malformed.front();
        EXPECT_EQ(trace.Written(), record.received);
        EXPECT_EQ(trace.Read(), record.sent);
        EXPECT_EQ(record.received.empty(), !c.purges) << "only doctor sends nothing";
        ASSERT_FALSE(trace.events.empty()) << text;
        EXPECT_EQ(trace.events.front().event, "open") << text;
        EXPECT_NE(trace.events.front().details.find(sim.Path() + " ok"), std::string::npos) << text;
        EXPECT_EQ(trace.events.back().event, "close") << text;
        EXPECT_EQ(trace.Count("purge") > 0, c.purges) << text;
        EXPECT_FALSE(trace.Count("drain") > 0) << "a clean run drains nothing\n" << text;
        for (std::size_t i = 1; i < trace.events.size(); ++i)
            EXPECT_LE(trace.events[i - 1].ms, trace.events[i].ms) << trace.events[i].line;
    }
}

// An ESC update is one line per packet exchange: each packet is written whole on a line of
// its own, which also holds its echo and the acknowledgement.
TEST(CommandTrace, AnEscUpdateIsOneLinePerPacket)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    ASSERT_TRUE(sim.Start());
    const std::string escFile = folder.Write("update.mmc", EscFile());
    const std::string traceFile = folder.path() + "/trace.txt";

    const ChildResult r =
        RunVeldoLink(folder, {"flash", "--device", "esc", escFile, "--port", sim.Path(), "--trace", traceFile}, "");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Trace trace = ParseTrace(ReadWholeFile(traceFile));
    for (const std::string& line : kEscLines) {
        Bytes packet;
        ASSERT_TRUE(BuildEscPacket(line, packet));
        std::size_t lines = 0;
        for (const TraceEvent& e : trace.events) {
            if (e.written != packet) continue;
            ++lines;
            // The echo, then the one acknowledgement byte.
            ASSERT_EQ(e.read.size(), packet.size() + 1) << e.line;
            EXPECT_EQ(Bytes(e.read.begin(), e.read.end() - 1), packet) << e.line;
            // One note for each Read; after the last packet, the pause before Finished listens
            // to the line: one more Read that runs out of time with nothing.
            const bool last = &line == &kEscLines.back();
            ASSERT_EQ(e.notes.size(), last ? 3u : 2u) << "one note for each Read: " << e.line;
            if (last) {
                EXPECT_NE(e.notes[2].find("timeout: 0 of 1 bytes"), std::string::npos) << e.line;
            }
        }
        EXPECT_EQ(lines, 1u) << line;
    }
    EXPECT_EQ(trace.events.back().event, "close");
}

// A device that does not answer: each Read that ran out of time says how many bytes it
// wanted and its limit; the echoes that did come are still the bytes the device sent.
TEST(CommandTrace, MarksReadsThatTimedOut)
{
    ScratchFolder folder;
    SimSettings settings = Device(SimDevice::Esc);
    settings.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::Silent};
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    const std::string traceFile = folder.path() + "/trace.txt";

    const ChildResult r =
        RunVeldoLink(folder, {"identify", "--device", "esc", "--port", sim.Path(), "--trace", traceFile}, "");
    EXPECT_EQ(r.exitCode, 3) << r.err;

    const Trace trace = ParseTrace(ReadWholeFile(traceFile));
    const SimRecord record = sim.Record();
    EXPECT_EQ(trace.Written(), record.received);
    EXPECT_EQ(trace.Read(), record.sent);
    std::size_t timeouts = 0;
    for (const TraceEvent& e : trace.events)
        for (const std::string& note : e.notes)
            timeouts += note.find(", timeout: 0 of 1 bytes in ") != std::string::npos;
    EXPECT_GE(timeouts, 2u) << ReadWholeFile(traceFile);
}

// A trace file that cannot be created is a usage error (64) before any port is opened:
// the device receives nothing, and an existing file named as the port or the update file
// is left as it was.
TEST(CommandTrace, AFileThatCannotBeCreatedIsRefusedFirst)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    ASSERT_TRUE(sim.Start());
    const std::string escFile = folder.Write("update.mmc", EscFile());
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string trace;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"missing folder",
         {"identify", "--device", "esc"},
         folder.path() + "/missing/trace.txt",
         "cannot create the trace file"},
        {"a folder", {"flash", "--device", "esc", escFile}, folder.path(), "cannot create the trace file"},
        {"the port itself", {"identify", "--device", "esc"}, sim.Path(), "not a regular file"},
        {"empty name", {"doctor"}, "", "empty trace file name"},
        {"the update file", {"flash", "--device", "esc", escFile}, escFile, "would overwrite the update FILE"},
        {"given twice",
         {"identify", "--device", "esc", "--trace", folder.path() + "/a.txt"},
         folder.path() + "/b.txt",
         "given more than once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--trace", c.trace});
        const ChildResult r = RunVeldoLink(folder, args, sim.Path());
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(sim.Record().received.empty());
    }
    EXPECT_EQ(ReadWholeFile(escFile), EscFile());
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/b.txt"));
}

// Each command that talks to the link offers the option in its help (the man page is made
// from it); check, which opens nothing, refuses it.
TEST(CommandTrace, TheHelpTextsOfferIt)
{
    ScratchFolder folder;
    for (const char* command : {"ports", "identify", "flash", "doctor"}) {
        SCOPED_TRACE(command);
        const ChildResult help = RunVeldoLink(folder, {command, "--help"}, "");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find("[--trace FILE]"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("  --trace FILE   record every byte"), std::string::npos) << help.out;
    }
    const ChildResult main = RunVeldoLink(folder, {"--help"}, "");
    EXPECT_NE(main.out.find("VELDO_TRACE"), std::string::npos) << main.out;
    const std::string file = folder.Write("a.mmc", CrLf(kEscLines));
    const ChildResult check = RunVeldoLink(folder, {"check", file, "--trace", folder.path() + "/t.txt"}, "");
    EXPECT_EQ(check.exitCode, 64);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/t.txt"));
}

// ports --json opens the ports with the link's ids to say whether they open: the trace
// holds each open and close, and nothing is written to the line.
TEST(CommandTrace, PortsRecordsTheOpensOfJson)
{
    ScratchFolder folder;
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    const std::string trace = folder.path() + "/ports.txt";
    const ChildResult r = RunVeldoLink(folder, {"ports", "--json", "--trace", trace}, sim.Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string text = ReadWholeFile(trace);
    EXPECT_NE(text.find("  open   " + sim.Path() + " ok\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  close"), std::string::npos) << text;
    EXPECT_EQ(text.find("  write  "), std::string::npos) << text;
    EXPECT_TRUE(sim.Record().received.empty());
}

// A trace that runs into the process's file-size limit (ulimit -f) is a trace that cannot
// be written to the end, as on a full disk: the update goes on to the end, every packet
// reaches the device, and stderr says the trace is incomplete. The limit is far above what
// stdout and stderr take, and far below the trace of this update.
TEST(CommandTrace, AFileSizeLimitLeavesTheUpdateWhole)
{
    constexpr rlim_t kLimit = 16 * 1024;
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    ASSERT_TRUE(sim.Start());
    const std::string text = EscFileOfLines(800);  // a trace of about 110 KB
    const std::string escFile = folder.Write("update.mmc", text);
    const std::string traceFile = folder.path() + "/trace.txt";
    ChildOptions options;
    options.limits = {{RLIMIT_FSIZE, kLimit}};

    const ChildResult r = RunVeldoLink(
        folder, {"flash", "--device", "esc", escFile, "--port", sim.Path(), "--trace", traceFile}, "", options);

    EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal << (r.signal == SIGXFSZ ? " (SIGXFSZ)" : "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Finished\n", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("veldo-link: the trace " + traceFile + " is incomplete: "), std::string::npos) << r.err;
    const PacketPlan plan = PlanEscLines(text);
    ASSERT_TRUE(plan.Ok());
    const std::vector<Bytes> packets = PacketsOf(plan);
    const std::vector<Bytes> accepted = sim.Record().AcceptedPackets();
    EXPECT_EQ(accepted.size(), packets.size());
    EXPECT_TRUE(accepted == packets) << "the device took other bytes than the file's";
    const std::string written = ReadWholeFile(traceFile);
    EXPECT_LE(written.size(), kLimit);
    EXPECT_GT(written.size(), kLimit / 2) << "the trace was written up to the limit";
}
