#pragma once
// The progress on the program's taskbar button, where the system has one (Windows 7 and
// later: ITaskbarList3). Elsewhere every call does nothing (TaskbarProgressPosix.cpp); the
// Linux desktops read their launcher entry instead (app/DesktopProgress.h).
#include <cstdint>
#include <memory>

class TaskbarProgress {
public:
    // `nativeWindow`: the top-level window's handle (a HWND on Windows).
    explicit TaskbarProgress(std::uintptr_t nativeWindow);
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    // `done` of `total`; shown as a normal (green) progress.
    void Show(std::uint64_t done, std::uint64_t total);
    void Hide();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};
