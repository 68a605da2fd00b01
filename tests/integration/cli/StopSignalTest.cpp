// Stop signals while veldo-link looks for the device: identify and flash search a link
// whose device never answers, and a stop signal ends them before the next heartbeat, with
// the message and the exit status veldo-link --help lists; the port is left free, and
// nothing but heartbeats ever reached the line. Run as processes against the simulator.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "link/LinkPort.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;
constexpr std::uint8_t kEscHeartbeat = 0xD5;

// A valid ESC update file: one Intel HEX data record and the end record.
constexpr const char* kEscFile = ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1\r\n:00000001FF\r\n";

}  // namespace

TEST(StopSignals, ASignalDuringTheDeviceSearchEndsItBeforeTheNextHeartbeat)
{
    struct Command {
        const char* name;
        bool flash;
        std::string stopMessage;  // the whole of stderr
    };
    struct Signal {
        int number;
        int exitCode;
        const char* name;
    };
    const Command commands[] = {
        {"identify", false, ""},
        {"flash", true, "Update stopped: nothing was sent to the device.\n"},
    };
    const Signal signals[] = {{SIGINT, 130, "SIGINT (Ctrl-C)"}, {SIGTERM, 1, "SIGTERM"}, {SIGHUP, 1, "SIGHUP"}};
    for (const Command& command : commands) {
        for (const Signal& signal : signals) {
            SCOPED_TRACE(std::string(command.name) + ", " + strsignal(signal.number));
            ScratchFolder folder;
            SimSettings settings;
            settings.device = SimDevice::None;  // the link echoes, no device answers
            DeviceSimulator sim(settings);
            ASSERT_TRUE(sim.Start());
            std::vector<std::string> args = {command.name, "--device", "esc"};
            if (command.flash) args.push_back(folder.Write("a.mmc", kEscFile));
            ChildOptions options;
            options.env["VELDO_EXTRA_PORTS"] = sim.Path() + "=10c4:ea60";
            ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);

            // In the search: its first heartbeat has gone out.
            ASSERT_TRUE(sim.WaitUntil([](const SimRecord& r) { return !r.received.empty(); }, kLimitMs));
            const std::size_t atSignal = sim.Record().received.size();
            child.Signal(signal.number);
            const ChildResult r = child.Wait(kLimitMs);
            ASSERT_FALSE(r.timedOut);

            EXPECT_EQ(r.signal, 0) << "ended by the signal instead of stopping";
            EXPECT_EQ(r.exitCode, signal.exitCode);
            EXPECT_EQ(r.out, "");
            const std::string message =
                command.flash ? command.stopMessage : "veldo-link: stopped by " + std::string(signal.name) + "\n";
            EXPECT_EQ(r.err, message);
            // At most the heartbeat that was under way when the signal came.
            const std::vector<std::uint8_t> received = sim.Record().received;
            EXPECT_LE(received.size(), atSignal + 1);
            EXPECT_EQ(std::vector<std::uint8_t>(received.size(), kEscHeartbeat), received) << "only heartbeats";
            LinkPort port;
            EXPECT_TRUE(port.Open(sim.Path())) << "the port is free once the program has ended";
        }
    }
}
