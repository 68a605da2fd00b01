// veldo-link flash --all and flash with several --port, run as a process against several
// simulated links on pseudo-terminals: every device written whole while a fault ends
// another link's update, a stop signal mid-way stopping every link with what each had
// left, and a link that appears while the others run left alone and named.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kLimitMs = 120000;

std::unique_ptr<DeviceSimulator> StartedSim(const SimSettings& settings)
{
    auto sim = std::make_unique<DeviceSimulator>(settings);
    EXPECT_TRUE(sim->Start());
    return sim;
}

SimSettings Paced()
{
    SimSettings settings;
    settings.pace = true;  // a real line's speed, so that the transfers last long enough to be met mid-way
    return settings;
}

std::string ExtraPorts(const std::vector<std::string>& paths)
{
    std::string value;
    for (const std::string& path : paths) value += path + ";";
    return value;
}

std::unique_ptr<ChildProcess> StartFlash(const ScratchFolder& folder, const std::vector<std::string>& args,
                                         const std::string& extraPorts)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = extraPorts;
    std::vector<std::string> all = {"flash"};
    all.insert(all.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(ChildProcess::BesideTest("veldo-link"), all, folder.path(), options);
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

Bytes PacketBytes(const std::string& fileText)
{
    Bytes bytes;
    for (std::size_t start = 0; start < fileText.size();) {
        std::size_t end = fileText.find("\r\n", start);
        if (end == std::string::npos) end = fileText.size();
        Bytes packet;
        if (end > start && BuildEscPacket(fileText.substr(start, end - start), packet))
            bytes.insert(bytes.end(), packet.begin(), packet.end());
        start = end + 2;
    }
    return bytes;
}

}  // namespace

// Four links, the third of which is pulled out after its tenth packet: the other three
// are written whole and end Finished; the status is the failed link's, which its result
// line and the summary name. --all and the same links named with --port alike.
TEST(FlashAll, AFaultOnOneLinkLeavesTheOthersToFinish)
{
    ScratchFolder folder;
    const std::string text = EscFileOfLines(60);
    const std::string file = folder.Write("Vextor_V1.5.mmc", text);
    const Bytes whole = PacketBytes(text);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "--port given four times" : "--all");
        std::vector<std::unique_ptr<DeviceSimulator>> sims;
        std::vector<std::string> paths;
        for (int i = 0; i < 4; ++i) {
            SimSettings settings;
            if (i == 2) settings.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::Unplug, .after = 10};
            sims.push_back(StartedSim(settings));
            paths.push_back(sims.back()->Path());
        }
        std::vector<std::string> args = {"--device", "esc", file};
        if (named) {
            for (const std::string& path : paths) args.insert(args.end(), {"--port", path});
        } else {
            args.push_back("--all");
        }
        auto child = StartFlash(folder, args, ExtraPorts(paths));
        const ChildResult r = child->Wait(kLimitMs);
        ASSERT_FALSE(r.timedOut);

        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        const std::vector<std::string> lines = LinesOf(r.out);
        ASSERT_EQ(lines.size(), 5u) << r.out;
        for (int i : {0, 1, 3}) {
            EXPECT_EQ(lines[i], paths[i] + ": Finished, Vextor_V1.4 -> Vextor_V1.4");
            EXPECT_EQ(sims[i]->Record().FlashedBytes(), whole) << paths[i];
        }
        EXPECT_EQ(lines[2].rfind(paths[2] + ": failed (status 1): ", 0), 0u) << lines[2];
        EXPECT_NE(lines[2].find(" bytes not sent"), std::string::npos) << lines[2];
        EXPECT_EQ(lines[4], "3 of 4 links Finished; not Finished: " + paths[2] + " (status 1)");
    }
}

// SIGINT while three paced links are mid-way: each stops before its next packet with 130,
// and its line says how much of the file it had left; the summary names all three.
TEST(FlashAll, CtrlCStopsEveryLinkAndSaysWhatEachHadLeft)
{
    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", EscFileOfLines(400));
    const std::uint64_t total = CountEscUpdateBytesOfText(EscFileOfLines(400));
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        sims.push_back(StartedSim(Paced()));
        paths.push_back(sims.back()->Path());
    }
    auto child = StartFlash(folder, {"--all", "--device", "esc", file}, ExtraPorts(paths));
    for (const auto& sim : sims) {
        ASSERT_TRUE(sim->WaitUntil([](const SimRecord& r) { return r.AcceptedPackets().size() >= 20; }, kLimitMs));
    }
    child->Signal(SIGINT);
    const ChildResult r = child->Wait(kLimitMs);
    ASSERT_FALSE(r.timedOut);

    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 130) << r.out << r.err;
    const std::vector<std::string> lines = LinesOf(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    std::string notFinished;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i]);
        const std::string prefix = paths[i] + ": stopped (status 130): ";
        EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        // "...; N of TOTAL bytes not sent", N the part the device did not acknowledge.
        const std::string tail = " of " + std::to_string(total) + " bytes not sent";
        ASSERT_GE(lines[i].size(), tail.size());
        EXPECT_EQ(lines[i].substr(lines[i].size() - tail.size()), tail) << lines[i];
        const std::size_t from = lines[i].rfind("; ") + 2;
        const std::uint64_t left = std::stoull(lines[i].substr(from));
        std::uint64_t acknowledged = 0;
        for (const Bytes& packet : sims[i]->Record().AcceptedPackets()) acknowledged += packet.size();
        EXPECT_GT(left, 0u);
        EXPECT_LE(left + acknowledged, total + 0u) << "what was left and what the device took make at most the file";
        EXPECT_LT(left, total);
        notFinished += (i ? ", " : "") + paths[i] + " (status 130)";
    }
    EXPECT_EQ(lines[3], "0 of 3 links Finished; not Finished: " + notFinished);
}

