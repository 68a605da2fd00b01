#pragma once
// veldo-link flash --device esc|fix|card FILE [--port NAME]: finds the device as
// identify does and writes FILE into it with the window's update procedure.
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "firmware/UpdateView.h"

namespace cli {

int RunFlashCommand(const CommandArgs& args);

// An update shown on a terminal: the percentage goes to stderr, rewritten
// in place on a terminal and otherwise one line per new percentage; every message box's
// text goes to stderr as it stands, and nobody is waited for. A stop signal (Signals.h)
// asks the update to stop. Output that cannot be written is dropped: the transfer goes on.
class CliUpdateView : public UpdateView {
public:
    CliUpdateView(std::FILE* out, bool inPlace) : out_(out), inPlace_(inPlace) {}

    void ShowProgress(UpdateDevice device, const std::string& percent) override;
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult) override {}
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override;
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
