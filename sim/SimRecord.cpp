/*
 * Picks the acknowledged packets out of the record in arrival order, so a refused attempt adds no
 * bytes, while a packet accepted twice is counted twice.
 */
#include "sim/SimRecord.h"

std::vector<std::vector<std::uint8_t>> SimRecord::AcceptedPackets() const
{
    std::vector<std::vector<std::uint8_t>> out;
    for (const SimPacket& p : packets) {
        if (p.acknowledged) {
            out.push_back(p.bytes);
        }
    }
    return out;
}

std::vector<std::uint8_t> SimRecord::FlashedBytes() const
{
    std::vector<std::uint8_t> out;
    for (const SimPacket& p : packets) {
        if (p.acknowledged) {
            out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        }
    }
    return out;
}
