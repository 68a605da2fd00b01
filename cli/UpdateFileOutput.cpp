/*
 * Words a refused update file for people and scripts: the stderr line and the JSON "text" both
 * come from RefusalReasonText, so they agree.
 */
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
    // Only a Damaged file gets the --force hint; other causes give the bare reason.
    if (refusal.cause == UpdateFileRefusal::Cause::Damaged) return refusal.detail.reason + " (--force sends it anyway)";
    return refusal.detail.reason;
}

Json RefusalReasonJson(const UpdateFileRefusal& refusal)
{
    Json reason = {{"text", RefusalReasonText(refusal)}};
    // The key tells how to read the position: "line" or "offset". A whole-file refusal has neither
    // key.
    switch (refusal.detail.where) {
    case PacketPlan::Refusal::Where::Line: reason["line"] = refusal.detail.position; break;
    case PacketPlan::Refusal::Where::Record: reason["offset"] = refusal.detail.position; break;
    case PacketPlan::Refusal::Where::WholeFile: break;
    }
    return reason;
}

void PrintFileRefusal(const std::string& file, const UpdateFileRefusal& refusal)
{
    std::fprintf(stderr, "%s\n", refusal.message);
    PrintError(file + ": " + RefusalReasonText(refusal));
}

}  // namespace cli
