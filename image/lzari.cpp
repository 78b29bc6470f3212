/*
 * Expands an LZSS stream whose symbols are arithmetic-coded. DecodeFromMemory resets all state,
 * reads the length, then loops: a symbol is either a literal or a match length followed by a
 * position, and both end up in the ring and in m_out. A symbol is found from where m_value lies
 * between m_low and m_high; the interval then shrinks to that symbol's share, Renormalise widens
 * it with fresh bits from GetBit, and the model adapts. Input that runs out sets m_failed, which
 * the main loop tests after each decoding call.
 */
#include "image/lzari.h"

namespace {
constexpr char kReadError[] = "Read Error";
constexpr char kTooLong[] = "Decoded length too large";
// The code register holds 17 bits read ahead of the symbols they decode;
// a complete stream ends with at most that many bits still to come.
constexpr int kMaxBitsPastEnd = 17;
}  // namespace

LzariDecoder::LzariDecoder() { Reset(); }

// Drops the previous output, so a pointer handed out earlier dies here, and also when the next
// decode starts. With m_mask at 0 the first GetBit loads a byte.
void LzariDecoder::Reset() {
    m_low = 0;
    m_high = kQ4;
    m_value = 0;
    m_buffer = 0;
    m_mask = 0;
    m_in = nullptr;
    m_inLength = 0;
    m_inPos = 0;
    m_bitsPastEnd = 0;
    m_phantom = false;
    m_failed = false;
    m_error = "";
    m_out.clear();
    m_out.shrink_to_fit();
    m_model.Start();
}

void LzariModel::Start() {
    symCum[kSymbolCount] = 0;
    for (int s = kSymbolCount; s >= 1; --s) {
        const int c = s - 1;
        charToSym[c] = s;
        symToChar[s] = c;
        symFreq[s] = 1;
        symCum[s - 1] = symCum[s] + symFreq[s];
    }
    // Real symbols have a frequency of at least 1, so this 0 stops the backward scan in Update at
    // symbol 1.
    symFreq[0] = 0;
    positionCum[kRingSize] = 0;
    // Near positions weigh more: the first gets 10000 / 201 = 49, the last 10000 / 4296 = 2.
    for (int i = kRingSize; i >= 1; --i) positionCum[i - 1] = positionCum[i] + 10000 / (i + 200);
}

void LzariModel::Update(int symbol) {
    // The limit keeps range * total within 32 bits: at most 0x20000 * 0x7FFF. Halving rounds up,
    // so a frequency of 1 stays 1 and no symbol becomes undecodable.
    if (symCum[0] >= kFrequencyLimit) {
        uint32_t c = 0;
        for (int i = kSymbolCount; i > 0; --i) {
            symCum[i] = c;
            symFreq[i] = (symFreq[i] + 1) >> 1;
            c += symFreq[i];
        }
        symCum[0] = c;
    }
    int i = symbol;
    while (symFreq[i] == symFreq[i - 1]) --i;
    // Frequencies must stay in descending order. With 5, 2, 2, 2 and symbol 4, i stops at 2; the
    // two characters trade places and the counts become 5, 3, 2, 2.
    if (i < symbol) {
        const int ci = symToChar[i];
        const int cs = symToChar[symbol];
        symToChar[i] = cs;
        symToChar[symbol] = ci;
        charToSym[ci] = symbol;
        charToSym[cs] = i;
    }
    ++symFreq[i];
    while (--i >= 0) ++symCum[i];
}

int LzariDecoder::GetBit() {
    m_mask >>= 1;
    if (m_mask == 0) {
        m_mask = 0x80;
        if (m_inPos < m_inLength) {
            m_buffer = m_in[m_inPos++];
        } else {
            m_buffer = 0;
            m_phantom = true;
        }
    }
    if (m_phantom && ++m_bitsPastEnd > kMaxBitsPastEnd) {
        // Zero bits past the end only while the stream may still be whole;
        // beyond that it was cut short.
        m_failed = true;
        return 0;
    }
    return (m_buffer & m_mask) != 0 ? 1 : 0;
}

// Finds the smallest i with symCum[i] <= x, as the sums fall with the index. In a fresh model x =
// 313 gives symbol 1 and x = 0 gives symbol 314.
int LzariDecoder::BinarySearchSymbol(uint32_t x) const {
    int i = 1, j = kSymbolCount;
    while (i < j) {
        const int k = (i + j) / 2;
        if (m_model.symCum[k] > x) i = k + 1;
        else j = k;
    }
    return i;
}

