// veldo-link flash against hostile input and a hostile environment: files that are no
// files, a progress reader that goes away, stop signals in the middle of a transfer, and
// terminals that must be left as they were found.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "link/LinkPort.h"
#include "platform/RegularFile.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/PlanPackets.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kChildLimitMs = 60000;

std::vector<Bytes> PacketsOfFile(const std::string& text)
{
    const PacketPlan plan = PlanEscLines(text);
    EXPECT_TRUE(plan.Ok());
    return PacketsOf(plan);
}

SimSettings PacedEsc()
{
    SimSettings settings;
    settings.device = SimDevice::Esc;
    settings.pace = true;  // a real line's speed, so that a transfer takes long enough to meet a signal
    return settings;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

bool ReadTermios(const std::string& path, termios& settings)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = tcgetattr(fd, &settings) == 0;
    ::close(fd);
    return ok;
}

bool SameSettings(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace

// Whatever the file is, when it is not a regular file of sane size it is refused at once,
// with the open failure's message and the system's reason, and nothing at all is sent:
// not a heartbeat, not a handshake.
TEST(FlashSafety, FilesThatAreNoFilesAreRefusedAtOnce)
{
    ScratchFolder folder;
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());

    const std::string fifo = folder.path() + "/fifo.mmc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.Write("huge.mmc", "");
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxUpdateFileBytes) + 1), 0);
    int stdinPipe[2];
    ASSERT_EQ(::pipe(stdinPipe), 0);  // its writer stays open and silent: reading it would block

    struct Case {
        const char* name;
        std::string path;
        std::string reason;
        int stdinFd;
    };
    const std::vector<Case> cases = {
        {"/dev/zero", "/dev/zero", "not a regular file", -1},
        {"a FIFO without a writer", fifo, "not a regular file", -1},
        {"/dev/stdin from a pipe", "/dev/stdin", "not a regular file", stdinPipe[0]},
        {"a folder", folder.path(), "Is a directory", -1},
        {"a file over the cap", huge, "larger than " + std::to_string(kMaxUpdateFileBytes) + " bytes", -1},
    };
    for (const char* device : {"esc", "card"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(device) + ": " + c.name);
            sim.ClearRecord();
            ChildOptions options;
            options.stdinFd = c.stdinFd;
            ChildProcess child(ChildProcess::BesideTest("veldo-link"),
                               {"flash", "--device", device, "--port", sim.Path(), c.path}, folder.path(), options);
            const ChildResult r = child.Wait(kChildLimitMs);
            ASSERT_FALSE(r.timedOut);
            std::printf("  %-5s %-26s refused in %llu ms\n", device, c.name,
                        static_cast<unsigned long long>(r.elapsedMs));
            EXPECT_EQ(r.exitCode, 4);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "Read File Error!\nveldo-link: " + c.path + ": " + c.reason + "\n");
            EXPECT_TRUE(sim.Record().received.empty());
        }
    }
    ::close(stdinPipe[0]);
    ::close(stdinPipe[1]);
}

// A name that is not a regular file is looked at, never opened: opening has effects of its
// own (a FIFO's writer sees a reader, a terminal's DTR rises, a watchdog device arms). The
// system reports every open of these nodes (inotify's IN_OPEN), and there must be none. A
// symbolic link to a regular file is read as that file.
TEST(FlashSafety, ANameThatIsNoRegularFileIsNeverOpened)
{
    ScratchFolder folder;
    DeviceSimulator target;  // its pseudo-terminal stands for a device node
    ASSERT_TRUE(target.Start());
    DeviceSimulator sim;
    ASSERT_TRUE(sim.Start());
    const std::string fifo = folder.path() + "/fifo.mmc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToTerminal = folder.path() + "/terminal.mmc";
    ASSERT_EQ(::symlink(target.Path().c_str(), linkToTerminal.c_str()), 0);

    for (const std::string& path : {fifo, target.Path(), linkToTerminal}) {
        SCOPED_TRACE(path);
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
        ChildProcess child(ChildProcess::BesideTest("veldo-link"),
                           {"flash", "--device", "esc", "--port", sim.Path(), path}, folder.path());
        const ChildResult r = child.Wait(kChildLimitMs);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_EQ(r.err, "Read File Error!\nveldo-link: " + path + ": not a regular file\n");
        alignas(inotify_event) char events[4096];
        EXPECT_LE(::read(watch, events, sizeof events), 0) << "the name was opened";
        ::close(watch);
    }
    EXPECT_TRUE(sim.Record().received.empty());
    EXPECT_TRUE(target.Record().received.empty());

    const std::string regular = folder.Write("Esc.mmc", EscFileOfLines(2));
    const std::string linkToRegular = folder.path() + "/link.mmc";
    ASSERT_EQ(::symlink(regular.c_str(), linkToRegular.c_str()), 0);
    const FileReadResult read = ReadRegularFile(linkToRegular, kMaxUpdateFileBytes);
    EXPECT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.bytes, EscFileOfLines(2));
}

