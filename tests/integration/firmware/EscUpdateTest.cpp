// The ESC update end to end, over a pseudo-terminal to the simulated link and ESC.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "firmware/EscUpdate.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "integration/firmware/UpdateBench.h"
#include "platform/Clock.h"
#include "platform/ExecutablePath.h"
#include "support/ScratchFolder.h"

using Calls = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs the ESC update against a simulated device and judges it from three sides: the page calls
// the host recorded, the packets the simulator accepted, and the link and page state left behind.
// A run's calls form a frame: a fixed start, then progress texts, then an end that depends on the
// outcome; the constants and helpers here build those frames. Each test brings a bench to a known
// state, clears the simulator's record so that only the update's own traffic is counted, and then
// runs the update. The failure table makes a new bench for each row, because a failed run leaves
// the port closed.
const Calls kEscStart = {"StopTimer1", "Text 1069 0%", "Show 1069 1", "Show 1071 0", "Invalidate"};

// The message box comes first, before the page changes. After it the sequence is that of a
// success, except for the bitmap number.
Calls EscFailureEnd(const std::string& text)
{
    return {"Box " + text, "Bitmap 1071 182", "Show 1069 0", "Show 1071 1", "Invalidate", "StartTimer1 500"};
}
const Calls kEscSuccessEnd = {"Bitmap 1071 183", "Show 1069 0", "Show 1071 1", "Invalidate", "StartTimer1 500"};
// Unlike the other two ends, this one has neither a Bitmap nor an Invalidate call.
Calls EscFileErrorEnd(const std::string& text)
{
    return {"Box " + text, "Show 1069 0", "Show 1071 1", "StartTimer1 500"};
}

// Takes `a` by value, so the shared start and end constants stay unchanged and calls can be
// nested.
Calls Join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Checks that the calls are `head`, then only progress texts of `progressId`, then `tail`.
void ExpectFrame(const Calls& calls, const Calls& head, int progressId, const Calls& tail)
{
    // Guards the iterator arithmetic below: with fewer calls than head and tail together, the two
    // ranges would overlap or run past the ends. A fatal failure here leaves only this helper; the
    // calling test goes on.
    ASSERT_GE(calls.size(), head.size() + tail.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(Calls(calls.end() - static_cast<long>(tail.size()), calls.end()), tail);
    // The trailing space ends the id, so that a longer id beginning with the same digits does not
    // match.
    const std::string prefix = "Text " + std::to_string(progressId) + " ";
    // The tail is added to `i` rather than subtracted from the size, which keeps the unsigned
    // arithmetic from wrapping. When nothing lies between head and tail the loop does not run, and
    // that passes.
    for (std::size_t i = head.size(); i + tail.size() < calls.size(); ++i) {
        EXPECT_EQ(calls[i].rfind(prefix, 0), 0u) << calls[i];
    }
}

// The packets a file's lines become.
std::vector<Bytes> PacketsOf(const std::vector<std::string>& lines)
{
    std::vector<Bytes> packets;
    for (const std::string& line : lines) {
        Bytes packet;
        // The expected bytes come from the same BuildEscPacket that the tests include from the
        // firmware code, so comparing with them checks which packets arrive and in what order, not
        // the encoding itself. EXPECT is used because a fatal assertion cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(BuildEscPacket(line, packet)) << line;
        packets.push_back(packet);
    }
    return packets;
}

// Ends every line, the last one too. An empty string in the list becomes a bare line end, which is
// how the failure table makes an empty line in the middle of a file.
std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A few Intel HEX records of a small firmware.
const std::vector<std::string> kSmallFile = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};

// Gives each test a bench already connected in ESC mode with a request pending. A fatal failure in
// SetUp keeps the test body from running.
class EscUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bench.Start());
        ASSERT_TRUE(bench.Connect(LinkMode::Esc));
        bench.sim.ClearRecord();
        // Set as a click would leave it, so that finding 0 afterwards shows that the run cleared
        // it.
        bench.page.escUpdateRequested = 1;
    }

    UpdateOutcome Run(const std::string& path) { return RunEscUpdate(bench.link, bench.page, bench.host, path); }

    // Runs while the fixture is still being constructed, to initialise `bench`, so it must not
    // read the fixture's members. The first test relies on this identity giving a firmware name
    // different from the one shown before the update.
    SimSettings Settings()
    {
        SimSettings settings;
        settings.device = SimDevice::Esc;
        settings.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00};
        return settings;
    }

    // Replaces the whole fault of that exchange; passing {} puts it back to its defaults.
    void SetFault(SimExchange exchange, SimFault fault)
    {
        bench.sim.UpdateSettings([&](SimSettings& s) { s.Fault(exchange) = fault; });
    }

    // Declared before `bench`, so it is destroyed after it.
    ScratchFolder folder;
    UpdateBench bench{Settings()};
};

}  // namespace

