#pragma once
// Numbers of the main window's own controls, menu commands and resources (those the
// link controller's lamps, prompt, menu and pages use are in app/MainWindowIds.h).
namespace AppIds {
// Resources
inline constexpr int kIcon = 128;
inline constexpr int kAboutTemplate = 100;
inline constexpr int kMainTemplate = 102;
inline constexpr int kMenu = 156;
// Left panel controls
inline constexpr int kSeparatorTop = 1000;
inline constexpr int kSeparatorMiddle = 1001;
inline constexpr int kSeparatorPrompt = 1003;
inline constexpr int kSeparatorLamps = 1004;
inline constexpr int kLampHeading = 1010;
inline constexpr int kLampLabels = 1014;
inline constexpr int kMakerLogo = 1015;
inline constexpr int kPageArea = 1008;
inline constexpr int kFamilyLogo = -1;  // the logo at the top has no number of its own
// Bitmaps of the left panel
inline constexpr int kBmpSeparator = 133;
inline constexpr int kBmpFamilyLogo = 134;
inline constexpr int kBmpMakerLogo = 135;
inline constexpr int kBmpLampHeading = 140;
inline constexpr int kBmpLampLabels = 141;
inline constexpr int kBmpFirmwareNormal = 146;
inline constexpr int kBmpFirmwarePressed = 145;
inline constexpr int kBmpFirmwareHover = 147;
inline constexpr int kBmpSupportNormal = 149;
inline constexpr int kBmpSupportPressed = 148;
inline constexpr int kBmpSupportHover = 150;
// Menu commands
inline constexpr int kCmdImportSettings = 32773;
inline constexpr int kCmdExportSettings = 32774;
inline constexpr int kCmdExit = 32775;
inline constexpr int kCmdAbout = 32779;
inline constexpr int kCmdConnectionCheck = 32780;
inline constexpr int kCmdOpenFirmwareFolder = 32781;
inline constexpr int kCmdSaveReport = 32782;
inline constexpr int kCmdPracticeEsc = 32783;
inline constexpr int kCmdPracticeCard = 32784;
inline constexpr int kCmdPracticeFail = 32785;
inline constexpr int kSysCmdAbout = 0x0010;
}  // namespace AppIds
