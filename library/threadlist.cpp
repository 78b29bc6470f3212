#include "library/threadlist.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <strings.h>

#include "foundation/helpers.h"
#include "foundation/settings.h"
#include "platform/base/file.h"

namespace {

constexpr char kSignature[] = "TALVENMOORE THREAD LIST FILE";
constexpr int kSignatureBytes = 28;
static_assert(sizeof kSignature - 1 == kSignatureBytes);
constexpr int kVersion = 1;
// Shorter files are refused before they are opened.
constexpr long long kMinFileBytes = 10;
constexpr char kExtension[] = ".TLB";

bool IsRegularFile(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileLength(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

bool HasLibraryExtension(const char* name) {
    const size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, kExtension) == 0;
}

void PutInt(BYTE* p, int v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(static_cast<DWORD>(v) >> (8 * i));
}

int GetInt(const BYTE* p) {
    DWORD v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(p[i]) << (8 * i);
    return static_cast<int>(v);
}

bool ReadInt(CFile& f, int& v) {
    BYTE b[4];
    if (f.Read(b, 4) != 4) return false;
    v = GetInt(b);
    return true;
}

bool CopyFile(const CString& from, const CString& to) {
    try {
        CFile in;
        if (!in.Open(from, CFile::modeRead)) return false;
        CSafeSaveFile out;
        if (!out.Open(to)) return false;
        BYTE buf[4096];
        for (UINT n; (n = in.Read(buf, sizeof buf)) > 0;) out.Write(buf, n);
        out.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}

}  // namespace

bool WriteThreadListFile(const char* path, const ThreadList& list) {
    if (list.empty()) return false;
    try {
        CSafeSaveFile f;
        if (!f.Open(path)) return false;
        BYTE head[kSignatureBytes + 8];
        std::memcpy(head, kSignature, kSignatureBytes);
        PutInt(head + kSignatureBytes, kVersion);
        PutInt(head + kSignatureBytes + 4, static_cast<int>(list.size()));
        f.Write(head, sizeof head);
        BYTE rec[ThreadRecord::kBytes];
        for (const ThreadRecord& t : list) {
            EncodeThreadRecord(t, rec);
            f.Write(rec, sizeof rec);
        }
        f.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}

bool ReadThreadListFile(const char* path, ThreadList& list) {
    if (FileLength(path) < kMinFileBytes) return false;
    bool emptied = false;
    try {
        CFile f;
        if (!f.Open(path, CFile::modeRead)) return false;
        char signature[kSignatureBytes];
        if (f.Read(signature, kSignatureBytes) != kSignatureBytes ||
            std::memcmp(signature, kSignature, kSignatureBytes) != 0)
            return false;
        int version = 0, count = 0;
        if (!ReadInt(f, version) || version != kVersion) return false;
        if (!ReadInt(f, count) || count < 1 || count > kMaxThreadListCount) return false;
        list.clear();
        emptied = true;
        BYTE rec[ThreadRecord::kBytes];
        for (int i = 0; i < count && f.Read(rec, sizeof rec) == sizeof rec; ++i) {
            ThreadRecord t;
            DecodeThreadRecord(rec, t);
            list.push_back(t);
        }
    } catch (const CException&) {
        // A file that fails while its records are read keeps those that
        // were whole; one that fails before leaves the caller's list alone.
        if (!emptied) return false;
    }
    return !list.empty();
}

CString ThreadLibraryFolder() { return UserDataFolder() + "/ThreadLib"; }

bool PrepareThreadLibraryFolder(const CString& shipped) {
    const CString folder = ThreadLibraryFolder();
    if (!IsFolder(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder.c_str(), ec);
        if (!IsFolder(folder)) return false;
    }
    if (shipped.IsEmpty() || !IsFolder(shipped)) return true;
    if (DIR* d = opendir(shipped)) {
        while (dirent* e = readdir(d)) {
            if (!HasLibraryExtension(e->d_name)) continue;
            const CString from = shipped + "/" + e->d_name;
            const CString to = folder + "/" + e->d_name;
            if (IsRegularFile(from) && !IsRegularFile(to)) CopyFile(from, to);
        }
        closedir(d);
    }
    return true;
}

CString ThreadLibraryPath(const CString& title) { return ThreadLibraryFolder() + "/" + title + kExtension; }

void EnumerateThreadLibrary(CStringArray& names) {
    names.RemoveAll();
    const CString folder = ThreadLibraryFolder();
    DIR* d = opendir(folder);
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (!HasLibraryExtension(e->d_name)) continue;
        const CString path = folder + "/" + e->d_name;
        if (!IsRegularFile(path)) continue;
        ThreadList scratch;
        if (!ReadThreadListFile(path, scratch)) continue;
        const std::string name(e->d_name);
        names.Add(CString(name.substr(0, name.size() - 4)));
    }
    closedir(d);
    SortStringsNoCase(names);
}
