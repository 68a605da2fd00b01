#pragma once
// Writes a new firmware into the ESC from an ESC update file (".mmc").
//
// The run checks the link, switches the page to its progress display, checks the whole
// file, takes the ESC into update mode (0xD6/0xD7 up to 5 times within 100 ms,
// 0x39/0x61 within 100 ms, 0x31/0x01 within 1000 ms), sends one packet per line with its
// echo and an acknowledgement 0x01 (up to 4 attempts, 2000 ms each), keeps the percentage
// on the page and ends with Finished or Failed and timer 1 running again at 500 ms.
// A bad file is found before the handshake, so it sends nothing to the ESC. The file is
// read once and the packets sent are the ones checked. How each exchange guards against
// late and stray bytes: firmware/UpdateExchange.h.
#include <cstdint>
#include <string>
#include <thread>

#include "firmware/UpdateHost.h"
#include "firmware/UpdateMessages.h"
#include "link/FirmwarePageData.h"
#include "link/LinkController.h"
#include "platform/RegularFile.h"

namespace EscUpdateProtocol {
inline constexpr std::uint8_t kStep1Command = 0xD6;
inline constexpr std::uint8_t kStep1Reply = 0xD7;
inline constexpr std::uint32_t kStep1TimeoutMs = 100;
inline constexpr int kStep1Attempts = 5;
inline constexpr std::uint8_t kStep2Command = 0x39;
inline constexpr std::uint8_t kStep2Reply = 0x61;
inline constexpr std::uint32_t kStep2TimeoutMs = 100;
inline constexpr std::uint8_t kStep3Command = 0x31;
inline constexpr std::uint8_t kStep3Reply = 0x01;
inline constexpr std::uint32_t kStep3TimeoutMs = 1000;
inline constexpr std::uint8_t kPacketAck = 0x01;
inline constexpr std::uint32_t kPacketTimeoutMs = 2000;  // for the echo and for the acknowledgement
inline constexpr int kPacketAttempts = 4;
inline constexpr unsigned kTimerRestartMs = 500;
inline constexpr std::uint32_t kFinishedPauseMs = 1000;
}  // namespace EscUpdateProtocol

// The whole run, on the calling thread. `path` is the update file's full path (the window
// builds it as program folder + "/Firmware/" + the chosen file name when the run starts).
// Every page change, timer change and message box goes through `host`.
UpdateOutcome RunEscUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const std::string& path);
// The same run over a file its caller has read already (ReadRegularFile with
// kMaxUpdateFileBytes): the command line checks the file before it looks for the device.
UpdateOutcome RunEscUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const FileReadResult& file);

// Starts the worker thread that runs RunEscUpdate; the caller joins it.
std::thread EscUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path);
