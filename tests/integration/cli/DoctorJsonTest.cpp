// veldo-link doctor --json, run as a process with the simulated link named in
// VELDO_EXTRA_PORTS: every line is a JSON object with a "type", the verdict comes first,
// each port with the link's ids says whether it opens (and why not), and the machine's
// findings follow with the keys docs/COMMAND-LINE.md names.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"

namespace {

using Json = nlohmann::ordered_json;  // keeps the keys in the order they came

constexpr std::uint32_t kLimitMs = 60000;
constexpr const char* kMissingPort = "/nonexistent/veldo-no-such-port";

ChildResult RunDoctor(const std::vector<std::string>& args, const std::string& extraPorts)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = extraPorts;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, options);
    ChildResult result = child.Wait(kLimitMs);
    EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
    return result;
}

// Every line of `out`, parsed; a line that is not a JSON object with a string "type" fails the test.
std::vector<Json> ParseLines(const std::string& out)
{
    std::vector<Json> objects;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Json object = Json::parse(line, nullptr, false);
        EXPECT_FALSE(object.is_discarded()) << "not JSON: " << line;
        if (object.is_discarded()) continue;
        EXPECT_TRUE(object.is_object() && object.contains("type") && object["type"].is_string()) << line;
        objects.push_back(std::move(object));
    }
    return objects;
}

std::vector<Json> OfType(const std::vector<Json>& objects, const std::string& type)
{
    std::vector<Json> found;
    for (const Json& object : objects) {
        if (object.value("type", "") == type) found.push_back(object);
    }
    return found;
}

// The keys of every object of a type, in their order; a script may rely on each being present.
const std::map<std::string, std::vector<std::string>> kKeys = {
    {"verdict", {"type", "usable", "text"}},
    {"error", {"type", "message"}},
    {"port", {"type", "name", "path", "ids", "device", "description", "driver", "opens", "why"}},
    {"other-ports", {"type", "count"}},
    {"portless-link", {"type", "sysfs", "ids", "product", "driver", "advice"}},
    {"user", {"type", "name", "uid", "groups"}},
    {"udev-rule", {"type", "installed", "path", "needed"}},
    {"service", {"type", "name", "description", "running", "pid"}},
};

std::vector<std::string> KeysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// What is said of each port with the link's ids, in the order of VELDO_EXTRA_PORTS.
struct ExpectedPort {
    std::string path;
    bool opens;
    std::string why;  // the start of the reason when it does not open
};

class DoctorJson : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimSettings settings;
        settings.device = SimDevice::Esc;
        sim_ = std::make_unique<DeviceSimulator>(settings);
        ASSERT_TRUE(sim_->Start());
    }
    std::unique_ptr<DeviceSimulator> sim_;
};