TEST_F(EscUpdate, SendsEveryLineAsItsPacketAndFinishes)
{
    const std::vector<std::string> lines = {":0A1B", ":" + std::string(40, '7'), ":"};  // 5, 41 and 1 characters
    const std::string path = folder.Write("Vextor_V1.5.mmc", CrLf(lines));
    // A copy, because the tick at the end of the test changes the name in the page record.
    const std::string nameBefore = bench.page.escFirmwareName;

    EXPECT_EQ(Run(path), UpdateOutcome::Finished);

    EXPECT_EQ(bench.host.Calls(), Join(Join(kEscStart, {"Text 1069 12%", "Text 1069 96%", "Text 1069 100%"}), kEscSuccessEnd));
    EXPECT_TRUE(bench.host.Boxes().empty());
    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.AcceptedPackets(), PacketsOf(lines));
    // `packets` also holds refused arrivals, so a size equal to the number of lines means that
    // nothing was sent twice.
    EXPECT_EQ(record.packets.size(), lines.size());
    EXPECT_EQ(record.Requests(SimExchange::EscStep1), 1u);
    EXPECT_EQ(record.Requests(SimExchange::EscStep2), 1u);
    EXPECT_EQ(record.Requests(SimExchange::EscStep3), 1u);
    EXPECT_TRUE(bench.link.port.IsOpen());
    // The run leaves this request set for the next tick. The tick below clears it and costs
    // exactly one identity exchange.
    EXPECT_EQ(bench.link.reidentify.load(), 1);
    EXPECT_EQ(bench.page.escUpdateRequested.load(), 0);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);

    // The next tick reads the identity again and shows the new version.
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.reidentify.load(), 0);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
    EXPECT_NE(bench.page.escFirmwareName, nameBefore);
    EXPECT_EQ(bench.sim.Record().Requests(SimExchange::Identity), 1u);
}

TEST_F(EscUpdate, SampleFileFlashesByteForByteOnItsWorkerThread)
{
    const std::string path = FirmwareFilePath("Rapid_V2.0.mmc");
    std::vector<std::string> lines;
    {
        // The block ends the reader's life before the update opens the same path.
        TextFileReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::string line;
        while (reader.ReadLine(line)) lines.push_back(line);
    }
    std::thread worker = EscUpdateThreadProc(bench.link, bench.page, bench.host, path);
    bench.page.escUpdateRequested = 1;  // a click on the start area while the update runs
    // The record and the calls are final only once the worker has ended, so all checks come after
    // the join.
    worker.join();

    EXPECT_EQ(bench.page.escUpdateRequested.load(), 0);  // so no second run follows
    EXPECT_EQ(bench.sim.Record().AcceptedPackets(), PacketsOf(lines));
    const Calls calls = bench.host.Calls();
    ExpectFrame(calls, kEscStart, FirmwarePageIds::kEscProgress, kEscSuccessEnd);
    const std::vector<std::string> texts = bench.host.ProgressTexts(FirmwarePageIds::kEscProgress);
    // One text for each line, plus the 0% that belongs to the start sequence.
    EXPECT_EQ(texts.size(), lines.size() + 1);
    EXPECT_EQ(texts.back(), "100%");
}

TEST_F(EscUpdate, HandshakeAnsweredOnTheFifthAttempt)
{
    // The first four requests get a wrong reply and the fifth a good one, so exactly five step 1
    // requests are expected below.
    SetFault(SimExchange::EscStep1, {.kind = SimFaultKind::WrongReply, .times = 4});
    EXPECT_EQ(Run(folder.Write("a.mmc", CrLf(kSmallFile))), UpdateOutcome::Finished);
    EXPECT_EQ(bench.sim.Record().Requests(SimExchange::EscStep1), 5u);
    EXPECT_EQ(bench.sim.Record().AcceptedPackets(), PacketsOf(kSmallFile));
}

