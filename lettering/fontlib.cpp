// Font-library files: paths, scanning, loading a glyph into a cell, writing
// one character, the save dialog and the refresh of reference values.
#include "lettering/fontlib.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include <dirent.h>
#include <strings.h>

#include <fstream>

#include "foundation/helpers.h"
#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "lettering/facelist.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/file.h"

namespace {

// Written and compared over kFontLibTagBytes bytes, so another text here would make existing
// libraries unreadable.
constexpr char kTag[] = "CORVANTIS_FONT";
constexpr char kKind[] = "SATIN";
// Matched with its case; the name checks below cut off its 4 characters by number, so a change of
// length must reach them too.
constexpr char kExtension[] = ".CFL";
// The largest library a write reads whole (bytes).
constexpr long long kMaxLibraryBytes = 256LL * 1024 * 1024;
constexpr size_t kMaxNameBytes = 200;

// Held inside a function so that it is built on first use, whatever the order of static
// initialisation.
CString& ShippedFolderSetting() {
    static CString folder;
    return folder;
}

ISaveLetterDialog*& DialogSetting() {
    static ISaveLetterDialog* dialog = nullptr;
    return dialog;
}

// stat follows links, so a link to a regular file counts as one; where it leads is for LiesIn to
// judge.
bool IsRegularFile(const CString& path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const CString& path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether path, once its links are resolved, lies directly in folder. A path
// that does not exist yet is judged by its folder.
bool LiesIn(const CString& path, const CString& folder) {
    // Both sides are resolved before they are compared as text, so a folder reached through a link
    // still matches. realpath allocates its result, which is why each one is freed.
    char* realFolder = realpath(folder, nullptr);
    if (!realFolder) return false;
    std::string f(realFolder);
    std::free(realFolder);
    std::string resolved;
    if (char* real = realpath(path, nullptr)) {
        resolved = real;
        std::free(real);
    } else {
        struct stat st;
        // A dangling link or anything else that exists but cannot be resolved.
        if (lstat(path, &st) == 0) return false;
        // The file is still to be created: its name is put behind the resolved parent folder. If
        // /a/lib links to /b, then /a/lib/X.CFL becomes /b/X.CFL.
        const std::string p(path.c_str());
        const size_t slash = p.rfind('/');
        if (slash == std::string::npos) return false;
        char* parent = realpath(p.substr(0, slash).c_str(), nullptr);
        if (!parent) return false;
        resolved = std::string(parent) + p.substr(slash);
        std::free(parent);
    }
    // Only the direct parent counts, so a file in a subfolder of folder is refused.
    const size_t slash = resolved.rfind('/');
    return slash != std::string::npos && resolved.substr(0, slash) == f;
}

// Makes the missing parents first by calling itself on the path up to the last slash; it stops at
// the root or at a name without a slash.
bool MakeFolders(const CString& path) {
    if (IsFolder(path)) return true;
    const int slash = path.ReverseFind('/');
    if (slash > 0 && !MakeFolders(path.Left(slash))) return false;
    // mkdir also fails when someone else has just made the folder, and the second test accepts
    // that.
    return mkdir(path, 0755) == 0 || IsFolder(path);
}

// Reads low byte first: 2C 01 00 00 gives 300. The shifts are done unsigned because a high byte of
// 0x80 or more would not fit a signed int.
int GetInt(const BYTE* p) {
    return static_cast<int>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
                            static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24);
}

// The records of a library held in memory; false when it is not one or is
// corrupt. An empty buffer is a library without records.
bool ScanBytes(const std::vector<BYTE>& bytes, std::vector<FontLibRecordPos>& records) {
    records.clear();
    if (bytes.empty()) return true;
    if (bytes.size() < static_cast<size_t>(kFontLibHeaderBytes) || std::memcmp(bytes.data(), kTag, kFontLibTagBytes) != 0)
        return false;
    size_t at = kFontLibHeaderBytes;
    while (at < bytes.size()) {
        // The comma empties the list before false is returned, so a failed scan never leaves part
        // of one.
        if (bytes.size() - at < 8) return records.clear(), false;
        const int code = GetInt(&bytes[at]);
        const int length = GetInt(&bytes[at + 4]);
        // length does not count the code and length words, so a record takes 8 + length bytes. The
        // check above has made sure of those 8, which keeps the subtraction from wrapping, and the
        // room test keeps the walk from passing the end.
        if (length < kFontLibMinRecordLength || static_cast<size_t>(length) > bytes.size() - at - 8)
            return records.clear(), false;
        records.push_back(FontLibRecordPos{static_cast<long long>(at), code, length});
        at += 8 + static_cast<size_t>(length);
    }
    return true;
}

// An empty file succeeds with an empty buffer, which ScanBytes accepts; a file above the limit or
// a short read fails.
bool ReadWholeFile(const CString& path, std::vector<BYTE>& out) {
    out.clear();
    CFile f;
    if (!f.Open(path, CFile::modeRead)) return false;
    const ULONGLONG n = f.GetLength();
    if (n > static_cast<ULONGLONG>(kMaxLibraryBytes)) return false;
    out.resize(static_cast<size_t>(n));
    return n == 0 || f.Read(out.data(), static_cast<UINT>(n)) == n;
}

// Keeps an early stop apart from damage: FindRecord needs kStopped, ScanFontLibrary needs kWhole.
enum class WalkEnd { kWhole, kStopped, kBroken };

// Walks the records of an open library file in order, handing each to visit
// until it answers true (kStopped). kBroken when the file is no library or a
// record's length does not fit the file; the records before it were handed
// on.
template <class Visit>
WalkEnd WalkFontLibrary(CFile& file, Visit visit) {
    // Unlike in ScanBytes, an empty file is broken here, since it lacks even the header.
    const ULONGLONG size = file.GetLength();
    if (size < static_cast<ULONGLONG>(kFontLibHeaderBytes)) return WalkEnd::kBroken;
    char tag[kFontLibTagBytes];
    file.Seek(0, CFile::begin);
    if (file.Read(tag, sizeof tag) != sizeof tag || std::memcmp(tag, kTag, kFontLibTagBytes) != 0)
        return WalkEnd::kBroken;
    ULONGLONG at = kFontLibHeaderBytes;
    while (at < size) {
        BYTE head[8];
        // Only the 8 bytes of code and length are read; the seek then skips the body, so a large
        // library is never held in memory.
        file.Seek(static_cast<LONGLONG>(at), CFile::begin);
        if (size - at < 8 || file.Read(head, 8) != 8) return WalkEnd::kBroken;
        const int code = GetInt(head);
        const int length = GetInt(head + 4);
        if (length < kFontLibMinRecordLength || static_cast<ULONGLONG>(length) > size - at - 8)
            return WalkEnd::kBroken;
        if (visit(FontLibRecordPos{static_cast<long long>(at), code, length})) return WalkEnd::kStopped;
        // A record at 100 with length 60 is followed by the next one at 168.
        at += 8 + static_cast<ULONGLONG>(length);
    }
    return WalkEnd::kWhole;
}

// Finds the first record of code in the library at path: its position and
// header. A damaged record ends the search, so the records before it are
// still found.
bool FindRecord(const CString& path, int code, FontLibRecordPos& found) {
    CFile f;
    if (!f.Open(path, CFile::modeRead)) return false;
    // found is written only on a match, so it must not be used after false.
    return WalkFontLibrary(f, [&](const FontLibRecordPos& r) {
               if (r.code != code) return false;
               found = r;
               return true;
           }) == WalkEnd::kStopped;
}

// The whole record (header and body) of code; false when there is none.
bool ReadRecordBytes(const CString& path, int code, std::vector<BYTE>& out) {
    FontLibRecordPos pos;
    if (!FindRecord(path, code, pos)) return false;
    CFile f;
    if (!f.Open(path, CFile::modeRead)) return false;
    // The 8 bytes of code and length come along, so that HeaderOf can read the record from its
    // first byte.
    const size_t size = 8 + static_cast<size_t>(pos.length);
    out.assign(size, 0);
    f.Seek(pos.offset, CFile::begin);
    // The file was opened anew after the search; if it has become shorter since, the short read
    // fails the call.
    return f.Read(out.data(), static_cast<UINT>(size)) == size;
}

// p must offer 44 bytes, 11 fields of 4. The order of the array is the order in the file, not that
// of the struct, and the writer has to keep to it.
FontLibRecordHeader HeaderOf(const BYTE* p) {
    FontLibRecordHeader h;
    int* fields[] = {&h.code,   &h.length,  &h.reserved,  &h.width,      &h.height,    &h.left,
                     &h.negTop, &h.refWidth, &h.refHeight, &h.spacing, &h.strokeCount};
    for (int i = 0; i < 11; ++i) *fields[i] = GetInt(p + 4 * i);
    return h;
}

// Asks for values other than zero, since the reference sizes become divisors. A negative stroke
// count still passes and is refused by LoadFromFontLibrary.
bool HeaderUsable(const FontLibRecordHeader& h, int code) {
    return h.code == code && h.length && h.strokeCount && h.width && h.height && h.refWidth && h.refHeight;
}

// Moves a cell for a scope and back at its end.
class CellMove {
public:
    // Takes the reference point away from the cell, which puts that point at (0, 0). The
    // destructor adds it back on every way out of the scope, early returns included.
    CellMove(CWord& cell, int dx, int dy) : m_cell(cell), m_dx(dx), m_dy(dy) { m_cell.Offset(-m_dx, -m_dy); }
    ~CellMove() { m_cell.Offset(m_dx, m_dy); }
    CellMove(const CellMove&) = delete;
    CellMove& operator=(const CellMove&) = delete;

private:
    CWord& m_cell;
    int m_dx;
    int m_dy;
};

void PutHeader(std::vector<BYTE>& out) {
    // The zero fill settles every header byte that the tag and the kind do not cover.
    out.assign(kFontLibHeaderBytes, 0);
    std::memcpy(out.data(), kTag, kFontLibTagBytes);
    std::memcpy(out.data() + kFontLibTagBytes, kKind, 5);
}

}  // namespace

