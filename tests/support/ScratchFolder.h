#pragma once
// The one scratch folder of the tests, benchmarks and fuzz harnesses: a fresh private
// folder (mkdtemp, mode 0700) made under a base, and removed with everything in it when
// the object goes. It removes only the folder it made, never its base.
//
// The base is the one given, else $TMPDIR, else $VELDO_SCRATCH_DIR (ctest sets it to a
// folder of the build tree). With none of them it throws: it never picks a folder by itself.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(DefaultBase()) {}
    explicit ScratchFolder(const std::string& base)
    {
        if (base.empty()) {
            throw std::runtime_error("ScratchFolder: no base folder given");
        }
        std::string pattern = base + "/veldo-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("ScratchFolder: cannot make a folder under " + base + ": " + std::strerror(errno));
        }
        path_ = pattern;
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
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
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
        throw std::runtime_error(
            "ScratchFolder: neither TMPDIR nor VELDO_SCRATCH_DIR is set; set one of them to a folder for scratch files");
    }

private:
    std::string path_;
};
