/*
 * Holds the link-line and embroidery settings and moves them to and from two kinds of storage. In
 * an archive, a record is a version number followed by a block of fixed size with fields at fixed
 * offsets. In the profile, each field is a named item, and one item list serves both reading and
 * writing, so the two directions cannot drift apart. Values read from the profile are corrected
 * afterwards where a bad one would do harm. Two global records hold settings for the whole
 * program.
 */
#include "foundation/linkline.h"

#include <cmath>
#include <cstring>

#include "foundation/profileaccess.h"

LinkLineParams g_linkLineParams;
EmbroiderySysParams g_embroiderySysParams;

// The starting values are those of the type's own member initialisers; assigning a fresh object
// brings back every field at once.
void LinkLineParams::Init(LinkLineParams& params) { params = LinkLineParams(); }
void CompensationParams::Init(CompensationParams& params) { params = CompensationParams(); }
void ThreadLengthRatios::Init(ThreadLengthRatios& r) { r = ThreadLengthRatios(); }
void EmbroiderySysParams::Init(EmbroiderySysParams& params) { params = EmbroiderySysParams(); }

namespace {

// Writes the lowest byte first on any machine: 258 becomes 02 01 00 00. The unsigned copy gives
// negative values a defined pattern, -1 becoming four FF bytes.
void PutInt(BYTE* p, int v) {
    const auto u = static_cast<DWORD>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}
void PutDouble(BYTE* p, double v) {
    std::uint64_t u;
    // Copies the bit pattern, so a double comes back exactly as it was stored.
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}
int GetInt(const BYTE* p) {
    DWORD u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<DWORD>(p[i]) << (8 * i);
    return static_cast<int>(u);
}
// A length that is not a number, or infinite, is not taken from the data:
// the field keeps its value, as in every other stored record.
void GetDouble(const BYTE* p, double& field) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    // The caller's field must hold a usable value beforehand, since it stays when the stored one
    // is refused.
    if (std::isfinite(v)) field = v;
}

double Clamp(double v, double lo, double hi) {
    // Written as a negated test because every comparison with NaN is false; v < lo would let NaN
    // through.
    if (!(v >= lo)) return lo;  // NaN too
    return v > hi ? hi : v;
}

}  // namespace

// The offsets are the stored format: moving one makes existing data unreadable. Doubles start at
// multiples of 8, which leaves gaps after some integers, such as bytes 12 to 15 behind LockType.
// The last field ends at byte 96.
void EncodeLinkLineParams(const LinkLineParams& p, BYTE out[kLinkLineBlockSize]) {
    // Clears the gaps too, so equal records give equal bytes and no leftover stack contents are
    // stored.
    std::memset(out, 0, kLinkLineBlockSize);
    PutInt(out + 0, p.LockMode);
    PutInt(out + 4, p.LockMode2);
    PutInt(out + 8, p.LockType);
    PutDouble(out + 16, p.LockLength);
    PutInt(out + 24, p.FixMode);
    PutInt(out + 28, p.FixMode2);
    PutInt(out + 32, p.FixType);
    PutDouble(out + 40, p.FixLength);
    PutInt(out + 48, p.Number);
    PutDouble(out + 56, p.RunStep);
    PutInt(out + 64, p.CutMode);
    PutDouble(out + 72, p.CutLength);
    PutInt(out + 80, p.LinkMode);
    PutDouble(out + 88, p.LinkStep);
}

// Must use the same offsets as EncodeLinkLineParams. Integers are taken as they come; a double
// that is not finite leaves its field unchanged.
void DecodeLinkLineParams(const BYTE in[kLinkLineBlockSize], LinkLineParams& p) {
    p.LockMode = GetInt(in + 0);
    p.LockMode2 = GetInt(in + 4);
    p.LockType = GetInt(in + 8);
    GetDouble(in + 16, p.LockLength);
    p.FixMode = GetInt(in + 24);
    p.FixMode2 = GetInt(in + 28);
    p.FixType = GetInt(in + 32);
    GetDouble(in + 40, p.FixLength);
    p.Number = GetInt(in + 48);
    GetDouble(in + 56, p.RunStep);
    p.CutMode = GetInt(in + 64);
    GetDouble(in + 72, p.CutLength);
    p.LinkMode = GetInt(in + 80);
    GetDouble(in + 88, p.LinkStep);
}

void EncodeCompensationParams(const CompensationParams& p, BYTE out[kCompensationBlockSize]) {
    std::memset(out, 0, kCompensationBlockSize);
    // Bytes 4 to 7 stay zero, so that dLen starts at 8.
    PutInt(out, p.bOn);
    PutDouble(out + 8, p.dLen);
}

void DecodeCompensationParams(const BYTE in[kCompensationBlockSize], CompensationParams& p) {
    p.bOn = GetInt(in);
    GetDouble(in + 8, p.dLen);
}

