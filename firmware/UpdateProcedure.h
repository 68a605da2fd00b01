#pragma once
// The one firmware update procedure, run over a device's description
// (firmware/UpdateDevices.h) on the thread that calls it:
//
//  1. Connection check: an open link, and the described device identified behind it (an
//     ESC in fix mode starts without one). Otherwise the connection error exit: nothing
//     is changed.
//  2. The run takes the port: it stops polling, shows "0%" and purges the port.
//  3. The file is checked whole before the first byte goes to the device, and the packets
//     sent are the ones checked, whatever happens to the file since. A file that cannot be
//     read or is empty ends in the file error exit (the port left open, the device not
//     identified again); a bad file in the failure exit.
//  4. The handshake steps, then every packet with its echo and acknowledgement, the
//     percentage shown after each. How each exchange guards against late and stray bytes:
//     firmware/UpdateExchange.h. Any failure ends in the failure exit (the port closed).
//  5. A stop request is honoured before every attempt and within every wait of the line
//     (UpdateExchange::kStopSliceMs); it ends in the failure exit with a message that says
//     whether a byte went to the device.
//  6. All packets acknowledged: the pause before Finished listens to the line, which must
//     stay quiet (UpdateExchange.h); then the success exit, Finished.
#include <string>

#include "firmware/DeviceTable.h"
#include "firmware/UpdateDevices.h"
#include "firmware/UpdateMessages.h"
#include "firmware/UpdateView.h"
#include "link/ExchangeLine.h"
#include "link/LinkController.h"
#include "platform/RegularFile.h"

// The whole run over a file its caller has read (ReadRegularFile with kMaxUpdateFileBytes;
// a file that was not read whole is a file error).
UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const FileReadResult& file);
// The same run over another line and clock than the link's port (the tests' simulated device
// on a virtual clock).
UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const FileReadResult& file, ExchangeLine& line);
// The same run reading the file at `path` when it comes to step 3.
UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const std::string& path);

// Step 1 alone, as a run begins: true when the link and the device let the update start;
// otherwise the connection error exit has been taken (the request cleared, then the message
// shown) and nothing else was changed. Reads the link's state only: no byte goes to the port.
bool CheckUpdateConnection(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                           UpdateView& view);
