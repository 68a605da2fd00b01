#pragma once
// The USB Link's port as the line an update's exchanges run over, on the system's monotonic
// clock. Every call goes through LinkPort, so the trace (link/LinkTrace.h) sees it.
#include "link/ExchangeLine.h"
#include "link/LinkPort.h"

class PortLine : public ExchangeLine {
public:
    explicit PortLine(LinkPort& port) : port_(port) {}

    bool Purge() override;
    bool Write(const std::uint8_t* data, std::size_t count) override;
    ReadResult Read(std::uint8_t* buffer, std::size_t count, std::uint32_t timeoutMs, std::size_t& arrived,
                    const std::function<bool()>& stopRequested = {}) override;
    void Close() override;
    std::uint64_t NowMs() override;
    void SleepMs(std::uint32_t ms) override;

private:
    LinkPort& port_;
};
