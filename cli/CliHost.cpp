/*
 * Keeps menu checks by command id, an id never set reading as unchecked, and the timer's state,
 * whose period outlives a stop.
 */
#include "cli/CliHost.h"

namespace cli {

bool CliHost::IsMenuItemChecked(int commandId)
{
    const auto it = checks_.find(commandId);
    return it != checks_.end() && it->second;
}

void CliHost::SetMenuItemChecked(int commandId, bool checked)
{
    checks_[commandId] = checked;
}

void CliHost::StartTimer1(unsigned periodMs)
{
    timerRunning_ = true;
    timerPeriodMs_ = periodMs;
}

void CliHost::StopTimer1()
{
    timerRunning_ = false;
}

}  // namespace cli
