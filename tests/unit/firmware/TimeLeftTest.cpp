// The time left's rules, step by step on a clock of the test's own: the line bound before
// the first packet, the countdown between figures that stops at zero, the rise of at most a
// second without a retry, a retry's rise, a faster pace's drop, and the check before Finished.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "firmware/TimeLeft.h"
#include "firmware/UpdateDevices.h"

namespace {

// 100 packets of 19 bytes: 2000 bytes on the line with their acknowledgements, 1042 ms at
// 19200 baud; the ESC's check before Finished listens for 2050 ms.
constexpr std::uint64_t kPackets = 100;
constexpr std::uint64_t kPacketBytes = 19;
constexpr std::uint64_t kCheckMs = 2050;

TransferProgress Sent(std::uint64_t packets, std::uint64_t retries = 0)
{
    return {.sentBytes = packets * kPacketBytes,
            .totalBytes = kPackets * kPacketBytes,
            .sentPackets = packets,
            .totalPackets = kPackets,
            .retries = retries};
}

struct Step {
    const char* what;
    enum Kind { Figures, Check, Look } kind;
    std::uint64_t nowMs;
    TransferProgress progress = {};
    std::optional<std::uint64_t> left = std::nullopt;  // what LeftMs says at nowMs after the step
};

}  // namespace

TEST(TimeLeft, FollowsItsRulesStepByStep)
{
    // Line times: 2000 line bytes take 1042 ms; 50 packets with their acks 521 ms.
    const std::vector<Step> steps = {
        {"nothing before the first figures", Step::Look, 0, {}, std::nullopt},
        {"after the handshake: the line bound and the check", Step::Figures, 100, Sent(0), 1042 + kCheckMs},
        {"counting down between figures", Step::Look, 600, {}, 542 + kCheckMs},
        // Half sent (521 ms of line time) in 3042 ms: the rest at that pace is 3042 ms,
        // blended 521/1000 with the line's 521 ms: 1834 ms. The countdown is at 50 ms.
        {"a slower pace rises by one second at most", Step::Figures, 3142, Sent(50), 50 + 1000},
        {"a retry lets it rise to the estimate", Step::Figures, 3142, Sent(50, 1), 1834 + kCheckMs},
        // 1032 ms of line time sent in 3042 ms: the last 11 ms of line take 32 ms.
        {"a faster pace drops it at once", Step::Figures, 3142, Sent(99, 1), 32 + kCheckMs},
        {"it counts down to zero and stays there", Step::Look, 10000, {}, 0},
        {"the next figures rise from zero by one second at most", Step::Figures, 10000, Sent(99, 1), 1000},
        {"the check before Finished: its own length", Step::Check, 10100, {}, kCheckMs},
        {"the check counted down", Step::Look, 11100, {}, kCheckMs - 1000},
        {"figures during the check change nothing", Step::Figures, 11100, Sent(100, 1), kCheckMs - 1000},
        {"the check's end", Step::Look, 20000, {}, 0},
    };
    TimeLeft left(EscUpdateDevice());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.kind) {
        case Step::Figures: left.Transfer(step.progress, step.nowMs); break;
        case Step::Check: left.FinalCheck(kCheckMs, step.nowMs); break;
        case Step::Look: break;
        }
        EXPECT_EQ(left.LeftMs(step.nowMs), step.left);
    }
}

// Before the first packet it is the line bound that check gives for the transfer, less the
// handshake already done.
TEST(TimeLeft, TheLineBoundIncludesTheCheckpointsAndTheCheck)
{
    const TimeLeft left(EscUpdateDevice());
    struct Case {
        std::uint64_t packets;
        std::uint64_t expectMs;
    };
    // 23-byte packets: 24 line bytes each (12.5 ms); a checkpoint every 256 packets is quiet
    // for a packet's echo (12 ms) and 10 ms.
    const Case cases[] = {
        {1, 13 + kCheckMs},
        {255, 3188 + kCheckMs},
        {256, 3200 + 22 + kCheckMs},
        {1000, 12500 + 3 * 22 + kCheckMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packets);
        const TransferProgress progress{.totalBytes = c.packets * 23, .totalPackets = c.packets};
        EXPECT_EQ(left.LineBoundLeftMs(progress), c.expectMs);
    }
}
