#pragma once
// What the benchmarks share: synthetic firmware files, a simulated link with the link
// controller that finds it, quiet window sides, and small formatting helpers.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "firmware/UpdateView.h"
#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "platform/Clock.h"
#include "sim/DeviceSimulator.h"
#include "tests/support/QuietLinkView.h"
#include "tests/support/ScratchFolder.h"

namespace bench {

// One byte on a 19200-baud line: start bit, 8 data bits, stop bit.
inline constexpr double kByteMs = 10.0 * 1000.0 / 19200.0;

inline double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Processor time (user + system) of the whole process, or of the calling thread, in ms.
inline double CpuMs(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// An ESC image of `size` bytes as Intel HEX data records of 16 bytes from address 0 (with
// extended linear address records above 64 KiB), then the end record; CR LF line ends.
inline std::string EscImageFile(std::size_t size, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::string text;
    for (std::size_t at = 0; at < size; at += 16) {
        if (at % 0x10000 == 0 && at != 0) {
            const std::uint8_t upper = static_cast<std::uint8_t>(at >> 16);
            const std::uint8_t sum = static_cast<std::uint8_t>(0x02 + 0x04 + upper);
            text += ':';
            text += Hex({0x02, 0x00, 0x00, 0x04, 0x00, upper, static_cast<std::uint8_t>(0x100 - sum)});
            text += "\r\n";
        }
        const std::size_t n = std::min<std::size_t>(16, size - at);
        std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>((at >> 8) & 0xFF),
                                            static_cast<std::uint8_t>(at & 0xFF), 0x00};
        for (std::size_t j = 0; j < n; ++j) record.push_back(static_cast<std::uint8_t>(random() & 0xFF));
        std::uint8_t sum = 0;
        for (std::uint8_t b : record) sum = static_cast<std::uint8_t>(sum + b);
        record.push_back(static_cast<std::uint8_t>(0x100 - sum));
        text += ':';
        text += Hex(record);
        text += "\r\n";
    }
    return text + ":00000001FF\r\n";
}

// A program card image of exactly `size` bytes of records with L up to 253 (a packet of 255
// bytes, the most one transfer moves); the last records share what is left.
inline std::string CardImageFile(std::size_t size, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<std::uint8_t> image;
    image.reserve(size);
    std::size_t left = size;
    while (left > 0) {
        std::size_t packet = std::min<std::size_t>(255, left);
        if (left > 255 && left - 255 < 3) packet = left / 2;  // leave no record without data
        const std::size_t length = packet - 2;
        image.push_back(static_cast<std::uint8_t>(length >> 8));
        image.push_back(static_cast<std::uint8_t>(length & 0xFF));
        for (std::size_t j = 0; j < length; ++j) image.push_back(static_cast<std::uint8_t>(random() & 0xFF));
        left -= packet;
    }
    return Hex(image);
}

// The tests' scratch folder: under $TMPDIR, else $VELDO_SCRATCH_DIR (scripts/bench sets it).
using ScratchFolder = ::ScratchFolder;

using QuietLinkView = ::QuietLinkView;

// Notes when the progress text last changed (the worker sets it right after each
// acknowledgement) and every message box.
class TimingUpdateView : public UpdateView {
public:
    void ShowProgress(UpdateDevice, const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The transfer ends with the last packet's text, before the check before Finished
        // and the "100%" that comes with the result.
        if (text != "100%") lastProgressMs = NowMs();
        lastProgress = text;
        ++progressCalls;
    }
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult shown) override { result = shown; }
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string& text, MessageTitle, MessageIcon) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        boxes.push_back(text);
    }

    std::mutex mutex;
    double lastProgressMs = 0;
    std::string lastProgress;
    long progressCalls = 0;
    std::atomic<UpdateResult> result{UpdateResult::Failed};
    std::vector<std::string> boxes;
};

// A simulated link and the link controller that finds it through its stable path.
class SimLink {
public:
    explicit SimLink(SimSettings settings)
        : sim(std::move(settings)), link(linkView, page.identity, [this](SSerInfoList& ports) {
              ports.clear();
              ports.push_back({"usb#vid_10c4&pid_ea60#BENCH#1", "Simulated link (" + sim.StablePath() + ")"});
          })
    {
    }
    bool Connect(LinkMode mode)
    {
        if (!sim.Start()) return false;
        link.mode = mode;
        for (int i = 0; i < 6 && link.state.load() != LinkState::DeviceConnected; ++i) link.Poll();
        return link.state.load() == LinkState::DeviceConnected;
    }

    DeviceSimulator sim;
    QuietLinkView linkView;
    DeviceTable page;
    LinkController link;
};

}  // namespace bench