// ---- reading ---------------------------------------------------------------------------

bool ReadFontLibRecordHeader(CFile& file, FontLibRecordHeader& header) {
    // Reads from the file's current position, so seek to the record first; header stays untouched
    // after a short read.
    BYTE raw[kFontLibRecordHeaderBytes];
    if (file.Read(raw, sizeof raw) != sizeof raw) return false;
    header = HeaderOf(raw);
    return true;
}

// The visitor never stops the walk, so an end other than kWhole means damage, and the records met
// before it are dropped.
bool ScanFontLibrary(CFile& file, std::vector<FontLibRecordPos>& records) {
    records.clear();
    const WalkEnd end = WalkFontLibrary(file, [&](const FontLibRecordPos& r) {
        records.push_back(r);
        return false;
    });
    if (end != WalkEnd::kWhole) records.clear();
    return end == WalkEnd::kWhole;
}

// ---- paths -------------------------------------------------------------------------------

bool IsBareLibraryName(const CString& face) {
    const std::string s(face.c_str());
    if (s.empty() || s.size() > kMaxNameBytes || s == ".") return false;
    // Without separators and double dots, a name put behind a folder cannot lead out of it.
    if (s.find("..") != std::string::npos) return false;
    // The bytes must be unsigned: as signed chars the bytes of UTF-8 letters beyond ASCII would be
    // negative, fall below 0x20 and be refused.
    for (unsigned char c : s)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// A variable counts only when it holds an absolute path, since a relative one would change with
// the working directory.
CString UserFontLibFolder() {
    CString base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') base = data;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') base = CString(home) + "/.local/share";
    else base = "/tmp";
    return base + "/Stitchora/FontLib";
}

