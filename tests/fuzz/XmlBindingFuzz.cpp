// The XML reader and the mission record binding on any bytes; whatever reads is written as
// ASCII and must read back, and writing that again must give the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Script/Mission.h"
#include "platform/xml/XmlBinding.h"

namespace {

// The same document written a second time is the same text: the first write already made it
// ASCII, so nothing may change on the way round.
void WritesBack(const std::string& text) {
    XmlResult<XmlElement> again = ParseXml(text, "written");
    if (!again.ok()) std::abort();
    XmlResult<std::string> rewritten = FormatAsciiXml(again.value);
    if (!rewritten.ok() || rewritten.value != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlResult<XmlElement> tree = ParseXml(text, "fuzz");
    if (!tree.ok()) return 0;
    if (XmlResult<std::string> written = FormatAsciiXml(tree.value); written.ok())
        WritesBack(written.value);

    XmlResult<MissionsAbstract> missions =
        BindXml<MissionsAbstract>(tree.value, "Missions", "fuzz");
    if (!missions.ok()) return 0;
    XmlResult<std::string> written = WriteXml(missions.value, "Missions");
    if (!written.ok()) std::abort();  // the record's names are ours and always writable
    if (!ReadXml<MissionsAbstract>(written.value, "Missions", "written").ok()) std::abort();
    WritesBack(written.value);
    return 0;
}
