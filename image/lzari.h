// LzariDecoder: expands the compressed form of a stored picture, an LZSS
// stream over a 4096-byte ring whose literals, match lengths and match
// positions are arithmetic-coded with adaptive frequencies (the LZARI
// scheme). The stream starts with the decoded length, 4 bytes little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The adaptive symbol model (256 literal bytes and the match lengths 3 to
// 60) and the fixed position model that coder and decoder share.
struct LzariModel {
    static constexpr int kRingSize = 4096;
    static constexpr int kLongestMatch = 60;
    static constexpr int kThreshold = 2;
    static constexpr int kSymbolCount = 256 - kThreshold + kLongestMatch;  // 314
    static constexpr uint32_t kFrequencyLimit = 0x7FFF;

    // Every symbol at frequency 1; the position model built.
    void Start();
    // After a symbol was coded: halves the counts when their total reached
    // the limit, moves the symbol ahead of those of equal frequency and
    // counts it.
    void Update(int symbol);

    int charToSym[kSymbolCount] = {};
    int symToChar[kSymbolCount + 1] = {};
    uint32_t symFreq[kSymbolCount + 1] = {};
    uint32_t symCum[kSymbolCount + 1] = {};  // symCum[0] is the total
    uint32_t positionCum[kRingSize + 1] = {};  // positionCum[0] is the total
};

class LzariDecoder {
public:
    static constexpr int kRingSize = LzariModel::kRingSize;
    static constexpr int kLongestMatch = LzariModel::kLongestMatch;
    static constexpr int kThreshold = LzariModel::kThreshold;
    static constexpr int kSymbolCount = LzariModel::kSymbolCount;
    static constexpr uint32_t kQ1 = 0x8000, kQ2 = 0x10000, kQ3 = 0x18000, kQ4 = 0x20000;
    // A stream that claims more than this is refused before anything is
    // decoded: no picture the program keeps is that large.
    static constexpr uint32_t kMaxDecodedLength = 256u * 1024 * 1024;

    LzariDecoder();
    LzariDecoder(const LzariDecoder&) = delete;
    LzariDecoder& operator=(const LzariDecoder&) = delete;

    // Decodes one stream. True with the decoded bytes in *out / *outLength
    // (owned by the decoder until Reset); false with the reason in Error()
    // ("Read Error" for input that ends too early).
    bool DecodeFromMemory(const uint8_t* input, size_t inputLength, const uint8_t** out, size_t* outLength);
    void Reset();
    const char* Error() const { return m_error; }

    // The fixed position model: positionCum[0] is its total.
    uint32_t PositionCum(int i) const { return m_model.positionCum[i]; }

private:
    int BinarySearchSymbol(uint32_t x) const;
    int BinarySearchPosition(uint32_t x) const;
    int DecodeChar();
    int DecodePosition();
    void Renormalise();
    int GetBit();

    uint32_t m_low = 0, m_high = kQ4, m_value = 0;
    uint32_t m_buffer = 0, m_mask = 0;
    LzariModel m_model;
    uint8_t m_ring[kRingSize] = {};

    const uint8_t* m_in = nullptr;
    size_t m_inLength = 0;
    size_t m_inPos = 0;
    // Bits handed out beyond the end of the input; the coder reads ahead
    // by its 17-bit code register, so a complete stream needs fewer.
    int m_bitsPastEnd = 0;
    bool m_phantom = false;
    bool m_failed = false;
    const char* m_error = "";
    std::vector<uint8_t> m_out;
};
