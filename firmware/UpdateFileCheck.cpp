/*
 * Judges an update file: the device's packet plan comes first, and an ESC file whose plan is Ok
 * then gets the Intel HEX check. The overload that takes a read result turns a failed read into a
 * refusal and passes the bytes of a good one to the other.
 */
#include "firmware/UpdateFileCheck.h"

namespace {

using Cause = UpdateFileRefusal::Cause;
using Where = PacketPlan::Refusal::Where;

UpdateFileRefusal PlanRefusal(const PacketPlan& plan)
{
    switch (plan.status) {
    case PacketPlan::Status::Empty: return {Cause::Empty, kFileEmptyText, plan.refusal};
    case PacketPlan::Status::CountError: return {Cause::Count, kCountErrorText, plan.refusal};
    case PacketPlan::Status::FormatError:
    case PacketPlan::Status::Ok: break;
    }
    return {Cause::Format, kFormatErrorText, plan.refusal};
}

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
    if (check.plan.status != PacketPlan::Status::Ok) {
        check.refusal = PlanRefusal(check.plan);
        return check;
    }
    if (device != UpdateDevice::Esc) return check;
    check.intelHex = CheckIntelHex(fileBytes);
    // The verdict stays in `intelHex` even when `force` lets the file through, so a caller can
    // still report the damage; `plan` is filled in either way.
    if (check.intelHex.IsDamaged() && !force) {
        check.refusal = UpdateFileRefusal{
            Cause::Damaged, kFormatErrorText, {Where::Line, check.intelHex.lineNumber, "looks damaged: " + check.intelHex.problem}};
    }
    return check;
}
