#pragma once
// Runs one of the programs built beside the tests (veldo-link, veldo-sim, ...) as a child
// process with a time limit: a child that is still running when its limit passes is
// killed and reported as timed out, so no test can hang on a program that hangs.
//
// Its standard input is /dev/null unless a descriptor is given; its standard output and
// error go to files of the caller's scratch folder unless descriptors are given (a pipe,
// for a test that reads as it goes). Everything the child needs is prepared before fork.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ExecutablePath.h"

extern char** environ;

struct ChildResult {
    int exitCode = -1;         // the exit status, when it exited
    int signal = 0;            // the signal that ended it, when one did
    bool timedOut = false;     // killed at its time limit
    std::uint64_t elapsedMs = 0;
    std::string out;           // captured standard output (when it went to a file)
    std::string err;           // captured standard error (when it went to a file)
};

struct ChildOptions {
    // Variables to set (a value) or remove (no value); the rest of the environment is kept.
    std::map<std::string, std::optional<std::string>> env;
    int stdinFd = -1;   // -1: /dev/null
    int stdoutFd = -1;  // -1: a file in the capture folder
    int stderrFd = -1;  // -1: a file in the capture folder
    std::vector<int> ignoredSignals;  // ignored when the program starts (as nohup does)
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
        : outPath_(captureFolder + "/child-stdout"), errPath_(captureFolder + "/child-stderr")
    {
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

        start_ = std::chrono::steady_clock::now();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("ChildProcess: fork failed");
        if (pid_ == 0) {
            // Only async-signal-safe calls from here on. Signals the test ignores or blocks
            // must not be inherited as such.
            for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
            for (const int s : options.ignoredSignals) ::signal(s, SIG_IGN);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int in = options.stdinFd >= 0 ? options.stdinFd : ::open("/dev/null", O_RDONLY);
            const int out = options.stdoutFd >= 0 ? options.stdoutFd
                                                  : ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = options.stderrFd >= 0 ? options.stderrFd
                                                  : ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        captureOut_ = options.stdoutFd < 0;
        captureErr_ = options.stderrFd < 0;
    }
    ~ChildProcess()
    {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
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
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped_ = true;
        result.elapsedMs = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        if (captureOut_) result.out = ReadFile(outPath_);
        if (captureErr_) result.err = ReadFile(errPath_);
        return result;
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
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string outPath_;
    std::string errPath_;
    bool captureOut_ = true;
    bool captureErr_ = true;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::chrono::steady_clock::time_point start_;
};
