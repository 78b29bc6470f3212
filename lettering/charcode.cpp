/*
 * Converts single characters between GBK codes, UTF-8 and Unicode code points, with the platform's
 * converter doing the table work. A code point is first spelled out as UTF-8 and then takes the
 * same way as a character read from a string. A caller walking a string must add 1 to the index
 * after each read.
 */
#include "lettering/charcode.h"

#include "platform/base/gbk.h"

bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

std::string GbkCodeToUtf8(int code) {
    if (code <= 0 || code > 0xFFFF) return std::string();
    const auto high = static_cast<unsigned char>((code >> 8) & 0xFF);
    const auto low = static_cast<unsigned char>(code & 0xFF);
    std::string gbk;
    if (IsGbkLeadByte(high) || code > 254) gbk.push_back(static_cast<char>(high));
    gbk.push_back(static_cast<char>(low));
    std::string utf8;
    if (!stitchora::GbkToUtf8(gbk, utf8)) return std::string();
    return utf8;
}

int Utf8CharToGbkCode(const std::string& utf8Char) {
    std::string gbk;
    if (utf8Char.empty() || !stitchora::Utf8ToGbk(utf8Char, gbk)) return -1;
    if (gbk.size() == 1) return static_cast<unsigned char>(gbk[0]);
    // The bytes 0xB0 0xA1 give 0xB0A1; without the casts a signed char would make them negative.
    if (gbk.size() == 2) return static_cast<unsigned char>(gbk[0]) * 256 + static_cast<unsigned char>(gbk[1]);
    return -1;
}

int UnicodeToGbkCode(unsigned cp) {
    if (cp < 0x80) return cp == 0 ? -1 : static_cast<int>(cp);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    std::string utf8;
    if (cp < 0x800) {
        utf8 += static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (cp >> 18));
        utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    // The last byte is the same for all lengths: 0xE9 becomes 0xC3 above and 0xA9 here.
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    return Utf8CharToGbkCode(utf8);
}

int GetNextCharCode(const CString& text, int* index, int* code) {
    if (!index || !code) return 0;
    const int n = text.GetLength();
    if (n == 0 || *index < 0 || *index >= n) return 0;
    const char* s = text.c_str();
    const auto lead = static_cast<unsigned char>(s[*index]);
    int len = 1;
    if (lead >= 0xF0 && lead < 0xF8) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // A character cut off by the end of the text is read only as far as the text goes.
    if (*index + len > n) len = n - *index;
    const int c = Utf8CharToGbkCode(std::string(s + *index, static_cast<size_t>(len)));
    *code = c < 0 ? '?' : c;
    *index += len - 1;
    return 1;
}
