#pragma once
// A Wine prefix for the Windows programs of the cross build, run against the simulated link:
// Wine maps COM ports to Linux devices through the symbolic links of $WINEPREFIX/dosdevices,
// so COM50 is pointed at the simulator's pseudo-terminal and a program opens \\.\COM50 as on
// Windows. (Wine links COM1, COM2, ... to the machine's /dev/ttyS0, /dev/ttyS1, ... where they
// exist, so the tests use numbers above those.)
//
// VELDO_WINDOWS_BIN names the folder of the Windows programs (scripts/test sets it). Without
// it, or without Wine, the tests are skipped and say why; with CI set they fail instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// One Wine prefix for a whole test program, in a scratch folder, made by scripts/wine-prefix
// (wineboot, and the fonts a Windows dialog uses): making it takes seconds and hundreds of
// megabytes, so it is made once and removed at the end.
class WinePrefix {
public:
    // Why the tests cannot run here, or empty when they can. `broken` tells a set-up that
    // names a folder without `programName` from one that lacks a tool.
    static std::string Unavailable(const std::string& programName, std::string& wine, std::string& program, bool& broken)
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
        }
        std::cout << "Wine prefix " << prefix_ << " made in " << bootSeconds_ << " s" << std::endl;
    }
    ~WinePrefix()
    {
        // The prefix's server outlives its last program for a few seconds: end it before
        // its folder goes.
        const std::string server = FindProgram({}, {fs::path(wine_).parent_path() / "wineserver", "/usr/lib/wine/wineserver",
                                                    "/usr/bin/wineserver"});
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
        std::vector<std::string> wineArgs = {program_};
        wineArgs.insert(wineArgs.end(), args.begin(), args.end());
        ChildOptions options = Options();
        if (!extraPorts.empty()) options.env["VELDO_EXTRA_PORTS"] = extraPorts;
        ChildProcess child(wine_, wineArgs, options);
        ChildResult result = child.Wait(kRunLimitMs);
        EXPECT_FALSE(result.timedOut) << fs::path(program_).filename().string() << " did not end under Wine";
        std::cout << "wine " << fs::path(program_).filename().string();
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
        options.env["DISPLAY"] = std::nullopt;
        options.env["WAYLAND_DISPLAY"] = std::nullopt;
        // The ports come from COM names alone.
        options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
        for (const auto& [name, value] : env) options.env[name] = value;
        return options;
    }

private:
    std::string wine_;
    std::string program_;
    ScratchFolder folder_;
    std::string prefix_;
    std::string problem_;
    double bootSeconds_ = 0;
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
