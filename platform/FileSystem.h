#pragma once
// Folders and file names for the core, with paths as UTF-8 (Windows) or the system's own
// bytes (POSIX), as every other path in the core (platform/NativePath.h). Failures come
// back with the system's reason, never as exceptions.
#include <string>

// Makes the folder and any missing parents; true when it is there afterwards.
bool CreateFolders(const std::string& folder, std::string& reason);
// Renames `from` to `to`, replacing a file at `to` in one step.
bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason);
// Removes a file; nothing when it is not there.
void RemoveFileQuietly(const std::string& path);
