#include "foundation/profileaccess.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "foundation/units.h"
#include "platform/base/profile.h"

namespace {

// atoi on the whole text, without its undefined behaviour on overflow.
int TextToInt(const char* text) {
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

double TextToDouble(const char* text) { return std::strtod(text, nullptr); }

CString IntText(int value) {
    CString s;
    s.Format("%d", value);
    return s;
}

}  // namespace

BOOL CProfileAccess::WriteProfileIntText(LPCSTR section, LPCSTR key, int value) {
    if (!m_bStartupComplete) return FALSE;
    return WriteProfileString(section, key, IntText(value));
}

BOOL CProfileAccess::WriteProfileDouble(LPCSTR section, LPCSTR key, double value, int decimals) {
    if (!m_bStartupComplete) return FALSE;
    return WriteProfileString(section, key, FormatDecimal(value, decimals));
}

BOOL CProfileAccess::WriteProfileText(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!m_bStartupComplete) return FALSE;
    return WriteProfileString(section, key, value ? value : "");
}

BOOL CProfileAccess::WriteProfileTextUngated(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WriteProfileString(section, key, value ? value : "");
}

int CProfileAccess::GetProfileIntText(LPCSTR section, LPCSTR key, int def) {
    return TextToInt(GetProfileString(section, key, IntText(def)));
}

double CProfileAccess::GetProfileDouble(LPCSTR section, LPCSTR key, double def, int decimals) {
    return TextToDouble(GetProfileString(section, key, FormatDecimal(def, decimals)));
}

CString CProfileAccess::GetProfileText(LPCSTR section, LPCSTR key, LPCSTR def) {
    return GetProfileString(section, key, def ? def : "");
}

BOOL CProfileAccess::HasProfileString(LPCSTR section, LPCSTR key) {
    return !GetProfileString(section, key, "").IsEmpty();
}

BOOL CProfileAccess::DeleteProfileKey(LPCSTR section, LPCSTR key) {
    return WriteProfileString(section, key, nullptr);
}

BOOL CProfileAccess::GetProfileStringIfSet(LPCSTR section, LPCSTR key, CString& out) {
    CString text = GetProfileString(section, key, "");
    if (text.IsEmpty()) return FALSE;
    out = text;
    return TRUE;
}

int ReadIniInt(LPCSTR section, LPCSTR key, LPCSTR file) {
    return TextToInt(GetPrivateProfileString(section, key, "0", file));
}

BOOL WriteIniInt(LPCSTR section, LPCSTR key, int value, LPCSTR file) {
    return WritePrivateProfileString(section, key, IntText(value), file);
}

double ReadIniDouble(LPCSTR section, LPCSTR key, LPCSTR file, int /*decimals*/) {
    return TextToDouble(GetPrivateProfileString(section, key, "0", file));
}

BOOL WriteIniDouble(LPCSTR section, LPCSTR key, double value, int decimals, LPCSTR file) {
    return WritePrivateProfileString(section, key, FormatDecimal(value, decimals), file);
}

CString ReadIniString(LPCSTR section, LPCSTR key, LPCSTR file) {
    CString text = GetPrivateProfileString(section, key, "", file);
    // The callers keep these texts in fixed fields of 298 bytes as the
    // design file stores them (GBK: one byte for an ASCII character, two for
    // any other). A longer text is cut before the first character that does
    // not fit, never inside one: half a character could not be saved.
    constexpr size_t kFieldBytes = 298;
    const std::string_view s(text.c_str(), static_cast<size_t>(text.GetLength()));
    size_t at = 0, stored = 0;
    while (at < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[at]);
        const size_t width = lead < 0x80 ? 1 : 2;
        if (stored + width > kFieldBytes) return CString(text.c_str(), static_cast<int>(at));
        stored += width;
        at += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    return text;
}

BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR file) {
    return WritePrivateProfileString(section, key, text ? text : "", file);
}

CString IndexedKey(LPCSTR format, int index) {
    CString s;
    s.Format(format, index);
    return s;
}

void WriteProfileItems(CProfileAccess& app, const ProfileItems& items) {
    CProfileBatch batch(GetProfilePath());
    for (const ProfileItem& item : items) {
        const char* s = item.section;
        const char* k = item.key;
        if (auto p = std::get_if<int*>(&item.value)) app.WriteProfileIntText(s, k, **p);
        else if (auto d = std::get_if<double*>(&item.value)) app.WriteProfileDouble(s, k, **d, 6);
        else if (auto b = std::get_if<BYTE*>(&item.value)) app.WriteProfileIntText(s, k, **b);
        else if (auto c = std::get_if<COLORREF*>(&item.value)) app.WriteProfileIntText(s, k, static_cast<int>(**c));
        else if (auto t = std::get_if<CString*>(&item.value)) app.WriteProfileText(s, k, **t);
    }
}

void ReadProfileItems(CProfileAccess& app, const ProfileItems& items) {
    for (const ProfileItem& item : items) {
        const char* s = item.section;
        const char* k = item.key;
        if (auto p = std::get_if<int*>(&item.value)) **p = app.GetProfileIntText(s, k, **p);
        else if (auto d = std::get_if<double*>(&item.value)) **d = app.GetProfileDouble(s, k, **d, 6);
        else if (auto b = std::get_if<BYTE*>(&item.value)) **b = static_cast<BYTE>(app.GetProfileIntText(s, k, **b));
        else if (auto c = std::get_if<COLORREF*>(&item.value)) **c = static_cast<COLORREF>(app.GetProfileIntText(s, k, static_cast<int>(**c)));
        else if (auto t = std::get_if<CString*>(&item.value)) **t = app.GetProfileText(s, k, **t);
    }
}
