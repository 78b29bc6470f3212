// Reads arbitrary bytes as a font-library file ("<face>.CFL" in the user's
// library folder): lookups, loads into placed and unplaced cells and a write
// of one character. Every lookup must end, loads take only whole records,
// and a write into a file that is not a sound library must be refused and
// leave the file byte for byte. No crash, no leak, no huge allocation.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lettering/fontlib.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"

namespace {

constexpr char kFace[] = "FuzzLib";
constexpr int kMaxRecordsTried = 8;

// A private data folder and the main work buffer, made once.
const std::string& Setup() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/stitchora-fontlib-fuzz-XXXXXX";
        const char* root = mkdtemp(pattern);
        if (!root) std::abort();
        setenv("XDG_DATA_HOME", root, 1);
        SetShippedFontLibFolder(CString(root));
        static std::vector<char> work(1 << 22);
        g_mainWorkBuffer.pData = work.data();
        g_mainWorkBuffer.nSize = work.size();
        g_mainWorkBuffer.bExists = 1;
        if (!CWord::EnsureFontLibFolder(1)) std::abort();
        return std::string(root);
    }();
    return folder;
}

std::vector<uint8_t> ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

CStroke* SmallStroke() {
    CCurve rail;
    rail.m_nodes.AddTail(CurveNode(100, 100, kNodeCorner, 0));
    rail.m_nodes.AddTail(CurveNode(100, 600, kNodeCorner, 0));
    rail.RecalcGeometry(TRUE);
    CEdCurve templ;
    return new CStroke(rail, templ);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    CString path;
    if (!UserFontLibPath(CString(kFace), path)) std::abort();
    {
        std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<FontLibRecordPos> records;
    bool sound = false;
    {
        CFile f;
        if (f.Open(path, CFile::modeRead)) sound = ScanFontLibrary(f, records);
    }
    TextFontSpec font;
    font.face = kFace;
    int tried = 0;
    for (const FontLibRecordPos& r : records) {
        if (tried++ >= kMaxRecordsTried) break;
        CWord placed(r.code, font, 1, 0, 0, 1);
        CWord unplaced(r.code, font);
        unplaced.m_header.bounds = RECT{10, 10, 500, 900};
        unplaced.SetModeValue(CWord::kLibraryMode);
        unplaced.LoadFromFontLibrary();
        FontLibRecordHeader header;
        unplaced.ReadOwnRecordHeader(header);
    }
    // A file without the header and tag holds no letters.
    CWord lookup('A', font);
    const bool tagged = size >= 44 && std::memcmp(data, "CORVANTIS_FONT", 14) == 0;
    if (!tagged && lookup.IsInFontLibrary()) std::abort();

    CWord cell;
    cell.m_nCode = 'Q';
    cell.m_font.face = kFace;
    cell.SetModeValue(CWord::kLibraryMode);
    cell.m_strokes.AddTail(SmallStroke());
    cell.RecalcBounds(1);
    const bool written = cell.WriteToFontLibrary(path, 0, 0, 500, 1000, 10);
    const bool empty = size == 0;
    if (!sound && !empty) {
        // A file that is not a sound library stays as it was.
        if (written) std::abort();
        const std::vector<uint8_t> after = ReadBack(path.c_str());
        if (after.size() != size || (size && std::memcmp(after.data(), data, size) != 0)) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
