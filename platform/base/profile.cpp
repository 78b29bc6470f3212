#include "platform/base/profile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/base/file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// Section and key names compare without regard to ASCII case; other bytes
// (Chinese names in UTF-8) compare exactly.
std::string Fold(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string EntryKey(std::string_view foldedSection, std::string_view key) {
    std::string k(foldedSection);
    k += '\0';
    k += Fold(key);
    return k;
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// ---------------------------------------------------------------------------
// CProfileStore

void CProfileStore::Parse(std::string_view text) {
    m_lines.clear();
    m_bom = false;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        m_bom = true;
        text.remove_prefix(3);
    }
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at LF, CR LF or a lone CR, wherever it stands: a CR
        // left inside a line would end it once the line is written back
        // (with LF) and read again, and a name or value would change.
        size_t nl = text.find_first_of("\r\n", pos);
        std::string_view raw = nl == std::string_view::npos ? text.substr(pos) : text.substr(pos, nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (nl != std::string_view::npos && text[nl] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;

        Line line;
        line.text = std::string(raw);
        std::string_view t = TrimView(raw);
        if (!t.empty() && t.front() == '[') {
            size_t close = t.find(']');
            line.kind = Kind::Header;
            line.name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            inSection = true;
        } else if (inSection && !t.empty() && t.front() != ';') {
            size_t eq = raw.find('=');
            if (eq != std::string_view::npos) {
                line.name = Trim(raw.substr(0, eq));
                if (!line.name.empty()) {
                    line.kind = Kind::Entry;
                    line.value = Trim(raw.substr(eq + 1));
                }
            }
        }
        if (line.kind == Kind::Other) line.name.clear();
        m_lines.push_back(std::move(line));
    }
    Reindex();
}

std::string CProfileStore::Serialize() const {
    std::string out;
    if (m_bom) out = "\xEF\xBB\xBF";
    for (const Line& l : m_lines) {
        out += l.text;
        out += '\n';
    }
    return out;
}

void CProfileStore::Reindex() {
    m_sections.clear();
    m_entries.clear();
    std::string section;
    bool inSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.kind == Kind::Header) {
            section = Fold(l.name);
            inSection = true;
            m_sections.emplace(section, i);  // the first header of a name wins
        } else if (l.kind == Kind::Entry && inSection) {
            m_entries.emplace(EntryKey(section, l.name), i);  // so does the first key
        }
    }
}

long CProfileStore::FindHeader(const std::string& foldedSection) const {
    auto it = m_sections.find(foldedSection);
    return it == m_sections.end() ? -1 : static_cast<long>(it->second);
}

size_t CProfileStore::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Header) ++i;
    return i;
}

bool CProfileStore::Lookup(const char* section, const char* key, CString& value) const {
    if (!section || !key) return false;
    auto it = m_entries.find(EntryKey(Fold(TrimView(section)), TrimView(key)));
    if (it == m_entries.end()) return false;
    value = Unquote(m_lines[it->second].value);
    return true;
}

bool CProfileStore::SetValue(const char* section, const char* key, const char* value) {
    std::string sec = Trim(section ? section : "");
    std::string k = Trim(key ? key : "");
    std::string v = value ? value : "";
    std::string foldedSec = Fold(sec);

    auto it = m_entries.find(EntryKey(foldedSec, k));
    if (it != m_entries.end()) {
        Line& l = m_lines[it->second];
        std::string text = l.name + "=" + v;  // keep the key as the file spells it
        if (text == l.text) return false;
        l.text = std::move(text);
        l.value = Trim(v);
        return true;
    }

    Line entry;
    entry.kind = Kind::Entry;
    entry.name = k;
    entry.value = Trim(v);
    entry.text = k + "=" + v;

    // The index follows the new lines as they go in: rebuilding it for
    // every new key would make writing a whole profile quadratic.
    long header = FindHeader(foldedSec);
    if (header < 0) {
        Line h;
        h.kind = Kind::Header;
        h.name = sec;
        h.text = "[" + sec + "]";
        m_sections.emplace(foldedSec, m_lines.size());
        m_lines.push_back(std::move(h));
        m_entries.emplace(EntryKey(foldedSec, k), m_lines.size());
        m_lines.push_back(std::move(entry));
    } else {
        // After the section's last non-blank line, so that a blank line
        // separating it from the next section stays where it is.
        size_t pos = SectionEnd(static_cast<size_t>(header));
        while (pos > static_cast<size_t>(header) + 1 && TrimView(m_lines[pos - 1].text).empty()) --pos;
        m_lines.insert(m_lines.begin() + static_cast<long>(pos), std::move(entry));
        for (auto& [name, line] : m_sections)
            if (line >= pos) ++line;
        for (auto& [name, line] : m_entries)
            if (line >= pos) ++line;
        m_entries.emplace(EntryKey(foldedSec, k), pos);
    }
    return true;
}

