/*
 * Turns XML text into XmlElement trees and back, with pugixml as parser and printer. Reading goes
 * through ParseXml, where Convert copies the parsed nodes into plain elements while a LineCounter
 * gives each one its line. Writing goes through FormatAsciiXml, which checks the names and then
 * lets Build make a pugixml document to print. SaveAsciiXml puts that text on disk by way of a
 * temporary file. ParseXmlInt works on an element that has already been read, and uses its stored
 * line to report a bad number.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Lines of the element start tags, which a depth-first walk meets in increasing order, so the
// text is scanned once.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}
    int LineAt(ptrdiff_t offset) {
        if (offset < 0) return 0;
        size_t target = std::min(size_t(offset), text.size());
        for (; at < target; ++at) {
            if (text[at] == '\n') line += 1;
        }
        return line;
    }

private:
    std::string_view text;
    size_t at = 0;
    int line = 1;
};

// Scans from the start with a counter of its own, which suits the single lookup a parse error
// needs.
int LineOfOffset(std::string_view text, ptrdiff_t offset) {
    return LineCounter(text).LineAt(offset);
}

XmlElement Convert(const pugi::xml_node& node, LineCounter& lines) {
    XmlElement element;
    element.name = node.name();
    // Taken before the children are converted, since their offsets lie further on and the shared
    // counter cannot go back.
    element.line = lines.LineAt(node.offset_debug());
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                // Pieces on both sides of a child element are joined, so "x<b/>y" gives the text
                // "xy" and the place of the child within it is lost.
                element.text += child.value();
                break;
            case pugi::node_element:
                element.children.push_back(Convert(child, lines));
                break;
            default:
                break;
        }
    }
    return element;
}

// Appends the element under `into`, its text first and then its children, whatever order they had
// when read. Texts are stored raw here; pugixml escapes characters such as "<" and "&" when it
// saves.
void Build(const XmlElement& from, pugi::xml_node into) {
    pugi::xml_node node = into.append_child(ToAscii(from.name).c_str());
    if (!from.text.empty())
        node.append_child(pugi::node_pcdata).set_value(ToAscii(from.text).c_str());
    for (const XmlElement& child : from.children) Build(child, node);
}

// The names that read back as written: ASCII letters, digits and "_-.:", not starting with a
// digit, "-" or "." (a name cannot be turned into ASCII the way a text is: "?" is no name).
bool IsAsciiXmlName(std::string_view name) {
    auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    };
    // The empty test must come first, because front() needs at least one character. "a1" passes,
    // while "1a" fails here although the loop below would accept its digit.
    if (name.empty() || !isLetter(name.front())) return false;
    for (char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    }
    return true;
}

// Checks the element before its children, so the error names the first bad name in document order.
Status CheckNames(const XmlElement& element) {
    if (!IsAsciiXmlName(element.name)) {
        return Status::Failed(
            "the element name \"" + element.name +
            "\" is not an XML name of ASCII letters, digits, \"_\", \"-\", \".\" and \":\"");
    }
    for (const XmlElement& child : element.children) {
        if (Status status = CheckNames(child); !status.ok()) return status;
    }
    return Status::Done();
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

XmlResult<XmlElement> ParseXml(std::string_view text, std::string_view source) {
    pugi::xml_document document;
    // Keep a text of only spaces when it is an element's whole content: it is the text.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer parses a copy of its own, so `text` stays unchanged and can still be scanned for
    // line numbers.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        return XmlResult<XmlElement>::Failed(
            std::string(source) + " is not well-formed XML: " + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + " (line " +
            std::to_string(LineOfOffset(text, parsed.offset)) + ")");
    }
    pugi::xml_node root = document.document_element();
    if (!root) return XmlResult<XmlElement>::Failed(std::string(source) + " has no root element");
    LineCounter lines(text);
    // Convert copies every name and text into strings, so the tree outlives the pugixml document
    // that ends with this function.
    return {Status::Done(), Convert(root, lines)};
}

XmlResult<XmlElement> ParseXmlFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are on disk, so byte offsets in errors match the
    // file.
    std::ifstream file(path, std::ios::binary);
    if (!file) return XmlResult<XmlElement>::Failed("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return ParseXml(text.str(), path.string());
}

XmlResult<std::string> FormatAsciiXml(const XmlElement& root) {
    // Names are checked before anything is built, so the ToAscii call on names in Build changes
    // nothing.
    if (Status names = CheckNames(root); !names.ok()) return {names, {}};
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "us-ascii";
    Build(root, document);
    std::ostringstream text;
    // Names and texts are plain ASCII by now, and ASCII bytes are the same in UTF-8, so this
    // output agrees with the "us-ascii" declaration.
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return {Status::Done(), text.str()};
}

Status SaveAsciiXml(const XmlElement& root, const std::filesystem::path& path) {
    // Formatting comes before any file is opened, so a refused name leaves the disk untouched.
    XmlResult<std::string> text = FormatAsciiXml(root);
    if (!text.ok())
        return Status::Failed("cannot write " + path.string() + ": " + text.status.message());
    // Written beside the file and renamed over it, so a crash mid-write leaves the old file
    // whole rather than half a new one.
    std::filesystem::path temporary = path;
    // Appends to the file name, so "a.xml" becomes "a.xml.tmp" in the same directory.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return Status::Failed("cannot write " + temporary.string());
        file << text.value;
        // Closing flushes the buffer, so a full disk may only show up here; the stream is tested
        // afterwards and before the rename.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Status::Failed("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::Failed("cannot replace " + path.string() + ": " + error.message());
    }
    return Status::Done();
}

std::string ToAscii(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        i += 1;
        if (lead < 0x80) {
            ascii += char(lead);
            continue;
        }
        ascii += '?';
        // Skip the continuation bytes this lead byte announces, as far as they are there.
        int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Stops without consuming a byte that is no continuation, so the outer loop still handles
        // it: E2 82 41 becomes "?A". A stray continuation byte announces none and becomes one "?"
        // itself.
        for (; continuations > 0 && i < utf8.size(); --continuations, ++i) {
            unsigned char next = static_cast<unsigned char>(utf8[i]);
            if ((next & 0xC0) != 0x80) break;
        }
    }
    return ascii;
}

XmlResult<int32_t> ParseXmlInt(const XmlElement& element, std::string_view source) {
    std::string_view digits = element.text;
    while (!digits.empty() && IsXmlSpace(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && IsXmlSpace(digits.back())) digits.remove_suffix(1);
    // from_chars takes a minus but not a plus; a plus is still a whole number, a plus and a
    // minus together are not.
    std::string_view number = digits;
    bool plus = !number.empty() && number.front() == '+';
    if (plus) number.remove_prefix(1);
    // Without this test "+-5" would lose its plus and then read as -5.
    bool signedTwice = plus && !number.empty() && number.front() == '-';
    int32_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Comparing `end` rejects trailing characters, as in "12x". An empty text or a lone "+" leaves
    // no digits, and 2147483648 is out of range; from_chars reports both through `error`.
    if (!signedTwice && error == std::errc() && end == number.data() + number.size())
        return {Status::Done(), value};
    return XmlResult<int32_t>::Failed(
        std::string(source) + " line " + std::to_string(element.line) + ": element \"" +
        element.name + "\" holds \"" + element.text +
        "\", which is not a whole number from -2147483648 to 2147483647");
}
