// The percent-encoding of query values.
#include <gtest/gtest.h>

#include <string>

#include "Core/util/UrlUtil.h"

namespace {

TEST(UrlEncode, KeepsTheUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Row {
        std::string value;
        std::string encoded;
    };
    const Row rows[] = {
        {"", ""},
        {"azAZ09", "azAZ09"},
        {"-._~", "-._~"},  // unreserved punctuation stays as it is
        {"a b&c=d?e#f/g+h%", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25"},
        {"!*'();:@$,[]", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D"},
        {"\xc3\xa9\xff", "%C3%A9%FF"},  // bytes above 127, upper-case hex
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const Row& row : rows) EXPECT_EQ(urlutil::urlEncode(row.value), row.encoded) << row.value;
}

}  // namespace
