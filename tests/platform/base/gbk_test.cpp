#include <gtest/gtest.h>

#include <string>

#include "platform/base/gbk.h"

namespace test_file_platform_base_gbk_test {

using namespace stitchora;

TEST(Gbk, ConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"第1层", "\xB5\xDA" "1" "\xB2\xE3"},
        {"€", "\x80"},  // code page 936 has the euro sign at 0x80
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(Utf8ToGbk(c.utf8, out)) << c.utf8;
        EXPECT_EQ(out, c.gbk);
        ASSERT_TRUE(GbkToUtf8(c.gbk, out));
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(Gbk, RefusesWhatItCannotConvertExactly) {
    std::string out = "stale";
    EXPECT_FALSE(Utf8ToGbk("a😀b", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Utf8ToGbk("\xC3", out));      // cut UTF-8
    EXPECT_FALSE(Utf8ToGbk("\xFF\xFE", out));  // not UTF-8
    EXPECT_FALSE(GbkToUtf8("\xB5", out));      // cut inside a character
    EXPECT_FALSE(GbkToUtf8("\xB5\x20", out));  // invalid trail byte
    EXPECT_EQ(FirstCharacterNotInGbk("图案😀x"), "😀");
    EXPECT_EQ(FirstCharacterNotInGbk("图案"), "");
}

// Records that must be written whatever a name holds: what GBK cannot hold,
// and bytes that are no UTF-8, become '?'; the rest stays.
TEST(Gbk, WritableTextsReplaceWhatGbkCannotHold) {
    struct Case {
        std::string utf8;
        std::string written;
    } cases[] = {
        {"图案.HVD", "图案.HVD"},
        {"ลาย.HVD", "???.HVD"},            // Thai
        {"نقش.HVD", "???.HVD"},            // Arabic
        {"도안 1.HVD", "?? 1.HVD"},        // Korean
        {"a\xFF\xC3" "b\xE0\xB8", "a??b??"},  // bytes that are not UTF-8, a cut character
        {"\xE0\xB8\xA5", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkWritable(c.utf8), c.written) << c.utf8;
        std::string gbk;
        EXPECT_TRUE(Utf8ToGbk(GbkWritable(c.utf8), gbk)) << c.utf8;
    }
}

TEST(Gbk, Utf16) {
    std::string out;
    ASSERT_TRUE(Utf16LeToUtf8(std::string("A\0\x2C\x7B", 4), out));
    EXPECT_EQ(out, "A第");
    EXPECT_FALSE(Utf16LeToUtf8(std::string("A", 1), out));
    EXPECT_FALSE(Utf16LeToUtf8(std::string("\x3D\xD8", 2), out));
}

TEST(Gbk, LongTextsGrowTheOutput) {
    std::string utf8;
    for (int i = 0; i < 5000; ++i) utf8 += "层a";
    std::string gbk, back;
    ASSERT_TRUE(Utf8ToGbk(utf8, gbk));
    EXPECT_EQ(gbk.size(), 15000u);
    ASSERT_TRUE(GbkToUtf8(gbk, back));
    EXPECT_EQ(back, utf8);
}

}  // namespace test_file_platform_base_gbk_test
