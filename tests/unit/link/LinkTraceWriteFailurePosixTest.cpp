// A trace whose file stops taking text, made with a POSIX file-size limit.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "link/LinkTrace.h"
#include "support/ScratchFolder.h"
#include "support/TraceReading.h"

namespace {

using Clock = LinkTrace::Clock;
using SerialLine::IoResult;

}  // namespace

// A file that stops taking text (here: the process may write no more than 8 KiB into a
// file) ends the writing, not the events: they go on returning, and the failure is told
// once through WriteFailed() with the system's reason.
TEST(LinkTraceWriteFailure, IsToldNotThrown)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "test", reason)) << reason;

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<std::uint8_t> packet(200, 0x55);
    for (int i = 0; i < 2000; ++i) {
        trace.Wrote(Clock::now(), packet.data(), packet.size(), true);
        trace.Read(Clock::now(), packet.data(), packet.size(), packet.size(), 500, IoResult::Ok);
    }
    trace.Closed(Clock::now());
    trace.Stop();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(trace.WriteFailed());
    EXPECT_FALSE(trace.WriteError().empty());
    EXPECT_LE(ReadWholeFile(path).size(), 8u * 1024);
}