// Types 1 and 2 replace the record's own ratios with fixed pairs; any other type uses the stored
// ones. The record is not changed, and the result is 1 in every case.
int ThreadLengthRatios::Apply(const ThreadLengthRatios& r, double& top, double& bobbin) {
    top = r.Sur_Real_Ther_Ratio;
    bobbin = r.Und_Sur_Ratio;
    if (r.iType == 1) {
        top = 5.0 / 3.0;
        bobbin = 2.0 / 3.0;
    } else if (r.iType == 2) {
        top = 2.0;
        bobbin = 1.0;
    }
    // The fixed pairs lie inside both ranges, so the limits act on stored ratios: a top ratio of 5
    // becomes 3, and NaN becomes 0.8.
    top = Clamp(top, 0.8, 3.0);
    bobbin = Clamp(bobbin, 0.3, 2.0);
    return 1;
}

void ResetColorNeedleTable(int* table) {
    // The values repeat after seven entries: entry 6 gets 6, entry 7 gets 0 and entry 8 gets 1.
    // The table must have room for kColorNeedleCount entries.
    for (int i = 0; i < kColorNeedleCount; ++i) table[i] = i % 7;
}

namespace {

// Pairs each profile key with the address of its field. The items point into p, so p must outlive
// the list. The strings are the names under which values are stored; renaming one loses touch with
// settings already saved.
ProfileItems LinkLineItems(LinkLineParams& p) {
    const char* s = "LINK_LINE_PARA";
    return {
        {s, "LockMode", &p.LockMode},   {s, "LockMode2", &p.LockMode2},
        {s, "LockType", &p.LockType},   {s, "LockLength", &p.LockLength},
        {s, "FixMode", &p.FixMode},     {s, "FixMode2", &p.FixMode2},
        {s, "FixType", &p.FixType},     {s, "FixLength", &p.FixLength},
        {s, "Number", &p.Number},       {s, "RunStep", &p.RunStep},
        {s, "CutMode", &p.CutMode},     {s, "CutLength", &p.CutLength},
        {s, "LinkMode", &p.LinkMode},   {s, "LinkStep", &p.LinkStep},
    };
}

// One list spans three sections, since the compensation and thread-length records are members of
// p. A new setting needs a line here to be both saved and loaded.
ProfileItems EmbroideryItems(EmbroiderySysParams& p) {
    const char* c = "COMPENSATION_PARA";
    const char* t = "CALTHREADLEN_PARA";
    const char* e = "SYSPARA_EMBROIDER";
    return {
        {c, "bOn", &p.compensation.bOn},
        {c, "dLen", &p.compensation.dLen},
        {t, "iType", &p.threadLength.iType},
        {t, "Sur_Real_Ther_Ratio", &p.threadLength.Sur_Real_Ther_Ratio},
        {t, "Und_Sur_Ratio", &p.threadLength.Und_Sur_Ratio},
        {e, "nMaxStepDivMode", &p.nMaxStepDivMode},
        {e, "dMSDRandFactor", &p.dMSDRandFactor},
        {e, "dMinStep0", &p.dMinStep0},
        {e, "dMinStep1", &p.dMinStep1},
        {e, "dMaxStep0", &p.dMaxStep0},
        {e, "dMaxStep1", &p.dMaxStep1},
        {e, "bAlterSatVecTexture", &p.bAlterSatVecTexture},
        {e, "SlowVelocity", &p.SlowVelocity},
        {e, "nPasteTypeDfltT", &p.nPasteTypeDfltT},
        {e, "nPasteTypeDfltF", &p.nPasteTypeDfltF},
        {e, "bKeepCodeWhenCreateStitch", &p.bKeepCodeWhenCreateStitch},
        {e, "bCopyWithCurSPNeedle", &p.bCopyWithCurSPNeedle},
        {e, "bAddSObjOnlyAtCurLayer", &p.bAddSObjOnlyAtCurLayer},
        {e, "bArrowDirectionHand", &p.bArrowDirectionHand},
        {e, "bSBtoNextColorTail", &p.bSBtoNextColorTail},
        {e, "bSBtoPrevColorHead", &p.bSBtoPrevColorHead},
        {e, "bInsertObjWithSameColor", &p.bInsertObjWithSameColor},
        {e, "bShowTempDragHandObjOutline", &p.bShowTempDragHandObjOutline},
        {e, "bShowTempDragHandObjStitch", &p.bShowTempDragHandObjStitch},
        {e, "nPunchMode", &p.nPunchMode},
        {e, "bCreateDefaultDirection", &p.bCreateDefaultDirection},
        {e, "bSatinEntryPt", &p.bSatinEntryPt},
        {e, "bSatinVectorTexture", &p.bSatinVectorTexture},
        {e, "bDupFillAutoAdjStepSpace", &p.bDupFillAutoAdjStepSpace},
        {e, "bRunAfterInputOther", &p.bRunAfterInputOther},
        {e, "bRunLineAfterInputOther", &p.bRunLineAfterInputOther},
        {e, "bRestoreCurveTypeWhenReturn", &p.bRestoreCurveTypeWhenReturn},
        {e, "bRButtonToggle", &p.bRButtonToggle},
        {e, "bInstantCreateStitch", &p.bInstantCreateStitch},
        {e, "bKeepDefaultEntry", &p.bKeepDefaultEntry},
        {e, "bReCreateStitch_Mirror", &p.bReCreateStitch_Mirror},
        {e, "bReCreateStitch_Rotate", &p.bReCreateStitch_Rotate},
        {e, "bDivideObjWhenDelSP", &p.bDivideObjWhenDelSP},
        {e, "bWSES_ShowKeyPt", &p.bWSES_ShowKeyPt},
        {e, "bWSES_ShowEmbRect", &p.bWSES_ShowEmbRect},
    };
}

ProfileItems ColorNeedleItems(int* table) {
    ProfileItems items;
    for (int i = 0; i < kColorNeedleCount; ++i)
        items.push_back({"SYSPARA_EMBROIDER", IndexedKey("ColorNeedleTable[%3d]", i), &table[i]});
    return items;
}

}  // namespace

