#pragma once
// A file the program writes for the user (a trace of the serial line): created or
// emptied, written in large pieces, closed. Only a regular file (or a name where none is
// yet) is ever opened: a device, FIFO or terminal named by mistake, the serial port
// itself included, is refused before it is opened. Not inherited by programs we start.
#include <cstddef>
#include <cstdint>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // Close()
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates `path` (or truncates it when it is a regular file). False, with the system's
    // reason ("Permission denied", "not a regular file", ...), when it cannot.
    bool Create(const std::string& path, std::string& reason);
    // Writes all `count` bytes; false (with the reason) on a failure, such as a full disk.
    bool Write(const char* bytes, std::size_t count, std::string& reason);
    // Closes the file; closing a closed file does nothing.
    void Close();
    bool IsOpen() const { return handle_ != kNone; }

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;  // POSIX: the descriptor; Windows: the HANDLE
};
