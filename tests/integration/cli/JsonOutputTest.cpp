// veldo-link --json, run as a process against the simulated link: every line of standard
// output is parsed and checked field by field.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Json = nlohmann::json;

// Opening this path fails because nothing exists there, so it stands for a link that is not there.
// The tests also search for the same string in the messages, to see that the port at fault is
// named.
constexpr const char* kMissingPort = "/nonexistent/veldo-link-test-port";

// One veldo-link run; VELDO_EXTRA_PORTS is set to `extraPorts` (removed when empty).
class CliRun {
public:
    // The process starts in the constructor and is only waited for in Wait(), so a test can start
    // several runs and let them work side by side before it collects the first result.
    CliRun(const std::vector<std::string>& args, const std::string& extraPorts = "")
        : child_(ChildProcess::BesideTest("veldo-link"), args, Options(extraPorts))
    {
    }
    // A timeout is a non-fatal failure here, since ASSERT cannot be used in a function that
    // returns a value; the caller still gets the result and goes on to its own checks.
    ChildResult Wait()
    {
        ChildResult result = child_.Wait(120000);
        EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
        return result;
    }

private:
    // Static because it runs in the constructor's initializer list, before child_ exists.
    static ChildOptions Options(const std::string& extraPorts)
    {
        ChildOptions options;
        // An empty value becomes nullopt, so that a VELDO_EXTRA_PORTS set in the tester's own
        // shell does not reach the child. The explicit optional gives both branches of the
        // conditional a common type.
        options.env["VELDO_EXTRA_PORTS"] = extraPorts.empty() ? std::nullopt : std::optional<std::string>(extraPorts);
        return options;
    }
    ChildProcess child_;
};

// Every line of `out` as a JSON object with a "type"; a line that does not parse fails.
std::vector<Json> Lines(const std::string& out)
{
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a malformed line gives a discarded value, which is not an
        // object. The next check then reports the line's text instead of the test ending in an
        // exception. An empty line fails the same way.
        Json object = Json::parse(line, nullptr, false);
        EXPECT_TRUE(object.is_object()) << "not a JSON object: " << line;
        // Indexing a value that is not an object with a key would throw, so such a line is left
        // out once its failure has been recorded.
        if (!object.is_object()) continue;
        EXPECT_TRUE(object.contains("type") && object["type"].is_string()) << line;
        lines.push_back(std::move(object));
    }
    // getline returns an unfinished last line just like a finished one, so the closing newline has
    // to be checked on the raw text. Empty output passes here; callers that need lines check the
    // count themselves.
    EXPECT_TRUE(out.empty() || out.back() == '\n') << "the last line is not ended";
    return lines;
}

// Copies the matching lines in the order they were printed. The ports test counts back from the
// end and the flash test checks rising progress, so both depend on that order.
std::vector<Json> OfType(const std::vector<Json>& lines, const std::string& type)
{
    std::vector<Json> found;
    for (const Json& line : lines)
        if (line["type"] == type) found.push_back(line);
    return found;
}

std::unique_ptr<DeviceSimulator> StartSim(const SimSettings& settings)
{
    auto sim = std::make_unique<DeviceSimulator>(settings);
    EXPECT_TRUE(sim->Start());
    return sim;
}

// The default identity is the one the tests expect to be printed as "0B 40 81 04 00 03 00" and
// named Vextor_V1.4. With 5 in place of the 4, as the flash test sets it for after the update, the
// expected name is Vextor_V1.5.
SimSettings Device(SimDevice device, std::array<std::uint8_t, 7> identity = {11, 0x40, 0x81, 4, 0, 3, 0})
{
    SimSettings settings;
    settings.device = device;
    settings.identity = identity;
    return settings;
}

}  // namespace

