#pragma once
// What an update procedure needs of the window while it runs on its worker thread.
// The window carries every call to its user-interface thread; ShowMessageBox returns
// only when the user has closed the box (the command line and tests return at once).
#include <string>

enum class MessageIcon { None, Error };

inline constexpr const char* kMessageTitle = "Dravolen Racing VELDO USB Link";

class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    virtual void SetProgressText(int controlId, const std::string& text) = 0;  // 1069 / 1008
    virtual void ShowControl(int controlId, bool show) = 0;                    // progress and result
    virtual void SetResultBitmap(int controlId, int bitmapId) = 0;             // 1071 / 1072, 182 / 183
    virtual void InvalidatePage() = 0;
    virtual void StopTimer1() = 0;
    virtual void StartTimer1(unsigned periodMs) = 0;
    virtual void ShowMessageBox(const std::string& text, const std::string& title, MessageIcon icon) = 0;
    // Asked before each handshake step and each packet: true ends the run there, with the
    // port closed (the command line's answer to Ctrl-C). The window never asks to stop.
    virtual bool StopRequested() { return false; }
};
