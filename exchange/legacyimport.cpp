// The shared state of the older-design readers and the document's entry
// points for the three older formats.
#include "exchange/legacyimport.h"

#include <new>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "view/drawcontext.h"

namespace {

constexpr UINT kLegacyArchiveBufferBytes = 4096;

}  // namespace

// The integer is stored low byte first, whatever the machine's own order: bytes 10 27 00 00 (hex)
// at the offset give 10000. The last offset that fits is 164, since 164 + 4 = 168; any other that
// does not fit gives 0. The bytes are joined as unsigned, so a set top bit is never shifted into a
// sign.
int SegmentFileHeader::GetInt(int offset) const {
    if (offset < 0 || offset + 4 > static_cast<int>(kBytes)) return 0;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned>(bytes[offset + i]) << (8 * i);
    return static_cast<int>(v);
}

void SegmentFileHeader::SetInt(int offset, int value) {
    if (offset < 0 || offset + 4 > static_cast<int>(kBytes)) return;
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i));
}

LegacyImportState::~LegacyImportState() { Clear(); }

// Objects leave their list as they are deleted, so a repeated call, such as the one from the
// destructor, finds both lists empty and frees nothing twice.
void LegacyImportState::Clear() {
    while (!segments.IsEmpty()) delete segments.RemoveTail();
    while (!discarded.IsEmpty()) delete discarded.RemoveTail();
    picture.clear();
    palette = LegacyPalette{};
    threads.clear();
    threadCount = 0;
}

LegacyImportState& GetLegacyImportState() {
    static LegacyImportState state;
    return state;
}

int ReadLegacyMachineFlag() {
    CProfileAccess profile;
    return profile.GetProfileIntText("OTPD_NCMACHINE", "nType", 0) == 1 ? 1 : 0;
}

CString SegmentPointFilePath(const char* path) {
    CString base(path ? path : "");
    if (base.GetLength() < 3) return CString();
    base = base.Left(base.GetLength() - 3);
    // Names are case-sensitive here: the upper-case name first.
    const CString upper = base + "DAT";
    const CString lower = base + "dat";
    CFile probe;
    // The lower-case name is returned only when it alone can be opened. With neither present the
    // upper-case name comes back, and the failure shows when the caller opens it.
    if (!probe.Open(upper, CFile::modeRead | CFile::shareDenyNone) &&
        probe.Open(lower, CFile::modeRead | CFile::shareDenyNone))
        return lower;
    return upper;
}

int CDrawingDoc::ImportSegmentFile(const char* path) {
    LegacyImportState& state = GetLegacyImportState();
    state.Clear();
    // ReadSegmentFile also returns 1 when it read no record, hence the second test. The output
    // machine is set only after this point, so a failed read leaves it alone.
    if (!ReadSegmentFile(path) || state.segments.IsEmpty()) {
        state.Clear();
        return 0;
    }
    if (state.bSegmentFileMachine) SetOutputMachine(kMachineSchiffli, -1, -1.0);
    else SetOutputMachine(kMachineEmbroidery, kFileDST, -1.0);
    m_output.machine.bStartPoint = 0;
    return ConvertLegacySegments();
}

int CDrawingDoc::ImportSegmentArchive(const char* path) {
    LegacyImportState& state = GetLegacyImportState();
    state.Clear();
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    int read = 0;
    {
        // The inner block ends the archive's life before that of the file it reads from.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kLegacyArchiveBufferBytes);
        ar.m_strFileName = path;
        ar.m_pDocument = this;
        try {
            read = ReadSegmentArchive(ar);
        } catch (...) {
            // The archive is shut without a further exception, then the original one goes on to
            // ImportOlderDesign, which turns it into 0.
            ar.Abort();
            state.Clear();
            throw;
        }
        ar.Close();
    }
    if (!read || state.segments.IsEmpty()) {
        state.Clear();
        return 0;
    }
    const int converted = ConvertLegacySegments();
    OutputMachinePart& m = m_output.machine;
    // A start point without alignment is kept only if it differs from the first stitch; with no
    // first stitch it is dropped too.
    if (m.bStartPoint && !m.nStartAlign) {
        ObjectPath first;
        const NeedlePoint* point = PathToFirstStitch(first) ? GetPointAtPath(first) : nullptr;
        if (!point || (point->x == m.ptStart.x && point->y == m.ptStart.y)) m.bStartPoint = 0;
    }
    return converted;
}

int ImportOlderDesign(CDrawingDoc& doc, const char* path, int code) {
    if (!path) return 0;
    // Category 2 goes to the segment design reader whatever the code; within category 3 the code
    // decides.
    const int category = GetFileTypeCategory(code);
    try {
        if (category == 2) return doc.ImportSegmentFile(path);
        if (category != 3) return 0;
        if (code == kFileSegmentArchive) return doc.ImportSegmentArchive(path);
        if (code == kFileStreamDesign) return doc.ImportStreamDesign(path);
    } catch (const CException&) {
        GetLegacyImportState().Clear();
    } catch (const std::bad_alloc&) {
        GetLegacyImportState().Clear();
    }
    return 0;
}
