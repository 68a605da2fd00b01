/*
 * Walks the arguments once, left to right, and stops at the first usage error, which is returned
 * without a port. Words it does not know are passed over. A name is accepted only after a trial
 * through ListingOf.
 */
#include "app/PortOption.h"

#include "link/LinkPortNames.h"

namespace PortOption {

namespace {

constexpr const char* kOption = "--port";

}  // namespace

SSerInfoList ListingOf(const std::string& name)
{
    // The USB Link's ids (CP210x), as VELDO_EXTRA_PORTS gives them; the name in parentheses.
    return {{"named#vid_10c4&pid_ea60#" + name, "Port named by --port (" + name + ")"}};
}

Reading Read(const std::vector<std::string>& arguments)
{
    Reading reading;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        std::optional<std::string> value;
        if (word == kOption) {
            if (i + 1 == arguments.size()) return {std::nullopt, "option '--port' needs a port name"};
            value = arguments[++i];
        } else if (word.rfind(std::string(kOption) + "=", 0) == 0) {
            value = word.substr(std::string(kOption).size() + 1);
        } else if (word == "--lang") {
            // Skipped so that in "--lang --port" the second word is not taken for this option.
            ++i;  // its value
            continue;
        } else {
            continue;
        }
        if (reading.port) return {std::nullopt, "option '--port' given twice"};
        if (value->empty()) return {std::nullopt, "option '--port' needs a port name"};
        const SSerInfoList listing = ListingOf(*value);
        // The name must come back unchanged from the friendly name built around it, or the search
        // would see a different port name.
        if (PortNameFromFriendlyName(listing.front().friendlyName) != *value)
            return {std::nullopt, "--port \"" + *value + "\": a port name cannot hold \"(\", \")\" or \"COM\" here"};
        reading.port = value;
    }
    return reading;
}

}  // namespace PortOption
