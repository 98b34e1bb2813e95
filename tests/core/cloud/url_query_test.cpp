/*
 * Checks percent-encoding of query parameters and how a URL receives a new query.
 */
#include "data/cloud/url_query.h"

#include <gtest/gtest.h>

namespace lumarest {
namespace {

TEST(UrlQuery, EncodesEverythingButUnreservedBytesAndKeepsTheOrder) {
    // Encoding works on UTF-8 bytes, so é becomes %C3%A9. A space becomes %20, not a plus sign.
    EXPECT_EQ(percentEncode("Az09-._~ /?&=+'\\é"), "Az09-._~%20%2F%3F%26%3D%2B%27%5C%C3%A9");
    EXPECT_EQ(encodeQuery({{"z", "1"}, {"a b", "x&y=z"}, {"empty", ""}}), "z=1&a%20b=x%26y%3Dz&empty=");
}

TEST(UrlQuery, ReplacesAnExistingQueryAndFragment) {
    const QueryParameters parameters = {{"client_id", "id"}, {"scope", "a b"}};
    EXPECT_EQ(withQuery("https://accounts.example/o/oauth2/v2/auth", parameters),
              "https://accounts.example/o/oauth2/v2/auth?client_id=id&scope=a%20b");
    // Everything from the question mark on is dropped, hl and #top included.
    EXPECT_EQ(withQuery("https://accounts.example/auth?hl=es&client_id=other#top", parameters),
              "https://accounts.example/auth?client_id=id&scope=a%20b");
}

}  // namespace
}  // namespace lumarest
