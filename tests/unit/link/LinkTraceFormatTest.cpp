// The trace's text, event by event (link/LinkTrace.h), written to a scratch file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "link/LinkTrace.h"
#include "support/ScratchFolder.h"
#include "support/TraceReading.h"

namespace {

using Clock = LinkTrace::Clock;
using SerialLine::IoResult;

const std::uint8_t kBytes[] = {0xA5, 0x3C, 0x01, 0x00, 0xFF};

std::vector<std::string> EventLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind('#', 0) != 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(LinkTraceFormat, OneLineForEachExchangeAndPortEvent)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "veldo-link 9.8.7", reason)) << reason;
    const Clock::time_point t = Clock::now();

    trace.Opened(t, "/dev/ttyUSB0", {SerialLine::OpenFailure::Busy, 16});
    trace.Opened(t, "/dev/pts/5", {});
    trace.Purged(t, true);
    trace.Wrote(t, kBytes, 1, true);
    trace.Read(t, kBytes, 1, 1, 500, IoResult::Ok);
    trace.Read(t, kBytes + 1, 2, 2, 100, IoResult::Ok);
    trace.Wrote(t, kBytes, 1, true);
    trace.Read(t, kBytes, 1, 1, 500, IoResult::Ok);
    trace.Read(t, kBytes + 1, 1, 7, 300, IoResult::Timeout);  // a reply cut short
    trace.Drained(t, {0x3C, 0x00}, IoResult::Ok);
    trace.Read(t, kBytes + 4, 0, 1, 250, IoResult::HangUp);  // no write before it
    trace.Wrote(t, kBytes + 2, 3, false);
    trace.Purged(t, false);
    trace.Closed(t);
    trace.Stop();
    EXPECT_FALSE(trace.IsOn());

    const std::string text = ReadWholeFile(path);
    const Trace parsed = ParseTrace(text);
    ASSERT_EQ(parsed.header.size(), 4u) << text;
    EXPECT_TRUE(std::regex_match(parsed.header[0], std::regex("# VELDO USB Link serial trace by veldo-link 9\\.8\\.7, "
                                                              "started \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")))
        << parsed.header[0];

    // The time column, then the event; every Read ends in its time after the line's.
    const std::string time = "\\s*\\d+\\.\\d{3}  ";
    const std::string after = "\\(\\+\\d+\\.\\d{3}";
    const std::vector<std::string> expected = {
        time + "open   /dev/ttyUSB0 busy \\(another program holds it\\) \\(system error 16\\)",
        time + "open   /dev/pts/5 ok",
        time + "purge",
        time + "write  > A5 < A5 " + after + "\\) \\| 3C 01 " + after + "\\)",
        time + "write  > A5 < A5 " + after + "\\) \\| 3C " + after + ", timeout: 1 of 7 bytes in 300 ms\\)",
        time + "drain  discarded 3C 00 in \\d+\\.\\d{3} ms \\(quiet\\)",
        time + "read   < " + after + ", hang-up: 0 of 1 bytes in 250 ms\\)",
        time + "write  > 01 00 FF \\(write failed\\)",
        time + "purge  failed",
        time + "close",
    };
    const std::vector<std::string> lines = EventLines(text);
    ASSERT_EQ(lines.size(), expected.size()) << text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << "line " << i << ": " << lines[i];
    EXPECT_TRUE(parsed.malformed.empty()) << text;
    EXPECT_EQ(parsed.Written(), (std::vector<std::uint8_t>{0xA5, 0xA5, 0x01, 0x00, 0xFF}));
    EXPECT_EQ(parsed.Read(), (std::vector<std::uint8_t>{0xA5, 0x3C, 0x01, 0xA5, 0x3C}));
}

// What the file holds once `done` says it is complete, or after `limit` (a generous bound
// for the trace's writing thread, which writes on its own).
Trace WaitForFile(const std::string& path, const std::function<bool(const Trace&)>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Trace parsed = ParseTrace(ReadWholeFile(path));
        if (done(parsed) || std::chrono::steady_clock::now() >= deadline) return parsed;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The file gets every line of a piece of work once its port closes, with no further event
// and before the trace stops; the time column counts from the start.
TEST(LinkTraceFormat, ClosingAPortWritesTheFileOut)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "test", reason)) << reason;
    EXPECT_EQ(ParseTrace(ReadWholeFile(path)).header.size(), 4u) << "the header is written at once";

    const Clock::time_point t = Clock::now() + std::chrono::milliseconds(1500);
    trace.Wrote(t, kBytes, 2, true);
    trace.Read(t, kBytes, 2, 2, 500, IoResult::Ok);
    trace.Closed(t);
    const Trace parsed = WaitForFile(path, [](const Trace& file) { return file.Count("close") > 0; });
    ASSERT_EQ(parsed.EventNames(), (std::vector<std::string>{"write", "close"}));
    EXPECT_GE(parsed.events[0].ms, 1500.0);
    EXPECT_LT(parsed.events[0].ms, 60000.0);
}