// The folder set by the program comes first, then the environment, then a search upwards from the
// executable. The first two are returned without a look at whether they exist, so callers must
// check.
CString ShippedFontLibFolder() {
    if (!ShippedFolderSetting().IsEmpty()) return ShippedFolderSetting();
    if (const char* env = std::getenv("STITCHORA_RESOURCES"); env && *env) return CString(env) + "/FontLib";
    char exe[PATH_MAX];
    // readlink adds no terminating zero; one byte is kept free for it and set below.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = '\0';
        std::string dir(exe);
        // Each round cuts the last part of the path: /opt/app/bin/x tries
        // /opt/app/bin/resources/FontLib, then /opt/app/resources/FontLib, for at most four levels
        // and never the root itself.
        for (int up = 0; up < 4; ++up) {
            const size_t slash = dir.rfind('/');
            if (slash == std::string::npos || slash == 0) break;
            dir.resize(slash);
            const CString candidate = CString(dir.c_str()) + "/resources/FontLib";
            if (IsFolder(candidate)) return candidate;
        }
    }
    return CString();
}

void SetShippedFontLibFolder(const CString& folder) { ShippedFolderSetting() = folder; }

// Answers where the library belongs, whether or not the file exists yet; path is empty after
// false.
bool UserFontLibPath(const CString& face, CString& path) {
    path.Empty();
    if (!IsBareLibraryName(face)) return false;
    const CString folder = UserFontLibFolder();
    const CString candidate = folder + "/" + face + kExtension;
    // Before the folder exists nothing can lead out of it.
    if (IsFolder(folder) && !LiesIn(candidate, folder)) return false;
    path = candidate;
    return true;
}

