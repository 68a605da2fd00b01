#pragma once
// Numbers of the firmware page's controls and of the bitmaps the update procedures show.
#include "firmware/UpdateDevice.h"

namespace FirmwarePageIds {
inline constexpr int kEscChooser = 1019;
inline constexpr int kCardChooser = 1020;
inline constexpr int kEscNowFirmware = 1055;
inline constexpr int kCardNowFirmware = 1062;
inline constexpr int kInfoEdit = 1054;
inline constexpr int kEscStartArea = 1067;
inline constexpr int kCardStartArea = 1073;
inline constexpr int kEscProgress = 1069;
inline constexpr int kCardProgress = 1008;
inline constexpr int kEscResult = 1071;
inline constexpr int kCardResult = 1072;
inline constexpr int kBmpReady = 178;
inline constexpr int kBmpProgressSkin = 179;
inline constexpr int kBmpFailed = 182;
inline constexpr int kBmpFinished = 183;

// The controls of each device's section, in the order of UpdateDevice.
struct SectionIds {
    UpdateDevice device;
    int nowFirmware, chooser, startArea, progress, result;
};
inline constexpr SectionIds kSections[] = {
    {UpdateDevice::Esc, kEscNowFirmware, kEscChooser, kEscStartArea, kEscProgress, kEscResult},
    {UpdateDevice::ProgramCard, kCardNowFirmware, kCardChooser, kCardStartArea, kCardProgress, kCardResult},
};
constexpr const SectionIds& SectionOf(UpdateDevice device)
{
    return kSections[static_cast<int>(device)];
}
static_assert(SectionOf(UpdateDevice::Esc).device == UpdateDevice::Esc &&
              SectionOf(UpdateDevice::ProgramCard).device == UpdateDevice::ProgramCard);
}  // namespace FirmwarePageIds
