/*
 * Checks which links ValidateUrl lets through and how BuildUrl and PercentEncode assemble one. The
 * table pairs a link with the expected verdict, and a refusal must also carry a message. The
 * building test feeds a difficult result back into ValidateUrl, so the two functions have to agree
 * on what is well formed.
 */
#include <gtest/gtest.h>

#include "platform/app/Url.h"

namespace {

struct UrlCase {
    std::string url;
    bool opens;
};

// GoogleTest finds this overload by argument type and uses it to show a parameter; PrintToString
// escapes the control bytes that some cases contain.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.url);
}

class UrlValidation : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlValidation, OpensOnlyWellFormedWebLinks) {
    Status status = ValidateUrl(GetParam().url);
    EXPECT_EQ(status.ok(), GetParam().opens) << status.message();
    if (!GetParam().opens) {
        EXPECT_FALSE(status.message().empty());
    }
}

// The scheme is matched regardless of case, and a bracketed IPv6 host with a port is accepted. A
// percent sign needs two hex digits after it, so %zz and %4 fail, and non-ASCII bytes must arrive
// already encoded.
INSTANTIATE_TEST_SUITE_P(
    Url, UrlValidation,
    testing::Values(
        UrlCase{"https://play.google.com/store/apps/details?id=", true},
        UrlCase{"http://example.com", true}, UrlCase{"HTTPS://Example.COM/Path#top", true},
        UrlCase{"http://[::1]:8080/x?a=%2F", true}, UrlCase{"ftp://example.com/file", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"example.com/no-scheme", false}, UrlCase{"", false},
        UrlCase{"http://example.com/a b", false}, UrlCase{"http://example.com/\x01", false},
        UrlCase{"http://example.com/\nnext", false}, UrlCase{"http://example.com/\x7F", false},
        UrlCase{"https://example.com/caf\xC3\xA9", false},
        UrlCase{"https://user@evil.example/", false}, UrlCase{"http:///no-host", false},
        UrlCase{"https://exa_mple.com/", false}, UrlCase{"https://example.com:port/", false},
        UrlCase{"https://example.com/<script>", false},
        UrlCase{"https://example.com/\"quoted\"", false}, UrlCase{"https://example.com/%zz", false},
        UrlCase{"https://example.com/%4", false}));

TEST(Url, BuildEncodesQueryValuesAndPathsAndTheResultOpens) {
    // An empty value keeps its key and equals sign.
    EXPECT_EQ(BuildUrl("play.google.com", "/store/apps/details", {{"id", ""}}),
              "https://play.google.com/store/apps/details?id=");
    EXPECT_EQ(BuildUrl("play.google.com", "/store/apps/details", {{"id", "com.example.zombies"}}),
              "https://play.google.com/store/apps/details?id=com.example.zombies");
    // Slashes in the path stay as separators while a slash inside a value becomes %2F. Keys are
    // encoded too, the two bytes of the accented letter are encoded one by one, and the tilde
    // passes unchanged.
    std::string tricky =
        BuildUrl("example.com", "my path/x", {{"q", "a b&c=d/\xC3\xA9~"}, {"k y", "1"}});
    EXPECT_EQ(tricky, "https://example.com/my%20path/x?q=a%20b%26c%3Dd%2F%C3%A9~&k%20y=1");
    EXPECT_TRUE(ValidateUrl(tricky).ok());
    EXPECT_EQ(BuildUrl("example.com", ""), "https://example.com/");
    EXPECT_EQ(PercentEncode("javascript:\"<x>\""), "javascript%3A%22%3Cx%3E%22");
}

}  // namespace