TEST(JsonOutput, PortsDescribeEachPortAndOpenOnlyTheLinkOnes)
{
    auto sim = StartSim(Device(SimDevice::Esc));
    // The simulated link, a link that is not there, and a port with other ids.
    const std::string other = sim->Path() + "=1a86:7523";
    // Entries are separated by ";". One without "=vid:pid" is expected to be listed with the
    // link's ids 10c4:ea60, so the simulator's path can appear twice, once as a link and once as a
    // foreign port.
    const ChildResult r = CliRun({"ports", "--json"}, sim->Path() + ";" + kMissingPort + ";" + other).Wait();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::vector<Json> ports = OfType(Lines(r.out), "port");
    struct Expected {
        std::string path;
        std::string ids;
        bool link;
        // Json rather than bool because there are three answers: true, false, and null for a port
        // that was not tried.
        Json opens;
    };
    const Expected expected[] = {
        {sim->Path(), "10c4:ea60", true, true},
        {kMissingPort, "10c4:ea60", true, false},
        {sim->Path(), "1a86:7523", false, nullptr},
    };
    // The extra ports come last, in the order they were named.
    ASSERT_GE(ports.size(), 3u) << r.out;
    for (std::size_t i = 0; i < 3; ++i) {
        // The computer's own ports may be listed before the extra ones, so the index counts from
        // the end: with 5 ports, i = 0 reads ports[2]. The size check before the loop keeps the
        // unsigned subtraction from wrapping.
        const Json& port = ports[ports.size() - 3 + i];
        SCOPED_TRACE(port.dump());
        EXPECT_EQ(port["path"], expected[i].path);
        EXPECT_EQ(port["name"], expected[i].path);
        EXPECT_EQ(port["ids"], expected[i].ids);
        EXPECT_EQ(port["description"], "Extra serial port (" + expected[i].path + ")");
        EXPECT_EQ(port["link"], expected[i].link);
        // The first entry must really open, yet the simulator's record has to be empty at the end
        // of the test, so opening a port to list it must not send a byte.
        EXPECT_EQ(port["opens"], expected[i].opens);
        // The ids are cut around the colon: "10c4:ea60" gives "10c4" from substr(0, 4) and "ea60"
        // from substr(5), hence "extra#vid_10c4&pid_ea60#" and the path.
        EXPECT_EQ(port["device"], "extra#vid_" + expected[i].ids.substr(0, 4) + "&pid_" + expected[i].ids.substr(5) +
                                      "#" + expected[i].path);
        // A reason is given only for a port that was tried and failed. Json null is not equal to
        // false, so the untried port counts with the opened one and must have a null "why".
        EXPECT_EQ(port["why"].is_null(), expected[i].opens != false);
        if (expected[i].opens == false) {
            EXPECT_NE(port["why"].get<std::string>().find(kMissingPort), std::string::npos);
        }
    }
    // The port with other ids was never opened, so the device saw nothing.
    EXPECT_TRUE(sim->Record().received.empty());
}

