#pragma once
// What the platforms' ReadRegularFile share (RegularFilePosix.cpp, RegularFileWin32.cpp):
// a refusal, and reading an opened regular file up to the cap by the platform's read call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/RegularFile.h"

FileReadResult RefusedRead(FileReadStatus status, std::string reason);

// Reads at most `room` bytes into `buffer`: the count read (0 at the end of the file), or
// -1 with the system's reason in `reason`.
using ReadSome = std::function<std::ptrdiff_t(char* buffer, std::size_t room, std::string& reason)>;

// Reads the opened file whose size was measured as `size`. In Whole mode a file larger
// than `cap` is refused (also one that grew past it since it was measured); in Truncated
// mode its first `cap` bytes are kept and `truncated` is set.
FileReadResult ReadOpenedFile(std::uint64_t size, std::size_t cap, FileReadMode mode, const ReadSome& readSome);
