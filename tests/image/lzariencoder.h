// A small LZARI coder for the tests: greedy matches found by a plain search
// of the ring, coded with the decoder's own models. It writes what the
// program reads in a "ZipFile" picture block: the decoded length, 4 bytes
// little-endian, then the arithmetic-coded bits, most significant first.
#pragma once
#include <cstdint>
#include <vector>

#include "image/lzari.h"

namespace lzaritest {

class Encoder {
public:
    // With matches off every byte is coded as a literal.
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& input, bool matches = true) {
        constexpr int N = LzariModel::kRingSize, F = LzariModel::kLongestMatch, T = LzariModel::kThreshold;
        m_out.clear();
        const uint32_t n = static_cast<uint32_t>(input.size());
        for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<uint8_t>(n >> (8 * i)));
        if (input.empty()) return m_out;
        m_model.Start();
        m_low = 0;
        m_high = LzariDecoder::kQ4;
        m_shifts = 0;
        m_buffer = 0;
        m_mask = 0x80;
        // The ring as the decoder holds it: spaces, then the bytes written.
        std::vector<uint8_t> ring(N, ' ');
        int r = N - F;
        size_t at = 0;
        while (at < input.size()) {
            int bestLength = 0, bestDistance = 0;
            if (matches) {
                const int most = static_cast<int>(std::min<size_t>(F, input.size() - at));
                for (int distance = 1; distance < N - F; ++distance) {
                    const int source = (r - distance) & (N - 1);
                    int length = 0;
                    // Bytes at or past r are the ones this match writes.
                    while (length < most) {
                        const int from = source + length;
                        const uint8_t b = length < distance ? ring[from & (N - 1)] : input[at + length - distance];
                        if (b != input[at + length]) break;
                        ++length;
                    }
                    if (length > bestLength) {
                        bestLength = length;
                        bestDistance = distance;
                    }
                }
            }
            if (bestLength > T) {
                EncodeChar(255 - T + bestLength);
                EncodePosition(bestDistance - 1);
            } else {
                bestLength = 1;
                EncodeChar(input[at]);
            }
            for (int k = 0; k < bestLength; ++k) {
                ring[r] = input[at + k];
                r = (r + 1) & (N - 1);
            }
            at += static_cast<size_t>(bestLength);
        }
        ++m_shifts;
        Output(m_low < LzariDecoder::kQ1 ? 0 : 1);
        for (int i = 0; i < 7; ++i) PutBit(0);
        return m_out;
    }

private:
    void PutBit(int bit) {
        if (bit) m_buffer |= m_mask;
        m_mask >>= 1;
        if (m_mask == 0) {
            m_out.push_back(static_cast<uint8_t>(m_buffer));
            m_buffer = 0;
            m_mask = 0x80;
        }
    }
    void Output(int bit) {
        PutBit(bit);
        for (; m_shifts > 0; --m_shifts) PutBit(!bit);
    }
    void Narrow(uint32_t upper, uint32_t lower, uint32_t total) {
        const uint32_t range = m_high - m_low;
        m_high = m_low + range * upper / total;
        m_low += range * lower / total;
        for (;;) {
            if (m_high <= LzariDecoder::kQ2) {
                Output(0);
            } else if (m_low >= LzariDecoder::kQ2) {
                Output(1);
                m_low -= LzariDecoder::kQ2;
                m_high -= LzariDecoder::kQ2;
            } else if (m_low >= LzariDecoder::kQ1 && m_high <= LzariDecoder::kQ3) {
                ++m_shifts;
                m_low -= LzariDecoder::kQ1;
                m_high -= LzariDecoder::kQ1;
            } else {
                break;
            }
            m_low += m_low;
            m_high += m_high;
        }
    }
    void EncodeChar(int c) {
        const int sym = m_model.charToSym[c];
        Narrow(m_model.symCum[sym - 1], m_model.symCum[sym], m_model.symCum[0]);
        m_model.Update(sym);
    }
    void EncodePosition(int p) {
        Narrow(m_model.positionCum[p], m_model.positionCum[p + 1], m_model.positionCum[0]);
    }

    LzariModel m_model;
    uint32_t m_low = 0, m_high = 0;
    int m_shifts = 0;
    uint8_t m_buffer = 0, m_mask = 0x80;
    std::vector<uint8_t> m_out;
};

// A ready "ZipFile" picture block body: the marker, then the stream.
inline std::vector<uint8_t> ZipBlock(const std::vector<uint8_t>& dib) {
    std::vector<uint8_t> block = {'Z', 'i', 'p', 'F', 'i', 'l', 'e'};
    const std::vector<uint8_t> stream = Encoder().Encode(dib);
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

}  // namespace lzaritest