bool CProfileStore::DeleteKey(const char* section, const char* key) {
    if (!section || !key) return false;
    const std::string foldedKey = Fold(TrimView(key));
    return RemoveFromSection(Fold(TrimView(section)), &foldedKey);
}

bool CProfileStore::DeleteSection(const char* section) {
    if (!section) return false;
    return RemoveFromSection(Fold(TrimView(section)), nullptr);
}

bool CProfileStore::RemoveFromSection(const std::string& foldedSection, const std::string* foldedKey) {
    // Every copy goes, also in a repeated section, so that nothing removed
    // can come back from a later duplicate.
    bool changed = false;
    bool inTarget = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& l : m_lines) {
        if (l.kind == Kind::Header) inTarget = Fold(l.name) == foldedSection;
        if (inTarget && (!foldedKey || (l.kind == Kind::Entry && Fold(l.name) == *foldedKey))) {
            changed = true;
            continue;
        }
        kept.push_back(std::move(l));
    }
    m_lines = std::move(kept);
    if (changed) Reindex();
    return changed;
}

std::vector<CString> CProfileStore::SectionNames() const {
    std::vector<CString> names;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.kind == Kind::Header && m_sections.at(Fold(l.name)) == i) names.emplace_back(l.name);
    }
    return names;
}

std::vector<std::pair<CString, CString>> CProfileStore::SectionEntries(const char* section) const {
    std::vector<std::pair<CString, CString>> entries;
    if (!section) return entries;
    std::string foldedSec = Fold(TrimView(section));
    bool inTarget = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.kind == Kind::Header) inTarget = Fold(l.name) == foldedSec;
        else if (inTarget && l.kind == Kind::Entry && m_entries.at(EntryKey(foldedSec, l.name)) == i)
            entries.emplace_back(CString(l.name), CString(Unquote(l.value)));
    }
    return entries;
}

// ---------------------------------------------------------------------------
// Files and the cache

namespace {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;

    static FileStamp Of(const struct stat& st) {
        FileStamp s;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        s.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
        return s;
    }
    bool operator==(const FileStamp&) const = default;
};

struct CacheEntry {
    FileStamp stamp;
    CProfileStore store;
};

std::mutex g_mutex;
std::unordered_map<std::string, CacheEntry> g_cache;
std::string g_profileOverride;

// A profile larger than this is not ours: reading it would cost seconds and
// gigabytes (a sparse file can claim any size).
constexpr off_t kMaxProfileBytes = off_t(16) << 20;

// Writes collected by open batches, per file: the text as it will be
// written, and whether anything changed.
struct Batch {
    int depth = 0;
    bool refused = false;  // the file could not be read: every write fails
    bool dirty = false;
    mode_t mode = 0600;
    CProfileStore store;
};
std::unordered_map<std::string, Batch> g_batches;

void ReportTooLarge(const std::string& path, off_t size) {
    std::fprintf(stderr, "profile %s is %lld bytes, more than the %lld a profile may have: not read\n",
                 path.c_str(), static_cast<long long>(size), static_cast<long long>(kMaxProfileBytes));
}

enum class LoadResult { Ok, Missing, Error };

// Brings the cached copy of the file up to date. A file that exists but is
// not a regular file or cannot be read is an error: reads fall back to the
// defaults and writes are refused rather than replace what we could not see.
LoadResult Load(const std::string& path, const CProfileStore*& store, struct stat* statOut) {
    store = nullptr;
    if (auto b = g_batches.find(path); b != g_batches.end() && !b->second.refused) {
        store = &b->second.store;
        return LoadResult::Ok;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        g_cache.erase(path);
        return (errno == ENOENT || errno == ENOTDIR) ? LoadResult::Missing : LoadResult::Error;
    }
    if (!S_ISREG(st.st_mode)) {
        g_cache.erase(path);
        return LoadResult::Error;
    }
    if (statOut) *statOut = st;
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.stamp == FileStamp::Of(st)) {
        store = &it->second.store;
        return LoadResult::Ok;
    }

    g_cache.erase(path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LoadResult::Error;
    // The stamp of what is actually read, not of what stat saw a moment ago.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return LoadResult::Error;
    }
    if (st.st_size > kMaxProfileBytes) {
        ::close(fd);
        ReportTooLarge(path, st.st_size);
        return LoadResult::Error;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return LoadResult::Error;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kMaxProfileBytes)) {  // grew while we read
            ::close(fd);
            ReportTooLarge(path, static_cast<off_t>(text.size()));
            return LoadResult::Error;
        }
    }
    ::close(fd);
    if (statOut) *statOut = st;

    CacheEntry entry;
    entry.stamp = FileStamp::Of(st);
    entry.store.Parse(text);
    auto [pos, inserted] = g_cache.insert_or_assign(path, std::move(entry));
    store = &pos->second.store;
    return LoadResult::Ok;
}

