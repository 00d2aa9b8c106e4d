/*
 * Runs schemeKeyword over a table of addresses: the text before "://" is the keyword, cut to ten
 * characters; failing that, a lower-case "mailto:" gives itself, and anything else, even an empty
 * address, gives "?".
 */
#include <gtest/gtest.h>

#include "locations/SchemeKeyword.h"

using bv::schemeKeyword;

TEST(SchemeKeywordTest, KeywordFromTheAddress) {
  struct Case {
    const char* location;
    const char* keyword;
  };
  for (const Case& c :
       {Case{"http://example.com", "http"}, Case{"https://example.com", "https"},
        Case{"mailto:someone@example.com", "mailto:"}, Case{"www.example.com", "?"},
        Case{"verylongscheme://x", "verylongsc"}, Case{"HTTP://EXAMPLE.COM", "HTTP"},
        Case{"see mailto:a@b and ftp://x", "see mailto"}, Case{"MAILTO:a@b", "?"}, Case{"", "?"}}) {
    EXPECT_EQ(schemeKeyword(QString::fromLatin1(c.location)), QString::fromLatin1(c.keyword))
        << c.location;
  }
}
