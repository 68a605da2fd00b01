/*
 * Runs std::filesystem operations on converted paths, with error codes in place of exceptions for
 * the changes themselves.
 */
#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

#include "platform/NativePath.h"

bool CreateFolders(const std::string& folder, std::string& reason)
{
    std::error_code error;
    const std::filesystem::path path = PathFromUtf8(folder);
    std::filesystem::create_directories(path, error);
    // What stands at the path decides, not the error code: a folder that was already there counts
    // as success.
    if (std::filesystem::is_directory(path)) return true;
    reason = error ? error.message() : "not a folder";
    return false;
}

bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason)
{
    std::error_code error;
    std::filesystem::rename(PathFromUtf8(from), PathFromUtf8(to), error);
    if (!error) return true;
    reason = error.message();
    return false;
}

void RemoveFileQuietly(const std::string& path)
{
    std::error_code error;
    // The error is dropped, so a failed removal goes unnoticed by the caller.
    std::filesystem::remove(PathFromUtf8(path), error);
}
