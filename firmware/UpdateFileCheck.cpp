/*
 * Turns a read result or raw bytes into a packet plan and at most one refusal; the first overload
 * settles failed reads, then delegates to the second.
 */
#include "firmware/UpdateFileCheck.h"

namespace {

using Cause = UpdateFileRefusal::Cause;
using Where = UpdateFileRefusal::Detail::Where;

}  // namespace

UpdateFileCheck CheckUpdateFile(UpdateDevice device, const FileReadResult& file, bool force)
{
    if (!file.Ok()) {
        UpdateFileCheck check;
        check.refusal = UpdateFileRefusal{Cause::Unreadable, kReadFileErrorText, {Where::WholeFile, 0, file.reason}};
        return check;
    }
    return CheckUpdateFile(device, file.bytes, force);
}

UpdateFileCheck CheckUpdateFile(UpdateDevice device, std::string_view fileBytes, bool force)
{
    UpdateFileCheck check;
    check.plan = DescriptionOf(device).plan(fileBytes);
    if (!check.plan.Ok()) {
        check.refusal = check.plan.refusal;
        return check;
    }
    if (device != UpdateDevice::Esc) return check;
    check.intelHex = CheckIntelHex(fileBytes);
    // With force, the damage stays in intelHex but refusal remains empty, so Accepted() returns
    // true.
    if (!force) check.refusal = check.intelHex.damage;
    return check;
}
