#pragma once
// A Wine prefix for the Windows programs of the cross build, run against the simulated link:
// Wine maps COM ports to Linux devices through the symbolic links of $WINEPREFIX/dosdevices,
// so COM50 is pointed at the simulator's pseudo-terminal and a program opens \\.\COM50 as on
// Windows. (Wine links COM1, COM2, ... to the machine's /dev/ttyS0, /dev/ttyS1, ... where they
// exist, so the tests use numbers above those.)
//
// VELDO_WINDOWS_BIN names the folder of the Windows programs (scripts/test sets it). Without
// it, or without Wine, the tests are skipped and say why; with CI set they fail instead.
//
// The programs run in a UTF-8 locale, so that Wine gives them names outside ASCII as the
// characters they are (arguments, environment, file names); the prefix's Windows code pages
// stay those of a Western system (1252), as on many users' machines. UnderWine is the test
// fixture both test programs build on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/SourceFolder.h"

namespace wine_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRunLimitMs = 120000;
constexpr std::uint32_t kBootLimitMs = 300000;

inline bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::string(ci) != "false" && std::string(ci) != "0";
}

// The first executable file among `names` in the folders of PATH, else among `fallbacks`.
inline std::string FindProgram(const std::vector<std::string>& names, const std::vector<std::string>& fallbacks)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::vector<std::string> candidates;
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        for (const std::string& name : names) candidates.push_back(folder + "/" + name);
    }
    candidates.insert(candidates.end(), fallbacks.begin(), fallbacks.end());
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return {};
}

// A Linux path as the Windows program sees it: Wine shows the root as drive Z:.
inline std::string WindowsView(const std::string& path)
{
    std::string view = "Z:" + path;
    for (char& c : view) {
        if (c == '/') c = '\\';
    }
    return view;
}

// Line ends as the Linux program writes them: the Windows one writes "\r\n".
inline std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

inline std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One Wine prefix for a whole test program, in a scratch folder, made by scripts/wine-prefix
// (wineboot, and the fonts a Windows dialog uses): making it takes seconds and hundreds of
// megabytes, so it is made once and removed at the end.
class WinePrefix {
public:
    // Why the tests cannot run here, or empty when they can. `broken` tells a set-up that
    // names a folder without `programName` from one that lacks a tool.
    static std::string Unavailable(const std::string& programName, std::string& wine, std::string& program,
                                   bool& broken)
    {
        const char* bin = std::getenv("VELDO_WINDOWS_BIN");
        if (bin == nullptr || *bin == '\0') {
            return "VELDO_WINDOWS_BIN is not set: set it to the Windows build's bin folder "
                   "(scripts/test builds build-windows/ and sets it)";
        }
        program = std::string(bin) + "/" + programName;
        if (!fs::is_regular_file(program)) {
            broken = true;
            return program + " is missing: build it in the Windows build first";
        }
        if (const char* chosen = std::getenv("VELDO_WINE"); chosen != nullptr && *chosen != '\0') {
            wine = chosen;
        } else {
            wine = FindProgram({"wine", "wine64"}, {"/usr/lib/wine/wine64", "/usr/lib/wine/wine"});
        }
        if (wine.empty() || ::access(wine.c_str(), X_OK) != 0) {
            return "Wine is not installed (Debian package wine64), or set VELDO_WINE to its loader";
        }
        return {};
    }

    WinePrefix(std::string wine, std::string program) : wine_(std::move(wine)), program_(std::move(program))
    {
        prefix_ = folder_.path() + "/prefix";
        const auto start = std::chrono::steady_clock::now();
        ChildOptions options = Options();
        options.env["VELDO_WINE"] = wine_;
        ChildProcess boot("/bin/bash", {SourcePath("scripts/wine-prefix"), prefix_}, folder_.path(), options);
        const ChildResult booted = boot.Wait(kBootLimitMs);
        bootSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (booted.timedOut || booted.exitCode != 0 || !fs::is_directory(prefix_ + "/dosdevices")) {
            problem_ = "scripts/wine-prefix failed (exit " + std::to_string(booted.exitCode) + "): " + booted.err;
        } else {
            accountEnvironment_ = {{"APPDATA", VolatileVariable("APPDATA")},
                                   {"USERPROFILE", VolatileVariable("USERPROFILE")}};
        }
        std::cout << "Wine prefix " << prefix_ << " made in " << bootSeconds_ << " s" << std::endl;
    }
    ~WinePrefix()
    {
        // The prefix's server outlives its last program for a few seconds: end it before
        // its folder goes.
        const std::string server = FindProgram(
            {}, {fs::path(wine_).parent_path() / "wineserver", "/usr/lib/wine/wineserver", "/usr/bin/wineserver"});
        if (!server.empty()) ChildProcess(server, {"-k"}, folder_.path(), Options()).Wait(30000);
    }

