// What flash tells after Finished: the device identified again, "OLD -> NEW" on stdout,
// --expect NAME checked against the new name; and the progress bar on a terminal.
#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kEscFile = ":020000040000FA\r\n:10000000BA011217E0F578C2AC2C6E4B10A1D04AA1\r\n"
                             ":10001000C0FFEE0012345678DEADBEEF0011223381\r\n:00000001FF\r\n";

constexpr std::array<std::uint8_t, 7> kV14 = {11, 0x40, 0x81, 4, 0, 3, 0};
constexpr std::array<std::uint8_t, 7> kV15 = {11, 0x40, 0x81, 5, 0, 3, 0};

ChildResult Flash(const ScratchFolder& folder, std::vector<std::string> args, const ChildOptions& options = {})
{
    args.insert(args.begin(), "flash");
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);
    ChildResult done = child.Wait(120000);
    EXPECT_FALSE(done.timedOut) << "veldo-link did not end";
    return done;
}

}  // namespace

TEST(WhatChanged, OldToNewAndExpect)
{
    struct Case {
        const char* name;
        std::optional<std::array<std::uint8_t, 7>> after;  // the identity after the update
        bool silentAfter;                                  // no identity answer after the update
        std::vector<std::string> options;
        int status;
        std::string out;
        std::string errTail;  // the end of stderr
    };
    const Case cases[] = {
        {"a new version", kV15, false, {}, 0, "Finished\nVextor_V1.4 -> Vextor_V1.5\n", "100%\n"},
        {"the same version again", std::nullopt, false, {}, 0, "Finished\nVextor_V1.4 -> Vextor_V1.4\n", "100%\n"},
        {"the expected version",
         kV15,
         false,
         {"--expect", "Vextor_V1.5"},
         0,
         "Finished\nVextor_V1.4 -> Vextor_V1.5\n",
         "100%\n"},
        {"another version than expected",
         std::nullopt,
         false,
         {"--expect=Vextor_V1.5"},
         5,
         "Finished\nVextor_V1.4 -> Vextor_V1.4\n",
         "veldo-link: expected Vextor_V1.5 after the update, found Vextor_V1.4\n"},
        {"not identified after the update",
         kV15,
         true,
         {},
         0,
         "Finished\nVextor_V1.4 -> (not identified)\n",
         "veldo-link: the ESC was not identified after the update\n"},
        {"not identified, but a name expected",
         kV15,
         true,
         {"--expect", "Vextor_V1.5"},
         5,
         "Finished\nVextor_V1.4 -> (not identified)\n",
         "veldo-link: expected Vextor_V1.5 after the update, found (not identified)\n"},
    };
    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", kEscFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings settings;
        settings.identity = kV14;
        settings.identityAfterUpdate = c.after;
        // The identity query before the update is answered; every one after it is not.
        if (c.silentAfter) settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent, .after = 1};
        DeviceSimulator sim(settings);
        ASSERT_TRUE(sim.Start());
        std::vector<std::string> args = {"--device", "esc", file, "--port", sim.Path()};
        args.insert(args.end(), c.options.begin(), c.options.end());

        const ChildResult r = Flash(folder, args);

        EXPECT_EQ(r.exitCode, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        ASSERT_GE(r.err.size(), c.errTail.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - c.errTail.size()), c.errTail) << r.err;
        // Whatever was found afterwards, the whole file is in the device.
        EXPECT_EQ(sim.Record().AcceptedPackets().size(), 4u);
    }
}

