// veldo-link's output and the serial line kept apart: started with standard streams closed
// (a service, a udev rule, "2>&-"), nothing but the exchange reaches the device; output
// that cannot be written is an error of its own (74), except for flash, whose status is
// the update's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;
using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> EscPackets()
{
    std::vector<Bytes> packets;
    for (const std::string& line : kEscLines) {
        Bytes packet;
        EXPECT_TRUE(BuildEscPacket(line, packet));
        packets.push_back(packet);
    }
    return packets;
}

bool Holds(const Bytes& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

ChildResult RunVeldoLink(const ScratchFolder& folder, const std::vector<std::string>& args, ChildOptions options)
{
    if (options.env.count("VELDO_EXTRA_PORTS") == 0) options.env["VELDO_EXTRA_PORTS"] = "/nonexistent/veldo-no-port";
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);
    ChildResult r = child.Wait(kLimitMs);
    EXPECT_FALSE(r.timedOut);
    return r;
}

}  // namespace

// Whichever of the standard streams is closed, the port never takes its place: the
// device receives the exchange and nothing else (no percentage, no "Finished", no name),
// every packet is taken at its first attempt, and the run ends with its own status.
TEST(CliOutput, ClosedStandardStreamsNeverReachTheDevice)
{
    ScratchFolder folder;
    const std::string escFile = folder.Write("Esc.mmc", CrLf(kEscLines));
    const std::string cardFile = folder.Write("Card.xup", "0003AABBCC0001DD\r\n");
    struct Case {
        const char* name;
        SimDevice device;
        std::vector<std::string> args;  // the port is added
        std::vector<int> closed;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"flash esc 2>&-", SimDevice::Esc, {"flash", "--device", "esc", escFile}, {2}, 0},
        {"flash esc >&- 2>&-", SimDevice::Esc, {"flash", "--device", "esc", escFile}, {1, 2}, 0},
        {"flash card <&- >&- 2>&-", SimDevice::ProgramCard, {"flash", "--device", "card", cardFile}, {0, 1, 2}, 0},
        {"identify >&-", SimDevice::Esc, {"identify", "--device", "esc"}, {1}, 74},
        {"identify 2>&-", SimDevice::Esc, {"identify", "--device", "esc"}, {2}, 0},
        {"identify <&- >&- 2>&-", SimDevice::Esc, {"identify", "--device", "esc"}, {0, 1, 2}, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.device = c.device;
        DeviceSimulator sim(settings);
        ASSERT_TRUE(sim.Start());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--port", sim.Path()});
        ChildOptions options;
        options.closedFds = c.closed;
        const ChildResult r = RunVeldoLink(folder, args, options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;

        const SimRecord record = sim.Record();
        for (const char* text : {"%", "Finished", "Vextor", "veldo-link", "Error"}) {
            EXPECT_FALSE(Holds(record.received, text)) << "the device received \"" << text << "\"";
        }
        if (c.args.front() == "flash") {
            const std::vector<Bytes> expected =
                c.device == SimDevice::Esc ? EscPackets()
                                           : std::vector<Bytes>{{0x00, 0x03, 0xAA, 0xBB, 0xCC}, {0x00, 0x01, 0xDD}};
            EXPECT_EQ(record.AcceptedPackets(), expected);
            EXPECT_EQ(record.packets.size(), expected.size()) << "a packet needed more than one attempt";
        }
    }
}

// A closed standard stream that cannot be opened on /dev/null (here: no descriptor left
// for it, by a limit on open files just above the ones open) ends the program with 71
// before it opens anything, saying why when standard error is there to say it.
TEST(CliOutput, AStandardStreamThatCannotBeFilledEndsTheProgram)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's runtime opens files of its own before the program starts: under a limit of one "
                    "or two open files it never gets to main (the plain build runs this test)";
#endif
    ScratchFolder folder;
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    struct Case {
        const char* name;
        std::vector<int> closed;
        rlim_t openFiles;  // descriptors below this number may be opened
        std::string says;  // on stderr, or nothing when it is the one closed
    };
    const std::vector<Case> cases = {
        {"<&- >&-, 1 file",
         {0, 1},
         1,
         "veldo-link: standard output is closed and /dev/null cannot take its place (Too many open files): no port is "
         "opened\n"},
        {"<&- 2>&-, 2 files", {0, 2}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildOptions options;
        options.closedFds = c.closed;
        options.limits = {{RLIMIT_NOFILE, c.openFiles}};
        const ChildResult r = RunVeldoLink(folder, {"identify", "--device", "esc", "--port", sim.Path()}, options);
        EXPECT_EQ(r.exitCode, 71) << r.err;
        EXPECT_EQ(r.err, c.says);
    }
    EXPECT_TRUE(sim.Record().received.empty());
}

// Output that cannot be written (a full disk) is not success: every command that has
// something to say exits 74 and says why on stderr. flash keeps the update's status, and
// check its verdict on a refused file (4), which stderr also gives.
TEST(CliOutput, OutputThatCannotBeWrittenExits74)
{
    ScratchFolder folder;
    const std::string escFile = folder.Write("Esc.mmc", CrLf(kEscLines));
    const std::string refusedFile = folder.Write("Refused.mmc", CrLf({kEscLines[0], kFlipped, kEscLines[3]}));
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"identify", "--device", "esc", "--port", sim.Path()}, 74},
        {{"ports"}, 74},
        {{"ports", "--help"}, 74},
        {{"doctor"}, 74},
        {{"doctor", "--json"}, 74},
        {{"--help"}, 74},
        {{"--version"}, 74},
        {{"identify", "--help"}, 74},
        {{"flash", "--help"}, 74},
        {{"flash", "--device", "esc", "--port", sim.Path(), escFile}, 0},
        {{"check", escFile}, 74},
        {{"check", "--json", escFile}, 74},
        {{"check", "--help"}, 74},
        {{"check", refusedFile}, 4},
        {{"check", "--json", refusedFile}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(full, 0);
        ChildOptions options;
        options.stdoutFd = full;
        const ChildResult r = RunVeldoLink(folder, c.args, options);
        ::close(full);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // The system's reason is added when the failing write is the last flush.
        if (c.exitCode == 74) {
            EXPECT_EQ(r.err.rfind("veldo-link: cannot write the output", 0), 0u) << r.err;
        }
        if (c.exitCode == 4) {
            EXPECT_NE(r.err.find("veldo-link: " + refusedFile + ": "), std::string::npos) << "why it is refused\n"
                                                                                          << r.err;
            EXPECT_NE(r.err.find("veldo-link: cannot write the output"), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(sim.Record().AcceptedPackets(), EscPackets());
}