// Text that waits in the buffer while the line is quiet (a device that never answers, a
// window left open) reaches the file on its own, without a close or a further event.
TEST(LinkTraceFormat, AQuietLineIsWrittenOutWithoutAFurtherEvent)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "test", reason)) << reason;
    trace.Opened(Clock::now(), "/dev/ttyUSB0", {});
    trace.Purged(Clock::now(), true);
    const Trace parsed = WaitForFile(path, [](const Trace& file) { return file.Count("purge") > 0; });
    EXPECT_EQ(parsed.EventNames(), (std::vector<std::string>{"open", "purge"}));
    trace.Stop();
}

// A file that cannot be created leaves the trace off, with the system's reason; events
// then write nothing anywhere.
TEST(LinkTraceFormat, AFileThatCannotBeCreatedLeavesTheTraceOff)
{
    ScratchFolder folder;
    const std::vector<std::string> paths = {folder.path(), folder.path() + "/missing/trace.txt", "", "/dev/null"};
    for (const std::string& path : paths) {
        LinkTrace trace;
        std::string reason;
        EXPECT_FALSE(trace.Start(path, "test", reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
        EXPECT_FALSE(trace.IsOn()) << path;
        trace.Wrote(Clock::now(), kBytes, 1, true);
        trace.Closed(Clock::now());
        EXPECT_FALSE(trace.WriteFailed()) << path;
    }
}

// Two threads reporting at once (the window's polling thread and an update worker, had
// they overlapped) still give whole lines: every one of them is well formed.
TEST(LinkTraceFormat, EventsFromTwoThreadsGiveWholeLines)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "test", reason)) << reason;
    constexpr int kExchanges = 3000;
    auto exchanges = [&trace] {
        for (int i = 0; i < kExchanges; ++i) {
            trace.Wrote(Clock::now(), kBytes, 3, true);
            trace.Read(Clock::now(), kBytes, 3, 3, 500, IoResult::Ok);
            if (i % 100 == 0) trace.Purged(Clock::now(), true);
        }
    };
    std::thread other(exchanges);
    exchanges();
    other.join();
    trace.Stop();

    const Trace parsed = ParseTrace(ReadWholeFile(path));
    EXPECT_TRUE(parsed.malformed.empty()) << parsed.malformed.front();
    EXPECT_EQ(parsed.Count("write"), 2u * kExchanges);
    EXPECT_EQ(parsed.Written().size(), 2u * kExchanges * 3);
    EXPECT_EQ(parsed.Read().size(), 2u * kExchanges * 3);
}

// A name that holds a line end or another control character stays on its event's line,
// escaped: it cannot forge an event or a header line. Valid UTF-8 is kept.
TEST(LinkTraceFormat, NamesCannotForgeLines)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "veldo-link 9.8.7\n# forged header", reason)) << reason;
    const Clock::time_point t = Clock::now();
    struct Case {
        std::string port;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"/dev/pts/1\n     1.000  write  > 00 < 00 (+0.001)", "/dev/pts/1\\x0A     1.000  write  > 00 < 00 (+0.001)"},
        {"/dev/ttyUSB0\r     2.000  close", "/dev/ttyUSB0\\x0D     2.000  close"},
        {"/dev/tty\x1b[2J\t\x7f\xc2\x85", "/dev/tty\\x1B[2J\\x09\\x7F\\xC2\\x85"},
        {"/dev/serial/by-id/usb-\xc3\x9c"
         "ber_Link",
         "/dev/serial/by-id/usb-\xc3\x9c"
         "ber_Link"},
    };
    for (const Case& c : cases) trace.Opened(t, c.port, {});
    trace.Stop();

    const std::string text = ReadWholeFile(path);
    const Trace parsed = ParseTrace(text);
    ASSERT_EQ(parsed.header.size(), 4u) << text;
    EXPECT_NE(parsed.header[0].find("by veldo-link 9.8.7\\x0A# forged header, started "), std::string::npos)
        << parsed.header[0];
    EXPECT_TRUE(parsed.malformed.empty()) << text;
    const std::vector<std::string> lines = EventLines(text);
    ASSERT_EQ(lines.size(), cases.size()) << text;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], std::regex("\\s*\\d+\\.\\d{3}  open   .* ok"))) << lines[i];
        EXPECT_NE(lines[i].find("  open   " + cases[i].shown + " ok"), std::string::npos) << lines[i];
    }
    EXPECT_EQ(parsed.Count("open"), cases.size());
    EXPECT_EQ(parsed.Count("write") + parsed.Count("close"), 0u) << text;
}
