#pragma once
// The one scratch folder of the tests, benchmarks and fuzz harnesses: a fresh private
// folder (a name nobody holds, mode 0700 where the system has modes) made under a base,
// and removed with everything in it when the object goes. It removes only the folder it
// made, never its base. It uses only the standard library, so the tests built for Windows
// (run under Wine, where the base is a Windows path such as Z:/work/scratch) share it.
//
// The base is the one given, else $TMPDIR, else $VELDO_SCRATCH_DIR (ctest sets it to a
// folder of the build tree). With none of them it throws: it never picks a folder by itself.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/NativePath.h"

class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(DefaultBase()) {}
    explicit ScratchFolder(const std::string& base)
    {
        if (base.empty()) {
            throw std::runtime_error("ScratchFolder: no base folder given");
        }
        // create_directory makes a folder only where none is, so a name already taken (by
        // this process or another) is never shared: another name is drawn instead.
        std::mt19937_64 names(std::random_device{}() ^
                              static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = base + "/veldo-" + RandomName(names);
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
                path_ = candidate;
                return;
            }
            if (error) {
                throw std::runtime_error("ScratchFolder: cannot make a folder under " + base + ": " + error.message());
            }
        }
        throw std::runtime_error("ScratchFolder: no free folder name under " + base);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes the bytes exactly as given (no line end translation), making the folders on
    // the way, and returns the file's path. Throws when the file cannot be written.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = path_ + "/" + name;
        // By the name's own characters on Windows too (the ANSI code page would lose "固件").
        const std::filesystem::path path = PathFromUtf8(file);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            throw std::runtime_error("ScratchFolder: cannot write " + file);
        }
        return file;
    }

    // $TMPDIR, else $VELDO_SCRATCH_DIR (made when missing: it is the build tree's own),
    // else an exception that says what to set.
    static std::string DefaultBase()
    {
        if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
            return tmp;
        }
        if (const char* scratch = std::getenv("VELDO_SCRATCH_DIR"); scratch != nullptr && *scratch != '\0') {
            std::error_code error;
            std::filesystem::create_directories(scratch, error);
            return scratch;
        }
        throw std::runtime_error("ScratchFolder: neither TMPDIR nor VELDO_SCRATCH_DIR is set; set one of them to a "
                                 "folder for scratch files");
    }

private:
    static std::string RandomName(std::mt19937_64& names)
    {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::string name(8, ' ');
        for (char& c : name) c = kLetters[names() % (sizeof kLetters - 1)];
        return name;
    }

    std::string path_;
};