TEST_F(EscUpdate, AcknowledgementOnTheFourthAttemptCountsTheLineOnce)
{
    // Packet 0 is accepted at once; the next three attempts (all of packet 1) are refused.
    SetFault(SimExchange::EscPacket, {.kind = SimFaultKind::WrongReply, .after = 1, .times = 3});
    EXPECT_EQ(Run(folder.Write("a.mmc", CrLf(kSmallFile))), UpdateOutcome::Finished);
    const SimRecord record = bench.sim.Record();
    // Four lines and three refused attempts make seven arrivals, of which only four are accepted.
    EXPECT_EQ(record.packets.size(), kSmallFile.size() + 3);
    EXPECT_EQ(record.AcceptedPackets(), PacketsOf(kSmallFile));
    EXPECT_EQ(bench.host.ProgressTexts(FirmwarePageIds::kEscProgress).back(), "100%");
}

// The same link state without fix mode is a row of the failure table, where it ends in a
// connection error.
TEST_F(EscUpdate, FixModeStartsWithTheLinkOpenAndNoDeviceIdentified)
{
    // Needs its own bench: the fixture's has already identified its device in SetUp. The identity
    // fault is set before the start, so no tick gets an answer.
    UpdateBench fix(Settings());
    fix.sim.UpdateSettings([](SimSettings& s) { s.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent}; });
    ASSERT_TRUE(fix.Start());
    // Three ticks in fix mode. The false result is expected, since the device is never identified;
    // the state check that follows makes sure the link itself was found.
    EXPECT_FALSE(fix.Connect(LinkMode::Esc, true, 3));
    ASSERT_EQ(fix.link.state.load(), LinkState::UsbConnected);
    fix.sim.ClearRecord();
    EXPECT_EQ(RunEscUpdate(fix.link, fix.page, fix.host, folder.Write("a.mmc", CrLf(kSmallFile))), UpdateOutcome::Finished);
    EXPECT_EQ(fix.sim.Record().AcceptedPackets(), PacketsOf(kSmallFile));
}

// ---------------------------------------------------------------- the failure table

struct EscFailureCase {
    // Shown by SCOPED_TRACE with any failed check, to tell the rows apart.
    const char* name;
    std::function<void(UpdateBench&)> setUp;  // faults and link state before the run
    std::string file;                         // contents; empty name below means no file
    // When false, the run gets a path at which nothing was written, and `file` is not used.
    bool fileExists;
    const char* message;
    // Chooses which group of checks the row must pass: outcome, page calls, icon, and what became
    // of the port.
    enum class Exit { Connection, File, Failure } exit;
    bool fileEmptyTitle = false;  // titled with the application's name
    bool nothingSent = false;     // the simulator receives no byte at all
};

