// LinkPort over a real pseudo-terminal, with the device simulator on the other end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "link/LinkPort.h"
#include "link/Protocol.h"
#include "platform/SerialLine.h"
#include "sim/DeviceSimulator.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class LinkPortTest : public ::testing::Test {
protected:
    void StartSim(SimSettings settings = {})
    {
        sim_ = std::make_unique<DeviceSimulator>(settings);
        ASSERT_TRUE(sim_->Start());
    }
    void OpenPort()
    {
        ASSERT_TRUE(port_.Open(sim_->Path()));
        ASSERT_TRUE(port_.IsOpen());
    }
    // Waits until the driver holds at least `count` unread bytes for the port.
    bool WaitQueued(int count, int timeoutMs)
    {
        const auto start = Clock::now();
        while (MsSince(start) < timeoutMs) {
            int queued = 0;
            if (ioctl(port_.handle, FIONREAD, &queued) == 0 && queued >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::unique_ptr<DeviceSimulator> sim_;
    LinkPort port_;
    std::uint8_t reply_[8] = {};  // what the tests read into
};

TEST_F(LinkPortTest, ConstructedClosedAndEveryTransferFailsWithoutWriting)
{
    StartSim();
    EXPECT_EQ(port_.handle, LinkPort::kClosed);
    EXPECT_EQ(port_.handle, -1);

    std::uint8_t buf[4] = {0xD5, 0xD5, 0xD5, 0xD5};
    std::uint8_t echo = 0x5A;
    EXPECT_FALSE(port_.Purge());
    EXPECT_FALSE(port_.Write(1, buf));
    EXPECT_FALSE(port_.Read(1, buf, 10));
    EXPECT_FALSE(port_.SendCommand(0xD5, &echo));
    EXPECT_FALSE(port_.Write(0, buf));
    EXPECT_FALSE(port_.Read(0, buf, 0));
    EXPECT_EQ(echo, 0x5A);
    EXPECT_EQ(port_.handle, LinkPort::kClosed);

    // The device never saw a byte: open a port to it and show that the line is quiet.
    OpenPort();
    EXPECT_FALSE(port_.Read(1, buf, 50));
    EXPECT_TRUE(sim_->Record().received.empty());
}

TEST_F(LinkPortTest, OpenFailsForNamesThatAreNoUsablePort)
{
    const ScratchFolder folder;
    const std::string regular = folder.Write("regular", "not a terminal");

    const std::string names[] = {
        "",                         // an empty name (a friendly name without ")")
        "ttyVELDO_DOES_NOT_EXIST",  // looked up under /dev/
        "COM99",
        "/dev/veldo/does/not/exist",
        regular,        // exists but is no terminal
        folder.path(),  // a folder
    };
    for (const std::string& name : names) {
        LinkPort port;
        EXPECT_FALSE(port.Open(name)) << name;
        EXPECT_EQ(port.handle, LinkPort::kClosed) << name;
    }
}

TEST_F(LinkPortTest, BareNameIsLookedUpUnderDev)
{
    StartSim();
    const std::string path = sim_->Path();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u);
    ASSERT_TRUE(port_.Open(path.substr(5)));  // "pts/N"
    std::uint8_t echo = 0;
    ASSERT_TRUE(port_.SendCommand(0xD5, &echo));
    EXPECT_EQ(echo, 0xD5);
}

TEST_F(LinkPortTest, OpenSetsRaw19200EightNOne)
{
    StartSim();
    OpenPort();
    termios tio{};
    ASSERT_EQ(tcgetattr(port_.handle, &tio), 0);
    EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    const int flags = fcntl(port_.handle, F_GETFD);
    EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST_F(LinkPortTest, OpenIsExclusiveEvenForRootAndReleasedByClose)
{
    StartSim();
    OpenPort();
    int exclusive = 0;
    ASSERT_EQ(ioctl(port_.handle, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    // The same terminal, by its path and through a symbolic link.
    for (const std::string& name : {sim_->Path(), sim_->StablePath()}) {
        LinkPort second;
        EXPECT_FALSE(second.Open(name)) << name;
        EXPECT_EQ(second.handle, LinkPort::kClosed);
    }
    // The failed attempts left the holder's claim alone and its port working.
    ASSERT_EQ(ioctl(port_.handle, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    ASSERT_TRUE(port_.SendCommand(0xD5));
    ASSERT_TRUE(port_.Read(1, reply_, 1000));
    EXPECT_EQ(reply_[0], 0x26);

    port_.Close();
    LinkPort second;
    EXPECT_TRUE(second.Open(sim_->Path()));
}

// Another program that set the terminal's exclusive flag without a flock (minicom, screen)
// holds the line: root's open() is not kept out by the flag, so it is asked for. The
// refusal leaves that program's flag as it was.
TEST_F(LinkPortTest, AFlagAnotherOpenerSetMakesTheLineBusyEvenForRoot)
{
    StartSim();
    const int other = ::open(sim_->Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(ioctl(other, TIOCEXCL), 0);

    SerialLine::OpenError error;
    EXPECT_EQ(SerialLine::OpenExclusive(sim_->Path(), &error), -1);
    EXPECT_EQ(error.failure, SerialLine::OpenFailure::Busy);
    EXPECT_FALSE(port_.Open(sim_->Path()));
    EXPECT_EQ(port_.lastOpenError.failure, SerialLine::OpenFailure::Busy);
    int exclusive = 0;
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    // Once that program lets go, the line is ours; closing it clears only our own flag.
    ASSERT_EQ(ioctl(other, TIOCNXCL), 0);
    OpenPort();
    port_.Close();
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(other);
}

// With descriptors 0 to 2 closed, the port still never takes one of their numbers.
TEST_F(LinkPortTest, ThePortIsNeverAStandardDescriptor)
{
    StartSim();
    const int saved = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    ASSERT_GE(saved, 0);
    ::close(0);
    const int fd = SerialLine::OpenExclusive(sim_->Path());
    ::dup2(saved, 0);
    ::close(saved);
    EXPECT_GE(fd, 3);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    SerialLine::CloseExclusive(fd);
}

TEST_F(LinkPortTest, OpenOnAnOpenPortFailsAndKeepsIt)
{
    StartSim();
    OpenPort();
    const int fd = port_.handle;
    EXPECT_FALSE(port_.Open(sim_->Path()));
    EXPECT_EQ(port_.handle, fd);
    EXPECT_TRUE(port_.SendCommand(0xD5));
}

TEST_F(LinkPortTest, SendCommandTellsTheEchoThenReadGetsTheReply)
{
    StartSim();
    OpenPort();
    std::uint8_t echo = 0;
    ASSERT_TRUE(port_.SendCommand(0xD5, &echo));
    EXPECT_EQ(echo, 0xD5);
    ASSERT_TRUE(port_.Read(1, reply_, 1000));
    EXPECT_EQ(reply_[0], 0x26);
    EXPECT_EQ(sim_->Record().received, std::vector<std::uint8_t>{0xD5});
}

TEST_F(LinkPortTest, SendCommandFailsWithoutEcho)
{
    SimSettings s;
    s.echo = false;
    s.device = SimDevice::None;  // a link that neither echoes nor has an answering device
    StartSim(s);
    OpenPort();
    const auto start = Clock::now();
    EXPECT_FALSE(port_.SendCommand(0xD5));
    EXPECT_GE(MsSince(start), static_cast<std::int64_t>(Protocol::kEchoLimitMs) - 5);
}

TEST_F(LinkPortTest, ShortReplyFailsAfterItsTimeLimitAndItsBytesAreGone)
{
    SimSettings s;
    s.Fault(SimExchange::Identity) = {.kind = SimFaultKind::ShortReply};  // 6 of 7 bytes
    StartSim(s);
    OpenPort();
    ASSERT_TRUE(port_.SendCommand(0xD7));
    ASSERT_TRUE(WaitQueued(6, 2000));
    const auto start = Clock::now();
    EXPECT_FALSE(port_.Read(7, reply_, 200));
    EXPECT_GE(MsSince(start), 195);
    // The six bytes were consumed by the failed read: nothing is left.
    int queued = -1;
    ASSERT_EQ(ioctl(port_.handle, FIONREAD, &queued), 0);
    EXPECT_EQ(queued, 0);
    EXPECT_FALSE(port_.Read(1, reply_, 50));
}

TEST_F(LinkPortTest, LateReplyIsDiscardedByTheNextPurge)
{
    SimSettings s;
    s.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::LateReply, .delayMs = 100};
    StartSim(s);
    OpenPort();
    ASSERT_TRUE(port_.SendCommand(0xD5));
    EXPECT_FALSE(port_.Read(1, reply_, 10));
    ASSERT_TRUE(WaitQueued(1, 3000));  // the late 0x26 is now waiting
    ASSERT_TRUE(port_.Purge());
    EXPECT_FALSE(port_.Read(1, reply_, 50));

    // The same late reply without a purge is read by the next Read.
    ASSERT_TRUE(port_.SendCommand(0xD5));
    ASSERT_TRUE(port_.Read(1, reply_, 3000));
    EXPECT_EQ(reply_[0], 0x26);
}

TEST_F(LinkPortTest, HangUpFailsAWaitingReadPromptly)
{
    SimSettings s;
    s.device = SimDevice::None;  // the link echoes, nothing answers
    StartSim(s);
    OpenPort();
    ASSERT_TRUE(port_.SendCommand(0xD5));
    std::thread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sim_->Unplug();
    });
    const auto start = Clock::now();
    EXPECT_FALSE(port_.Read(1, reply_, 20000));
    const auto elapsed = MsSince(start);
    unplug.join();
    EXPECT_LT(elapsed, 10000) << "a hang-up must end the read long before its time limit";
    std::printf("[ measured ] read failed %lld ms after it began (unplug at about 100 ms)\n",
                static_cast<long long>(elapsed));

    // Everything fails at once from now on, without waiting; the port stays open until closed.
    const auto again = Clock::now();
    EXPECT_FALSE(port_.Read(1, reply_, 20000));
    EXPECT_FALSE(port_.Purge());
    const std::uint8_t b = 0xD5;
    EXPECT_FALSE(port_.Write(1, &b));
    EXPECT_FALSE(port_.SendCommand(0xD5));
    EXPECT_LT(MsSince(again), 10000);
    EXPECT_TRUE(port_.IsOpen());
    port_.Close();
    EXPECT_EQ(port_.handle, LinkPort::kClosed);
}

TEST_F(LinkPortTest, UnplugAtTheCommandFailsSendCommand)
{
    SimSettings s;
    s.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::Unplug};
    StartSim(s);
    OpenPort();
    EXPECT_FALSE(port_.SendCommand(0xD5));
    EXPECT_FALSE(sim_->IsPlugged());
    EXPECT_FALSE(port_.Purge());
    // After the adapter is plugged in again the port reopens through the stable name.
    port_.Close();
    ASSERT_TRUE(sim_->Replug());
    sim_->UpdateSettings([](SimSettings& st) { st.Fault(SimExchange::EscHeartbeat) = {}; });
    ASSERT_TRUE(port_.Open(sim_->StablePath()));
    ASSERT_TRUE(port_.SendCommand(0xD5));
    ASSERT_TRUE(port_.Read(1, reply_, 1000));
    EXPECT_EQ(reply_[0], 0x26);
}

TEST_F(LinkPortTest, LargestTransferAndZeroCounts)
{
    SimSettings s;
    s.device = SimDevice::None;
    StartSim(s);
    OpenPort();
    std::uint8_t out[255];
    std::uint8_t in[255] = {};
    for (int i = 0; i < 255; ++i) {
        out[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(port_.Purge());
    ASSERT_TRUE(port_.Write(255, out));
    ASSERT_TRUE(port_.Read(255, in, 2000));
    EXPECT_EQ(std::vector<std::uint8_t>(in, in + 255), std::vector<std::uint8_t>(out, out + 255));

    // A count of 0 moves nothing and returns at once, on an open port.
    EXPECT_TRUE(port_.Write(0, out));
    EXPECT_TRUE(port_.Read(0, in, 60000));
    EXPECT_EQ(sim_->Record().received.size(), 255u);
}

TEST_F(LinkPortTest, CloseTwiceAndReopen)
{
    StartSim();
    OpenPort();
    port_.Close();
    EXPECT_EQ(port_.handle, -1);
    port_.Close();
    EXPECT_EQ(port_.handle, -1);
    EXPECT_FALSE(port_.Purge());
    OpenPort();
    EXPECT_TRUE(port_.SendCommand(0xD5));
}

// The close puts back the settings it found (here those of a USB serial port no one had open:
// 9600 baud, XON/XOFF, a cooked line) only after what was written has gone out: every byte
// written just before the close reaches the far side as written, and the close does not hang.
TEST(LinkPortClose, WhatWasWrittenGoesOutThenTheSettingsFoundAreBack)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    char name[128] = {};
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
    termios raw{};
    ASSERT_EQ(::tcgetattr(master, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(master, TCSANOW, &raw), 0);
    const int watcher = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);  // reads the slave's settings
    ASSERT_GE(watcher, 0);
    termios fresh{};
    ASSERT_EQ(::tcgetattr(watcher, &fresh), 0);
    fresh.c_iflag |= ICRNL | IXON;
    fresh.c_lflag |= ICANON | ECHO;
    ASSERT_EQ(::cfsetispeed(&fresh, B9600), 0);
    ASSERT_EQ(::cfsetospeed(&fresh, B9600), 0);
    ASSERT_EQ(::tcsetattr(watcher, TCSANOW, &fresh), 0);

    LinkPort port;
    ASSERT_TRUE(port.Open(name));
    std::uint8_t record[255];
    for (std::size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<std::uint8_t>(i);  // 0x11 and 0x13 included
    ASSERT_TRUE(port.Write(sizeof record, record));
    const auto start = Clock::now();
    port.Close();
    EXPECT_LT(MsSince(start), 2000) << "the close waited past its bound";

    termios after{};
    ASSERT_EQ(::tcgetattr(watcher, &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), B9600);
    EXPECT_NE(after.c_iflag & IXON, 0u);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    std::vector<std::uint8_t> arrived;
    ASSERT_EQ(::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK), 0);
    for (int tries = 0; tries < 200 && arrived.size() < sizeof record; ++tries) {
        std::uint8_t buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            arrived.insert(arrived.end(), buf, buf + n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(arrived, std::vector<std::uint8_t>(record, record + sizeof record));
    ::close(watcher);
    ::close(master);
}

TEST_F(LinkPortTest, DestructionClosesAndReleasesThePort)
{
    StartSim();
    {
        LinkPort first;
        ASSERT_TRUE(first.Open(sim_->Path()));
    }
    LinkPort second;
    EXPECT_TRUE(second.Open(sim_->Path()));
}

}  // namespace
