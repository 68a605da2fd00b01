#pragma once
// Runs one of the programs built beside the tests (veldo-link, veldo-sim, ...) as a child
// process with a time limit: a child that is still running when its limit passes is
// killed and reported as timed out, so no test can hang on a program that hangs.
//
// Its standard input is /dev/null unless a descriptor is given; any of the three can be
// closed instead, as a shell's "2>&-" does. Its standard output and
// error go to files of a scratch folder (the caller's, or one of its own) unless
// descriptors are given; its standard output can also be a pipe that the test reads line
// by line as it comes (ReadLine). Everything the child needs is prepared before fork.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ExecutablePath.h"
#include "support/ScratchFolder.h"

extern char** environ;

struct ChildResult {
    int exitCode = -1;      // the exit status, when it exited
    int signal = 0;         // the signal that ended it, when one did
    bool timedOut = false;  // killed at its time limit
    std::uint64_t elapsedMs = 0;
    std::string out;  // captured standard output (when it went to a file), or
                      // what was left unread of the pipe
    std::string err;  // captured standard error (when it went to a file)
};

struct ChildOptions {
    // Variables to set (a value) or remove (no value); the rest of the environment is kept.
    std::map<std::string, std::optional<std::string>> env;
    int stdinFd = -1;                 // -1: /dev/null
    int stdoutFd = -1;                // -1: a file in the capture folder
    int stderrFd = -1;                // -1: a file in the capture folder
    bool readOutputAsItGoes = false;  // standard output is a pipe read with ReadLine
    bool errorsIntoOutput = false;    // standard error goes where standard output goes (2>&1)
    std::vector<int> ignoredSignals;  // ignored when the program starts (as nohup does)
    std::vector<int> closedFds;       // of 0, 1 and 2: closed when the program starts ("2>&-")
    // Resource limits set in the child before the program starts, as a shell's ulimit does:
    // {RLIMIT_FSIZE, 16384} lets it write no file past 16 KiB.
    // (The resource's type is the system's own: an enumeration with glibc.)
    std::vector<std::pair<decltype(RLIMIT_FSIZE), rlim_t>> limits;
};

class ChildProcess {
public:
    // The path of a program built into the same folder as the running test.
    static std::string BesideTest(const std::string& name)
    {
        return (std::filesystem::path(ExecutablePath()).parent_path() / name).string();
    }

