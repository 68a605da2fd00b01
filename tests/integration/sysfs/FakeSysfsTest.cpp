// The real port listing (libserialport over sysfs), not a stand-in: in a private mount
// namespace a fake sysfs tree shows one USB serial adapter with the USB Link's ids, whose
// /dev/ttyUSB0 is the simulator's pseudo-terminal. veldo-link must list it as the link
// and find the device through it with no VELDO_EXTRA_PORTS; without its serial port
// (a program claimed the adapter) it must say so. Needs root and mount namespaces; says
// so and skips where they are not permitted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/SourceFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;
// Why the port list fails with an empty /sys, as every command says it.
constexpr const char* kNoSysfsMessage =
    "libserialport could not open /sys/class/tty, the system's list of serial ports (sysfs): No such file or "
    "directory (errno 2)";

std::string Script()
{
    return SourcePath("tests/integration/sysfs/fake-usb-serial.sh");
}

// Why namespaces cannot be used here, or empty when they can.
std::string NamespaceProblem(const ScratchFolder& folder)
{
    if (::getuid() != 0) return "needs root for a private mount namespace";
    if (::access("/usr/bin/unshare", X_OK) != 0) return "unshare is not installed";
    ChildProcess probe("/usr/bin/unshare", {"-m", "--propagation", "private", "true"}, folder.path());
    const ChildResult r = probe.Wait(kLimitMs);
    return r.exitCode == 0 ? std::string() : "mount namespaces are not permitted here: " + r.err;
}

ChildResult InFakeSystem(const ScratchFolder& folder, const DeviceSimulator& sim, const std::string& ids,
                         const std::string& kind, const std::vector<std::string>& command)
{
    std::vector<std::string> args = {"-m",       "--propagation", "private",        "/bin/sh",     Script(),
                                     sim.Path(), folder.path(),   ids.substr(0, 4), ids.substr(5), kind};
    args.insert(args.end(), command.begin(), command.end());
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
    ChildProcess child("/usr/bin/unshare", args, folder.path(), options);
    ChildResult r = child.Wait(kLimitMs);
    EXPECT_FALSE(r.timedOut);
    return r;
}

// The lines of doctor --json, parsed; a line that is not JSON fails the test.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& out)
{
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
        EXPECT_FALSE(lines.back().is_discarded()) << line;
    }
    return lines;
}

}  // namespace

TEST(FakeSysfs, TheRealPortListingFindsTheLinkAndTheDeviceBehindIt)
{
    ScratchFolder folder;
    if (const std::string problem = NamespaceProblem(folder); !problem.empty()) GTEST_SKIP() << problem;
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    const std::string veldo = ChildProcess::BesideTest("veldo-link");
    for (const std::string ids : {"10c4:ea60", "10c8:ea61"}) {
        SCOPED_TRACE(ids);
        const ChildResult ports = InFakeSystem(folder, sim, ids, "port", {veldo, "ports"});
        EXPECT_EQ(ports.exitCode, 0) << ports.err;
        const std::string hex = "vid_" + ids.substr(0, 4) + "&pid_" + ids.substr(5);
        EXPECT_NE(ports.out.find("link\tttyUSB0\tusb#" + hex + "#0001#/dev/ttyUSB0\tVELDO USB Link"), std::string::npos)
            << ports.out;

        const ChildResult identify = InFakeSystem(folder, sim, ids, "port", {veldo, "identify", "--device", "esc"});
        EXPECT_EQ(identify.exitCode, 0) << identify.err;
        EXPECT_EQ(identify.out, "Vextor_V1.4\n");

        // doctor names the port and the driver behind it, in its text and in its JSON.
        const ChildResult doctor = InFakeSystem(folder, sim, ids, "port", {veldo, "doctor"});
        EXPECT_EQ(doctor.exitCode, 0) << doctor.err;
        EXPECT_NE(doctor.out.find("The USB Link can be used (/dev/ttyUSB0).\n"), std::string::npos) << doctor.out;
        EXPECT_NE(doctor.out.find("#/dev/ttyUSB0\n    driver: cp210x\n"), std::string::npos) << doctor.out;
        const ChildResult json = InFakeSystem(folder, sim, ids, "port", {veldo, "doctor", "--json"});
        bool named = false;
        for (const auto& line : JsonLines(json.out)) {
            if (line.value("type", "") != "port") continue;
            EXPECT_EQ(line["path"], "/dev/ttyUSB0") << line.dump();
            EXPECT_EQ(line["driver"], "cp210x") << line.dump();
            named = true;
        }
        EXPECT_TRUE(named) << json.out;
    }
}

