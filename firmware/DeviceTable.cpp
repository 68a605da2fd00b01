#include "firmware/DeviceTable.h"

DeviceTable::DeviceTable() : records_{UpdateDeviceRecord(EscUpdateDevice()), UpdateDeviceRecord(CardUpdateDevice())}
{
    identity.named = [this](LinkMode mode, const std::string& name) {
        if (const std::optional<UpdateDevice> device = UpdateDeviceOf(mode)) (*this)[*device].firmwareName = name;
        Refresh();
    };
}
