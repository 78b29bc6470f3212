/*
 * Pins down OutputParams from three sides: how ApplyDefaults and its parts correct machine kind,
 * format, precision and step limits, how the record is laid out as bytes in a design file, and how
 * it is kept as keys in a profile. The byte tests fill a record with FillDistinct, write it with
 * Store, check or edit the bytes at fixed offsets and pass them to Load. Those offsets hold while
 * the needle pattern list is empty, since the quilting block lies behind that list. The profile
 * tests save through the app object, plant single keys and load the result into a second record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempprofile.h"

namespace test_file_machine_outputparams_test {

namespace {

using testsupport::Bytes;

// Offsets of the blocks in a stored record with an empty pattern list.
constexpr size_t kMachineAt = 4;
// The machine block takes 36 bytes, so this one starts at 4 + 36 = 40, and its own 128 bytes put
// the schiffli block at 168.
constexpr size_t kEmbroideryAt = 40;
constexpr size_t kSchiffliAt = 168;
// The pattern list sits inside the schiffli block, behind its first 64 bytes.
constexpr size_t kPatternListAt = kSchiffliAt + 64;
// An empty list takes 16 bytes and 84 more bytes of schiffli fields follow it, so the quilting
// block starts at 232 + 16 + 84 = 332. Patterns in the list push it further back.
constexpr size_t kQuiltingAt = kPatternListAt + 16 + 84;

// The reference is not const because the same Serialize function both writes and reads the record.
Bytes Store(OutputParams& p) { return testsupport::Store(OutputParams::Serialize, p); }

// Runs Serialize on an archive over the given bytes and expects LoadWith to return 0. An exception
// from Serialize passes through to the caller, which BadBlocksFailAndKeepTheRecord depends on.
void Load(Bytes bytes, OutputParams& p) {
    EXPECT_EQ(testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) { OutputParams::Serialize(ar, p); }), 0u);
}

// Copies the bytes instead of casting the pointer, because the one-byte MacType leaves the
// quilting fields behind it unaligned, for example at 332 + 5 = 337. The caller must make sure
// that four bytes are present at off.
int IntAt(const Bytes& b, size_t off) {
    int v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
double DoubleAt(const Bytes& b, size_t off) {
    double v;
    std::memcpy(&v, b.data() + off, 8);
    return v;
}
void PutInt(Bytes& b, size_t off, int v) { std::memcpy(b.data() + off, &v, 4); }

// Every stored field gets a value of its own.
void FillDistinct(OutputParams& p) {
    // Counts up from 100 through the fields, so swapped fields or a shifted offset show up as a
    // wrong number. Doubles get 0.25 on top, which no int field can hold.
    int next = 100;
    auto i = [&next](int& v) { v = next++; };
    auto d = [&next](double& v) { v = next++ + 0.25; };
    OutputMachinePart& m = p.machine;
    // A real combination instead of counter values: it is the one ValidationAndPreparation expects
    // embroidery to end up with.
    m.nType = kMachineEmbroidery;
    m.nDataFormat = kFileDST;
    m.dPrecision = 0.1;
    i(m.bStartPoint), i(m.nStartAlign), i(m.ptStart.x), i(m.ptStart.y);
    OutputEmbroideryPart& e = p.embroidery;
    for (int* f : {&e.nType, &e.bPaperTape, &e.nJumpNumForCut, &e.bLockForeJmp, &e.bLockBehindJmp, &e.bLockForeTrim,
                   &e.bTailAutoLink, &e.nTailAutoLinkType, &e.nTailCenterType, &e.bDelRepeatRun, &e.bDelEmpty,
                   &e.bDelTinyStitch, &e.bAddChgColorAtTail, &e.bAddCutAtTail, &e.nRatio, &e.nDisplayRepNum,
                   &e.nVerDisplayRepNum})
        i(*f);
    for (double* f : {&e.MinStep, &e.MaxStep, &e.JumpStep, &e.BorerJmpX, &e.BorerJmpY, &e.NeedleSpace, &e.dVetRepSpace})
        d(*f);
    OutputSchiffliPart& s = p.schiffli;
    for (int* f : {&s.nType, &s.bPaperCard, &s.StartBorer, &s.nRatio, &s.StartNeedleNum, &s.Loose, &s.bAutoThread,
                   &s.bStartLooseThread, &s.bDelRepeatRun, &s.bDelEmpty, &s.bDelTinyStitch, &s.bAddChgColorAtTail,
                   &s.nDisplayRepNum, &s.nVerDisplayRepNum})
        i(*f);
    for (double* f : {&s.MinStep, &s.MaxStep, &s.JumpStep, &s.NeedleSpace, &s.dLooseStepI, &s.dTightStepI,
                      &s.dLooseStep, &s.dTightStep, &s.BorerJmpX, &s.BorerJmpY, &s.dVetRepSpace})
        d(*f);
    OutputQuiltingPart& q = p.quilting;
    // A negative value shows whether the single stored byte comes back with its sign.
    q.MacType = -3;
    for (int* f : {&q.nType, &q.MaxNeedlePairNum, &q.nRowNum, &q.nDisplayRowPeriodNum, &q.bDelRepeatRun, &q.bDelEmpty,
                   &q.bDelTinyStitch, &q.bOutStitchObjOutline})
        i(*f);
    for (double* f : {&q.MinStep, &q.MaxStep, &q.JumpStep, &q.NeedleLLSpace, &q.NeedleLRSpace}) d(*f);
    for (double& r : q.RowSpace) d(r);
    for (NeedlePeriodRecord& r : q.NeedlePeriod) {
        i(r.NeedlePeriodNum);
        // Keeps the low seven bits, so the letters stay within 0 to 127 and repeat after 128
        // steps. The count set above is over 100, more than the 96 letters a record holds, and the
        // byte format must still carry it unchanged.
        for (char& c : r.NeedlePeriodID) c = static_cast<char>(next++ & 0x7F);
    }
}

// Checks ValidateFormat on its own, then ApplyDefaults and SetDefaults, which also prepare the
// working limits, and last ApplyMacTypePrecision on its own.
TEST(OutputParams, ValidationAndPreparation) {
    struct Case {
        const char* name;
        int type, format;
        double precision;
        int wantType, wantFormat;
        double wantPrecision;
    } cases[] = {
        {"schiffli kind becomes quilting", 1, 2104, 0.1, 2, 2002, 0.1},
        {"embroidery takes DST", 0, 2002, 0.04, 0, 2200, 0.1},
        {"PEX 0.05 becomes a thousandth inch", 2, 2002, 0.05, 2, 2002, 0.0254},
        {"PEX keeps exactly 0.04", 2, 2002, 0.04, 2, 2002, 0.04},
        {"quilting format outside the range", 2, 2150, 0.1, 2, 2002, 0.1},
        {"ZRT", 2, 2003, 0.5, 2, 2003, 0.001},
        {"PLD", 2, 2004, 0.5, 2, 2004, 0.01},
    };
    // The result is 1 in the corrected cases too, so it does not tell whether something changed.
    // Kind 1 with format 2104 ends as kind 2 with 2002, and a precision of 0.05 ends as 0.0254, a
    // thousandth of an inch in millimetres.
    for (const Case& c : cases) {
        OutputMachinePart m;
        m.nType = c.type;
        m.nDataFormat = c.format;
        m.dPrecision = c.precision;
        EXPECT_EQ(m.ValidateFormat(), 1) << c.name;
        EXPECT_EQ(m.nType, c.wantType) << c.name;
        EXPECT_EQ(m.nDataFormat, c.wantFormat) << c.name;
        EXPECT_NEAR(m.dPrecision, c.wantPrecision, 1e-12) << c.name;
    }

    OutputParams pex;
    // Here the precision of 0.04 wins and MacType falls from 1 to 0. ApplyMacTypePrecision, tested
    // further down, works the other way round: MacType 1 pulls the precision from 0.04 to 0.1.
    pex.quilting.MacType = 1;
    pex.machine.dPrecision = 0.04;
    EXPECT_EQ(pex.ApplyDefaults(), 1);
    EXPECT_EQ(pex.quilting.MacType, 0);

    OutputParams dst;
    dst.machine.nType = kMachineEmbroidery;
    dst.machine.nDataFormat = kFileDST;
    // 0.05 is out of bounds for both steps. The corrected values go into the working fields of the
    // machine part, 12.1 for the maximum and 0.1 for the minimum.
    dst.embroidery.MaxStep = 0.05;
    dst.embroidery.MinStep = 0.05;
    dst.embroidery.nJumpNumForCut = 0;
    ASSERT_EQ(dst.ApplyDefaults(), 1);
    EXPECT_DOUBLE_EQ(dst.machine.dMaxStepWork, 12.1);  // the upper bound, never the lower
    EXPECT_DOUBLE_EQ(dst.machine.dMinStepWork, 0.1);
    EXPECT_EQ(dst.embroidery.nJumpNumForCut, 3);
    EXPECT_EQ(dst.machine.nFormatCategory, 0);
    EXPECT_DOUBLE_EQ(dst.embroidery.MaxStep, 0.05);  // the part keeps its own value
    // 128 is too large as 0 was too small, and both give 3, so a count out of range is replaced
    // and not clamped to the nearer end.
    dst.embroidery.nJumpNumForCut = 128;
    dst.ApplyDefaults();
    EXPECT_EQ(dst.embroidery.nJumpNumForCut, 3);

    OutputParams zrt;
    zrt.machine.nDataFormat = kFileZRT;
    EXPECT_EQ(zrt.ApplyDefaults(), 1);
    EXPECT_EQ(zrt.machine.nFormatCategory, 10);
    EXPECT_EQ(zrt.quilting.nType, kFileZRT);

    OutputParams fresh;
    // A new record has step counts before anything is prepared. SetDefaults works the minimum out
    // anew, which takes it from 20 to 1.
    EXPECT_EQ(fresh.machine.nMaxStepUnits, 60);
    EXPECT_EQ(fresh.machine.nMinStepUnits, 20);
    EXPECT_EQ(fresh.SetDefaults(), 1);
    EXPECT_DOUBLE_EQ(fresh.machine.dMinStepWork, 0.04);
    EXPECT_EQ(fresh.machine.nMinStepUnits, 1);  // 0.04 / 0.1 rounds to 0, raised to 1
    EXPECT_EQ(fresh.quilting.MacType, 1);

    OutputParams mac;
    // MacType 3 leaves 0.04 alone and returns 2, while MacType 1 forces 0.1 and returns 0. The
    // result is therefore a code, and 0 does not mean that nothing was done.
    mac.quilting.MacType = 3;
    mac.machine.dPrecision = 0.04;
    EXPECT_EQ(mac.ApplyMacTypePrecision(), 2);
    EXPECT_DOUBLE_EQ(mac.machine.dPrecision, 0.04);
    mac.quilting.MacType = 1;
    EXPECT_EQ(mac.ApplyMacTypePrecision(), 0);
    EXPECT_DOUBLE_EQ(mac.machine.dPrecision, 0.1);
}

TEST(OutputParams, RepeatHalfCountMakesTheCountOdd) {
    struct Case {
        int kind;
        int count;
        int half;
    };
    // A half count h stands for 2h + 1 repeats. Counts 3 and 4 both give 1, thus 3 repeats, and 5
    // and 6 give 2, thus 5, while a count of 2 goes up to 3. Large counts stop at 100, thus 201
    // repeats. The largest int is in the table because adding to it before halving would overflow.
    const Case cases[] = {
        {kMachineEmbroidery, 1, 0},   {kMachineEmbroidery, 2, 1},  {kMachineEmbroidery, 3, 1},
        {kMachineEmbroidery, 4, 1},   {kMachineEmbroidery, 5, 2},  {kMachineEmbroidery, 6, 2},
        {kMachineEmbroidery, 0, 1},   {kMachineEmbroidery, -1, 0}, {kMachineEmbroidery, 1000, 100},
        {kMachineEmbroidery, 2147483647, 100},
        {kMachineSchiffli, 7, 3},     {kMachineSchiffli, 8, 3},    {kMachineQuilting, 7, 0},
    };
    for (const Case& c : cases) {
        OutputParams p;
        p.machine.nType = c.kind;
        // The other kind's count must not be read.
        p.embroidery.nDisplayRepNum = c.kind == kMachineEmbroidery ? c.count : 99;
        // By the odd rows of the table a 99 read by mistake would give 49. For quilting both parts
        // hold 99, and the result must still be 0.
        p.schiffli.nDisplayRepNum = c.kind == kMachineSchiffli ? c.count : 99;
        EXPECT_EQ(RepeatHalfCount(p), c.half) << "kind " << c.kind << " count " << c.count;
    }
}

TEST(OutputParams, FormatsFollowTheirMachineKind) {
    OutputParams p;
    p.machine.nType = kMachineQuilting;
    p.machine.nDataFormat = kFileDST;  // validated to PEX: kind 2 stays
    EXPECT_EQ(p.ApplyDefaults(), 1);
    EXPECT_EQ(p.machine.nDataFormat, kFilePEX);
    EXPECT_EQ(GetFormatMachineKind(2200), 0);
    EXPECT_EQ(GetFormatMachineKind(2221), 0);
    EXPECT_EQ(GetFormatMachineKind(2112), 1);
    EXPECT_EQ(GetFormatMachineKind(2004), 2);
    // 2211 lies between two embroidery formats and yet has no kind, so the lookup cannot treat
    // 2200 to 2221 as one range.
    EXPECT_EQ(GetFormatMachineKind(2211), -1);
    // A schiffli format has a category but no bounds of its own.
    OutputParams s;
    s.machine.nType = kMachineSchiffli;
    s.machine.nDataFormat = 2104;
    EXPECT_EQ(s.ApplyDefaults(), 1);  // the kind was validated to quilting first
    EXPECT_EQ(s.machine.nDataFormat, kFilePEX);
}

TEST(OutputParams, DesignFileOffsetsAndRoundTrip) {
    OutputParams p;
    FillDistinct(p);
    NeedlePattern pattern;
    MakePatternFromCode(pattern, 5);
    // The list is still empty here, as the block offsets require. The pattern goes in after these
    // checks.
    const Bytes plain = Store(p);
    EXPECT_EQ(IntAt(plain, 0), 0);
    EXPECT_EQ(IntAt(plain, kMachineAt + 4), kMachineEmbroidery);
    // The embroidery, schiffli and quilting blocks are at version 2, while the record around them
    // is at version 0. The versions count separately.
    EXPECT_EQ(IntAt(plain, kEmbroideryAt), 2);
    EXPECT_EQ(IntAt(plain, kEmbroideryAt + 52), p.embroidery.nJumpNumForCut);
    EXPECT_DOUBLE_EQ(DoubleAt(plain, kEmbroideryAt + 104), p.embroidery.NeedleSpace);
    EXPECT_EQ(IntAt(plain, kSchiffliAt), 2);
    EXPECT_DOUBLE_EQ(DoubleAt(plain, kSchiffliAt + 16), p.schiffli.dTightStepI);
    EXPECT_EQ(IntAt(plain, kQuiltingAt), 2);
    // Bytes holds unsigned values, so -3 is stored as 0xFD and needs the cast before it can be
    // compared.
    EXPECT_EQ(static_cast<signed char>(plain[kQuiltingAt + 4]), -3);
    EXPECT_EQ(IntAt(plain, kQuiltingAt + 5), p.quilting.nType);
    EXPECT_EQ(IntAt(plain, kQuiltingAt + 1145), p.quilting.bOutStitchObjOutline);
    // The last field starts at 1145 and takes four bytes, so the block has 1149 bytes and the
    // whole record 332 + 1149 = 1481.
    EXPECT_EQ(plain.size(), kQuiltingAt + 1149);

    p.schiffli.npList.patterns.push_back(pattern);
    p.schiffli.npList.bRegular = 0;
    const Bytes stored = Store(p);
    OutputParams back;
    // These two fields are not in the bytes. Giving them values of their own shows that loading
    // fills in the existing record and does not reset what it cannot read.
    back.embroidery.bAutoSequinOff = 0;
    back.quilting.L2K = 9;
    Load(stored, back);
    // Writing the loaded record again and comparing the bytes covers the stored fields without
    // naming them one by one.
    EXPECT_EQ(Store(back), stored);
    EXPECT_EQ(back.schiffli.npList.GetCount(), 1);
    EXPECT_EQ(back.schiffli.npList.patterns[0].sName, "12/4_2");
    EXPECT_EQ(back.embroidery.bAutoSequinOff, 0);  // not stored: the loader's value stays
    EXPECT_EQ(back.quilting.L2K, 9);
    EXPECT_EQ(back.quilting.MacType, -3);
}

TEST(OutputParams, OlderBlocksKeepTheFieldsTheyLack) {
    OutputParams p;
    FillDistinct(p);
    Bytes b = Store(p);
    // Embroidery version 1: no vertical repeats.
    PutInt(b, kEmbroideryAt, 1);
    // Cuts the last 12 bytes of the block, the int nVerDisplayRepNum and the double dVetRepSpace,
    // so that the schiffli block moves up behind it. The version number has to change along with
    // this, since it tells the loader how much to read.
    b.erase(b.begin() + kEmbroideryAt + 116, b.begin() + kEmbroideryAt + 128);
    OutputParams back;
    back.embroidery.nVerDisplayRepNum = 7;
    back.embroidery.dVetRepSpace = 3.5;
    Load(b, back);
    EXPECT_EQ(back.embroidery.nDisplayRepNum, p.embroidery.nDisplayRepNum);
    EXPECT_EQ(back.embroidery.nVerDisplayRepNum, 7);
    EXPECT_DOUBLE_EQ(back.embroidery.dVetRepSpace, 3.5);

    // Schiffli version 0: no smart steps, no pattern list, no display fields.
    Bytes v2 = Store(p);
    // head lies behind the version and the 20 bytes of smart-step fields, tail behind the empty
    // pattern list. Version 0 is put together from the pieces of version 2 around these gaps.
    const size_t head = kSchiffliAt + 24, tail = kPatternListAt + 16;
    Bytes v0(v2.begin(), v2.begin() + kSchiffliAt);
    auto append = [&v0, &v2](size_t from, size_t n) { v0.insert(v0.end(), v2.begin() + from, v2.begin() + from + n); };
    // The new bytes are zero, which is the version itself. The block then comes to 4 + 40 + 16 +
    // 16 + 20 = 96 bytes, against 64 + 16 + 84 = 164 in version 2.
    v0.resize(v0.size() + 4, 0);                     // version 0
    append(head, 40);                                 // nType .. nRatio
    append(tail, 16);                                 // StartNeedleNum, NeedleSpace, bAutoThread
    // Leaves out the 16 bytes at tail + 16, which version 0 does not have. The display fields at
    // tail + 68 are left out in the same way.
    append(tail + 32, 16);                            // BorerJmpX, BorerJmpY
    append(tail + 48, 20);                            // bStartLooseThread .. bAddChgColorAtTail
    // The quilting block follows unchanged, so a loader that takes too many or too few bytes from
    // the shorter block runs into a wrong version number here.
    v0.insert(v0.end(), v2.begin() + kQuiltingAt, v2.end());
    OutputParams s0;
    s0.schiffli.dTightStepI = 9.0;
    s0.schiffli.nDisplayRepNum = 8;
    Load(v0, s0);
    EXPECT_EQ(s0.schiffli.nRatio, p.schiffli.nRatio);
    EXPECT_EQ(s0.schiffli.bAutoThread, p.schiffli.bAutoThread);
    EXPECT_DOUBLE_EQ(s0.schiffli.BorerJmpY, p.schiffli.BorerJmpY);
    EXPECT_EQ(s0.schiffli.bAddChgColorAtTail, p.schiffli.bAddChgColorAtTail);
    EXPECT_DOUBLE_EQ(s0.schiffli.dTightStepI, 9.0);
    EXPECT_EQ(s0.schiffli.nDisplayRepNum, 8);

    // Quilting version 0: no MacType and periods of letters only.
    Bytes q = Store(p);
    const size_t at = kQuiltingAt;
    PutInt(q, at, 0);
    // Without the MacType byte the period records start 132 bytes into the block instead of 133.
    q.erase(q.begin() + at + 4);
    for (int row = 0; row < OutputQuiltingPart::kMaxRows; ++row) {
        // The rows handled before have lost their four-byte count, so they lie 96 bytes apart,
        // while those still ahead are 100 bytes long. The offset is right only when the rows are
        // taken in rising order.
        const size_t rec = at + 132 + 96 * row;
        q.erase(q.begin() + rec, q.begin() + rec + 4);
        // 0xFF marks a place without a letter. With no stored count the loader has to derive it:
        // LLO gives 2, and a row of nothing but 0xFF gives 0.
        std::memset(q.data() + rec, 0xFF, 96);
        if (row == 0) std::memcpy(q.data() + rec, "LLO", 3);
    }
    OutputParams old;
    Load(q, old);
    EXPECT_EQ(old.quilting.NeedlePeriod[0].NeedlePeriodNum, 2);
    EXPECT_EQ(old.quilting.NeedlePeriod[1].NeedlePeriodNum, 0);
    EXPECT_EQ(old.quilting.nType, p.quilting.nType);
    EXPECT_EQ(old.quilting.bOutStitchObjOutline, p.quilting.bOutStitchObjOutline);
}

TEST(OutputParams, BadBlocksFailAndKeepTheRecord) {
    OutputParams p;
    FillDistinct(p);
    const Bytes good = Store(p);
    struct Case {
        const char* name;
        size_t offset;  // where a value is put (or the cut, for truncation)
        int value;
        bool truncate;
    } cases[] = {
        {"truncated quilting block", kQuiltingAt + 600, 0, true},
        {"truncated machine block", kMachineAt + 10, 0, true},
        {"unknown record version", 0, 1, false},
        {"unknown embroidery version", kEmbroideryAt, 3, false},
        {"unknown pattern list version", kPatternListAt, 1, false},
        {"pattern count beyond the bytes left", kPatternListAt + 12, 1000, false},
    };
    // The cut 600 bytes into the quilting block comes after the machine, embroidery and schiffli
    // blocks were complete. An unchanged target therefore shows that nothing is taken over until
    // the whole record has been read.
    for (const Case& c : cases) {
        Bytes b = good;
        if (c.truncate) b.resize(c.offset);
        else PutInt(b, c.offset, c.value);
        OutputParams target;
        // The record is compared through its stored bytes, so this is the state before the failed
        // load.
        const Bytes before = Store(target);
        bool failed = false;
        try {
            Load(b, target);
        } catch (CArchiveException& e) {
            // An exception without a message counts as a failed case too.
            failed = !e.GetErrorMessage().IsEmpty();
        }
        EXPECT_TRUE(failed) << c.name;
        EXPECT_EQ(Store(target), before) << c.name;
    }
}

TEST(OutputParams, RecordList24) {
    CRecordList24 list(2);
    list[0].a = 1, list[0].b = 2, list[0].c[0] = 3, list[0].d = 4, list[0].e = &list;
    list[1].a = 5;
    const Bytes bytes = testsupport::Store(SerializeRecordList24, list);
    // Eight bytes come ahead of two records of 20 bytes, 48 in all.
    EXPECT_EQ(bytes.size(), 8u + 2 * 20);
    CRecordList24 back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeRecordList24(ar, back); });
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].d, 4);
    EXPECT_EQ(back[0].c[0], 3);
    // The pointer set before storing comes back as null, since an address would mean nothing to a
    // later reader.
    EXPECT_EQ(back[0].e, nullptr);
    EXPECT_EQ(back[1].a, 5);
}

// Adds two shortcuts for the profile tests. Put plants a raw value in the file without going
// through SaveProfile, which is how old or damaged entries are made, and Has asks the app whether
// a key exists.
class OutputParamsProfile : public TempProfileTest {
protected:
    void Put(const char* section, const char* key, const char* value) {
        // A failed ASSERT_TRUE leaves just this function, and the calling test goes on.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, path.c_str()));
    }
    bool Has(const char* section, const char* key) { return app.HasProfileString(section, key) != 0; }
};

TEST_F(OutputParamsProfile, QuiltingRowsAndPeriods) {
    OutputParams p;
    // Three rows have two gaps between them, so two RowSpace keys but three NeedlePeriodNum keys
    // are written.
    p.quilting.nRowNum = 3;
    p.quilting.RowSpace[0] = 10.0;
    p.quilting.RowSpace[1] = 11.0;
    p.SaveProfile(app);
    EXPECT_TRUE(Has("OTPD_QUILTING", "RowSpace[0]"));
    EXPECT_TRUE(Has("OTPD_QUILTING", "RowSpace[1]"));
    EXPECT_FALSE(Has("OTPD_QUILTING", "RowSpace[2]"));
    EXPECT_TRUE(Has("OTPD_QUILTING", "NeedlePeriodNum[2]"));
    EXPECT_FALSE(Has("OTPD_QUILTING", "NeedlePeriodNum[3]"));
    // 120 is more than the 96 letters a row holds and is cut to 96. The 48 below is the character
    // code of the digit 0, which the loader turns into the letter O.
    Put("OTPD_QUILTING", "NeedlePeriodNum[0]", "120");
    Put("OTPD_QUILTING", "NeedlePeriodID[0][0]", "48");
    OutputParams back;
    // 1.0 differs from the default, so finding 76.2 where no key exists shows that the loader puts
    // in the default and does not keep the old value.
    for (double& r : back.quilting.RowSpace) r = 1.0;
    back.LoadProfile(app);
    EXPECT_DOUBLE_EQ(back.quilting.RowSpace[1], 11.0);
    for (int i = 2; i < OutputQuiltingPart::kRowSpaces; ++i) EXPECT_DOUBLE_EQ(back.quilting.RowSpace[i], 76.2) << i;
    EXPECT_EQ(back.quilting.NeedlePeriod[0].NeedlePeriodNum, 96);
    EXPECT_EQ(back.quilting.NeedlePeriod[0].NeedlePeriodID[0], 'O');
    EXPECT_EQ(back.quilting.NeedlePeriod[3].NeedlePeriodNum, 0);
}

TEST_F(OutputParamsProfile, OlderEmbroiderySectionAndSmartSteps) {
    // With just this section in the profile the loader falls back to it, and takes from it the
    // keys that the older section had.
    Put("OUTPUTTAPE_PARA_DEFAULT", "nType", "2200");
    Put("OUTPUTTAPE_PARA_DEFAULT", "MaxStep", "9.500000");
    Put("OUTPUTTAPE_PARA_DEFAULT", "nRatio", "5");  // not a key of the older section
    OutputParams p;
    p.LoadProfile(app);
    EXPECT_DOUBLE_EQ(p.embroidery.MaxStep, 9.5);
    EXPECT_EQ(p.embroidery.nRatio, 1);

    OutputParams s;
    s.schiffli.dTightStepI = 1.8;
    s.schiffli.dLooseStepI = 3.0;
    s.SaveProfile(app);
    OutputParams back;
    // Cleared first, so that the 1.8 has to come from the profile.
    back.schiffli.dTightStepI = 0.0;
    back.LoadProfile(app);
    EXPECT_DOUBLE_EQ(back.schiffli.dTightStepI, 1.8);
    EXPECT_DOUBLE_EQ(back.schiffli.dLooseStepI, 3.0);
    Put("OTPD_SCHIFFLI", "dLooseStepI", "4");  // an older profile's whole number
    back.LoadProfile(app);
    EXPECT_DOUBLE_EQ(back.schiffli.dLooseStepI, 4.0);
}

TEST_F(OutputParamsProfile, PatternListKeysAndClampedCount) {
    OutputParams p;
    NeedlePattern a, b;
    MakePatternFromCode(a, 5);
    // Code 99 gives the name 56/4_8 and the ratio 14, which is 56 / 4.
    MakePatternFromCode(b, 99);
    // Changes the last of the 128 ID bytes, so that saving or loading a shortened ID would be
    // noticed.
    b.ID[127] = 0x5A;
    p.schiffli.npList.patterns = {a, b};
    p.schiffli.npList.bRegular = 0;
    p.SaveProfile(app);
    OutputParams back;
    back.LoadProfile(app);
    const NeedlePatternList& l = back.schiffli.npList;
    ASSERT_EQ(l.GetCount(), 2);
    EXPECT_EQ(l.bRegular, 0);
    EXPECT_EQ(l.patterns[0].sName, "12/4_2");
    EXPECT_EQ(l.patterns[1].sName, "56/4_8");
    EXPECT_EQ(l.patterns[1].nRatio, 14);
    EXPECT_EQ(std::memcmp(l.patterns[0].ID, a.ID, 128), 0);
    EXPECT_EQ(std::memcmp(l.patterns[1].ID, b.ID, 128), 0);

    // A negative count loads as an empty list, although the keys of two patterns are still in the
    // profile and back held two patterns before the call.
    Put("OTPD_SCHIFFLI", "npList_Count", "-4");
    back.LoadProfile(app);
    EXPECT_EQ(back.schiffli.npList.GetCount(), 0);
}

TEST_F(OutputParamsProfile, WritesWaitForStartUp) {
    // SaveProfile writes nothing until start-up is complete. The second save, with the flag set,
    // shows that it was the flag that held the first one back.
    app.SetStartupComplete(false);
    OutputParams p;
    p.SaveProfile(app);
    EXPECT_FALSE(Has("OTPD_NCMACHINE", "nType"));
    app.SetStartupComplete(true);
    p.machine.nType = kMachineEmbroidery;
    p.machine.nDataFormat = kFileDST;
    p.SaveProfile(app);
    OutputParams back;
    back.LoadProfile(app);
    EXPECT_EQ(back.machine.nDataFormat, kFileDST);
}

}  // namespace

}  // namespace test_file_machine_outputparams_test