int LzariDecoder::BinarySearchPosition(uint32_t x) const {
    int i = 1, j = kRingSize;
    while (i < j) {
        const int k = (i + j) / 2;
        if (m_model.positionCum[k] > x) i = k + 1;
        else j = k;
    }
    return i - 1;
}

// Doubles the interval while it lies wholly in the lower, upper or middle half. On leaving
// normally it is wider than kQ1, more than either model's total, so each symbol keeps a non-empty
// share.
void LzariDecoder::Renormalise() {
    for (;;) {
        if (m_low >= kQ2) {
            m_value -= kQ2;
            m_low -= kQ2;
            m_high -= kQ2;
        } else if (m_low >= kQ1 && m_high <= kQ3) {
            m_value -= kQ1;
            m_low -= kQ1;
            m_high -= kQ1;
        } else if (m_high > kQ2) {
            break;
        }
        m_low += m_low;
        m_high += m_high;
        m_value = 2 * m_value + static_cast<uint32_t>(GetBit());
        if (m_failed) return;
    }
}

int LzariDecoder::DecodeChar() {
    const uint32_t range = m_high - m_low;
    const int sym = BinarySearchSymbol(((m_value - m_low + 1) * m_model.symCum[0] - 1) / range);
    // m_high comes first because both formulas need the old m_low.
    m_high = m_low + (range * m_model.symCum[sym - 1]) / m_model.symCum[0];
    m_low += (range * m_model.symCum[sym]) / m_model.symCum[0];
    Renormalise();
    // Read before Update, which may move another character to this symbol.
    const int ch = m_model.symToChar[sym];
    m_model.Update(sym);
    return ch;
}

int LzariDecoder::DecodePosition() {
    const uint32_t range = m_high - m_low;
    const int position = BinarySearchPosition(((m_value - m_low + 1) * m_model.positionCum[0] - 1) / range);
    m_high = m_low + (range * m_model.positionCum[position]) / m_model.positionCum[0];
    m_low += (range * m_model.positionCum[position + 1]) / m_model.positionCum[0];
    Renormalise();
    return position;
}

bool LzariDecoder::DecodeFromMemory(const uint8_t* input, size_t inputLength, const uint8_t** out,
                                    size_t* outLength) {
    Reset();
    if (out) *out = nullptr;
    if (outLength) *outLength = 0;
    if (!input || inputLength < 4) {
        m_error = kReadError;
        return false;
    }
    const uint32_t length = static_cast<uint32_t>(input[0]) | (static_cast<uint32_t>(input[1]) << 8) |
                            (static_cast<uint32_t>(input[2]) << 16) | (static_cast<uint32_t>(input[3]) << 24);
    if (length > kMaxDecodedLength) {
        m_error = kTooLong;
        return false;
    }
    if (length > 0) {
        m_in = input;
        m_inLength = inputLength;
        m_inPos = 4;
        for (int i = 0; i < 17; ++i) m_value = 2 * m_value + static_cast<uint32_t>(GetBit());
        // Early matches that reach back before the first decoded byte copy these spaces.
        for (int i = 0; i < kRingSize - kLongestMatch; ++i) m_ring[i] = ' ';
        int r = kRingSize - kLongestMatch;
        size_t count = 0;
        while (count < length && !m_failed) {
            const int c = DecodeChar();
            if (m_failed) break;
            if (c < 256) {
                m_out.push_back(static_cast<uint8_t>(c));
                m_ring[r] = static_cast<uint8_t>(c);
                r = (r + 1) & (kRingSize - 1);
                ++count;
                continue;
            }
            const int p = DecodePosition();
            if (m_failed) break;
            // Position 0 is the byte just written. A match may overlap its own output, so it is
            // copied byte by byte: position 0 with length 5 repeats the last byte five times.
            const int source = (r - p - 1) & (kRingSize - 1);
            // Symbol value 256 means length 3, and 313 means 60.
            const int matchLength = c - 255 + kThreshold;
            // The last match may promise more than the length left; what is
            // beyond the decoded length is not part of the picture.
            for (int k = 0; k < matchLength && count < length; ++k) {
                const uint8_t b = m_ring[(source + k) & (kRingSize - 1)];
                m_out.push_back(b);
                m_ring[r] = b;
                r = (r + 1) & (kRingSize - 1);
                ++count;
            }
        }
        m_in = nullptr;
    }
    if (m_failed) {
        m_error = kReadError;
        m_out.clear();
        return false;
    }
    // A stream of length 0 also succeeds, with *outLength 0 and a pointer that may be null.
    if (out) *out = m_out.data();
    if (outLength) *outLength = m_out.size();
    return true;
}