// On a terminal the progress is one line redrawn in place: percentage, bytes, rate, time
// left; a single line end closes it.
TEST(WhatChanged, ProgressBarOnATerminal)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    // Raw, so that what arrives is what the program wrote (no LF to CR LF).
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);

    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", kEscFile);
    SimSettings settings;
    settings.identityAfterUpdate = kV15;
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    ChildOptions options;
    options.stderrFd = slave;
    const ChildResult r = Flash(folder, {"--device", "esc", file, "--port", sim.Path()}, options);
    ::close(slave);
    std::string err;
    char buffer[4096];
    for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 1000) > 0 && (p.revents & POLLIN) != 0;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);

    EXPECT_EQ(r.exitCode, 0) << err;
    EXPECT_EQ(r.out, "Finished\nVextor_V1.4 -> Vextor_V1.5\n");
    // Drawn in place: carriage returns and one line end; then the wait before Finished,
    // said on a line of its own.
    const std::string check = "Checking the update: keep the device connected until Finished (up to 2.1 s)\n";
    ASSERT_GE(err.size(), check.size()) << err;
    EXPECT_EQ(err.substr(err.size() - check.size()), check) << err;
    err.resize(err.size() - check.size());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(err.front(), '\r');
    err.pop_back();
    // The last drawing is the whole file, with a rate, and the check before Finished left
    // (2.05 s, rounded up).
    const std::string last = err.substr(err.rfind('\r') + 1);
    const std::string total = std::to_string(CountEscUpdateBytesOfText(kEscFile));
    EXPECT_EQ(last.rfind("100%  " + total + "/" + total + " bytes  ", 0), 0u) << last;
    EXPECT_NE(last.find(" bytes/s  0:03 left"), std::string::npos) << last;
    EXPECT_EQ(last.find("--"), std::string::npos) << last;
}

