#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Status.h"

// Web links the game hands to the desktop's browser. Only links that pass ValidateUrl are ever
// opened, so a bad store setting or a hostile text cannot make the game run anything else.

using UrlQuery = std::vector<std::pair<std::string, std::string>>;

// "https://" + host + path, then "?key=value&..." when there are pairs. Keys and values are
// percent-encoded (only A–Z a–z 0–9 - . _ ~ stay as they are), the path likewise except for its
// slashes; a path without a leading slash gets one. An empty value stays empty ("?id=").
std::string BuildUrl(std::string_view host, std::string_view path, const UrlQuery& query = {});

// UTF-8 text with every byte outside A–Z a–z 0–9 - . _ ~ written as %XX (upper-case hex).
std::string PercentEncode(std::string_view text);

// Done for an absolute http or https link (scheme in any case) with a host of letters, digits,
// dots and hyphens (or a bracketed IPv6 address), an optional numeric port, and a rest of the
// characters a link may hold with well-formed %XX escapes. Failed, saying why, for anything
// else: other schemes (ftp:, javascript:, file:), user names before the host, spaces, control
// or non-ASCII characters, quotes, angle brackets, braces, backslashes.
Status ValidateUrl(std::string_view url);
