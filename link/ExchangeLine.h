#pragma once
// The serial line and the clock an update's exchanges run over (firmware/UpdateExchange.h):
// the USB Link's port on the system's clock (link/PortLine.h), or, in the tests, a simulated
// device on a virtual clock, where no real time passes and every run is repeatable.
//
// Every call is bounded: none blocks longer than the time it is given, and a line that has
// gone (the adapter pulled out) fails every call at once from then on.
#include <cstddef>
#include <cstdint>
#include <functional>

class ExchangeLine {
public:
    // The longest a stop request waits inside a read.
    static constexpr std::uint32_t kStopSliceMs = 100;

    enum class ReadResult : std::uint8_t {
        Ok,       // every byte asked for arrived
        Timeout,  // the time ran out first; the bytes that did arrive are consumed
        HangUp,   // the line is gone (or closed)
    };

    virtual ~ExchangeLine() = default;

    // Discards the bytes received and not yet read, and the bytes written and not yet sent.
    // False on a closed or gone line.
    virtual bool Purge() = 0;
    // Writes all `count` bytes; they then leave at the line's pace. False when they could not
    // all be written.
    virtual bool Write(const std::uint8_t* data, std::size_t count) = 0;
    // Reads exactly `count` bytes into `buffer` within `timeoutMs` (0: only what has arrived
    // already). `arrived` is set to how many did arrive, also when the time ran out. With
    // `stopRequested`, the wait looks at it at least every kStopSliceMs and ends early
    // (Timeout) when it is true.
    virtual ReadResult Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs, std::size_t& arrived,
                            const std::function<bool()>& stopRequested = {}) = 0;
    // Closes the line; closing a closed line does nothing.
    virtual void Close() = 0;

    // Milliseconds on the line's clock (only differences mean anything), and a wait on it.
    virtual std::uint64_t NowMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};
