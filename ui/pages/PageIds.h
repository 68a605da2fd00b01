#pragma once
// Numbers of the support and ESC setup pages' controls and bitmaps.
namespace SupportPageIds {
inline constexpr int kProductArea0 = 1080;  // group boxes 1080..1083: the four product pictures
inline constexpr int kHomeArea = 1084;      // group box of the homepage button picture
inline constexpr int kBmpPage = 157;        // the whole visible page
}  // namespace SupportPageIds

namespace EscSetupPageIds {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kModeName1 = 1016;
inline constexpr int kModeName2 = 1017;
inline constexpr int kFirstCombo = 1018;  // combo boxes 1018..1047
inline constexpr int kLastCombo = 1047;
inline constexpr int kNamesPicture = 1048;
inline constexpr int kBmpNames = 159;
}  // namespace EscSetupPageIds