// Ctrl-C after Finished stops the look at the new name, not the update: the status and
// --json's outcome stay the update's, and the text says the file is in. With --expect the
// name it asked for was never read: then the command was stopped, and says so both ways.
TEST(WhatChanged, StopAfterFinishedSaysTheUpdateHadFinished)
{
    struct Case {
        std::vector<std::string> extra;
        int status;
        const char* outcome;
    };
    const Case cases[] = {
        {{}, 0, nullptr},
        {{"--json"}, 0, "finished"},
        {{"--json", "--expect", "Vextor_V1.5"}, 130, "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.empty() ? std::string("plain") : c.extra.back());
        ScratchFolder folder;
        const std::string file = folder.Write("Vextor_V1.5.mmc", kEscFile);
        SimSettings settings;
        settings.identity = kV14;
        // Silent after the update, so that the look at the new name is still going on.
        settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent, .after = 1};
        DeviceSimulator sim(settings);
        ASSERT_TRUE(sim.Start());
        std::vector<std::string> args = {"flash", "--device", "esc", file, "--port", sim.Path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path());
        // The look at the new name has begun once the device is asked for its identity again
        // (the first ask was the search's, before the update).
        ASSERT_TRUE(sim.WaitUntil(
            [](const SimRecord& r) {
                return r.AcceptedPackets().size() == 4 && r.Requests(SimExchange::Identity) >= 2;
            },
            60000));
        child.Signal(SIGINT);
        const ChildResult r = child.Wait(120000);

        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        const std::string tail = "veldo-link: stopped by SIGINT (Ctrl-C)\nveldo-link: the update had finished: the "
                                 "device holds the whole file\n";
        ASSERT_GE(r.err.size(), tail.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
        if (c.outcome == nullptr) {
            EXPECT_EQ(r.out, "Finished\nVextor_V1.4 -> (not identified)\n");
            continue;
        }
        const std::string last = r.out.substr(r.out.rfind('{'));
        EXPECT_NE(last.find(std::string("\"outcome\":\"") + c.outcome + "\""), std::string::npos) << last;
        EXPECT_NE(last.find("\"exit_status\":" + std::to_string(c.status)), std::string::npos) << last;
    }
}

// Ctrl-C while the run listens before Finished ends it at once as a stop: the check had not
// said yet whether the device holds the update, so nothing reads Finished, and --json's
// outcome is the exit status's.
TEST(WhatChanged, StopDuringTheCheckBeforeFinishedIsAStop)
{
    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", kEscFile);
    SimSettings settings;
    settings.identity = kV14;
    // Packet 1's answer comes past its limit: the retry is answered, and the check before
    // Finished then listens for the longest wait, seconds after the last packet.
    settings.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::LateReply, .delayMs = 2300, .after = 1, .times = 1};
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    ChildProcess child(ChildProcess::BesideTest("veldo-link"),
                       {"flash", "--json", "--device", "esc", file, "--port", sim.Path()}, folder.path());
    ASSERT_TRUE(sim.WaitUntil([](const SimRecord& r) { return r.AcceptedPackets().size() >= 5; }, 60000));
    const auto signalled = std::chrono::steady_clock::now();
    child.Signal(SIGINT);
    const ChildResult r = child.Wait(120000);
    const auto took = std::chrono::steady_clock::now() - signalled;

    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 130) << r.err;
    EXPECT_NE(r.out.find("\"type\":\"checking\""), std::string::npos) << r.out;
    const std::string last = r.out.substr(r.out.rfind('{'));
    EXPECT_NE(last.find("\"outcome\":\"stopped\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"exit_status\":130"), std::string::npos) << last;
    // Well inside the check's 8 s (the stop is looked at every tenth of a second).
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Two links in VELDO_EXTRA_PORTS, the first flashed. The new name is read on the flashed
// link only: an ESC that stays silent after the update (one that needs a power cycle), or
// a flashed link that goes away, leaves the device "(not identified)", whatever the ESC
// behind the second link says; that ESC is never sent a byte.
TEST(WhatChanged, TheNewNameIsReadOnTheFlashedLinkOnly)
{
    constexpr std::array<std::uint8_t, 7> kOtherEsc = {11, 0x40, 0x82, 4, 0, 3, 0};  // 9KV2_Vextor_V1.4R
    struct Case {
        const char* name;
        SimFaultKind afterUpdate;  // on every heartbeat to the flashed ESC after the update
        std::array<std::uint8_t, 7> second;
        std::vector<std::string> options;
        int status;
        std::string out;
        std::string errTail;
    };
    const Case cases[] = {
        {"the flashed ESC answers",
         SimFaultKind::None,
         kOtherEsc,
         {"--expect", "Vextor_V1.5"},
         0,
         "Finished\nVextor_V1.4 -> Vextor_V1.5\n",
         "100%\n"},
        {"the flashed ESC stays silent, another ESC beside it",
         SimFaultKind::Silent,
         kOtherEsc,
         {},
         0,
         "Finished\nVextor_V1.4 -> (not identified)\n",
         "veldo-link: the ESC was not identified after the update\n"},
        {"the flashed ESC stays silent, an ESC with the expected name beside it",
         SimFaultKind::Silent,
         kV15,
         {"--expect", "Vextor_V1.5"},
         5,
         "Finished\nVextor_V1.4 -> (not identified)\n",
         "veldo-link: expected Vextor_V1.5 after the update, found (not identified)\n"},
        {"the flashed link goes away, an ESC with the expected name beside it",
         SimFaultKind::Unplug,
         kV15,
         {"--expect", "Vextor_V1.5"},
         5,
         "Finished\nVextor_V1.4 -> (not identified)\n",
         "veldo-link: expected Vextor_V1.5 after the update, found (not identified)\n"},
    };
    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", kEscFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimSettings flashedSettings;
        flashedSettings.identity = kV14;
        flashedSettings.identityAfterUpdate = kV15;
        // The heartbeat before the update is answered; the fault hits every one after it.
        flashedSettings.Fault(SimExchange::EscHeartbeat) = {.kind = c.afterUpdate, .after = 1};
        DeviceSimulator flashed(flashedSettings);
        ASSERT_TRUE(flashed.Start());
        SimSettings otherSettings;
        otherSettings.identity = c.second;
        DeviceSimulator other(otherSettings);
        ASSERT_TRUE(other.Start());
        std::vector<std::string> args = {"--device", "esc", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = flashed.Path() + ";" + other.Path();

        const ChildResult r = Flash(folder, args, options);

        EXPECT_EQ(r.exitCode, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(r.err.ends_with(c.errTail)) << r.err;
        EXPECT_EQ(flashed.Record().AcceptedPackets().size(), 4u);
        EXPECT_EQ(other.Record().received, std::vector<std::uint8_t>{}) << "the second link's ESC was asked";
    }
}
