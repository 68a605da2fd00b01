#include "platform/TaskbarProgress.h"

// No taskbar button of the system's own here.
struct TaskbarProgress::Native {};

TaskbarProgress::TaskbarProgress(std::uintptr_t) {}
TaskbarProgress::~TaskbarProgress() = default;
void TaskbarProgress::Show(std::uint64_t, std::uint64_t) {}
void TaskbarProgress::Hide() {}
