// The trace kept in memory for a report of the last update (LinkTrace::StartInMemory): the
// same lines as the file's, the earliest dropped beyond its limit, kept after Stop and
// replaced at the next start.
#include <gtest/gtest.h>

#include <string>

#include "link/LinkTrace.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = LinkTrace::Clock;
using SerialLine::IoResult;

const std::uint8_t kHeartbeat[] = {0xD5};
const std::uint8_t kReply[] = {0x26};

// One heartbeat exchange: a write line with its echo and reply.
void Heartbeat(LinkTrace& trace)
{
    const Clock::time_point t = Clock::now();
    trace.Wrote(t, kHeartbeat, 1, true);
    trace.Read(t, kHeartbeat, 1, 1, 500, IoResult::Ok);
    trace.Read(t, kReply, 1, 1, 50, IoResult::Ok);
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LinkTraceMemory, KeepsTheLinesOfItsRunAfterStopUntilTheNextStart)
{
    LinkTrace trace;
    EXPECT_EQ(trace.MemoryText(), "");
    trace.StartInMemory();
    EXPECT_TRUE(trace.IsOn());
    trace.Opened(Clock::now(), "/dev/pts/7", {});
    Heartbeat(trace);
    trace.Closed(Clock::now());
    trace.Stop();
    EXPECT_FALSE(trace.IsOn());

    const std::string text = trace.MemoryText();
    EXPECT_NE(text.find("open   /dev/pts/7 ok\n"), std::string::npos) << text;
    EXPECT_NE(text.find("write  > D5 < D5 (+"), std::string::npos) << text;
    EXPECT_NE(text.find(" | 26 (+"), std::string::npos) << text;
    EXPECT_NE(text.find("close\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("left out"), std::string::npos) << text;

    // Events after Stop are not recorded; the next start begins afresh.
    Heartbeat(trace);
    EXPECT_EQ(trace.MemoryText(), text);
    trace.StartInMemory();
    trace.Opened(Clock::now(), "/dev/pts/8", {});
    const std::string next = trace.MemoryText();
    EXPECT_EQ(next.find("/dev/pts/7"), std::string::npos) << next;
    EXPECT_NE(next.find("/dev/pts/8"), std::string::npos) << next;
}

TEST(LinkTraceMemory, DropsTheEarliestWholeLinesBeyondItsLimit)
{
    constexpr std::size_t kLimit = 4096;
    LinkTrace trace;
    trace.StartInMemory(kLimit);
    trace.Opened(Clock::now(), "/dev/pts/first", {});
    for (int i = 0; i < 2000; ++i) Heartbeat(trace);
    trace.Closed(Clock::now());
    const std::string text = trace.MemoryText();

    // Bounded, with the end kept and the loss said on the first line.
    EXPECT_LE(text.size(), kLimit + kLimit / 4 + 100);
    EXPECT_GE(text.size(), kLimit / 2);
    EXPECT_EQ(text.find("/dev/pts/first"), std::string::npos);
    EXPECT_EQ(text.rfind("(", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find(" bytes of earlier lines left out)\n"), std::string::npos);
    EXPECT_NE(text.find("close\n"), std::string::npos);
    // Every line after the note is a whole event line.
    const std::string lines = text.substr(text.find('\n') + 1);
    EXPECT_EQ(Count(lines, "write  > D5"), Count(lines, "\n") - 1) << lines.substr(0, 200);
}

TEST(LinkTraceMemory, AFileTraceStartedAfterwardsKeepsNothingInMemory)
{
    LinkTrace trace;
    trace.StartInMemory();
    Heartbeat(trace);
    EXPECT_NE(trace.MemoryText(), "");
    trace.Stop();
    ScratchFolder folder;
    std::string reason;
    // A file trace replaces the memory's text (a trace is one or the other).
    ASSERT_TRUE(trace.Start(folder.path() + "/trace.txt", "test", reason)) << reason;
    Heartbeat(trace);
    trace.Stop();
    EXPECT_EQ(trace.MemoryText(), "");
}