// params is not const because the item list, shared with reading, holds pointers through which
// fields can be changed.
void WriteLinkLineSection(CProfileAccess& app, LinkLineParams& params) {
    WriteProfileItems(app, LinkLineItems(params));
}

void ReadLinkLineSection(CProfileAccess& app, LinkLineParams& params) {
    ReadProfileItems(app, LinkLineItems(params));
    // The link line is divided into stitches of this step.
    if (!(params.LinkStep > 0.0) || !std::isfinite(params.LinkStep))
        params.LinkStep = LinkLineParams().LinkStep;
}

void WriteEmbroiderySections(CProfileAccess& app, EmbroiderySysParams& params) {
    WriteProfileItems(app, EmbroideryItems(params));
}

void ReadEmbroiderySections(CProfileAccess& app, EmbroiderySysParams& params) {
    ReadProfileItems(app, EmbroideryItems(params));
    // Runs after the read so that it acts on the stored value: 0.7 becomes 0.4, and a negative
    // number or NaN becomes 0.
    params.dMSDRandFactor = Clamp(params.dMSDRandFactor, 0.0, 0.4);
}

void WriteColorNeedleTable(CProfileAccess& app, int* table) {
    WriteProfileItems(app, ColorNeedleItems(table));
}

void ReadColorNeedleTable(CProfileAccess& app, int* table) {
    ReadProfileItems(app, ColorNeedleItems(table));
}

// ---- stored forms ----

#include "platform/base/archive.h"

namespace {

// A block cut short by the end of the data is an error, never a half-read record.
void ReadBlock(CArchive& ar, BYTE* block, UINT size, const char* what) {
    // Asks for the whole block in one read and compares the count, so the caller goes on to decode
    // after a full read alone.
    if (ar.Read(block, size) != size)
        AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, what);
}

// Reading on after a version this program does not know would take every later
// field out of step, so the load fails instead.
void ReadVersion0(CArchive& ar, const char* what) {
    int version = 0;
    ar >> version;
    if (version != 0) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, what);
}

}  // namespace

void SerializeLinkLineParams(CArchive& ar, LinkLineParams& params) {
    BYTE block[kLinkLineBlockSize];
    if (ar.IsStoring()) {
        // The literal is an int, the type ReadVersion0 reads back; another type here could change
        // the stored width and shift everything after it.
        ar << 0;
        EncodeLinkLineParams(params, block);
        ar.Write(block, kLinkLineBlockSize);
        return;
    }
    // Version, block, decode, in the order they were stored. Both reads can throw, and params is
    // not touched until they have succeeded, so a failed load leaves the record as it was.
    ReadVersion0(ar, "LinkLineParams");
    ReadBlock(ar, block, kLinkLineBlockSize, "LinkLineParams");
    DecodeLinkLineParams(block, params);
}

// Follows the same pattern as SerializeLinkLineParams, with its own version number, so either
// block's layout can be versioned without the other.
void SerializeCompensationParams(CArchive& ar, CompensationParams& params) {
    BYTE block[kCompensationBlockSize];
    if (ar.IsStoring()) {
        ar << 0;
        EncodeCompensationParams(params, block);
        ar.Write(block, kCompensationBlockSize);
        return;
    }
    ReadVersion0(ar, "CompensationParams");
    ReadBlock(ar, block, kCompensationBlockSize, "CompensationParams");
    DecodeCompensationParams(block, params);
}
