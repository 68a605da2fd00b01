#pragma once
// Reading a whole file the program was pointed at, safely: only a regular file is read,
// never more than a stated cap, in one go, with close-on-exec. The path is looked at before
// it is opened (POSIX), so a device, FIFO or terminal is never opened at all, and the
// opened file is confirmed to be the one looked at; opening never blocks, so no file name
// can stop the caller.
#include <cstddef>
#include <string>

enum class FileReadStatus {
    Ok,          // the whole file is in `bytes`
    OpenFailed,  // missing, no permission, ... (`reason` holds the system's text)
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // larger than the cap (Truncated mode: never)
    ReadFailed,  // an I/O error while reading
};

enum class FileReadMode {
    Whole,      // a file over the cap is refused (TooLarge)
    Truncated,  // a file over the cap gives its first `cap` bytes, and `truncated` is set
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::OpenFailed;
    std::string bytes;       // the file's bytes (Ok only)
    bool truncated = false;  // Truncated mode: the file was longer than the cap
    std::string reason;  // for the user, when status is not Ok: "No such file or directory", "not a regular file", ...

    bool Ok() const { return status == FileReadStatus::Ok; }
};

// Reads `path` into memory, at most `cap` bytes. The file is read once; a file that grows
// while it is read is judged by what was read (up to cap + 1 bytes).
FileReadResult ReadRegularFile(const std::string& path, std::size_t cap, FileReadMode mode = FileReadMode::Whole);