// A progress reader that goes away (veldo-link flash ... 2>&1 | head -n 3) must not stop
// the flash: the device ends up with every line of the file.
TEST(FlashSafety, AReaderThatGoesAwayDoesNotStopTheFlash)
{
    ScratchFolder folder;
    DeviceSimulator sim(PacedEsc());
    ASSERT_TRUE(sim.Start());
    const std::string text = EscFileOfLines(60);
    const std::string file = folder.Write("Esc.mmc", text);

    ChildOptions options;
    options.readOutputAsItGoes = true;
    options.errorsIntoOutput = true;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"flash", "--device", "esc", "--port", sim.Path(), file},
                       folder.path(), options);

    // Read three lines, then go away as head does.
    for (int line = 0; line < 3; ++line) EXPECT_TRUE(child.ReadLine(kChildLimitMs)) << "line " << line;
    child.CloseOutput();

    const ChildResult r = child.Wait(kChildLimitMs);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOfFile(text));
}

// Off a terminal the progress is one line per new percentage, rising, never repeated,
// even when many lines share a percentage.
TEST(FlashSafety, ProgressOffATerminalIsOneLinePerNewPercentage)
{
    ScratchFolder folder;
    SimSettings settings;
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    const std::string file = folder.Write("Esc.mmc", EscFileOfLines(300));
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"flash", "--device", "esc", "--port", sim.Path(), file},
                       folder.path());
    const ChildResult r = child.Wait(kChildLimitMs);
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    // 0% to 99%, the wait before Finished said, then 100% with the result.
    ASSERT_EQ(lines.size(), 102u) << r.err;
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(lines[i], std::to_string(i) + "%");
    EXPECT_EQ(lines[100].rfind("Checking the update: keep the device connected until Finished", 0), 0u) << lines[100];
    EXPECT_EQ(lines[101], "100%");
}

// A stop signal in the middle of a transfer stops it before the next packet: the port is
// closed in order and free at once, its terminal settings are as they were, the user is
// told the device needs a new update, and the exit status tells which signal it was.
TEST(FlashSafety, StopSignalsEndTheTransferBetweenPackets)
{
    struct Case {
        int signal;
        int exitCode;
    };
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 1}, Case{SIGHUP, 1}}) {
        SCOPED_TRACE(strsignal(c.signal));
        ScratchFolder folder;
        DeviceSimulator sim(PacedEsc());
        ASSERT_TRUE(sim.Start());
        termios before{};
        ASSERT_TRUE(ReadTermios(sim.Path(), before));
        const std::string file = folder.Write("Esc.mmc", EscFileOfLines(400));
        ChildProcess child(ChildProcess::BesideTest("veldo-link"),
                           {"flash", "--device", "esc", "--port", sim.Path(), file}, folder.path());
        ASSERT_TRUE(sim.WaitUntil([](const SimRecord& rec) { return rec.AcceptedPackets().size() >= 5; }, 30000));
        child.Signal(c.signal);
        const ChildResult r = child.Wait(kChildLimitMs);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(
            r.err.find("\nUpdate stopped: the device was left in the middle of an update and needs a new update.\n"),
            std::string::npos)
            << r.err;
        EXPECT_LT(sim.Record().AcceptedPackets().size(), 401u);

        LinkPort port;
        EXPECT_TRUE(port.Open(sim.Path())) << "the port is free as soon as the program has ended";
        port.Close();
        termios after{};
        ASSERT_TRUE(ReadTermios(sim.Path(), after));
        EXPECT_TRUE(SameSettings(before, after));
    }
}

