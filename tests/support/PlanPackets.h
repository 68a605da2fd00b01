#pragma once
// A packet plan's packets one by one, as a device must take them: its bytes cut at its
// sizes. A refused plan has none.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/PacketPlan.h"

inline std::vector<std::vector<std::uint8_t>> PacketsOf(const PacketPlan& plan)
{
    std::vector<std::vector<std::uint8_t>> packets;
    std::size_t offset = 0;
    for (const std::uint8_t size : plan.sizes) {
        packets.emplace_back(plan.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                             plan.bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    }
    return packets;
}
