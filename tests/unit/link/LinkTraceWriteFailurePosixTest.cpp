// A trace whose file stops taking text, made with a POSIX file-size limit.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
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

namespace {

// The threads that a write past the file-size limit was made on: the kernel sends SIGXFSZ
// to the very thread whose write ran into it.
std::atomic<long> g_writerThread{0};
std::atomic<int> g_writesOnCaller{0};
std::atomic<long> g_callerThread{0};

extern "C" void NoteWritingThread(int)
{
    const long thread = static_cast<long>(::syscall(SYS_gettid));
    g_writerThread.store(thread);
    if (thread == g_callerThread.load()) g_writesOnCaller.fetch_add(1);
}

}  // namespace

// The file is written by the trace's own thread, never by the one that reports the events
// (the thread that talks to the device): every write that runs into the limit is made on
// another thread, so a slow or stuck disk never holds up the exchange.
TEST(LinkTraceWriteFailure, TheFileIsWrittenOffTheReportingThread)
{
    ScratchFolder folder;
    const std::string path = folder.path() + "/trace.txt";
    LinkTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Start(path, "test", reason)) << reason;

    g_callerThread.store(static_cast<long>(::syscall(SYS_gettid)));
    g_writerThread.store(0);
    g_writesOnCaller.store(0);
    struct sigaction note {};
    note.sa_handler = NoteWritingThread;
    sigemptyset(&note.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGXFSZ, &note, &previous), 0);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Past the size that is written out at once, and a close that hands over the rest.
    std::vector<std::uint8_t> packet(200, 0x55);
    for (std::size_t written = 0; written < 2 * LinkTrace::kWriteOutBytes; written += 2 * 3 * packet.size()) {
        trace.Wrote(Clock::now(), packet.data(), packet.size(), true);
        trace.Read(Clock::now(), packet.data(), packet.size(), packet.size(), 500, IoResult::Ok);
    }
    trace.Closed(Clock::now());
    trace.Stop();
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_TRUE(trace.WriteFailed());
    EXPECT_NE(g_writerThread.load(), 0) << "no write ran into the limit";
    EXPECT_EQ(g_writesOnCaller.load(), 0) << "the reporting thread wrote the file";
}
