// Faults while the link is polled and the device identified: heartbeat and identity
// replies dropped, delayed past their limits, cut short and garbled. A missing or bad
// heartbeat reply leaves only the USB lamp on with the port open; the device comes back
// by itself once it answers again, and is identified anew. A failing identity query
// changes nothing and is repeated on every tick. Every tick stays within the exchange
// limits (500 ms echo + 50/150 ms reply + 700 ms identity).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "integration/faults/FaultDesk.h"
#include "firmware/DeviceTable.h"
#include "link/DeviceIdentification.h"
#include "link/Protocol.h"

namespace {

constexpr std::uint32_t kRealPeriodMs = 500;  // a late reply must be purged by the next tick
constexpr std::uint32_t kQuickPeriodMs = 60;  // nothing late in flight
constexpr std::uint32_t kEchoMs = 500;
constexpr std::uint32_t kIdentityMs = kEchoMs + Protocol::kIdentityLimitMs;

enum class Kind { Dropped, Late, Short, Garbled };

const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Dropped: return "dropped";
    case Kind::Late: return "late";
    case Kind::Short: return "cut short";
    case Kind::Garbled: return "garbled";
    }
    return "?";
}

struct Device {
    const char* name;
    SimDevice device;
    LinkMode mode;
    bool fixMode;
    SimExchange heartbeat;
    std::vector<std::uint8_t> heartbeatReply;
    std::uint32_t heartbeatMs;  // echo + reply limit
    const char* lamps;          // with the device connected
};

const Device kDevices[] = {
    {"ESC", SimDevice::Esc, LinkMode::Esc, false, SimExchange::EscHeartbeat, {0x26}, kEchoMs + 50, "on/on/off"},
    {"ESC in fix mode", SimDevice::Esc, LinkMode::Esc, true, SimExchange::EscStep1, {0xD7}, kEchoMs + 50, "on/on/off"},
    {"program card",
     SimDevice::ProgramCard,
     LinkMode::ProgramCard,
     false,
     SimExchange::CardHeartbeat,
     {0xD6, 0x41},
     kEchoMs + 150,
     "on/off/on"},
};

SimFault MakeFault(Kind kind, std::mt19937_64& random, const std::vector<std::uint8_t>& right,
                   std::uint32_t replyLimitMs, std::uint32_t times)
{
    switch (kind) {
    case Kind::Dropped: return {.kind = SimFaultKind::Silent, .times = times};
    // Past the limit, yet purged before the next tick's heartbeat.
    case Kind::Late: return {.kind = SimFaultKind::LateReply, .delayMs = replyLimitMs + 150, .times = times};
    case Kind::Short: return {.kind = SimFaultKind::ShortReply, .times = times};
    case Kind::Garbled: return {.kind = SimFaultKind::WrongReply, .reply = GarbledBytes(random, right), .times = times};
    }
    return {};
}

std::string NameOf(const DeviceTable& page, LinkMode mode)
{
    return mode == LinkMode::ProgramCard ? page.cardFirmwareName() : page.escFirmwareName();
}

}  // namespace

// The connected device stops answering its heartbeat for three ticks, then answers again.
TEST(PollingFaults, HeartbeatFaultsDropTheDeviceLampAndItComesBackIdentifiedAnew)
{
    std::mt19937_64 random = SeededRandom("PollingFaults.Heartbeat", 1);
    struct Case {
        const Device* device;
        Kind kind;
        SimFault fault;
        std::string what;
    };
    std::vector<Case> cases;
    for (const Device& d : kDevices) {
        for (Kind k : {Kind::Dropped, Kind::Late, Kind::Short, Kind::Garbled}) {
            if (k == Kind::Short && d.heartbeatReply.size() == 1)
                continue;  // a 1-byte reply cut short is a dropped one
            const std::uint32_t replyMs = d.heartbeatMs - kEchoMs;
            cases.push_back({&d, k, MakeFault(k, random, d.heartbeatReply, replyMs, 3),
                             std::string(d.name) + ", heartbeat reply " + KindName(k)});
        }
    }
    RunConcurrently<Case>(cases, [](const Case& c) {
        SCOPED_TRACE(c.what);
        const std::uint32_t missedTicksMs = 4 * (kRealPeriodMs + c.device->heartbeatMs) + kIdentityMs;
        Watchdog watchdog(c.what, 3 * missedTicksMs + 20000);
        SimSettings settings;
        settings.device = c.device->device;
        FaultDesk desk(settings);
        ASSERT_TRUE(desk.Start());
        desk.Choose(c.device->mode, c.device->fixMode);
        ASSERT_TRUE(
            desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 20000, kQuickPeriodMs));
        const std::string name = NameOf(desk.page, c.device->mode);
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(desk.sim.Record().Requests(SimExchange::Identity), 1u);

        desk.sim.UpdateSettings([&](SimSettings& s) { s.Fault(c.device->heartbeat) = c.fault; });
        const std::size_t mark = desk.TickCount();
        // The first faulted heartbeat: only the USB lamp stays on, the port stays open.
        ASSERT_TRUE(desk.RunUntil([&] { return desk.TickCount() > mark; }, 5000, kRealPeriodMs));
        EXPECT_EQ(desk.link.state.load(), LinkState::UsbConnected);
        EXPECT_TRUE(desk.link.port.IsOpen());
        EXPECT_EQ(desk.Lamps(), "on/off/off");
        EXPECT_EQ(NameOf(desk.page, c.device->mode), name);  // the name stays as it was

        // The device answers again after three faulted heartbeats and is identified anew.
        const std::uint64_t start = MonotonicMs();
        ASSERT_TRUE(desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; },
                                  3 * missedTicksMs, kRealPeriodMs))
            << StatesText(desk.StatesSince(mark));
        const std::uint64_t took = MonotonicMs() - start;
        EXPECT_LE(took, 3 * missedTicksMs);
        const std::vector<LinkState> states = desk.StatesSince(mark);
        EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::Disconnected), 0) << StatesText(states);
        EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::UsbConnected), 3) << StatesText(states);
        EXPECT_EQ(desk.Lamps(), c.device->lamps);
        EXPECT_EQ(desk.sim.Record().Requests(SimExchange::Identity), 2u);
        EXPECT_EQ(NameOf(desk.page, c.device->mode), name);
        EXPECT_LE(desk.LongestTickMs(), 3 * (c.device->heartbeatMs + kIdentityMs));
    });
}

