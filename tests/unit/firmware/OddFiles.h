#pragma once
// Files a reader of FirmwareInformation.txt or config.ini may meet instead of a small text
// file: a FIFO nobody writes to, an endless device, a folder, a huge (sparse) file and a
// file of one very long line. And a watchdog that ends the test program with a message
// when a step it guards does not finish within a generous bound, so that a read that
// blocks or never ends fails clearly instead of holding the run until its time limit.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

enum class OddFile { Fifo, DevZero, Folder, Huge, LongLine };

inline constexpr std::uintmax_t kHugeFileBytes = 200u * 1024 * 1024;  // sparse
inline constexpr std::size_t kLongLineBytes = 50u * 1024 * 1024;      // written out

inline const char* OddFileName(OddFile kind)
{
    switch (kind) {
    case OddFile::Fifo: return "FIFO";
    case OddFile::DevZero: return "/dev/zero";
    case OddFile::Folder: return "folder";
    case OddFile::Huge: return "200 MB file";
    case OddFile::LongLine: return "one 50 MB line";
    }
    return "?";
}

// Puts the odd file at `path`. A huge file is `head` followed by zero bytes up to 200 MB
// (no line end among them); a long line is `head` followed by 50 MB of 'x' and no line end.
// False when the file could not be made.
inline bool MakeOddFile(OddFile kind, const std::string& path, const std::string& head = {})
{
    std::error_code error;
    switch (kind) {
    case OddFile::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case OddFile::DevZero: std::filesystem::create_symlink("/dev/zero", path, error); return !error;
    case OddFile::Folder: return std::filesystem::create_directory(path, error);
    case OddFile::Huge: {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << head;
            if (!out) return false;
        }
        std::filesystem::resize_file(path, kHugeFileBytes, error);
        return !error;
    }
    case OddFile::LongLine: {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << head;
        const std::string chunk(1024 * 1024, 'x');
        for (std::size_t written = 0; written < kLongLineBytes; written += chunk.size()) out << chunk;
        return static_cast<bool>(out);
    }
    }
    return false;
}

// Ends the program with a message when it has not been destroyed within `bound`.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds bound = std::chrono::seconds(60))
        : thread_([this, what = std::move(what), bound] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!finished_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what.c_str(),
                               static_cast<long long>(bound.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};