TEST_F(DoctorJson, SaysOfEachPortWhetherItOpensAndWhyNot)
{
    const std::string sim = sim_->Path();
    const struct {
        const char* name;
        std::string extra;
        int exitCode;
        std::string verdict;
        std::vector<ExpectedPort> ports;
    } cases[] = {
        {"a link that opens, after one that does not exist",
         std::string(kMissingPort) + ";" + sim,
         0,
         "The USB Link can be used (" + sim + ").",
         {{kMissingPort, false, "cannot open " + std::string(kMissingPort) + ": no such device"}, {sim, true, ""}}},
        {"a link whose path does not exist",
         kMissingPort,
         2,
         "The USB Link cannot be used: why is said below.",
         {{kMissingPort, false,
           "cannot open " + std::string(kMissingPort) + ": no such device (was the USB Link unplugged?)"}}},
        {"a link path that cannot be opened as a port",
         "/dev/null",
         2,
         "The USB Link cannot be used: why is said below.",
         {{"/dev/null", false, "cannot open /dev/null: it is not a serial port."}}},
        {"no link at all",
         "/dev/null=0403:6001",
         2,
         "No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult r = RunDoctor({"doctor", "--json"}, c.extra);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<Json> lines = ParseLines(r.out);
        ASSERT_FALSE(lines.empty()) << r.out;

        for (const Json& line : lines) {
            const auto keys = kKeys.find(line["type"].get<std::string>());
            ASSERT_NE(keys, kKeys.end()) << "unknown type: " << line.dump();
            EXPECT_EQ(KeysOf(line), keys->second) << line.dump();
        }

        // The verdict first, and once.
        EXPECT_EQ(lines.front()["type"], "verdict");
        ASSERT_EQ(OfType(lines, "verdict").size(), 1u);
        EXPECT_EQ(lines.front()["usable"], c.exitCode == 0);
        EXPECT_EQ(lines.front()["text"], c.verdict);
        EXPECT_TRUE(OfType(lines, "error").empty());

        const std::vector<Json> ports = OfType(lines, "port");
        ASSERT_EQ(ports.size(), c.ports.size()) << r.out;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            const ExpectedPort& expected = c.ports[i];
            SCOPED_TRACE(expected.path);
            EXPECT_EQ(ports[i]["name"], expected.path);  // a VELDO_EXTRA_PORTS entry is opened by its path
            EXPECT_EQ(ports[i]["path"], expected.path);
            EXPECT_EQ(ports[i]["device"], "extra#vid_10c4&pid_ea60#" + expected.path);
            EXPECT_EQ(ports[i]["ids"], "10c4:ea60");
            EXPECT_EQ(ports[i]["description"], "Extra serial port (" + expected.path + ")");
            EXPECT_EQ(ports[i]["opens"], expected.opens);
            if (expected.opens) {
                EXPECT_TRUE(ports[i]["why"].is_null()) << ports[i].dump();
            } else {
                ASSERT_TRUE(ports[i]["why"].is_string()) << ports[i].dump();
                EXPECT_EQ(ports[i]["why"].get<std::string>().rfind(expected.why, 0), 0u) << ports[i].dump();
            }
        }

        // The ports without the link's ids are counted: here at least the /dev/null of "no link at all".
        const std::vector<Json> others = OfType(lines, "other-ports");
        ASSERT_EQ(others.size(), 1u);
        EXPECT_TRUE(others[0]["count"].is_number_unsigned());
        if (c.ports.empty()) {
            EXPECT_GE(others[0]["count"].get<int>(), 1);
        }
    }
}

// What doctor says of the machine: this process's user, the udev rule and the two services.
TEST_F(DoctorJson, SaysWhoTheUserIsAndWhatRunsBesideIt)
{
    const ChildResult r = RunDoctor({"doctor", "--json"}, sim_->Path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Json> lines = ParseLines(r.out);

    const std::vector<Json> users = OfType(lines, "user");
    ASSERT_EQ(users.size(), 1u) << r.out;
    const passwd* self = ::getpwuid(::getuid());
    const group* primary = ::getgrgid(::getgid());
    EXPECT_EQ(users[0]["name"], self != nullptr ? self->pw_name : "?");
    EXPECT_EQ(users[0]["uid"], ::getuid());
    ASSERT_TRUE(users[0]["groups"].is_array() && !users[0]["groups"].empty()) << users[0].dump();
    EXPECT_EQ(users[0]["groups"][0], primary != nullptr ? primary->gr_name : std::to_string(::getgid()));

    const std::vector<Json> rules = OfType(lines, "udev-rule");
    ASSERT_EQ(rules.size(), 1u) << r.out;
    EXPECT_EQ(rules[0]["needed"], ::geteuid() != 0);
    EXPECT_EQ(rules[0]["path"].is_string(), rules[0]["installed"].get<bool>()) << rules[0].dump();

    const std::vector<Json> services = OfType(lines, "service");
    ASSERT_EQ(services.size(), 2u) << r.out;
    for (std::size_t i = 0; i < services.size(); ++i) {
        EXPECT_EQ(services[i]["name"], i == 0 ? "ModemManager" : "brltty");
        EXPECT_EQ(services[i]["pid"].is_number_integer(), services[i]["running"].get<bool>()) << services[i].dump();
    }
    // The order of the text report: the ports, then the machine.
    EXPECT_EQ(lines.back()["type"], "service");
}

TEST_F(DoctorJson, HelpNamesTheOptionAndAStrayArgumentIsAUsageError)
{
    const ChildResult help = RunDoctor({"doctor", "--help"}, sim_->Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: veldo-link doctor [--json]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  --json  "), std::string::npos) << help.out;

    const ChildResult stray = RunDoctor({"doctor", "--json", "--jsonl"}, sim_->Path());
    EXPECT_EQ(stray.exitCode, 64);
    EXPECT_EQ(stray.out, "");
    EXPECT_NE(stray.err.find("doctor: unexpected argument '--jsonl'"), std::string::npos) << stray.err;
}

}  // namespace
