#include "platform/base/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/stringtable.h"

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
size_t clampIndex(int i, size_t size) {
    if (i < 0) return 0;
    return std::min(static_cast<size_t>(i), size);
}

// The arguments a printf format takes, one letter each ('i' an int, 'l' a
// long, 'L' a long long, 'f' a double, 'F' a long double, 's' a string, 'w' a
// wide string, 'p' a pointer; a '*' width or precision takes an 'i'); false
// for a format that writes through an argument (%n), names its arguments by
// position, asks for a width or precision of hundreds of characters, or
// holds a conversion this program never formats with.
bool PrintfArguments(const char* fmt, std::string& args) {
    // A width or precision beyond this would only make a text of megabytes.
    constexpr int kMaxField = 512;
    const auto field = [](const char*& p) {
        int n = 0;
        for (; *p >= '0' && *p <= '9'; ++p) n = std::min(n * 10 + (*p - '0'), kMaxField + 1);
        return n;
    };
    args.clear();
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        if (*p == '*') {
            args += 'i';
            ++p;
        } else if (field(p) > kMaxField) {
            return false;
        }
        if (*p == '$') return false;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                args += 'i';
                ++p;
            } else if (field(p) > kMaxField) {
                return false;
            }
        }
        int longs = 0;
        bool longDouble = false, halfOrSize = false;
        for (;; ++p) {
            if (*p == 'l') ++longs;
            else if (*p == 'L') longDouble = true;
            else if (*p == 'h') halfOrSize = true;
            else if (*p == 'z' || *p == 'j' || *p == 't' || *p == 'q') return false;
            else break;
        }
        if (longs > 2) return false;
        if (*p && std::strchr("diouxXc", *p)) {
            if (longDouble || (halfOrSize && longs)) return false;
            args += longs == 0 ? 'i' : longs == 1 ? 'l' : 'L';
        } else if (*p && std::strchr("eEfFgGaA", *p)) {
            if (longs > 1 || halfOrSize) return false;
            args += longDouble ? 'F' : 'f';
        } else if (*p == 's') {
            if (longs > 1 || longDouble || halfOrSize) return false;
            args += longs ? 'w' : 's';
        } else if (*p == 'p') {
            if (longs || longDouble || halfOrSize) return false;
            args += 'p';
        } else {
            return false;  // %n, a missing or an unknown conversion
        }
    }
    return true;
}

// The text of id to format with the arguments its callers pass. The callers
// pass what the built-in text asks for; a language file's text is taken only
// when it asks for exactly the same arguments, otherwise a translation with
// "%s" or "%n" where the built-in has "%d" would read or write through an
// integer. nullptr when no text may be used as a format at all.
const char* FormatOfResourceString(UINT id) {
    const char* builtin = FindBuiltinResourceString(id);
    std::string builtinArgs;
    if (!builtin || !PrintfArguments(builtin, builtinArgs)) return nullptr;
    const char* active = FindResourceString(id);
    std::string activeArgs;
    if (active && active != builtin && PrintfArguments(active, activeArgs) && activeArgs == builtinArgs) return active;
    return builtin;
}
}  // namespace

int CString::Compare(const char* s) const {
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
    const char* a = m_s.c_str();
    const char* b = s ? s : "";
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(lower(*a));
        unsigned char cb = static_cast<unsigned char>(lower(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    size_t f = clampIndex(first, m_s.size());
    if (count <= 0) return CString();
    return CString(m_s.substr(f, static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return count <= 0 ? CString() : CString(m_s.substr(0, static_cast<size_t>(count))); }

CString CString::Right(int count) const {
    if (count <= 0) return CString();
    size_t n = std::min(static_cast<size_t>(count), m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const char* set) const {
    size_t n = m_s.find_first_not_of(set ? set : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const {
    size_t n = m_s.find_first_of(set ? set : "");
    return CString(m_s.substr(0, n));
}

int CString::Find(char c, int start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_s.size()) return -1;
    size_t p = m_s.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
    size_t p = m_s.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const {
    size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper() {
    for (char& c : m_s) c = upper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_s) c = lower(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && isSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set) {
    size_t i = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_s.empty() && isSpace(m_s.back())) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char c) {
    while (!m_s.empty() && m_s.back() == c) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set) {
    size_t i = m_s.find_last_not_of(set ? set : "");
    m_s.erase(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Replace(char from, char to) {
    int n = 0;
    for (char& c : m_s)
        if (c == from) { c = to; ++n; }
    return n;
}

int CString::Replace(const char* from, const char* to) {
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::string::npos) {
        m_s.replace(pos, f.size(), t);
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(char c) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char c) {
    m_s.insert(clampIndex(index, m_s.size()), 1, c);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    if (s) m_s.insert(clampIndex(index, m_s.size()), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (count > 0 && index >= 0 && static_cast<size_t>(index) < m_s.size())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::FormatV(const char* fmt, va_list args) {
    if (!fmt) { m_s.clear(); return; }
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) { m_s.clear(); return; }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

// The arguments are those the built-in text of id asks for. A language
// file's text is used only when it asks for the same arguments; a text never
// formats through %n or by argument position. Texts from anywhere else are
// never a format: they are passed as arguments of a literal format.
void CString::Format(UINT id, ...) {
    const char* fmt = FormatOfResourceString(id);
    if (!fmt) {
        // No text that could be formatted safely: the active text as it is.
        LoadString(id);
        return;
    }
    va_list args;
    va_start(args, id);
    FormatV(fmt, args);
    va_end(args);
}

bool CString::LoadString(UINT id) {
    const char* t = FindResourceString(id);
    m_s = t ? t : "";
    return t != nullptr;
}

char* CString::GetBuffer(int minLength) {
    if (minLength > 0 && m_s.size() < static_cast<size_t>(minLength)) m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) m_s.resize(std::strlen(m_s.c_str()));
    else m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
}

CString ReplacePercentArgs(const char* templ, const CString* args, int count) {
    std::string out;
    for (const char* p = templ ? templ : ""; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && (p[1] - '1') < count) {
            out += args[p[1] - '1'].str();
            ++p;
        } else {
            out += *p;
        }
    }
    return CString(std::move(out));
}

void AfxFormatString1(CString& out, UINT id, const char* a1) {
    CString args[1] = {CString(a1)};
    out = ReplacePercentArgs(FindResourceString(id), args, 1);
}

void AfxFormatString2(CString& out, UINT id, const char* a1, const char* a2) {
    CString args[2] = {CString(a1), CString(a2)};
    out = ReplacePercentArgs(FindResourceString(id), args, 2);
}
