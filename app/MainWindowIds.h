#pragma once
// Numbers of the main window's controls, pages, menu commands and the bitmaps that show
// the link's lamps and prompt.
namespace MainWindowIds {
// Controls
inline constexpr int kPrompt = 1009;    // device prompt picture
inline constexpr int kLampUsb = 1011;   // "USB Connected"
inline constexpr int kLampEsc = 1012;   // "ESC Connected"
inline constexpr int kLampCard = 1013;  // "Program Card Connected"
inline constexpr int kSelectorSupport = 1077;
inline constexpr int kSelectorFirmware = 1079;
// Pages (dialog templates)
inline constexpr int kPageSupport = 151;
inline constexpr int kPageEscSetup = 152;
inline constexpr int kPageFirmware = 153;
// Device menu commands
inline constexpr int kCmdEsc = 32776;
inline constexpr int kCmdProgramCard = 32777;
inline constexpr int kCmdFixMode = 32778;
// Bitmaps
inline constexpr int kBmpPromptBright = 137;
inline constexpr int kBmpLampOff = 138;
inline constexpr int kBmpLampOn = 139;
inline constexpr int kBmpPromptDim = 155;
// Timer
inline constexpr int kTimerPoll = 1;
}  // namespace MainWindowIds
