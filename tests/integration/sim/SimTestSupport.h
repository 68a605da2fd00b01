#pragma once
// Talks to the simulator the way the computer's side does: over LinkPort on the
// pseudo-terminal, purge, write, read the echo back, then read the reply.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "link/LinkPort.h"
#include "sim/DeviceSimulator.h"

using Bytes = std::vector<std::uint8_t>;

class SimLine {
public:
    explicit SimLine(SimSettings settings = {}) : sim(std::move(settings)) {}

    // Starts the simulator and opens the port to it.
    ::testing::AssertionResult Connect()
    {
        if (!sim.Start()) {
            return ::testing::AssertionFailure() << "simulator did not start";
        }
        if (!port.Open(sim.Path())) {
            return ::testing::AssertionFailure() << "cannot open " << sim.Path();
        }
        return ::testing::AssertionSuccess();
    }

    // Writes `request` (purging first unless `purge` is false) and reads its echo,
    // which must equal it. False when the write or the echo failed.
    bool Send(const Bytes& request, bool purge = true)
    {
        if (purge && !port.Purge()) {
            return false;
        }
        if (!port.Write(static_cast<std::uint8_t>(request.size()), request.data())) {
            return false;
        }
        Bytes echo(request.size());
        if (!port.Read(static_cast<std::uint8_t>(echo.size()), echo.data(), 2000)) {
            return false;
        }
        EXPECT_EQ(echo, request) << "the echo differs from the bytes written";
        return true;
    }

    // Reads exactly `count` reply bytes within `timeoutMs`.
    std::optional<Bytes> Reply(std::size_t count, std::uint32_t timeoutMs = 2000)
    {
        Bytes reply(count);
        if (!port.Read(static_cast<std::uint8_t>(count), reply.data(), timeoutMs)) {
            return std::nullopt;
        }
        return reply;
    }

    // Sends and reads a reply of `count` bytes.
    std::optional<Bytes> Ask(const Bytes& request, std::size_t count, std::uint32_t timeoutMs = 2000)
    {
        if (!Send(request)) {
            return std::nullopt;
        }
        return Reply(count, timeoutMs);
    }

    // True when no byte arrives within `ms` (and none is waiting).
    bool Quiet(std::uint32_t ms = 60)
    {
        std::uint8_t b = 0;
        return !port.Read(1, &b, ms);
    }

    DeviceSimulator sim;
    LinkPort port;
};
