#pragma once
// The core's one table of the devices an update writes: a record for each, with its
// description (its words and its protocol, firmware/UpdateDevices.h) and what is kept of
// it between the window (or the command line) and an update: the update asked for, the
// firmware the device reports, the file chosen for it. The window's firmware page holds a
// reference to the window's table; the link tells the table each display name it makes
// (link/DeviceIdentity.h).
//
// Threads: a request is raised on the window's thread and cleared by an update's run on
// its worker; the names and the chosen files are written and read on the polling thread
// (the window's). The refresh hook is called where a name was made.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "firmware/UpdateDevice.h"
#include "firmware/UpdateDevices.h"
#include "link/DeviceIdentity.h"

struct UpdateDeviceRecord {
    explicit UpdateDeviceRecord(const UpdateDeviceDescription& description) : description(description) {}

    const UpdateDeviceDescription& description;
    std::atomic<std::int32_t> updateRequested{0};  // raised by the window's page, cleared by the run's exit
    std::string firmwareName;                      // "Now Firmware": the name the device was last identified by
    std::string chosenFile;                        // the file of the last accepted start click, its name's bytes
};

class DeviceTable {
public:
    DeviceTable();
    DeviceTable(const DeviceTable&) = delete;
    DeviceTable& operator=(const DeviceTable&) = delete;

    UpdateDeviceRecord& operator[](UpdateDevice device) { return records_[Index(device)]; }
    const UpdateDeviceRecord& operator[](UpdateDevice device) const { return records_[Index(device)]; }

    // What the link learned; each name it makes goes to the record of the device chosen.
    DeviceIdentity identity;
    // Rewrites what shows the records (the window's page sets it); called after each name.
    std::function<void()> refresh;
    void Refresh() const
    {
        if (refresh) refresh();
    }

    // The fields by their former names, for the tests and the window's page.
    std::atomic<std::int32_t>& escUpdateRequested() { return (*this)[UpdateDevice::Esc].updateRequested; }
    std::atomic<std::int32_t>& cardUpdateRequested() { return (*this)[UpdateDevice::ProgramCard].updateRequested; }
    std::string& escFirmwareName() { return (*this)[UpdateDevice::Esc].firmwareName; }
    std::string& cardFirmwareName() { return (*this)[UpdateDevice::ProgramCard].firmwareName; }
    const std::string& escFirmwareName() const { return (*this)[UpdateDevice::Esc].firmwareName; }
    const std::string& cardFirmwareName() const { return (*this)[UpdateDevice::ProgramCard].firmwareName; }
    DeviceInfo& deviceInfo() { return identity.deviceInfo; }
    const DeviceInfo& deviceInfo() const { return identity.deviceInfo; }

private:
    static constexpr std::size_t Index(UpdateDevice device) { return static_cast<std::size_t>(device); }

    UpdateDeviceRecord records_[2];
};
