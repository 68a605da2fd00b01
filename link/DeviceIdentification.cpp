#include "link/DeviceIdentification.h"

#include <charconv>
#include <system_error>

#include "link/Protocol.h"

namespace {

constexpr std::uint8_t kFamilyClassic = 0x40;  // models 10 to 14
constexpr std::uint8_t kFamilyT4V2 = 0x04;     // model 16
constexpr std::uint8_t kCardMarker131 = 0x85;  // marks program card firmware 1.31
constexpr const char* kUnknownModel = "Unknown Model Version";

// A version in tenths above 1.0, worked out in double and kept in single precision.
float TenthsAboveOne(std::uint8_t tenths)
{
    return static_cast<float>(tenths / 10.0 + 1.0);
}

// The value with `decimals` digits after a decimal point, always a point: std::to_chars
// ignores the process locale (printf's "%.1f" writes "1,5" under a comma locale). It
// rounds the exact binary value to nearest, ties to even, as printf does.
std::string Format(int decimals, float value)
{
    char text[48];
    const auto end =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
    return std::string(text, end.ec == std::errc() ? end.ptr : text);
}

std::string EscDisplayName(const DeviceInfo& info)
{
    const float v = TenthsAboveOne(info.escVersion);
    const std::string t = Format(1, v);
    // Two models show one more than the version they report.
    const auto plusOne = [v] { return Format(1, static_cast<float>(static_cast<double>(v) + 1.0)); };

    if (info.model == 16) {
        if (info.family == kFamilyT4V2 && info.edition == 0x62) return "T4V2_V" + plusOne();
        return kUnknownModel;
    }
    if (info.family != kFamilyClassic) return kUnknownModel;
    switch (info.model) {
    case 10:
        if (info.edition == 0x83) return "1-8 ESC T4 V" + plusOne();
        break;
    case 11:
        switch (info.edition) {
        case 0x81: return "Vextor_V" + t;
        case 0x82: return "9KV2_Vextor_V" + t + "R";
        case 0x83: return t == "1.5" ? "Vextor_V" + t + "R" : "Vextor_V" + t + "-2";
        case 0x85: return "Vextor_V" + t + "1";
        }
        break;
    case 12:
        switch (info.edition) {
        case 0x81:
            if (t == "1.4") return "Plavo_V1.4-2";
            if (t == "1.5") return "Plavo_V" + t + "R";
            return "Plavo_V" + t;
        case 0x85: return "Plavo_V" + t + "1";
        }
        break;
    case 13:
        switch (info.edition) {
        case 0x81: return "Cirrel_V" + t;
        case 0x82: return "9KV2_Cirre_V" + t + "R";
        case 0x83:
            if (t == "1.4") return "Cirrel_V" + t + "-2";
            if (t == "1.5") return "Cirrel_V" + t + "R";
            return "Cirrel_V" + t;
        case 0x85: return "Cirrel_V" + t + "1";
        }
        break;
    case 14:
        if (info.edition == 0x83) return "Cirrel_V" + t + "_31T_GV2";
        if (info.edition == 0x84) return "Cirrel_V" + t + "_34T_GV2";
        break;
    }
    return kUnknownModel;
}

std::string CardDisplayName(const DeviceInfo& info)
{
    const float version = info.cardMarker == kCardMarker131 ? 1.31f : TenthsAboveOne(info.cardVersion);
    return "VELDO KVR V" + Format(2, version);
}

}  // namespace

bool QueryDeviceInfo(LinkPort& port, LinkMode mode, DeviceIdentity& identity)
{
    // Purge, the query, its echo (not looked at), then the reply.
    if (!port.SendCommand(Protocol::kIdentityQuery)) return false;
    DeviceInfo::ReplyBytes reply = {};
    static_assert(std::tuple_size_v<DeviceInfo::ReplyBytes> == Protocol::kIdentityReplyBytes);
    if (!port.Read(Protocol::kIdentityReplyBytes, reply.data(), Protocol::kIdentityLimitMs)) return false;
    identity.deviceInfo.StoreReply(reply);
    BuildDeviceName(mode, identity);
    return true;
}

void BuildDeviceName(LinkMode mode, DeviceIdentity& identity)
{
    std::string name;
    switch (mode) {
    case LinkMode::Esc: name = EscDisplayName(identity.deviceInfo); break;
    case LinkMode::ProgramCard: name = CardDisplayName(identity.deviceInfo); break;
    case LinkMode::None: return;
    }
    if (identity.named) identity.named(mode, name);
}
