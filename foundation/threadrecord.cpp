#include "foundation/threadrecord.h"

#include <cstring>
#include <string>

#include "foundation/recordio.h"
#include "platform/base/gbk.h"

namespace {

constexpr int kCodeAt = 4;
constexpr int kBrandAt = 20;
constexpr int kExplainAt = 52;
constexpr int kColourAt = 116;
constexpr int kDensityAt = 120;

// Length in bytes of the UTF-8 character that starts with lead (1 for a
// byte that cannot start one, so that a walk always moves on).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The GBK bytes of the longest beginning of text that fits into limit bytes.
std::string FittingGbk(const CString& text, int limit, size_t* utf8Used) {
    const std::string_view s(text.c_str(), static_cast<size_t>(text.GetLength()));
    std::string gbk, one;
    size_t at = 0;
    while (at < s.size()) {
        const size_t n = Utf8Length(static_cast<unsigned char>(s[at]));
        if (at + n > s.size() || !stitchora::Utf8ToGbk(s.substr(at, n), one)) break;
        if (gbk.size() + one.size() > static_cast<size_t>(limit)) break;
        gbk += one;
        at += n;
    }
    if (utf8Used) *utf8Used = at;
    return gbk;
}

// A text that fills its field exactly is kept whole, without a terminator,
// as a full field is read; a longer one is cut to leave room for the
// terminator.
void PutText(BYTE* field, int fieldBytes, const CString& text) {
    std::memset(field, 0, static_cast<size_t>(fieldBytes));
    size_t used = 0;
    std::string gbk = FittingGbk(text, fieldBytes, &used);
    if (used < static_cast<size_t>(text.GetLength())) gbk = FittingGbk(text, fieldBytes - 1, nullptr);
    std::memcpy(field, gbk.data(), gbk.size());
}

CString GetText(const BYTE* field, int fieldBytes) {
    const char* p = reinterpret_cast<const char*>(field);
    const std::string_view gbk(p, strnlen(p, static_cast<size_t>(fieldBytes)));
    std::string utf8;
    if (!stitchora::GbkToUtf8(gbk, utf8)) return CString();
    return CString(std::move(utf8));
}

}  // namespace

CString FitThreadText(const CString& text, int fieldBytes) {
    size_t used = 0;
    FittingGbk(text, fieldBytes - 1, &used);
    return CString(text.c_str(), static_cast<int>(used));
}

void FitThreadTexts(ThreadRecord& r) {
    r.code = FitThreadText(r.code, ThreadRecord::kCodeBytes);
    r.brand = FitThreadText(r.brand, ThreadRecord::kBrandBytes);
    r.explain = FitThreadText(r.explain, ThreadRecord::kExplainBytes);
}

void EncodeThreadRecord(const ThreadRecord& r, BYTE* out) {
    std::memset(out, 0, ThreadRecord::kBytes);
    RecordBlock b(out, ThreadRecord::kBytes, false);
    int number = r.number, density = r.density;
    DWORD colour = r.color;
    b.Int(0, number);
    PutText(out + kCodeAt, ThreadRecord::kCodeBytes, r.code);
    PutText(out + kBrandAt, ThreadRecord::kBrandBytes, r.brand);
    PutText(out + kExplainAt, ThreadRecord::kExplainBytes, r.explain);
    b.Dword(kColourAt, colour);
    b.Int(kDensityAt, density);
}

void DecodeThreadRecord(const BYTE* in, ThreadRecord& r) {
    BYTE copy[ThreadRecord::kBytes];
    std::memcpy(copy, in, sizeof copy);
    RecordBlock b(copy, ThreadRecord::kBytes, true);
    DWORD colour = 0;
    b.Int(0, r.number);
    r.code = GetText(copy + kCodeAt, ThreadRecord::kCodeBytes);
    r.brand = GetText(copy + kBrandAt, ThreadRecord::kBrandBytes);
    r.explain = GetText(copy + kExplainAt, ThreadRecord::kExplainBytes);
    b.Dword(kColourAt, colour);
    r.color = colour;
    b.Int(kDensityAt, r.density);
}

CString DensityLetter(int density) {
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    return density >= 0 && density <= 3 ? CString(kLetters[density]) : CString("A");
}
