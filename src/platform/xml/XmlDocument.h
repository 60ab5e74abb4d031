#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/Status.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlResult.h"

// Reading and writing whole XML documents as XmlElement trees. `source` names the document in
// every error ("Missions", a file path) so a content fault can be traced to its asset.

// Parses a document (UTF-8, or anything the declaration or a byte-order mark says) and gives
// its root element, every element with its line. Malformed text fails with the parser's own
// description and the byte offset (and line) where it went wrong.
XmlResult<XmlElement> ParseXml(std::string_view text, std::string_view source);
// Parses a file; a file that cannot be read fails naming its path.
XmlResult<XmlElement> ParseXmlFile(const std::filesystem::path& path);

// The document as 7-bit ASCII text: a declaration that names the "us-ascii" encoding, then the
// elements indented by two spaces. Every character outside ASCII in a text is written as one
// "?". Element names are written as they are, so one that is not an ASCII XML name (letters,
// digits, "_", "-", ".", ":"; not starting with a digit, "-" or ".") fails, naming it: it
// would not read back.
XmlResult<std::string> FormatAsciiXml(const XmlElement& root);
// Writes FormatAsciiXml(root) to the file, replacing what was there: written to path + ".tmp"
// first and renamed over it, so the file is never left half written. Fails naming the path
// (and the name, for a name FormatAsciiXml refuses; the file is then left as it was).
Status SaveAsciiXml(const XmlElement& root, const std::filesystem::path& path);

// UTF-8 text with each code point outside 7-bit ASCII replaced by "?". A broken UTF-8
// sequence counts as one character.
std::string ToAscii(std::string_view utf8);

// Reads an element's text as a 32-bit signed decimal integer: an optional sign and digits,
// with nothing else but surrounding whitespace. Anything else, or a number out of range, fails
// naming the element, its line and the text found.
XmlResult<int32_t> ParseXmlInt(const XmlElement& element, std::string_view source);