// Creates the missing folders of the path, private to the user.
bool EnsureFolder(const std::string& dir) {
    if (dir.empty()) return true;
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes the whole text to a temporary file beside the target and renames it
// over the target only once it is complete and on disk.
bool WriteFileAtomic(const std::string& path, const std::string& data, mode_t mode) {
    if (!EnsureFolder(ParentOf(path))) return false;
    try {
        CSafeSaveFile file;
        file.SetNewFileMode(mode);
        if (!file.Open(path.c_str())) return false;
        for (size_t done = 0; done < data.size();) {
            const UINT n = static_cast<UINT>(std::min<size_t>(data.size() - done, 1u << 30));
            file.Write(data.data() + done, n);
            done += n;
        }
        file.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Writes the text and makes the cache hold it.
bool StoreFile(const std::string& path, CProfileStore&& text, mode_t mode) {
    if (!WriteFileAtomic(path, text.Serialize(), mode)) return false;
    g_cache.erase(path);
    struct stat now;
    if (::stat(path.c_str(), &now) == 0) g_cache.insert_or_assign(path, CacheEntry{FileStamp::Of(now), std::move(text)});
    return true;
}

template <class Change>
BOOL ModifyFile(const std::string& path, Change change) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (auto b = g_batches.find(path); b != g_batches.end()) {
        if (b->second.refused) return FALSE;
        if (change(b->second.store)) b->second.dirty = true;
        return TRUE;
    }
    const CProfileStore* current = nullptr;
    struct stat st {};
    LoadResult r = Load(path, current, &st);
    if (r == LoadResult::Error) return FALSE;

    // Change a copy: if the disk write fails, the cache still matches the disk.
    CProfileStore copy = current ? *current : CProfileStore();
    if (!change(copy)) return TRUE;  // nothing to do; a missing file stays missing
    mode_t mode = r == LoadResult::Ok ? (st.st_mode & 07777) : 0600;
    return StoreFile(path, std::move(copy), mode) ? TRUE : FALSE;
}

bool ValidSection(std::string_view s) {
    s = TrimView(s);
    return !s.empty() && !HasLineBreak(s) && s.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view k) {
    k = TrimView(k);
    return !k.empty() && !HasLineBreak(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
           k.front() != ';';
}

std::string ConfigHome() {
    // Relative values are to be ignored (XDG base-directory rules).
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        home = pw->pw_dir;
    }
    if (home.empty()) return std::string();
    return home + "/.config";
}

}  // namespace

CString GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName) {
    // Trailing blanks of the default are dropped, as they would be from a
    // value read from the file.
    std::string_view def = defaultValue ? defaultValue : "";
    while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
    CString result{def};
    if (!section || !key || !fileName || !*fileName) return result;

    std::lock_guard<std::mutex> lock(g_mutex);
    const CProfileStore* store = nullptr;
    if (Load(fileName, store, nullptr) == LoadResult::Ok) store->Lookup(section, key, result);
    return result;
}

int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    CString text = GetPrivateProfileString(section, key, "", fileName);
    if (text.IsEmpty()) return defaultValue;
    const char* p = text.c_str();
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // 32-bit wrap-around, like the unsigned result of the original: a colour
    // stored as 4294967295 reads as -1, i.e. 0xFFFFFFFF.
    unsigned int value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<unsigned int>(*p - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!fileName || !*fileName || !section) return FALSE;
    // Anything that would split a line or read back as another line is
    // refused: a value with a line break could otherwise plant keys or
    // sections of its own.
    if (!ValidSection(section)) return FALSE;
    if (key && !ValidKey(key)) return FALSE;
    if (key && value && HasLineBreak(value)) return FALSE;

    return ModifyFile(fileName, [&](CProfileStore& store) {
        if (!key) return store.DeleteSection(section);
        if (!value) return store.DeleteKey(section, key);
        return store.SetValue(section, key, value);
    });
}

std::vector<std::pair<CString, CString>> GetPrivateProfileSection(LPCSTR section, LPCSTR fileName) {
    if (!section || !fileName || !*fileName) return {};
    std::lock_guard<std::mutex> lock(g_mutex);
    const CProfileStore* store = nullptr;
    if (Load(fileName, store, nullptr) != LoadResult::Ok) return {};
    return store->SectionEntries(section);
}

