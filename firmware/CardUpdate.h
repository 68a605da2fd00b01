#pragma once
// Writes a new firmware into the program card from a program card update file (".xup").
//
// The run checks that a program card is connected, switches the page to its progress
// display, decodes the whole file and checks its records, takes the card into update mode
// (0xD6/0xD7 then 0xD7/0xD8, each up to 3 times within 1000 ms), sends the image record by
// record with its echo and an acknowledgement 0x11 (up to 4 attempts, 2000 ms each), keeps
// the percentage on the page and ends with Finished or Failed and timer 1 running again
// at 500 ms. A bad or empty file is found before the handshake, so it sends nothing to the
// card. The file is read once and the image sent is the one checked. How each exchange
// guards against late and stray bytes: firmware/UpdateExchange.h.
#include <cstdint>
#include <string>
#include <thread>

#include "firmware/UpdateHost.h"
#include "firmware/UpdateMessages.h"
#include "link/FirmwarePageData.h"
#include "link/LinkController.h"
#include "platform/RegularFile.h"

namespace CardUpdateProtocol {
inline constexpr std::uint8_t kStep1Command = 0xD6;
inline constexpr std::uint8_t kStep1Reply = 0xD7;
inline constexpr std::uint8_t kStep2Command = 0xD7;
inline constexpr std::uint8_t kStep2Reply = 0xD8;
inline constexpr std::uint32_t kStepTimeoutMs = 1000;
inline constexpr int kStepAttempts = 3;
inline constexpr std::uint8_t kRecordAck = 0x11;
inline constexpr std::uint32_t kRecordTimeoutMs = 2000;  // for the echo and for the acknowledgement
inline constexpr int kRecordAttempts = 4;
inline constexpr unsigned kTimerRestartMs = 500;
inline constexpr std::uint32_t kFinishedPauseMs = 1000;
}  // namespace CardUpdateProtocol

// The whole run, on the calling thread. `path` is the update file's full path.
UpdateOutcome RunCardUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const std::string& path);
// The same run over a file its caller has read already (ReadRegularFile with kMaxUpdateFileBytes).
UpdateOutcome RunCardUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const FileReadResult& file);

// Starts the worker thread that runs RunCardUpdate; the caller joins it.
std::thread CardUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path);
