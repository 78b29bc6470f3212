// The decoder of compressed picture blocks: its fixed position model, the
// length field, round trips through the test coder (literals, long runs,
// matches into the ring's first spaces) and its refusals of damaged streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image/lzari.h"
#include "tests/image/lzariencoder.h"

namespace test_file_image_lzari_test {

using Bytes = std::vector<uint8_t>;

// Decodes the bytes from a block of exactly their size, so that a read
// past the end would be caught.
bool Decode(LzariDecoder& decoder, const Bytes& stream, Bytes& out) {
    std::vector<uint8_t> exact(stream);
    const uint8_t* data = nullptr;
    size_t length = 0;
    const bool ok = decoder.DecodeFromMemory(exact.data(), exact.size(), &data, &length);
    out.assign(data, data + length);
    return ok;
}

TEST(Lzari, PositionModelTotal) {
    LzariDecoder decoder;
    EXPECT_EQ(decoder.PositionCum(0), 28568u);
    EXPECT_EQ(decoder.PositionCum(4096), 0u);
    EXPECT_EQ(decoder.PositionCum(4095), 10000u / 4296);
}

TEST(Lzari, LengthField) {
    LzariDecoder decoder;
    Bytes out = {1};
    // A length of 0: nothing decoded, nothing read after the field.
    EXPECT_TRUE(Decode(decoder, {0, 0, 0, 0}, out));
    EXPECT_TRUE(out.empty());
    // Fewer than 4 bytes.
    EXPECT_FALSE(Decode(decoder, {5, 0, 0}, out));
    EXPECT_STREQ(decoder.Error(), "Read Error");
    EXPECT_FALSE(Decode(decoder, {}, out));
    // A length beyond 256 MB is refused before any decoding.
    EXPECT_FALSE(Decode(decoder, {0x01, 0x00, 0x00, 0x10, 0xFF, 0xFF}, out));
    EXPECT_TRUE(out.empty());
}

TEST(Lzari, RoundTrips) {
    std::mt19937 random(1234);
    Bytes noise(3000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    Bytes runs;
    for (int i = 0; i < 40; ++i) runs.insert(runs.end(), 200 + i * 3, static_cast<uint8_t>(i * 7));
    Bytes text;
    const std::string phrase = "the quick brown fox jumps over the lazy dog; ";
    for (int i = 0; i < 60; ++i) text.insert(text.end(), phrase.begin(), phrase.end());
    // Spaces first: the first match copies the ring's initial spaces.
    Bytes spaces(70, ' ');
    spaces.push_back('x');
    struct Row {
        const char* what;
        Bytes input;
        bool matches;
    };
    const Row rows[] = {
        {"random bytes", noise, true},
        {"long runs", runs, true},
        {"repeated text", text, true},
        {"initial spaces", spaces, true},
        {"literals only", text, false},
        {"one byte", Bytes{42}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Bytes stream = lzaritest::Encoder().Encode(row.input, row.matches);
        LzariDecoder decoder;
        Bytes out;
        ASSERT_TRUE(Decode(decoder, stream, out));
        EXPECT_EQ(out, row.input);
        if (row.matches && row.input.size() > 1000 && row.input != noise) {
            EXPECT_LT(stream.size(), row.input.size() / 4);
        }
    }
    // The first match of the initial-spaces stream reaches back into them:
    // 70 spaces cost far fewer bytes than 70 literals.
    EXPECT_LT(lzaritest::Encoder().Encode(spaces).size(), lzaritest::Encoder().Encode(spaces, false).size());
}

TEST(Lzari, DamagedStreamsFail) {
    Bytes runs;
    for (int i = 0; i < 50; ++i) runs.insert(runs.end(), 100, static_cast<uint8_t>(i));
    std::mt19937 random(99);
    for (int i = 0; i < 2000; ++i) runs.push_back(static_cast<uint8_t>(random()));
    const Bytes stream = lzaritest::Encoder().Encode(runs);
    LzariDecoder decoder;
    Bytes out;
    // Cut in the middle: no zero padding makes up the missing half.
    for (size_t cut : {stream.size() / 2, stream.size() / 3, size_t{5}}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(Decode(decoder, Bytes(stream.begin(), stream.begin() + static_cast<long>(cut)), out));
        EXPECT_STREQ(decoder.Error(), "Read Error");
        EXPECT_TRUE(out.empty());
    }
    // A length field larger than the stream holds: the bits run out.
    Bytes longer = stream;
    longer[3] = 0x01;
    EXPECT_FALSE(Decode(decoder, longer, out));
    // The decoder is reset by each call and decodes the whole stream again.
    ASSERT_TRUE(Decode(decoder, stream, out));
    EXPECT_EQ(out, runs);
}

}  // namespace test_file_image_lzari_test
