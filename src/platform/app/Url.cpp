/*
 * Builds https links from raw parts and decides whether a finished link is acceptable. BuildUrl
 * escapes the path and query through PercentEncode but puts the host in as given, so the host is
 * judged only by ValidateUrl. ValidateUrl goes from coarse to fine: first the bytes of the whole
 * link, then the scheme, then CheckHost on the part up to the first '/', '?' or '#', and last the
 * characters and escapes of what remains. The first failure ends the check and supplies the
 * reason.
 */
#include "platform/app/Url.h"

namespace {

// ASCII only, whatever the process's locale says a letter is.
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsHex(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char Lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
}

bool IsUnreserved(unsigned char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Characters a link may hold outside its host: unreserved, the reserved delimiters and '%'.
bool IsLinkCharacter(unsigned char c) {
    // '%' is let through here because ValidateUrl checks the two digits after it separately.
    static constexpr std::string_view reserved = ":/?#[]@!$&'()*+,;=%";
    return c < 0x80 && (IsUnreserved(c) || reserved.find(char(c)) != std::string_view::npos);
}

// Only text is folded, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Takes what stands between the scheme and the path. The port keeps its leading colon, so an empty
// port means none was given, while a lone ":" is still refused.
Status CheckHost(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos)
        return Status::Failed("it names a user before the host");
    std::string_view host = authority;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos)
            return Status::Failed("its IPv6 host is not closed by ']'");
        // For "[::1]" close is 4, so the three characters from index 1, "::1", are checked.
        for (char c : host.substr(1, close - 1)) {
            if (!IsHex(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                return Status::Failed("its IPv6 host holds '" + std::string(1, c) + "'");
            }
        }
        // Anything after the bracket has to be a port: "[::1]x" leaves "x", which is refused below
        // for lacking a colon.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else {
        // The split is at the first colon, so "host:80:90" leaves ":80:90" and the second colon
        // fails the digit test.
        size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        for (char c : host) {
            if (!IsAlnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
                return Status::Failed("its host holds '" + std::string(1, c) + "'");
            }
        }
    }
    if (host.empty() || host == "[]") return Status::Failed("it has no host");
    if (!port.empty()) {
        if (port.front() != ':' || port.size() == 1)
            return Status::Failed("its port is not a number");
        for (char c : port.substr(1)) {
            if (!IsDigit(static_cast<unsigned char>(c)))
                return Status::Failed("its port is not a number");
        }
    }
    return Status::Done();
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // The high four bits come first: a space, 0x20, becomes "%20". c must be unsigned
            // here, since a negative char would index outside hex.
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::string BuildUrl(std::string_view host, std::string_view path, const UrlQuery& query) {
    std::string url = "https://" + std::string(host);
    if (path.empty() || path.front() != '/') url += '/';
    size_t start = 0;
    // The <= gives a path that ends in a slash one last, empty part. "/a b/" is cut into "", "a b"
    // and "", and comes out as "/a%20b/". An empty path makes one pass and adds nothing.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        url += PercentEncode(part);
        if (slash == std::string_view::npos) break;
        url += '/';
        start = slash + 1;
    }
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += PercentEncode(key) + "=" + PercentEncode(value);
        separator = '&';
    }
    return url;
}

Status ValidateUrl(std::string_view url) {
    // Done before anything else so that the later messages, which quote a single character, only
    // ever quote printable ASCII.
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F)
            return Status::Failed("it contains a space or a control character");
        if (c >= 0x80) return Status::Failed("it contains a character outside ASCII");
    }
    size_t schemeLength;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return Status::Failed("only http and https links are opened");
    }
    std::string_view rest = url.substr(schemeLength);
    // '?' and '#' end the host as well as '/', so an '@' in a query is not taken for a user name.
    // With none of them end is npos and the whole rest is the host.
    size_t end = rest.find_first_of("/?#");
    Status host = CheckHost(rest.substr(0, end));
    if (!host.ok()) return host;
    if (end == std::string_view::npos) return Status::Done();
    std::string_view tail = rest.substr(end);
    for (size_t i = 0; i < tail.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(tail[i]);
        if (!IsLinkCharacter(c))
            return Status::Failed("it contains '" + std::string(1, char(c)) + "'");
        // The length test must come first, as it keeps the two lookups inside tail. "/%4" has size
        // 3 with '%' at 1, and 1 + 2 >= 3 refuses it.
        if (c == '%' && (i + 2 >= tail.size() || !IsHex(static_cast<unsigned char>(tail[i + 1])) ||
                         !IsHex(static_cast<unsigned char>(tail[i + 2])))) {
            return Status::Failed("it has a '%' that is not followed by two hex digits");
        }
    }
    return Status::Done();
}