TEST_F(EscUpdate, EveryFailureRow)
{
    using Exit = EscFailureCase::Exit;
    const auto fault = [](SimExchange e, SimFault f) {
        // `e` and `f` are captured by value because this function is called later, from the loop,
        // when the parameters no longer exist.
        return [e, f](UpdateBench& b) { b.sim.UpdateSettings([&](SimSettings& s) { s.Fault(e) = f; }); };
    };
    const auto none = [](UpdateBench&) {};
    const std::string good = CrLf(kSmallFile);
    // Rows that leave out the last two flags get false, and a false `nothingSent` checks nothing
    // about the bytes sent. The format rows with a good first line still expect no byte on the
    // wire, so the whole file has to be checked before the handshake begins. The long lines are 1
    // + 254 + 1 = 256 and 1 + 256 = 257 characters.
    const std::vector<EscFailureCase> cases = {
        {"no link port open", [](UpdateBench& b) { b.link.port.Close(); b.link.state = LinkState::Disconnected; },
         good, true, "USB Connection Error!", Exit::Connection, false, true},
        {"link open, ESC not answering", [](UpdateBench& b) { b.link.state = LinkState::UsbConnected; },
         good, true, "ESC Connection Error!", Exit::Connection, false, true},
        {"program card mode", [](UpdateBench& b) { b.link.mode = LinkMode::ProgramCard; },
         good, true, "ESC Connection Error!", Exit::Connection, false, true},
        {"file cannot be opened", none, good, false, "Read File Error!", Exit::File, false, true},
        {"file of only line ends", none, "\r\n\r\n\r\n", true, "The file is empty!", Exit::File, true, true},
        {"file with no characters", none, "", true, "The file is empty!", Exit::File, true, true},
        {"step 1 never answered", fault(SimExchange::EscStep1, {.kind = SimFaultKind::Silent}),
         good, true, "Update Error: TX=0xd6, TX Timeover!", Exit::Failure},
        {"step 2 answered wrongly", fault(SimExchange::EscStep2, {.kind = SimFaultKind::WrongReply}),
         good, true, "Update Error: TX=0x39, TX Timeover!", Exit::Failure},
        {"step 2 answered late", fault(SimExchange::EscStep2, {.kind = SimFaultKind::LateReply, .delayMs = 300}),
         good, true, "Update Error: TX=0x39, TX Timeover!", Exit::Failure},
        {"step 3 never answered", fault(SimExchange::EscStep3, {.kind = SimFaultKind::Silent}),
         good, true, "Update Error: TX=0x31, TX Timeover!", Exit::Failure},
        {"an empty line after good lines", none, CrLf({kSmallFile[0], kSmallFile[1], "", kSmallFile[3]}), true,
         "Update Error: Update file format error!", Exit::Failure, false, true},
        {"a lower-case digit", none, CrLf({kSmallFile[0], ":10000000ba"}), true,
         "Update Error: Update file format error!", Exit::Failure, false, true},
        {"a line of 256 characters", none, CrLf({kSmallFile[0], ":" + std::string(254, 'A') + "B"}), true,
         "Update Error: Update file format error!", Exit::Failure, false, true},
        {"a line of 257 hexadecimal digits", none, CrLf({":" + std::string(256, 'A')}), true,
         "Update Error: Update file format error!", Exit::Failure, false, true},
        {"no acknowledgement", fault(SimExchange::EscPacket, {.kind = SimFaultKind::WrongReply, .after = 1}),
         good, true, "Update Error: Data transfer no ack!", Exit::Failure},
        {"adapter pulled out during the transfer", fault(SimExchange::EscPacket, {.kind = SimFaultKind::Unplug, .after = 2}),
         good, true, "Update Error: Data transfer error!", Exit::Failure},
    };
    for (const EscFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator and link for each row, so that no fault, changed mode or closed port
        // reaches the next one.
        UpdateBench b(Settings());
        ASSERT_TRUE(b.Start());
        ASSERT_TRUE(b.Connect(LinkMode::Esc));
        // Must follow Connect, which sets the mode and ticks the link to the identified state; the
        // connection rows then override exactly those.
        c.setUp(b);
        const std::string path = c.fileExists ? folder.Write("case.mmc", c.file) : folder.path() + "/missing.mmc";
        // Cleared after connecting, since the identity exchange would otherwise count as bytes
        // received in the `nothingSent` check.
        b.sim.ClearRecord();
        b.page.escUpdateRequested = 1;
        // One row closes the port beforehand, so the connection exit is compared with the state
        // before the run rather than with "open".
        const bool portWasOpen = b.link.port.IsOpen();

        const UpdateOutcome outcome = RunEscUpdate(b.link, b.page, b.host, path);

        // Fatal, because the next line takes the first box.
        ASSERT_EQ(b.host.Boxes().size(), 1u);
        const RecordingUpdateHost::Box box = b.host.Boxes()[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, c.fileEmptyTitle ? ApplicationName() : std::string("Dravolen Racing VELDO USB Link"));
        EXPECT_EQ(b.page.escUpdateRequested.load(), 0);
        switch (c.exit) {
        case Exit::Connection:
            EXPECT_EQ(outcome, UpdateOutcome::ConnectionError);
            // The box is the only call: the run is turned away before it stops the timer or
            // touches the page.
            EXPECT_EQ(b.host.Calls(), Calls{"Box " + std::string(c.message)});
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_EQ(b.link.port.IsOpen(), portWasOpen);
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::File:
            EXPECT_EQ(outcome, UpdateOutcome::FileError);
            // An exact match, so no percentage after the initial 0% may appear.
            EXPECT_EQ(b.host.Calls(), Join(kEscStart, EscFileErrorEnd(c.message)));
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_TRUE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::Failure:
            EXPECT_EQ(outcome, UpdateOutcome::Failed);
            // Only the frame is checked, since the number of percentages depends on how far the
            // transfer got.
            ExpectFrame(b.host.Calls(), kEscStart, FirmwarePageIds::kEscProgress, EscFailureEnd(c.message));
            EXPECT_EQ(box.icon, MessageIcon::None);
            // Of the three exits only this one must close the port and ask for a new
            // identification.
            EXPECT_FALSE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.port.handle, LinkPort::kClosed);
            EXPECT_EQ(b.link.reidentify.load(), 1);
            break;
        }
        if (c.nothingSent) {
            EXPECT_TRUE(b.sim.Record().received.empty()) << b.sim.Record().received.size() << " bytes";
        }
    }
}

