#include "cli/UpdateFileOutput.h"

#include <cstdio>

#include "cli/CliCommon.h"

namespace cli {

UpdateDevice UpdateDeviceFor(DeviceChoice choice)
{
    return choice == DeviceChoice::ProgramCard ? UpdateDevice::ProgramCard : UpdateDevice::Esc;
}

std::string RefusalReasonText(const UpdateFileRefusal& refusal)
{
    if (refusal.cause == UpdateFileRefusal::Cause::Damaged) return refusal.detail.reason + " (--force sends it anyway)";
    return refusal.detail.reason;
}

void PrintFileRefusal(const std::string& file, const UpdateFileRefusal& refusal)
{
    std::fprintf(stderr, "%s\n", refusal.message);
    PrintError(file + ": " + RefusalReasonText(refusal));
}

}  // namespace cli