    // Starts `program` with `args`; output files go to `captureFolder`. Throws when the
    // program is missing or fork fails.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& captureFolder,
                 const ChildOptions& options = {})
    {
        Start(program, args, captureFolder, options);
    }
    // The same, with the output files in a scratch folder of its own (children that run
    // side by side each have their own).
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options = {})
        : ownFolder_(std::make_unique<ScratchFolder>())
    {
        Start(program, args, ownFolder_->path(), options);
    }
    ~ChildProcess()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        CloseOutput();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal) const
    {
        if (!reaped_) ::kill(pid_, signal);
    }

    // Waits for the child to end, at most `limitMs`; then kills it and says so.
    ChildResult Wait(std::uint32_t limitMs)
    {
        ChildResult result;
        const auto deadline = start_ + std::chrono::milliseconds(limitMs);
        int status = 0;
        for (;;) {
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) break;
            if (done < 0) return result;
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timedOut = true;
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            // A piped child must not stall on a full pipe while it is waited for.
            if (!Drain(5)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped_ = true;
        result.elapsedMs = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        if (captureOut_) result.out = ReadFile(outPath_);
        if (captureErr_) result.err = ReadFile(errPath_);
        if (piped_) {
            // The child has ended: what it wrote is all in the pipe, unless a child of its
            // own still holds the pipe open, which the time limit covers.
            while (outputPipe_ >= 0 && std::chrono::steady_clock::now() < deadline) Drain(50);
            result.out = std::move(unread_);
            unread_.clear();
            CloseOutput();
        }
        return result;
    }

    // The next line of standard output without its line end, when the child was started
    // with readOutputAsItGoes; nothing when the output ends or `limitMs` passes first.
    std::optional<std::string> ReadLine(std::uint32_t limitMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        for (;;) {
            if (const std::size_t end = unread_.find('\n'); end != std::string::npos) {
                std::string line = unread_.substr(0, end);
                unread_.erase(0, end + 1);
                return line;
            }
            if (outputPipe_ < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            Drain(20);
        }
    }

    // Stops reading standard output, as a reader that goes away does (... | head -n 3).
    void CloseOutput()
    {
        if (outputPipe_ >= 0) ::close(outputPipe_);
        outputPipe_ = -1;
    }

    // Whether the child is still running (it is not reaped by this).
    bool Running() const
    {
        if (reaped_) return false;
        siginfo_t info{};
        info.si_pid = 0;
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }

private:
    void Start(const std::string& program, const std::vector<std::string>& args, const std::string& captureFolder,
               const ChildOptions& options)
    {
        outPath_ = captureFolder + "/child-stdout";
        errPath_ = captureFolder + "/child-stderr";
        if (!std::filesystem::exists(program)) throw std::runtime_error("ChildProcess: no program " + program);
        std::vector<std::string> argText = {program};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envText;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (options.env.count(entry.substr(0, entry.find('='))) == 0) envText.push_back(entry);
        }
        for (const auto& [name, value] : options.env) {
            if (value) envText.push_back(name + "=" + *value);
        }
        std::vector<char*> envp;
        for (std::string& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);

        int pipeEnds[2] = {-1, -1};
        if (options.readOutputAsItGoes && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("ChildProcess: no pipe for the output");
        }
        start_ = std::chrono::steady_clock::now();
        pid_ = ::fork();
        if (pid_ < 0) {
            if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
            if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
            throw std::runtime_error("ChildProcess: fork failed");
        }
        if (pid_ == 0) {
            // Only async-signal-safe calls from here on. Signals the test ignores or blocks
            // must not be inherited as such.
            for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
            for (const int s : options.ignoredSignals) ::signal(s, SIG_IGN);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int in = options.stdinFd >= 0 ? options.stdinFd : ::open("/dev/null", O_RDONLY);
            const int out = pipeEnds[1] >= 0        ? pipeEnds[1]
                            : options.stdoutFd >= 0 ? options.stdoutFd
                                                    : ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = options.errorsIntoOutput ? out
                            : options.stderrFd >= 0  ? options.stderrFd
                                                     : ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            for (const int fd : options.closedFds) ::close(fd);
            for (const auto& [resource, value] : options.limits) {
                rlimit limit{};
                if (::getrlimit(resource, &limit) != 0) ::_exit(126);
                limit.rlim_cur = value;
                if (::setrlimit(resource, &limit) != 0) ::_exit(126);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
        outputPipe_ = pipeEnds[0];
        piped_ = options.readOutputAsItGoes;
        captureOut_ = options.stdoutFd < 0 && !options.readOutputAsItGoes;
        captureErr_ = options.stderrFd < 0 && !options.errorsIntoOutput;
    }

    // Reads what the pipe holds, waiting at most `limitMs` for something; false when there
    // was nothing. The end of the output closes the pipe.
    bool Drain(int limitMs)
    {
        if (outputPipe_ < 0) return false;
        pollfd ready{outputPipe_, POLLIN, 0};
        if (::poll(&ready, 1, limitMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(outputPipe_, buffer, sizeof buffer);
        if (n <= 0) {
            CloseOutput();
            return n == 0;
        }
        unread_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<ScratchFolder> ownFolder_;
    std::string outPath_;
    std::string errPath_;
    bool piped_ = false;   // readOutputAsItGoes
    int outputPipe_ = -1;  // its read end, until the output ends or is closed
    std::string unread_;   // read from the pipe, not yet returned
    bool captureOut_ = true;
    bool captureErr_ = true;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::chrono::steady_clock::time_point start_;
};
