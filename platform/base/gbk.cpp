#include "platform/base/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace stitchora {
namespace {

// One conversion with a fresh descriptor: conversions are short and rare
// enough that caching descriptors (and guarding them between threads) does
// not pay.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    bool ok = true;
    for (bool flushing = false;;) {
        char* dst = result.data() + used;
        size_t dstLeft = result.size() - used;
        size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft) : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = result.size() - dstLeft;
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                result.resize(result.size() * 2);
                continue;
            }
            ok = false;  // EILSEQ or EINVAL: not convertible, or cut in a character
            break;
        }
        if (r != 0) {  // irreversible (approximated) conversions are refused
            ok = false;
            break;
        }
        if (flushing) break;
        flushing = true;
    }
    iconv_close(cd);
    if (!ok) return false;
    result.resize(used);
    out = std::move(result);
    return true;
}

}  // namespace

bool Utf8ToGbk(std::string_view utf8, std::string& gbk) { return Convert("GBK", "UTF-8", utf8, gbk); }

bool GbkToUtf8(std::string_view gbk, std::string& utf8) { return Convert("UTF-8", "GBK", gbk, utf8); }

bool Utf16LeToUtf8(std::string_view utf16le, std::string& utf8) {
    if (utf16le.size() % 2 != 0) {
        utf8.clear();
        return false;
    }
    return Convert("UTF-8", "UTF-16LE", utf16le, utf8);
}

namespace {

// Calls each(character, convertible) for every character of a UTF-8 text,
// in order, until it returns false; a byte that starts no valid character
// counts as a character of its own that does not convert.
template <class Each>
void ForEachCharacter(std::string_view utf8, Each each) {
    std::string tmp;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A lead byte whose sequence is cut or broken is one bad byte: what
        // follows it is read again on its own.
        bool whole = i + len <= utf8.size();
        for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!whole) len = 1;
        std::string_view ch = utf8.substr(i, len);
        if (!each(ch, Utf8ToGbk(ch, tmp))) return;
        i += len;
    }
}

}  // namespace

std::string FirstCharacterNotInGbk(std::string_view utf8) {
    std::string bad;
    ForEachCharacter(utf8, [&bad](std::string_view ch, bool ok) {
        if (!ok) bad = std::string(ch);
        return ok;
    });
    return bad;
}

std::string GbkWritable(std::string_view utf8) {
    std::string gbk;
    if (Utf8ToGbk(utf8, gbk)) return std::string(utf8);
    std::string out;
    ForEachCharacter(utf8, [&out](std::string_view ch, bool ok) {
        out += ok ? ch : std::string_view("?");
        return true;
    });
    return out;
}

}  // namespace stitchora