// The user's library hides a shipped one of the same name. The name is checked on the way through
// UserFontLibPath, so the shipped branch can use it as it is.
bool ReadableFontLibPath(const CString& face, CString& path) {
    path.Empty();
    CString user;
    if (!UserFontLibPath(face, user)) return false;
    if (IsRegularFile(user)) {
        path = user;
        return true;
    }
    const CString shipped = ShippedFontLibFolder();
    if (shipped.IsEmpty() || !IsFolder(shipped)) return false;
    const CString candidate = shipped + "/" + face + kExtension;
    // A link in the shipped folder that leads elsewhere is refused.
    if (!IsRegularFile(candidate) || !LiesIn(candidate, shipped)) return false;
    path = candidate;
    return true;
}

std::vector<CString> ListFontLibraries() {
    // The set merges a library found in both folders into one entry.
    std::set<std::string> names;
    for (const CString& folder : {UserFontLibFolder(), ShippedFontLibFolder()}) {
        if (folder.IsEmpty()) continue;
        DIR* d = opendir(folder);
        if (!d) continue;
        while (dirent* e = readdir(d)) {
            std::string n(e->d_name);
            // A file named just .CFL has no library name and is passed over.
            if (n.size() <= 4 || n.compare(n.size() - 4, 4, kExtension) != 0) continue;
            n.resize(n.size() - 4);
            const CString path = folder + "/" + e->d_name;
            if (!IsBareLibraryName(CString(n.c_str())) || !IsRegularFile(path)) continue;
            // A file of another kind under the library extension is no library.
            std::ifstream file(path.c_str(), std::ios::binary);
            if (file && IsFontLibraryFile(file)) names.insert(n);
        }
        closedir(d);
    }
    std::vector<CString> out;
    for (const std::string& n : names) out.emplace_back(n.c_str());
    // The lists show them in the order of their letters, case aside.
    std::stable_sort(out.begin(), out.end(),
                     [](const CString& a, const CString& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return out;
}

CString SatinLetterFaceFor(const CString& face) {
    // path only receives a result that is not needed; the call serves as a test. A face that is
    // neither installed nor a library gives way to the first listed library whose face is
    // installed, and stays as it is when there is none.
    CString path;
    if (FindInstalledFace(face) >= 0 || ReadableFontLibPath(face, path)) return face;
    for (const CString& library : ListFontLibraries())
        if (FindInstalledFace(library) >= 0) return library;
    return face;
}

// The pointer is only borrowed: the dialog must outlive its use here, or be replaced by null
// first.
void SetSaveLetterDialog(ISaveLetterDialog* dialog) { DialogSetting() = dialog; }
ISaveLetterDialog* GetSaveLetterDialog() { return DialogSetting(); }

// ---- the cell's library operations ------------------------------------------------------------

bool CWord::GetFontLibraryPath(CString& path) const { return UserFontLibPath(m_font.face, path); }

// Without create this only tells whether the folder is there.
bool CWord::EnsureFontLibFolder(int create) {
    const CString folder = UserFontLibFolder();
    if (IsFolder(folder)) return true;
    return create && MakeFolders(folder);
}

// A record with the cell's code is enough here; ReadOwnRecordHeader also asks for usable values,
// so it can fail where this succeeds.
bool CWord::IsInFontLibrary() const {
    if (IsBreakChar()) return false;
    CString path;
    FontLibRecordPos pos;
    return ReadableFontLibPath(m_font.face, path) && FindRecord(path, m_nCode, pos);
}

bool CWord::ReadOwnRecordHeader(FontLibRecordHeader& header) const {
    if (IsBreakChar()) return false;
    CString path;
    std::vector<BYTE> record;
    if (!ReadableFontLibPath(m_font.face, path) || !ReadRecordBytes(path, m_nCode, record)) return false;
    // header is filled before it is judged, so its values count only when the answer is true.
    header = HeaderOf(record.data());
    return HeaderUsable(header, m_nCode);
}

// Replaces the cell's strokes by those of the record and brings them to the cell's place and size.
// A missing library or record answers false before anything changes; an unusable record is noticed
// only after the old strokes are gone.
bool CWord::LoadFromFontLibrary() {
    if (IsBreakChar()) return false;
    CString path;
    std::vector<BYTE> record;
    if (!ReadableFontLibPath(m_font.face, path) || !ReadRecordBytes(path, m_nCode, record)) return false;
    // These must be taken before the strokes go and the box is cleared, because the placing below
    // still needs them.
    const RECT oldBox = m_header.bounds;
    const AffineMatrix oldMatrix = m_mxGlyph;
    const POINT oldEntry = GetEntryPoint(), oldExit = GetExitPoint();
    DeleteStrokes();
    m_header.bounds = RECT{0, 0, 0, 0};
    const FontLibRecordHeader h = HeaderOf(record.data());
    if (!HeaderUsable(h, m_nCode)) return false;
    // Every stroke takes at least its end word.
    const size_t body = record.size() - kFontLibRecordHeaderBytes;
    // Keeps a corrupt count from driving the loop: a body of 400 bytes allows at most 100 strokes.
    if (h.strokeCount < 0 || static_cast<size_t>(h.strokeCount) > body / 4) return false;
    CMemFile file(record.data() + kFontLibRecordHeaderBytes, static_cast<UINT>(body));
    for (int i = 0; i < h.strokeCount; ++i) {
        auto stroke = std::make_unique<CStroke>();
        if (!stroke->ReadRecord(file)) return false;
        const RECT& r = stroke->m_header.bounds;
        // A stroke without width or height still has to be read, to reach the next one, but is
        // then freed; the others pass to the list.
        if (r.right > r.left && r.bottom > r.top) m_strokes.AddTail(stroke.release());
    }
    // A cell without extent that was never placed takes the left bottom of its old box as origin
    // and counts as placed from here on.
    if (oldBox.right - oldBox.left < 1 && oldBox.bottom - oldBox.top < 1 && !m_bPlaced) {
        m_bPlaced = 1;
        m_nOriginX = oldBox.left;
        m_nOriginY = oldBox.bottom;
    }
    RecalcBounds(1);
    if (m_bPlaced) {
        // The scale to the cell's size goes on its own and first: only a
        // scale that keeps the axes' senses measures the satin columns'
        // widths anew, and the mirror and glyph matrix after it would leave
        // every column as wide as it was stored, too wide in a small letter
        // and too thin in a large one. Both are about (0, 0), so the order
        // does not move the letter.
        if (h.refHeight != 0 && h.refWidth > 1) {
            // The font size in design units over the record's reference height: 200 units against
            // a reference of 400 gives 0.5.
            const double sy = m_font.size / g_dDesignUnitMM / h.refHeight;
            // A width factor of exactly 1 keeps the letter's proportions by taking the height's
            // scale; another factor is measured against the reference width.
            const double sx = m_font.width == 1.0 ? sy : m_font.width * m_font.size / g_dDesignUnitMM / h.refWidth;
            AffineMatrix s;
            MatrixScale(s, sx, sy);
            Transform(s, 0, 0, 0);
        }
        AffineMatrix t;
        MatrixIdentity(t);
        t.m[1][1] = -1.0;  // the file's y axis points up
        AffineMatrix move;
        MatrixTranslate(move, m_nOriginX, m_nOriginY);
        // The mirror, the move to the origin and the old glyph matrix go into t in this order, so
        // that one Transform does all three. Moving first would mirror the origin as well.
        MatrixMultiply(t, move);
        MatrixMultiply(t, oldMatrix);
        Transform(t, 0, 0, 0);
        // Set after Transform, so that the cell ends with its old matrix whatever Transform leaves
        // in the field.
        m_mxGlyph = oldMatrix;
    } else {
        // An unplaced cell takes the strokes in the file's own units, without scale or mirror, and
        // gets its entry and exit points back.
        MatrixIdentity(m_mxGlyph);
        Transform(oldMatrix, 0, 0, 0);
        m_mxGlyph = oldMatrix;
        m_entry.Set(oldEntry.x, oldEntry.y, CPOINT::kEntryRole);
        m_exit.Set(oldExit.x, oldExit.y, CPOINT::kExitRole);
    }
    return true;
}

// Builds the record in memory, puts it into a copy of the old library and writes that copy as a
// whole. The library file is not touched before the last step, so an earlier failure leaves it as
// it was.
bool CWord::WriteToFontLibrary(const CString& path, int refX, int refY, int refWidth, int refHeight, int spacing) {
    if (!IsVisibleChar() || m_nMode != kLibraryMode || m_strokes.IsEmpty()) return false;
    const CString folder = UserFontLibFolder();
    // Only the user's library of a bare name is written.
    CString library;
    {
        const std::string p(path.c_str());
        const size_t slash = p.rfind('/');
        // This compares text only; the check with links resolved follows once the folder exists.
        if (slash == std::string::npos || CString(p.substr(0, slash).c_str()) != folder) return false;
        std::string name = p.substr(slash + 1);
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, kExtension) != 0) return false;
        name.resize(name.size() - 4);
        library = CString(name.c_str());
        CString checked;
        // Building the path anew from the name must give the very same text, which rules out names
        // that UserFontLibPath refuses.
        if (!UserFontLibPath(library, checked) || checked != path) return false;
    }

    // The record, built with the reference point at (0, 0).
    std::vector<BYTE> record;
    {
        CellMove move(*this, refX, refY);
        std::unique_ptr<BYTE[]> buffer(new BYTE[kFontLibRecordBuffer]);
        CMemArena arena;
        arena.Init(buffer.get(), kFontLibRecordBuffer);
        try {
            const RECT& box = m_header.bounds;
            // The order must match the array in HeaderOf. The second value is the length, which is
            // not known yet and is filled in below.
            const int fields[11] = {m_nCode,   0,        0,         box.right - box.left, box.bottom - box.top,
                                    box.left,  -box.top, refWidth,  refHeight,            spacing,
                                    static_cast<int>(m_strokes.GetCount())};
            for (int v : fields) shape::PutInt(arena, v);
            for (POSITION pos = m_strokes.GetHeadPosition(); pos;)
                if (!static_cast<CStroke*>(m_strokes.GetNext(pos))->WriteRecord(arena)) return false;
        } catch (const CMemArenaJump&) {
            return false;
        }
        const size_t size = static_cast<size_t>(static_cast<BYTE*>(arena.GetTop()) - buffer.get());
        record.assign(buffer.get(), buffer.get() + size);
        // A record of 300 bytes stores 292, since code and length are not counted, as the bytes 24
        // 01 00 00 that GetInt reads back.
        const int length = static_cast<int>(size) - 8;
        for (int i = 0; i < 4; ++i) record[4 + i] = static_cast<BYTE>(static_cast<unsigned>(length) >> (8 * i));
    }

    // The old library: the user's, else the shipped one of the same name.
    std::vector<BYTE> old;
    // The first write for a shipped library starts from a copy of it. A user file with this one
    // character alone would hide all the shipped ones, because reading prefers the user's file.
    if (IsRegularFile(path)) {
        if (!ReadWholeFile(path, old)) return false;
    } else {
        CString shipped;
        if (ReadableFontLibPath(library, shipped) && shipped != path && !ReadWholeFile(shipped, old)) return false;
    }
    std::vector<FontLibRecordPos> records;
    // A damaged library is refused here rather than written back with a new record in it.
    if (!ScanBytes(old, records)) return false;

    std::vector<BYTE> next;
    if (old.empty()) {
        PutHeader(next);
        next.insert(next.end(), record.begin(), record.end());
    } else {
        next = old;
        // Takes the first record of the code, the same one that FindRecord reads.
        auto found = std::find_if(records.begin(), records.end(), [&](const FontLibRecordPos& r) { return r.code == m_nCode; });
        if (found == records.end()) {
            next.insert(next.end(), record.begin(), record.end());
        } else {
            const auto at = static_cast<size_t>(found->offset);
            const size_t oldSize = 8 + static_cast<size_t>(found->length);
            // The new record goes in where the old one stood, so the order of the characters
            // stays. If the sizes differ, the later offsets in records no longer fit next.
            next.erase(next.begin() + static_cast<std::ptrdiff_t>(at), next.begin() + static_cast<std::ptrdiff_t>(at + oldSize));
            next.insert(next.begin() + static_cast<std::ptrdiff_t>(at), record.begin(), record.end());
        }
    }
    // Must come before the check below, which fails for a folder that does not exist.
    if (!EnsureFontLibFolder(1)) return false;
    // The folder now exists: the path must still lie in it.
    if (!LiesIn(path, folder)) return false;
    try {
        CSafeSaveFile out;
        // Open reports failure by its result, while an exception from the writing ends in the
        // catch; both answer false.
        if (!out.Open(path)) return false;
        out.Write(next.data(), static_cast<UINT>(next.size()));
        out.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool CWord::SaveToFontLibraryDlg() {
    if (!IsVisibleChar()) return false;
    ISaveLetterDialog* dialog = GetSaveLetterDialog();
    if (!dialog) return false;
    SaveLetterValues values;
    values.face = m_font.face;
    values.code = m_nCode;
    FontLibRecordHeader h;
    // The dialog starts from the values of the character's own record, or else from the size of
    // the cell's box. Both are held in design units and shown in millimetres.
    if (ReadOwnRecordHeader(h)) {
        values.refHeight = h.refHeight * g_dDesignUnitMM;
        values.refWidth = h.refWidth * g_dDesignUnitMM;
        values.spacing = h.spacing;
    } else {
        values.refHeight = (m_header.bounds.bottom - m_header.bounds.top) * g_dDesignUnitMM;
        values.refWidth = (m_header.bounds.right - m_header.bounds.left) * g_dDesignUnitMM;
    }
    if (!dialog->Run(*this, values)) return false;
    // Face and code must be in the cell before the next steps: the path comes from m_font.face,
    // and the record is filed under m_nCode.
    m_font.face = values.face;
    m_nCode = values.code;
    CString path;
    if (!GetFontLibraryPath(path)) return false;
    const int x = RoundToNearest(values.refX / g_dDesignUnitMM);
    const int y = RoundToNearest(values.refY / g_dDesignUnitMM);
    const int w = RoundToNearest(values.refWidth / g_dDesignUnitMM);
    const int hh = RoundToNearest(values.refHeight / g_dDesignUnitMM);
    // The dialog's reference point counts from the left top of the box, so the box corner is added
    // to get the cell coordinates that WriteToFontLibrary expects.
    return WriteToFontLibrary(path, m_header.bounds.left + x, m_header.bounds.top + y, w, hh, values.spacing);
}

// Writes each record again with reference sizes measured on the installed face, keeping its
// spacing. scratch lends its font settings and keeps the library's name as its face afterwards,
// even when the answer is false.
bool RefreshLibraryRecords(CWord& scratch, const CString& library) {
    scratch.m_font.face = library;
    if (FindInstalledFace(library) < 0) return false;
    CString readPath, writePath;
    // The two paths differ while only a shipped library exists: it is read, and the user's copy is
    // written.
    if (!ReadableFontLibPath(library, readPath) || !UserFontLibPath(library, writePath)) return false;
    std::vector<FontLibRecordPos> records;
    {
        CFile f;
        if (!f.Open(readPath, CFile::modeRead) || f.GetLength() == 0) return false;
        if (!ScanFontLibrary(f, records)) return false;
    }
    int rewritten = 0;
    for (const FontLibRecordPos& r : records) {
        std::vector<BYTE> bytes;
        CString current;
        // Looked up anew for each record, because the first write creates the user's copy, which
        // then takes over from the shipped file. Reading by code rather than by the scanned offset
        // also copes with records that have moved since.
        if (!ReadableFontLibPath(library, current) || !ReadRecordBytes(current, r.code, bytes)) continue;
        const FontLibRecordHeader h = HeaderOf(bytes.data());
        // Only this cell is written; the other one lends its box and its font size.
        CWord fromLibrary(r.code, scratch.m_font, 1, 0, 0, 1);
        CWord fromFont(r.code, scratch.m_font, 0, 0, 0, 1);
        const RECT& a = fromLibrary.m_header.bounds;
        const RECT& b = fromFont.m_header.bounds;
        const int refHeight = RoundToNearest(fromFont.m_font.size / g_dDesignUnitMM);
        // The reference point is the left edge of the library letter, at the height where the tops
        // differ: tops of -100 and -120 give 20. A failed write is merely not counted, so the
        // other records still get their turn.
        if (fromLibrary.WriteToFontLibrary(writePath, a.left, a.top - b.top, b.right - b.left, refHeight, h.spacing))
            ++rewritten;
    }
    return rewritten > 0;
}
