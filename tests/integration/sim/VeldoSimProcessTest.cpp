// The veldo-sim executable (built beside this test) as a process.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "SimTestSupport.h"

extern char** environ;

namespace {

std::string SimExecutable()
{
    char buf[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + "veldo-sim";
}

// A running veldo-sim with its stdout and stderr captured.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args)
    {
        int outPipe[2];
        int errPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        posix_spawn_file_actions_addclose(&actions, errPipe[0]);
        args.insert(args.begin(), SimExecutable());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(outPipe[1]);
        close(errPipe[1]);
        out_ = fdopen(outPipe[0], "r");
        err_ = fdopen(errPipe[0], "r");
    }
    ~SimProcess()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_) fclose(out_);
        if (err_) fclose(err_);
    }

    // The first line of standard output, without its line end.
    std::string FirstLine()
    {
        char line[512] = {};
        if (!out_ || !fgets(line, sizeof line, out_)) {
            return {};
        }
        std::string s(line);
        if (!s.empty() && s.back() == '\n') {
            s.pop_back();
        }
        return s;
    }
    static std::string ReadAll(FILE* f)
    {
        std::string all;
        char buf[1024];
        size_t n;
        while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) {
            all.append(buf, n);
        }
        return all;
    }
    std::string Out() { return ReadAll(out_); }
    std::string Err() { return ReadAll(err_); }

    // Waits (bounded) for the process to end; its exit status, or -1.
    int Wait(int timeoutMs = 5000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    void Signal(int sig) { kill(pid_, sig); }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    FILE* out_ = nullptr;
    FILE* err_ = nullptr;
};

std::optional<Bytes> Ask(LinkPort& port, std::uint8_t command, std::size_t count)
{
    if (!port.SendCommand(command) || port.rxBuffer[0] != command) {
        return std::nullopt;
    }
    Bytes reply(count);
    if (!port.Read(static_cast<std::uint8_t>(count), reply.data(), 2000)) {
        return std::nullopt;
    }
    return reply;
}

TEST(VeldoSimProcess, PrintsItsPathAndServesUntilSignalled)
{
    for (const int sig : {SIGTERM, SIGINT}) {
        SimProcess p({"--device", "card", "--identity", "1,2,3,0x04,0x85,6,255"});
        ASSERT_TRUE(p.Started());
        const std::string path = p.FirstLine();
        ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
        LinkPort port;
        ASSERT_TRUE(port.Open(path));
        EXPECT_EQ(Ask(port, 0xD4, 2), (Bytes{0xD6, 0x41}));
        EXPECT_EQ(Ask(port, 0xD7, 7), (Bytes{1, 2, 3, 4, 0x85, 6, 255}));
        port.Close();
        p.Signal(sig);
        EXPECT_EQ(p.Wait(), 0);
    }
}

TEST(VeldoSimProcess, FaultsFromTheCommandLine)
{
    SimProcess p({"--device", "esc", "--fault", "esc-heartbeat:wrong:times=1:reply=0x27", "--fault",
                  "identity:short"});
    const std::string path = p.FirstLine();
    LinkPort port;
    ASSERT_TRUE(port.Open(path));
    EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x27});
    EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
    ASSERT_TRUE(port.SendCommand(0xD7));
    Bytes six(6);
    EXPECT_TRUE(port.Read(6, six.data(), 2000));
    EXPECT_FALSE(port.Read(1, six.data(), 50));
}

TEST(VeldoSimProcess, FixOnlyDeviceAndNoEcho)
{
    SimProcess p({"--device=fix", "--no-echo"});
    LinkPort port;
    ASSERT_TRUE(port.Open(p.FirstLine()));
    port.noEcho = 1;
    ASSERT_TRUE(port.SendCommand(0xD5));
    EXPECT_FALSE(port.Read(1, port.rxBuffer, 100));
    ASSERT_TRUE(port.SendCommand(0xD6));
    ASSERT_TRUE(port.Read(1, port.rxBuffer, 2000));
    EXPECT_EQ(port.rxBuffer[0], 0xD7);
}

TEST(VeldoSimProcess, UnpluggedAdapterComesBackUnderItsLink)
{
    char dir[] = "/tmp/veldo-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string link = std::string(dir) + "/usb-link";
    {
        SimProcess p({"--fault", "esc-heartbeat:unplug:times=1", "--replug-after", "200", "--link", link});
        ASSERT_FALSE(p.FirstLine().empty());
        LinkPort port;
        ASSERT_TRUE(port.Open(link));
        EXPECT_FALSE(port.SendCommand(0xD5));
        port.Close();
        bool reopened = false;
        for (int i = 0; i < 500 && !reopened; ++i) {
            reopened = port.Open(link);
            if (!reopened) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_TRUE(reopened);
        EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
        port.Close();
        p.Signal(SIGTERM);
        EXPECT_EQ(p.Wait(), 0);
        EXPECT_NE(p.Err().find("plugged in again"), std::string::npos);
    }
    EXPECT_NE(access(link.c_str(), F_OK), 0) << "the link is removed at exit";
    rmdir(dir);
}

TEST(VeldoSimProcess, HelpListsEveryOptionAndVersionAnswers)
{
    SimProcess help({"--help"});
    const std::string text = help.Out();
    EXPECT_EQ(help.Wait(), 0);
    for (const char* option : {"--device", "--identity", "--identity-after-update", "--no-echo", "--pace", "--fault",
                               "--replug-after", "--link", "--help", "--version", "esc-heartbeat", "esc-step1",
                               "esc-step2", "esc-step3", "esc-packet", "card-heartbeat", "card-step1", "card-step2",
                               "card-record", "identity", "silent", "wrong", "late", "short", "unplug"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    SimProcess version({"--version"});
    EXPECT_EQ(version.FirstLine().rfind("veldo-sim ", 0), 0u);
    EXPECT_EQ(version.Wait(), 0);
}

TEST(VeldoSimProcess, BadCommandLinesAreRefused)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--device"},
        {"--device", "tractor"},
        {"--identity", "1,2,3"},
        {"--identity", "1,2,3,4,5,6,256"},
        {"--fault", "esc-heartbeat"},
        {"--fault", "warp-drive:silent"},
        {"--fault", "esc-heartbeat:sleepy"},
        {"--fault", "esc-heartbeat:late:delay=soon"},
        {"--replug-after", "-5"},
        {"stray"},
    };
    for (const auto& args : bad) {
        SimProcess p(args);
        EXPECT_EQ(p.Wait(), 2) << args[0];
        EXPECT_TRUE(p.Out().empty()) << args[0];
        EXPECT_NE(p.Err().find("veldo-sim: "), std::string::npos) << args[0];
    }
}

}  // namespace
