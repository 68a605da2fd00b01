/*
 * Remembers the last check given to a Device menu item, unset ones reading as unchecked, and the
 * polling state; stopping keeps the last period.
 */
#include "cli/CliLinkView.h"

namespace cli {

bool CliLinkView::IsDeviceItemChecked(DeviceMenuItem item)
{
    const auto it = checks_.find(item);
    return it != checks_.end() && it->second;
}

void CliLinkView::CheckDeviceItem(DeviceMenuItem item, bool checked)
{
    checks_[item] = checked;
}

void CliLinkView::StartPolling(unsigned periodMs)
{
    polling_ = true;
    periodMs_ = periodMs;
}

void CliLinkView::StopPolling()
{
    polling_ = false;
}

}  // namespace cli