    const std::string& Problem() const { return problem_; }
    const std::string& Program() const { return program_; }
    const std::string& Wine() const { return wine_; }

    // Points COM<number> at `device`; an empty device removes it.
    void MapComPort(int number, const std::string& device) const
    {
        const fs::path link = prefix_ + "/dosdevices/com" + std::to_string(number);
        std::error_code error;
        fs::remove(link, error);
        if (!device.empty()) fs::create_symlink(device, link);
    }

    // Runs the program with `args`; its output is collected through files. With
    // `extraPorts`, VELDO_EXTRA_PORTS names those ports (COM names on Windows).
    ChildResult Run(const std::vector<std::string>& args, const std::string& extraPorts = {}) const
    {
        return RunProgram(program_, args, extraPorts);
    }

    // The same for the program at `program` (a copy of it, see Install).
    ChildResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& extraPorts = {}) const
    {
        std::vector<std::string> wineArgs = {program};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        ChildOptions options = Options();
        if (!extraPorts.empty()) options.env["VELDO_EXTRA_PORTS"] = extraPorts;
        ChildProcess child(wine_, wineArgs, options);
        ChildResult result = child.Wait(kRunLimitMs);
        EXPECT_FALSE(result.timedOut) << fs::path(program).filename().string() << " did not end under Wine";
        std::cout << "wine " << fs::path(program).filename().string();
        for (const std::string& a : args) std::cout << ' ' << a;
        std::cout << ": exit " << result.exitCode << " in " << result.elapsedMs << " ms" << std::endl;
        result.out = WithoutCarriageReturns(result.out);
        result.err = WithoutCarriageReturns(result.err);
        return result;
    }

    // The environment every program of the prefix runs with, plus `env`.
    ChildOptions Options(const std::map<std::string, std::optional<std::string>>& env = {}) const
    {
        ChildOptions options;
        options.env["WINEPREFIX"] = prefix_;
        options.env["WINEDEBUG"] = "-all";
        // No Mono or Gecko installers, no onWindows.
        options.env["WINEDLLOVERRIDES"] = "mscoree,mshtml=";
        // Arguments, environment and file names reach the program as characters.
        options.env["LC_ALL"] = "C.UTF-8";
        options.env["DISPLAY"] = std::nullopt;
        options.env["WAYLAND_DISPLAY"] = std::nullopt;
        // The ports come from COM names alone.
        options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
        // The window in English, whatever the machine's language (a test may ask for another).
        options.env["VELDO_LANG"] = "en";
        for (const auto& [name, value] : env) options.env[name] = value;
        return options;
    }

    // The prefix's drive C: as a Linux folder (C:\Programme Ä is DriveC() + "/Programme Ä").
    std::string DriveC() const { return prefix_ + "/drive_c"; }

    // Copies the program and the data files beside it (Firmware/, FirmwareInformation.txt
    // and its translations, config.ini) into `folder` of drive C: ("Programme Ä/VELDO"), as an installer or an
    // unzipped archive leaves them; returns the copy's Linux path.
    std::string Install(const std::string& folder) const
    {
        const fs::path source = fs::path(program_).parent_path();
        const fs::path target = fs::path(DriveC()) / folder;
        fs::create_directories(target);
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* name :
             {"Firmware", "FirmwareInformation.txt", "FirmwareInformation_de.txt", "FirmwareInformation_zh_CN.txt",
              "FirmwareInformation_zh_TW.txt", "FirmwareInformation_ja.txt", "FirmwareInformation_fr.txt",
              "FirmwareInformation_es.txt", "FirmwareInformation_it.txt", "config.ini"})
            fs::copy(source / name, target / name, options);
        fs::copy(program_, target / fs::path(program_).filename(), options);
        return (target / fs::path(program_).filename()).string();
    }

    // Makes C:\users\<name> the account of the programs run from now on: its folder, and
    // APPDATA and USERPROFILE in the prefix's registry, from which Wine builds every new
    // program's environment (a variable set on the Linux side is overridden there). Returns
    // APPDATA's Linux path. An empty name gives the prefix's own account back.
    std::string UseAccount(const std::string& name) const
    {
        std::string appData = accountEnvironment_.at("APPDATA");
        std::string profile = accountEnvironment_.at("USERPROFILE");
        if (!name.empty()) {
            profile = "C:\\users\\" + name;
            appData = profile + "\\AppData\\Roaming";
        }
        for (const auto& [variable, value] : {std::pair{"APPDATA", appData}, std::pair{"USERPROFILE", profile}}) {
            ChildProcess reg(wine_, {"reg", "add", "HKCU\\Volatile Environment", "/v", variable, "/d", value, "/f"},
                             Options());
            const ChildResult added = reg.Wait(kRunLimitMs);
            EXPECT_EQ(added.exitCode, 0) << "reg add " << variable << ": " << added.err;
        }
        std::string linuxAppData = DriveC() + "/" + appData.substr(3);
        for (char& c : linuxAppData) {
            if (c == '\\') c = '/';
        }
        fs::create_directories(linuxAppData);
        return linuxAppData;
    }

