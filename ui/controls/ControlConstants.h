#pragma once
// Constants shared by the skinned controls: the button styles a dialog template gives a
// skin button, the kinds a skin button can take, the private "uncheck" notification of a
// radio group, the arrow bitmap of the combo box and the combo box's colours.
#include <QColor>
#include <QEvent>
#include <cstdint>

// Button styles of a dialog template's button control (low 16 bits of its style).
namespace ButtonStyle {
inline constexpr std::uint32_t kPushButton = 0x0;
inline constexpr std::uint32_t kDefPushButton = 0x1;
inline constexpr std::uint32_t kCheckBox = 0x2;
inline constexpr std::uint32_t kAutoCheckBox = 0x3;
inline constexpr std::uint32_t kRadioButton = 0x4;
inline constexpr std::uint32_t kThreeState = 0x5;
inline constexpr std::uint32_t kAutoThreeState = 0x6;
inline constexpr std::uint32_t kGroupBox = 0x7;
inline constexpr std::uint32_t kUserButton = 0x8;
inline constexpr std::uint32_t kAutoRadioButton = 0x9;
inline constexpr std::uint32_t kOwnerDraw = 0xB;
}  // namespace ButtonStyle

// How a skin button keeps its check state; the values are the plain button styles.
enum class SkinButtonKind : std::int32_t {
    Push = 0,      // never checked
    CheckBox = 2,  // a click toggles the check state
    Radio = 4,     // a click checks it and unchecks the other radios beside it
};

// Posted to the radio-kind skin buttons beside a radio that has just been checked.
inline constexpr QEvent::Type kSkinUncheckEvent = static_cast<QEvent::Type>(QEvent::User + 0x100);

namespace ComboLook {
inline constexpr int kNormal = 0;
inline constexpr int kHot = 1;
inline constexpr int kPressed = 2;
}  // namespace ComboLook

namespace ControlBitmaps {
inline constexpr int kComboArrow = 181;  // 63 x 20: three 21 x 20 arrow frames side by side
}

namespace ComboColors {
inline constexpr QColor kDarkGrey{58, 58, 58};
inline constexpr QColor kRed{255, 0, 0};
inline constexpr QColor kWhite{255, 255, 255};
}  // namespace ComboColors

// Geometry of the combo box's face.
namespace ComboFace {
inline constexpr int kArrowFromRight = 23;  // arrow frame's left edge, from the right edge
inline constexpr int kArrowTop = 2;
inline constexpr int kTextCutFromRight = 18;  // text is cut this far from the right edge
}  // namespace ComboFace
