#include "platform/TaskbarProgress.h"

#include <windows.h>
#include <shobjidl.h>

// The shell's taskbar list, asked for once per window. COM is the window thread's (Qt has
// initialised it there); a system without ITaskbarList3 gives no object and nothing is shown.
struct TaskbarProgress::Native {
    HWND window = nullptr;
    ITaskbarList3* taskbar = nullptr;
};

TaskbarProgress::TaskbarProgress(std::uintptr_t nativeWindow) : native_(std::make_unique<Native>())
{
    native_->window = reinterpret_cast<HWND>(nativeWindow);
    void* object = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &object))) {
        auto* taskbar = static_cast<ITaskbarList3*>(object);
        if (SUCCEEDED(taskbar->HrInit()))
            native_->taskbar = taskbar;
        else
            taskbar->Release();
    }
}

TaskbarProgress::~TaskbarProgress()
{
    if (native_->taskbar != nullptr) {
        native_->taskbar->SetProgressState(native_->window, TBPF_NOPROGRESS);
        native_->taskbar->Release();
    }
}

void TaskbarProgress::Show(std::uint64_t done, std::uint64_t total)
{
    if (native_->taskbar == nullptr || total == 0) return;
    native_->taskbar->SetProgressState(native_->window, TBPF_NORMAL);
    native_->taskbar->SetProgressValue(native_->window, done, total);
}

void TaskbarProgress::Hide()
{
    if (native_->taskbar != nullptr) native_->taskbar->SetProgressState(native_->window, TBPF_NOPROGRESS);
}