// Ctrl-C while the last attempt of a packet waits for an acknowledgement that never comes
// stops the run there, with the stop's status and words, not the missing acknowledgement's.
TEST(FlashSafety, AStopDuringTheLastAttemptIsAStop)
{
    ScratchFolder folder;
    SimSettings settings = PacedEsc();
    settings.Fault(SimExchange::EscPacket) = {.kind = SimFaultKind::Silent, .after = 1};
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    const std::string file = folder.Write("Esc.mmc", EscFileOfLines(3));
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"flash", "--device", "esc", "--port", sim.Path(), file},
                       folder.path());
    // The packet's fourth arrival: its last attempt is waiting.
    ASSERT_TRUE(sim.WaitUntil([](const SimRecord& rec) { return rec.packets.size() >= 5; }, 30000));
    child.Signal(SIGINT);
    const ChildResult r = child.Wait(kChildLimitMs);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 130) << r.err;
    EXPECT_NE(r.err.find("Update stopped: the device was left in the middle of an update and needs a new update."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("no ack"), std::string::npos) << r.err;
}

// A stop signal that was ignored when the program started stays ignored (nohup).
TEST(FlashSafety, AnIgnoredSignalStaysIgnored)
{
    ScratchFolder folder;
    DeviceSimulator sim(PacedEsc());
    ASSERT_TRUE(sim.Start());
    const std::string text = EscFileOfLines(100);
    const std::string file = folder.Write("Esc.mmc", text);
    ChildOptions options;
    options.ignoredSignals = {SIGINT, SIGHUP};
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"flash", "--device", "esc", "--port", sim.Path(), file},
                       folder.path(), options);
    ASSERT_TRUE(sim.WaitUntil([](const SimRecord& rec) { return rec.AcceptedPackets().size() >= 5; }, 30000));
    child.Signal(SIGINT);
    child.Signal(SIGHUP);
    const ChildResult r = child.Wait(kChildLimitMs);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Finished\nVextor_V1.4 -> Vextor_V1.4\n");
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOfFile(text));
}

// A terminal named with --port is left as it was found: its settings and its exclusive
// flag, whether the program ends by itself or is stopped by a signal while it searches.
TEST(FlashSafety, ATerminalIsLeftAsItWasFound)
{
    for (const int signal : {0, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == 0 ? "normal end" : strsignal(signal));
        ScratchFolder folder;
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const std::string slave = ::ptsname(master);
        const int held = ::open(slave.c_str(), O_RDWR | O_NOCTTY);  // a terminal as a shell leaves it: cooked
        ASSERT_GE(held, 0);
        termios before{};
        ASSERT_EQ(tcgetattr(held, &before), 0);
        ASSERT_NE(before.c_lflag & ICANON, 0u);

        ChildProcess child(ChildProcess::BesideTest("veldo-link"), {"identify", "--device", "esc", "--port", slave},
                           folder.path());
        if (signal != 0) {
            // Wait until the program has the terminal (raw), then stop it.
            for (int i = 0; i < 2000; ++i) {
                termios now{};
                if (tcgetattr(held, &now) == 0 && (now.c_lflag & ICANON) == 0) break;
                usleep(5000);
            }
            child.Signal(signal);
        }
        const ChildResult r = child.Wait(kChildLimitMs);
        ASSERT_FALSE(r.timedOut);
        // Nothing echoes there: no USB Link; a stop signal gives the table's status.
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, signal == 0 ? 2 : signal == SIGINT ? 130 : 1) << r.err;
        termios after{};
        ASSERT_EQ(tcgetattr(held, &after), 0);
        EXPECT_TRUE(SameSettings(before, after));
        int exclusive = -1;
        ASSERT_EQ(::ioctl(held, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0);
        ::close(held);
        ::close(master);
    }
}