std::vector<CString> GetPrivateProfileSectionNames(LPCSTR fileName) {
    if (!fileName || !*fileName) return {};
    std::lock_guard<std::mutex> lock(g_mutex);
    const CProfileStore* store = nullptr;
    if (Load(fileName, store, nullptr) != LoadResult::Ok) return {};
    return store->SectionNames();
}

// ---------------------------------------------------------------------------
// The program's own profile

CString GetUserConfigFolder() {
    const std::string base = ConfigHome();
    return base.empty() ? CString() : CString(base + "/Stitchora");
}

CString GetProfilePath() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_profileOverride.empty()) return CString(g_profileOverride);
    }
    std::string base = ConfigHome();
    if (base.empty()) return CString();
    return CString(base + "/Stitchora/Stitchora.ini");
}

void SetProfilePath(LPCSTR path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_profileOverride = path ? path : "";
}

CString GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
    return GetPrivateProfileString(section, key, defaultValue, GetProfilePath());
}

int GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, GetProfilePath());
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, GetProfilePath());
}

BOOL WriteProfileChanges(const std::vector<ProfileChange>& changes) {
    const CString path = GetProfilePath();
    if (path.IsEmpty()) return FALSE;
    for (const ProfileChange& c : changes) {
        if (!ValidSection(c.section.c_str())) return FALSE;
        if (c.hasKey && !ValidKey(c.key.c_str())) return FALSE;
        if (c.hasKey && c.hasValue && HasLineBreak(c.value.c_str())) return FALSE;
    }
    CProfileBatch batch(path.c_str());
    for (const ProfileChange& c : changes)
        WritePrivateProfileString(c.section.c_str(), c.hasKey ? c.key.c_str() : nullptr,
                                  c.hasKey && c.hasValue ? c.value.c_str() : nullptr, path.c_str());
    return batch.Commit();
}

BOOL WriteProfileInt(LPCSTR section, LPCSTR key, int value) {
    CString text;
    text.Format("%d", value);
    return WritePrivateProfileString(section, key, text, GetProfilePath());
}

// ---------------------------------------------------------------------------
// Other per-user INI files

CString GetUserIniFolder(UserIniFolder folder) {
    std::string profile = GetProfilePath().str();
    if (profile.empty()) return CString();
    std::string dir = ParentOf(profile);
    if (dir.empty()) dir = ".";
    if (folder == UserIniFolder::PrintPara) dir += "/PrintPara";
    return CString(dir);
}

bool MakeUserIniPath(LPCSTR fileName, CString& path, UserIniFolder folder) {
    path.Empty();
    if (!fileName || !*fileName || fileName[0] == '.') return false;
    std::string_view name(fileName);
    if (name.size() > 255) return false;  // longer than any file name may be
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    CString dir = GetUserIniFolder(folder);
    if (dir.IsEmpty()) return false;
    // A link planted in the folder must not lead the file elsewhere: the
    // resolved path stays a direct child of the resolved folder.
    std::error_code ec;
    const std::filesystem::path folderPath = std::filesystem::weakly_canonical(dir.c_str(), ec);
    if (ec) return false;
    std::filesystem::path resolved = folderPath / fileName;
    // A link whose target is missing still leads a write to that target.
    for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(resolved, ec)); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(resolved, ec);
        if (ec || hops >= 40) return false;
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    resolved = std::filesystem::weakly_canonical(resolved, ec);
    if (ec || resolved.parent_path() != folderPath) return false;
    path = dir + "/" + fileName;
    return true;
}

// ---------------------------------------------------------------------------
// Batches

CProfileBatch::CProfileBatch(LPCSTR fileName) : m_path(fileName ? fileName : "") {
    if (m_path.empty()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (auto it = g_batches.find(m_path); it != g_batches.end()) {
        ++it->second.depth;
        return;
    }
    const CProfileStore* current = nullptr;
    struct stat st {};
    const LoadResult r = Load(m_path, current, &st);
    Batch b;
    b.depth = 1;
    b.refused = r == LoadResult::Error;
    if (current) b.store = *current;
    b.mode = r == LoadResult::Ok ? (st.st_mode & 07777) : 0600;
    g_batches.insert_or_assign(m_path, std::move(b));
}

CProfileBatch::~CProfileBatch() { Commit(); }

BOOL CProfileBatch::Commit() {
    if (m_path.empty() || m_committed) return m_result;
    m_committed = true;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_batches.find(m_path);
    if (it == g_batches.end()) return m_result = FALSE;
    if (--it->second.depth > 0) return m_result = it->second.refused ? FALSE : TRUE;
    Batch b = std::move(it->second);
    g_batches.erase(it);
    if (b.refused) return m_result = FALSE;
    m_result = !b.dirty || StoreFile(m_path, std::move(b.store), b.mode) ? TRUE : FALSE;
    return m_result;
}