TEST(JsonOutput, IdentifyGivesTheIdentityOrOneError)
{
    struct Case {
        const char* device;
        std::optional<SimSettings> sim;  // none: no link at all
        int status;
        // Only the keys listed here are compared, so the line may hold more. The case without a
        // link leaves out "message", whose text is checked by its start and the port's path
        // further down.
        Json expected;  // the fields of the one line
    };
    const Case cases[] = {
        {"esc",
         Device(SimDevice::Esc),
         0,
         {{"type", "identity"}, {"device", "esc"}, {"identity", "0B 40 81 04 00 03 00"}, {"name", "Vextor_V1.4"}}},
        {"card",
         Device(SimDevice::ProgramCard, {0, 0, 0, 0, 0x85, 0, 0}),
         0,
         {{"type", "identity"}, {"device", "card"}, {"identity", "00 00 00 00 85 00 00"}, {"name", "VELDO KVR V1.31"}}},
        {"esc", Device(SimDevice::None), 3, {{"type", "error"}, {"message", "ESC not found"}, {"exit_status", 3}}},
        {"card",
         Device(SimDevice::Esc),
         3,
         {{"type", "error"}, {"message", "Program card not found"}, {"exit_status", 3}}},
        {"esc", std::nullopt, 2, {{"type", "error"}, {"exit_status", 2}}},
    };
    // Declared before the runs, so that the runs are destroyed first and the simulators whose
    // ports they use last. The case without a link stores a null pointer and gets the missing
    // port.
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::unique_ptr<CliRun>> runs;
    for (const Case& c : cases) {
        sims.push_back(c.sim ? StartSim(*c.sim) : nullptr);
        const std::string port = sims.back() ? sims.back()->Path() : kMissingPort;
        runs.push_back(
            std::make_unique<CliRun>(std::vector<std::string>{"identify", "--device", c.device, "--json"}, port));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].expected.dump());
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, cases[i].status) << r.err;
        const std::vector<Json> lines = Lines(r.out);
        // Success and failure alike give a single object; the check is fatal because lines[0] is
        // read next.
        ASSERT_EQ(lines.size(), 1u) << r.out;
        for (const auto& [key, value] : cases[i].expected.items()) EXPECT_EQ(lines[0][key], value) << key;
        if (cases[i].status == 2) {
            // The message says what was not found and why.
            const std::string message = lines[0]["message"];
            EXPECT_EQ(message.rfind("USB Link not found: ", 0), 0u) << message;
            EXPECT_NE(message.find(kMissingPort), std::string::npos) << message;
        }
        // Human text stays on stderr: a name found is not repeated there.
        if (cases[i].status == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST(JsonOutput, FlashReportsProgressThenOneResult)
{
    ScratchFolder folder;
    const std::string good = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));
    const std::string bad = folder.Write("bad.mmc", ":020000040000FA\r\n:10zz\r\n");

    struct Case {
        const char* name;
        std::string file;
        std::function<void(SimSettings&)> fault;
        int status;
        const char* outcome;
        // Counts acknowledged packets, not attempts. With .after = 1 and .times = 1 the second
        // packet is refused once and then accepted: 4 sent, 1 retry. With .after = 2 and no .times
        // the third is refused at every attempt: 2 sent, 3 retries.
        std::uint64_t packetsSent;
        std::uint64_t retries;
        Json newName;
    };
    const Case cases[] = {
        {"clean", good, [](SimSettings&) {}, 0, "finished", 4, 0, "Vextor_V1.5"},
        {"one refusal", good,
         [](SimSettings& s) {
             s.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::WrongReply, .after = 1, .times = 1};
         },
         0, "finished", 4, 1, "Vextor_V1.5"},
        {"packet 3 never acknowledged", good,
         [](SimSettings& s) { s.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::WrongReply, .after = 2}; }, 1,
         "failed", 2, 3, nullptr},
        {"file refused", bad, [](SimSettings&) {}, 4, "refused", 0, 0, nullptr},
    };
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::unique_ptr<CliRun>> runs;
    for (const Case& c : cases) {
        SimSettings settings = Device(SimDevice::Esc);
        settings.identityAfterUpdate = {{11, 0x40, 0x81, 5, 0, 3, 0}};
        // The fault goes into the settings before StartSim, which builds the simulator from them
        // and starts it.
        c.fault(settings);
        sims.push_back(StartSim(settings));
        runs.push_back(std::make_unique<CliRun>(
            std::vector<std::string>{"flash", "--device", "esc", c.file, "--port", sims.back()->Path(), "--json"}));
    }
    // Counted here from the same text that was written to the file, so the totals the program
    // prints are compared with a figure that does not come from its output.
    const std::uint64_t total = CountEscUpdateBytesOfText(CrLf(kEscLines));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        const std::vector<Json> lines = Lines(r.out);
        ASSERT_FALSE(lines.empty());

        // Progress: only when the percentage changes, counting up to what was acknowledged.
        const std::vector<Json> progress = OfType(lines, "progress");
        // Starting at -1 lets a first line of 0 percent pass the strict comparison.
        int lastPercent = -1;
        std::uint64_t lastSent = 0;
        for (const Json& p : progress) {
            EXPECT_GT(p["percent"].get<int>(), lastPercent) << p.dump();
            EXPECT_GE(p["sent"].get<std::uint64_t>(), lastSent);
            EXPECT_EQ(p["total"], total);
            // Integer division rounds down, so 100 percent appears only when every byte is
            // acknowledged; one byte short still gives 99 or less.
            EXPECT_EQ(p["percent"], p["sent"].get<std::uint64_t>() * 100 / total);
            // The time left, never less than the check before Finished still to come.
            EXPECT_GE(p["ms_left"].get<std::uint64_t>(), 2050u) << p.dump();
            lastPercent = p["percent"];
            lastSent = p["sent"];
        }

        // One result, last.
        const Json& result = lines.back();
        EXPECT_EQ(OfType(lines, "result").size(), 1u);
        EXPECT_EQ(result["type"], "result");
        EXPECT_EQ(result["outcome"], c.outcome);
        EXPECT_EQ(result["exit_status"], c.status);
        EXPECT_EQ(result["device"], "esc");
        EXPECT_EQ(result["file"], c.file);
        EXPECT_EQ(result["packets_sent"], c.packetsSent);
        EXPECT_EQ(result["retries"], c.retries);
        EXPECT_GE(result["seconds"].get<double>(), 0.0);
        // The program's own count is held against what the simulated device accepted.
        EXPECT_EQ(sims[i]->Record().AcceptedPackets().size(), c.packetsSent);
        if (c.status == 4) {
            EXPECT_EQ(result["message"], "Update Error: Update file format error!");
            // The same reason as check gives: where, and why in words.
            EXPECT_EQ(result["reason"]["line"], 2);
            EXPECT_EQ(result["reason"]["text"].get<std::string>().rfind("line 2 is not \":\"", 0), 0u) << result.dump();
            EXPECT_TRUE(progress.empty());
            EXPECT_TRUE(sims[i]->Record().received.empty());
            // The totals and messages below belong to the good file and do not apply to a refused
            // one.
            continue;
        }
        EXPECT_EQ(result["packets"], kEscLines.size());
        EXPECT_EQ(result["bytes"], total);
        // This holds because the last acknowledged packet of this small file moves the percentage.
        // In a much longer file that fails midway, the last packets might not have caused a
        // progress line.
        EXPECT_EQ(lastSent, result["bytes_sent"]);
        if (c.status == 0) {
            EXPECT_EQ(result["message"], "Finished");
            EXPECT_EQ(lastPercent, 100);
            EXPECT_EQ(result["old_name"], "Vextor_V1.4");
            EXPECT_EQ(result["new_name"], c.newName);
            EXPECT_EQ(result["new_identity"], "0B 40 81 05 00 03 00");
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(result["message"], "Update Error: Data transfer no ack!");
            // A failed update must leave the key out altogether, not set it to null.
            EXPECT_FALSE(result.contains("new_name"));
        }
    }
}