TEST(FakeSysfs, ALinkWithoutASerialPortIsExplained)
{
    ScratchFolder folder;
    if (const std::string problem = NamespaceProblem(folder); !problem.empty()) GTEST_SKIP() << problem;
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    const std::string veldo = ChildProcess::BesideTest("veldo-link");
    const ChildResult identify =
        InFakeSystem(folder, sim, "10c4:ea60", "portless", {veldo, "identify", "--device", "esc"});
    EXPECT_EQ(identify.exitCode, 2);
    EXPECT_NE(identify.err.find("veldo-link: the USB Link (USB 10c4:ea60, \"VELDO USB Link\") is plugged in but has no "
                                "serial port: the driver \"usbfs\" has claimed it."),
              std::string::npos)
        << identify.err;
    const ChildResult doctor = InFakeSystem(folder, sim, "10c4:ea60", "portless", {veldo, "doctor"});
    EXPECT_EQ(doctor.exitCode, 2);
    EXPECT_NE(doctor.out.find("USB Links without a serial port: 1"), std::string::npos) << doctor.out;

    const ChildResult json = InFakeSystem(folder, sim, "10c4:ea60", "portless", {veldo, "doctor", "--json"});
    EXPECT_EQ(json.exitCode, 2);
    const auto lines = JsonLines(json.out);
    ASSERT_GE(lines.size(), 3u) << json.out;
    EXPECT_EQ(lines[0].dump(), R"({"type":"verdict","usable":false,"text":"A USB Link is plugged in, but it has no )"
                               R"(serial port: why is said below."})");
    EXPECT_EQ(lines[1].dump(), R"({"type":"other-ports","count":0})");
    EXPECT_EQ(lines[2].dump(), R"({"type":"portless-link","sysfs":"1-2","ids":"10c4:ea60","product":"VELDO USB Link",)"
                               R"("driver":"usbfs","advice":"the USB Link (USB 10c4:ea60, \"VELDO USB Link\") is )"
                               R"(plugged in but has no serial port: the driver \"usbfs\" has claimed it. A Braille )"
                               R"(display service (brltty) does this with this adapter's chip: remove it (sudo apt )"
                               R"(remove brltty) or stop it, then unplug the USB Link and plug it in again."})");
}

// Without /sys the system's port list fails: doctor --json says so in an "error" line after its verdict.
TEST(FakeSysfs, APortListThatFailsIsAnErrorLine)
{
    ScratchFolder folder;
    if (const std::string problem = NamespaceProblem(folder); !problem.empty()) GTEST_SKIP() << problem;
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
    ChildProcess child("/usr/bin/unshare",
                       {"-m", "--propagation", "private", "/bin/sh", "-c",
                        "mount -t tmpfs veldo-sys /sys && exec \"$0\" doctor --json",
                        ChildProcess::BesideTest("veldo-link")},
                       folder.path(), options);
    const ChildResult r = child.Wait(kLimitMs);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].dump(), R"({"type":"verdict","usable":false,"text":"No USB Link was found: the serial ports )"
                               R"(could not be listed."})");
    EXPECT_EQ(lines[1]["type"], "error");
    EXPECT_EQ(lines[1]["message"], "The serial ports could not be listed: " + std::string(kNoSysfsMessage)) << r.out;
    EXPECT_EQ(lines[2].dump(), R"({"type":"other-ports","count":0})");
}

// ports says the same in its one line and exits 71; nothing on stdout.
TEST(FakeSysfs, APortListThatFailsSaysWhatFailedInLinuxWords)
{
    ScratchFolder folder;
    if (const std::string problem = NamespaceProblem(folder); !problem.empty()) GTEST_SKIP() << problem;
    for (const char* json : {"", "--json"}) {
        SCOPED_TRACE(json);
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
        ChildProcess child("/usr/bin/unshare",
                           {"-m", "--propagation", "private", "/bin/sh", "-c",
                            "mount -t tmpfs veldo-sys /sys && exec \"$0\" ports $1",
                            ChildProcess::BesideTest("veldo-link"), json},
                           folder.path(), options);
        const ChildResult r = child.Wait(kLimitMs);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 71) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "veldo-link: " + std::string(kNoSysfsMessage) + "\n");
    }
}
