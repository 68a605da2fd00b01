#pragma once
// veldo-link flash --device esc|fix|card FILE [--port NAME]: finds the device as
// identify does and writes FILE into it with the window's update procedure.
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "firmware/UpdateHost.h"

namespace cli {

int RunFlashCommand(const CommandArgs& args);

// The window's side of an update on a terminal: the progress texts go to stderr, rewritten
// in place on a terminal and otherwise one line per new percentage; every message box's
// text goes to stderr as it stands, and nobody is waited for. A stop signal (Signals.h)
// asks the update to stop. Output that cannot be written is dropped: the transfer goes on.
class CliUpdateHost : public UpdateHost {
public:
    CliUpdateHost(std::FILE* out, bool inPlace) : out_(out), inPlace_(inPlace) {}

    void SetProgressText(int controlId, const std::string& text) override;
    void ShowControl(int, bool) override {}
    void SetResultBitmap(int, int) override {}
    void InvalidatePage() override {}
    void StopTimer1() override {}
    void StartTimer1(unsigned) override {}
    void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool StopRequested() override;

    // Ends a progress line left open on a terminal.
    void EndLine();

private:
    std::FILE* out_;
    bool inPlace_;
    bool lineOpen_ = false;
    std::string lastProgress_;
};

}  // namespace cli