// A flash that sends nothing still read and checked its file: its result's "packets" and
// "bytes" are that file's, the same as check --json gives for it, and "packets_sent" and
// "bytes_sent" say that nothing went to the device. No link, a link whose device is
// silent, a damaged file sent with --force, and a stop during the search for the device.
TEST(JsonOutput, FlashTotalsAreTheCheckedFilesWhenNothingWasSent)
{
    ScratchFolder folder;
    const std::string good = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));
    std::vector<std::string> flipped = kEscLines;
    // The change is made in a copy, so the shared kEscLines keeps its good records for the other
    // cases.
    flipped[1] = kFlipped;
    const std::string damaged = folder.Write("damaged.mmc", CrLf(flipped));

    struct Case {
        const char* name;
        std::string file;
        bool force;
        bool silentLink;  // a link whose device never answers; else no link at all
        // Needs silentLink as well, since the wait for the heartbeat goes through the simulator,
        // which is null without it.
        bool stop;        // SIGTERM once the search's first heartbeat has gone out
        int status;
        const char* outcome;
    };
    const Case cases[] = {
        {"no link", good, false, false, false, 2, "no-link"},
        {"no device", good, false, true, false, 3, "no-device"},
        {"a damaged file with --force, no link", damaged, true, false, false, 2, "no-link"},
        {"stopped while the device was looked for", good, false, true, true, 1, "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> check = {"check", "--json", c.file};
        if (c.force) check.push_back("--force");
        // The check runs first, with the same file and --force setting, and its answer supplies
        // the expected totals, so the damaged file needs no figures of its own.
        const ChildResult checked = CliRun(check).Wait();
        ASSERT_EQ(checked.exitCode, 0) << checked.err;
        const std::vector<Json> verdict = Lines(checked.out);
        ASSERT_EQ(verdict.size(), 1u);
        // Without this, two zeros would match and the comparison of the totals would prove
        // nothing.
        ASSERT_GT(verdict[0]["packets"].get<std::uint64_t>(), 0u);

        std::unique_ptr<DeviceSimulator> sim = c.silentLink ? StartSim(Device(SimDevice::None)) : nullptr;
        std::vector<std::string> args = {"flash", "--device", "esc", c.file, "--json"};
        if (c.force) args.push_back("--force");
        ChildOptions options;
        options.env["VELDO_EXTRA_PORTS"] = sim ? sim->Path() : std::string(kMissingPort);
        // Started directly and not through CliRun, which offers no way to send a signal.
        ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, options);
        if (c.stop) {
            // A signal sent straight after the start could arrive before the file was read. The
            // first received byte shows that the search is under way.
            ASSERT_TRUE(sim->WaitUntil([](const SimRecord& r) { return !r.received.empty(); }, 60000));
            child.Signal(SIGTERM);
        }
        const ChildResult r = child.Wait(120000);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.status) << r.err;
        const std::vector<Json> lines = Lines(r.out);
        // One line means the result alone: no progress is printed when nothing is sent.
        ASSERT_EQ(lines.size(), 1u) << r.out;
        const Json& result = lines[0];
        EXPECT_EQ(result["outcome"], c.outcome);
        EXPECT_EQ(result["packets"], verdict[0]["packets"]);
        EXPECT_EQ(result["bytes"], verdict[0]["bytes"]);
        EXPECT_EQ(result["packets_sent"], 0);
        EXPECT_EQ(result["bytes_sent"], 0);
        if (sim) {
            // Accepted packets are checked and not the received bytes, because the search's
            // heartbeats do reach the silent link.
            EXPECT_TRUE(sim->Record().AcceptedPackets().empty());
        }
    }
}