private:
    // A value of the prefix's [Volatile Environment] as wineboot wrote it into user.reg.
    std::string VolatileVariable(const std::string& name) const
    {
        std::istringstream lines(ReadWholeFile(prefix_ + "/user.reg"));
        bool inSection = false;
        const std::string key = "\"" + name + "\"=\"";
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] == '[') inSection = line.rfind("[Volatile Environment]", 0) == 0;
            if (!inSection || line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(key.size(), line.size() - key.size() - 1);
            std::string unescaped;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) ++i;
                unescaped += value[i];
            }
            return unescaped;
        }
        return "C:\\users\\" + std::string(std::getenv("USER") != nullptr ? std::getenv("USER") : "root");
    }

    std::string wine_;
    std::string program_;
    std::map<std::string, std::string> accountEnvironment_;
    ScratchFolder folder_;
    std::string prefix_;
    std::string problem_;
    double bootSeconds_ = 0;
};

// The fixture of a test program that runs `Program` under Wine: one prefix for all its
// tests, made before the first; each test is skipped when the tests cannot run here (and
// fails when CI is set, or when the set-up is broken rather than incomplete). `Program`
// names the program (kProgramName) and may add a reason of its own (MoreUnavailable).
template <class Program> class UnderWine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string wine, program;
        unavailable_ = WinePrefix::Unavailable(Program::kProgramName, wine, program, broken_);
        Program::MoreUnavailable(program, unavailable_, broken_);
        if (unavailable_.empty()) wine_ = std::make_unique<WinePrefix>(wine, program);
    }
    static void TearDownTestSuite() { wine_.reset(); }

    void SetUp() override
    {
        if (!unavailable_.empty()) {
            if (InCi() || broken_) FAIL() << unavailable_;
            GTEST_SKIP() << unavailable_ << " (with CI set this fails)";
        }
        ASSERT_TRUE(wine_->Problem().empty()) << wine_->Problem();
    }

    // Nothing more is needed.
    static void MoreUnavailable(const std::string&, std::string&, bool&) {}

    static const WinePrefix& Wine() { return *wine_; }

    static inline std::string unavailable_;
    static inline bool broken_ = false;
    static inline std::unique_ptr<WinePrefix> wine_;
};

inline std::unique_ptr<DeviceSimulator> StartSim(const SimSettings& settings)
{
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) return nullptr;
    return sim;
}

inline std::unique_ptr<DeviceSimulator> StartSim(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    return StartSim(settings);
}

}  // namespace wine_test
