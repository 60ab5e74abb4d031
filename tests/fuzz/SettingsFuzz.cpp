// The settings file's parser on any bytes: it reads (with warnings) or says the text is
// unreadable, what it reads always has controls, and what it reads writes back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/DesktopSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    std::optional<DesktopSettings> settings = ParseSettings(text, &warnings);
    if (!settings) return 0;
    if (settings->bindings.empty()) std::abort();
    std::string written = FormatSettings(*settings);
    std::vector<std::string> again;
    std::optional<DesktopSettings> back = ParseSettings(written, &again);
    if (!back || !again.empty() || FormatSettings(*back) != written) std::abort();
    return 0;
}