// A link plugged in while two others are being updated is not started: nothing reaches
// it, and the summary names it. The two are written whole.
TEST(FlashAll, ALinkThatAppearsMidWayIsNotStartedAndIsNamed)
{
    ScratchFolder folder;
    const std::string text = EscFileOfLines(300);
    const std::string file = folder.Write("Vextor_V1.5.mmc", text);
    auto first = StartedSim(Paced());
    auto second = StartedSim(Paced());
    auto late = StartedSim(Paced());
    const std::string latePath = late->StablePath();
    ASSERT_FALSE(latePath.empty());
    late->Unplug();  // its port is absent when the command starts

    auto child =
        StartFlash(folder, {"--all", "--device", "esc", file}, ExtraPorts({first->Path(), second->Path(), latePath}));
    ASSERT_TRUE(first->WaitUntil([](const SimRecord& r) { return r.AcceptedPackets().size() >= 20; }, kLimitMs));
    ASSERT_TRUE(late->Replug());
    const ChildResult r = child->Wait(kLimitMs);
    ASSERT_FALSE(r.timedOut);

    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, first->Path() + ": Finished, Vextor_V1.4 -> Vextor_V1.4\n" + second->Path() +
                         ": Finished, Vextor_V1.4 -> Vextor_V1.4\n2 of 2 links Finished\n"
                         "Not started, appeared during the update: " +
                         latePath + "\n");
    EXPECT_TRUE(late->Record().received.empty()) << "nothing was sent to the late link";
    EXPECT_EQ(first->Record().FlashedBytes(), PacketBytes(text));
    EXPECT_EQ(second->Record().FlashedBytes(), PacketBytes(text));
}

// Redirected, each link's progress is a plain line naming its port, its device and its
// time left; --json gives every event its port, and one result per link.
TEST(FlashAll, ProgressLinesAndJsonNameTheirPort)
{
    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", EscFileOfLines(20));
    auto a = StartedSim({});
    auto b = StartedSim({});
    const std::string ports = ExtraPorts({a->Path(), b->Path()});

    const ChildResult text = StartFlash(folder, {"--all", "--device", "esc", file}, ports)->Wait(kLimitMs);
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::size_t width = std::max(a->Path().size(), b->Path().size());
    for (std::string path : {a->Path(), b->Path()}) {
        SCOPED_TRACE(path);
        path.resize(width, ' ');  // the ports in a column
        // Before the handshake nothing is known; from its end the line's bound, then the pace.
        EXPECT_NE(text.err.find(path + "  Vextor_V1.4    0%  --:-- left\n"), std::string::npos) << text.err;
        EXPECT_NE(text.err.find(path + "  Vextor_V1.4    4%  0:03 left\n"), std::string::npos) << text.err;
        EXPECT_NE(text.err.find(path +
                                "  Vextor_V1.4   99%  0:03 left  checking: keep the device connected until Finished\n"),
                  std::string::npos)
            << text.err;
        EXPECT_NE(text.err.find(path + "  Vextor_V1.4  100%  0:00 left\n"), std::string::npos) << text.err;
    }

    const ChildResult json = StartFlash(folder, {"--all", "--device", "esc", file, "--json"}, ports)->Wait(kLimitMs);
    EXPECT_EQ(json.exitCode, 0) << json.err;
    int results = 0;
    for (const std::string& line : LinesOf(json.out)) {
        const bool hasPort = line.find("\"port\":\"" + a->Path() + "\"") != std::string::npos ||
                             line.find("\"port\":\"" + b->Path() + "\"") != std::string::npos;
        if (line.find("\"type\":\"summary\"") != std::string::npos) {
            EXPECT_NE(line.find("\"links\":2,\"finished\":2"), std::string::npos) << line;
            continue;
        }
        EXPECT_TRUE(hasPort) << line;
        if (line.find("\"type\":\"progress\"") != std::string::npos) {
            EXPECT_NE(line.find("\"ms_left\":"), std::string::npos) << line;
        }
        if (line.find("\"type\":\"result\"") != std::string::npos) ++results;
    }
    EXPECT_EQ(results, 2);
}