// The identity query fails twice after good heartbeats: the device stays at the USB lamp,
// heartbeat and query are repeated on every tick, and the third query identifies it. A
// garbled identity cannot be told from a real one: it is taken as it stands.
TEST(PollingFaults, IdentityFaultsAreRepeatedOnEveryTickUntilTheQueryWorks)
{
    std::mt19937_64 random = SeededRandom("PollingFaults.Identity", 2);
    const std::vector<std::uint8_t> identity = {0x0B, 0x40, 0x81, 0x04, 0x00, 0x03, 0x00};
    struct Case {
        const Device* device;
        Kind kind;
        SimFault fault;
        std::string what;
    };
    std::vector<Case> cases;
    for (const Device& d : kDevices) {
        for (Kind k : {Kind::Dropped, Kind::Late, Kind::Short, Kind::Garbled}) {
            cases.push_back({&d, k, MakeFault(k, random, identity, Protocol::kIdentityLimitMs, 2),
                             std::string(d.name) + ", identity reply " + KindName(k)});
        }
    }
    RunConcurrently<Case>(cases, [&identity](const Case& c) {
        SCOPED_TRACE(c.what);
        const std::uint32_t ticksMs = 4 * (kRealPeriodMs + c.device->heartbeatMs + kIdentityMs);
        Watchdog watchdog(c.what, 3 * ticksMs + 20000);
        SimSettings settings;
        settings.device = c.device->device;
        settings.Fault(SimExchange::Identity) = c.fault;
        FaultDesk desk(settings);
        ASSERT_TRUE(desk.Start());
        desk.Choose(c.device->mode, c.device->fixMode);
        const std::uint64_t start = MonotonicMs();
        ASSERT_TRUE(desk.RunUntil([&] { return desk.link.state.load() == LinkState::DeviceConnected; }, 3 * ticksMs,
                                  kRealPeriodMs))
            << StatesText(desk.StatesSince(0));
        EXPECT_LE(MonotonicMs() - start, 3 * ticksMs);
        const std::vector<LinkState> states = desk.StatesSince(0);
        const SimRecord record = desk.sim.Record();
        DeviceTable expected;
        if (c.kind == Kind::Garbled) {
            // Taken at once: the first query's bytes make the name.
            EXPECT_EQ(record.Requests(SimExchange::Identity), 1u);
            EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::UsbConnected), 1) << StatesText(states);
            std::memcpy(static_cast<void*>(&expected.deviceInfo()), c.fault.reply.data(), 7);
        } else {
            EXPECT_EQ(record.Requests(SimExchange::Identity), 3u);
            EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::UsbConnected), 3) << StatesText(states);
            std::memcpy(static_cast<void*>(&expected.deviceInfo()), identity.data(), 7);
        }
        BuildDeviceName(c.device->mode, expected.identity);
        EXPECT_EQ(NameOf(desk.page, c.device->mode), NameOf(expected, c.device->mode));
        EXPECT_EQ(std::count(states.begin(), states.end(), LinkState::Disconnected), 0) << StatesText(states);
        EXPECT_TRUE(desk.link.port.IsOpen());
        EXPECT_EQ(desk.Lamps(), c.device->lamps);
        EXPECT_LE(desk.LongestTickMs(), 3 * (c.device->heartbeatMs + kIdentityMs));
    });
}