// The file is read once: whatever happens to it on disk while the handshake runs, the
// ESC receives the lines that were checked, and the run finishes.
TEST_F(EscUpdate, FileChangedOrRemovedDuringTheRunChangesNothing)
{
    // The last two changes write to the same file name that the run was given, so they replace its
    // contents while it is under way.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"shortened", [&](const std::string&) { folder.Write("a.mmc", CrLf({kSmallFile[0], kSmallFile[3]})); }},
        {"made invalid", [&](const std::string&) { folder.Write("a.mmc", "garbage\r\n"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The bench is reused between the changes, which works because a finished run leaves the
        // port open. Host calls and simulator record are cleared so that each pass is judged
        // alone.
        bench.host.Clear();
        bench.sim.ClearRecord();
        // Holds back the answer to the last handshake step, which leaves time to change the file
        // after the request has been seen and before the first packet is sent.
        SetFault(SimExchange::EscStep3, {.kind = SimFaultKind::LateReply, .delayMs = 400});
        const std::string path = folder.Write("a.mmc", CrLf(kSmallFile));
        std::thread worker = EscUpdateThreadProc(bench.link, bench.page, bench.host, path);
        ASSERT_TRUE(bench.sim.WaitForRequests(SimExchange::EscStep3, 1, 5000));
        change(path);
        worker.join();

        EXPECT_EQ(bench.host.Boxes().size(), 0u);
        EXPECT_EQ(bench.sim.Record().AcceptedPackets(), PacketsOf(kSmallFile));
        EXPECT_TRUE(bench.link.port.IsOpen());
        SetFault(SimExchange::EscStep3, {});
    }
}

TEST_F(EscUpdate, UnplugDuringTheTransferEndsPromptlyAndTheLinkIsSearchedAgain)
{
    // One packet is accepted, and the second one pulls the adapter out.
    SetFault(SimExchange::EscPacket, {.kind = SimFaultKind::Unplug, .after = 1});
    const std::uint64_t start = MonotonicMs();
    EXPECT_EQ(Run(folder.Write("a.mmc", CrLf(kSmallFile))), UpdateOutcome::Failed);
    const std::uint64_t elapsed = MonotonicMs() - start;
    // Kept for the test report and the log; pass or fail rests on the outcome, the message and the
    // percentages.
    RecordProperty("unplug_to_failure_ms", std::to_string(elapsed));
    std::printf("update ended %llu ms after its start, the adapter pulled out at packet 2\n",
                static_cast<unsigned long long>(elapsed));
    EXPECT_EQ(bench.host.Boxes().at(0).text, "Update Error: Data transfer error!");
    // The four lines have 15, 43, 43 and 11 characters and count 16, 44, 44 and 12, together 116.
    // Only the first was acknowledged: 16/116 is 13.8%, shown cut down to 13%.
    EXPECT_EQ(bench.host.ProgressTexts(FirmwarePageIds::kEscProgress), (std::vector<std::string>{"0%", "13%"}));

    // The next tick finds the port closed: Disconnected; then it searches on every tick.
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::Disconnected);
    bench.link.Poll(1);
    // Still unplugged, so a search finds nothing and the state must not change.
    EXPECT_EQ(bench.link.state.load(), LinkState::Disconnected);
    ASSERT_TRUE(bench.sim.Replug());
    bench.link.Poll(1);
    // Recovery takes two ticks after the replug: the first finds the link, the second identifies
    // the device.
    EXPECT_EQ(bench.link.state.load(), LinkState::UsbConnected);
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
}
