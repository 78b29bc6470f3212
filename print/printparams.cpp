#include "print/printparams.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "foundation/recordio.h"
#include "foundation/restext.h"
#include "platform/base/archive.h"

namespace {

constexpr UINT kIdFaceTitle = 2037;  // then content, page head, page foot
constexpr UINT kIdAll = 134;
constexpr UINT kIdColourChanges = 4130;
constexpr UINT kIdColours = 4069;
constexpr UINT kIdSequins = 4380;
constexpr UINT kIdUserDefined = 4084;
constexpr int kFirstSequinItem = 22;
constexpr int kFirstUserItem = 29;
constexpr int kDateItem = 21;
constexpr int kColourItem = 14;
constexpr int kPictureItem = 0;
constexpr int kPictureOrder = 10;
constexpr int kPlainHeadItems = 4;  // picture, title, page head, page foot
constexpr int kOrderGap = 10;       // order number 10 is the picture's
constexpr int kTemplateProcessSheet = 2;

// Label ids of items 0 to 21 and default-text ids of items 0 to 20.
constexpr UINT kLabelIds[kDateItem + 1] = {4062, 4063, 4064, 4065, 4082, 4078, 4080, 4067, 4066, 4070, 4073,
                                           4074, 4075, 4068, 4069, 4071, 4072, 4081, 4077, 4079, 4083, 4076};
constexpr UINT kTextIds[kDateItem] = {4150, 4151, 4152, 4153, 4170, 4166, 4168, 4155, 4154, 4158, 4161,
                                      4162, 4163, 4156, 4157, 4159, 4160, 4169, 4165, 4167, 4171};

CString Numbered(UINT id, const char* suffix) { return LoadResString(id, 0) + suffix; }

}  // namespace

void CPrintParams::LoadItemLabels() {
    for (int i = 0; i <= kDateItem; ++i) strItemLabel[i] = LoadResString(kLabelIds[i], 0);
    strItemLabel[kColourItem] = LoadResString(bChgColorSequence ? kIdColourChanges : kIdColours, 0);
    strItemLabel[kFirstSequinItem] = LoadResString(kIdSequins, 0) + "(" + LoadResString(kIdAll, 0) + ")";
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        strItemLabel[kFirstSequinItem + k] = Numbered(kIdSequins, ("(" + n + ")").c_str());
        strItemLabel[kFirstUserItem + k - 1] = Numbered(kIdUserDefined, n.c_str());
    }
}

void CPrintParams::SetDefaults() {
    *this = CPrintParams(0);
    CString* faces[] = {&strTitleType, &strContentType, &strPageHeadType, &strPageFootType};
    // The installed font families are the main frame's; without that list a
    // face keeps its name and index 0.
    for (int i = 0; i < 4; ++i) *faces[i] = LoadResString(kIdFaceTitle + i, 0);
    nItemCount = kItems;
    LoadItemLabels();
    for (int i = 0; i < kDateItem; ++i) strItemText[i] = LoadResString(kTextIds[i], 0);
    const std::time_t now = std::time(nullptr);
    // The local date, as the process sheet's: a UTC date is the day before
    // in the morning east of Greenwich.
    std::tm local{};
    localtime_r(&now, &local);
    strItemText[kDateItem] = CString(std::to_string(local.tm_year + 1900) + "." +
                                     std::to_string(local.tm_mon + 1) + "." + std::to_string(local.tm_mday));
    for (int i = kFirstSequinItem; i < kFirstUserItem; ++i) strItemText[i] = strItemLabel[i];
    nSelectCount = 0;
    for (int k = 0; k < nItemCount; ++k) {
        const bool selected = k < kFirstUserItem;
        tp0_bSelect[k] = selected ? 1 : 0;
        int order = 0;
        if (k == kPictureItem) order = kPictureOrder;
        else if (k >= kPlainHeadItems && selected) order = k - 3 < kOrderGap ? k - 3 : k - 2;
        tp0_nOrder[k] = order;
        nSelectCount += tp0_bSelect[k];
    }
}

void CPrintParams::ConvertOldSheet(ProcessSheetRecord& dst, const OldProcessSheetRecord& src) {
    dst.tp2_sOrderSampleNum = src.sOrderSampleNum;
    dst.tp2_sMode = src.sMode;
    dst.tp2_sPos1 = src.sPos1;
    dst.tp2_sPos2 = src.sPos2;
    dst.tp2_sPosImageFilePath = src.sPosImageFilePath;
    // The old forms kept one chosen entry; the new ones a set of them.
    dst.tp2_iPos1 = src.iPos1 == -1 ? 0 : 1 << std::clamp(src.iPos1, 0, 30);
    dst.tp2_iPos2 = src.iPos2 == -1 ? 0 : 1 << std::clamp(src.iPos2, 0, 30);
    dst.tp2_dBottomDist = src.dBottomDist;
    dst.tp2_bPosNoteA = src.bPosNoteA;
    dst.tp2_sNameExt = src.sNameExt;
    dst.tp2_iNeedleIndex = src.iNeedleIndex;
    dst.tp2_iNeedle = src.iNeedle;
    dst.tp2_iSpeedIndex = src.iSpeedIndex;
    dst.tp2_iSpeed = src.iSpeed;
    dst.tp2_iSwingIndex = src.iSwingIndex;
    dst.tp2_iSwing = src.iSwing;
    dst.tp2_iEVAThicknessIndex = src.iEVAThicknessIndex;
    dst.tp2_dEVAThickness = src.dEVAThickness;
    dst.tp2_iChenilleHeightIndex = src.iChenilleHeightIndex;
    dst.tp2_dChenilleHeight = src.dChenilleHeight;
    dst.tp2_bThreadA = src.bThread[0];
    dst.tp2_bThreadB = src.bThread[1];
    dst.tp2_bThreadC = src.bThread[2];
    dst.tp2_bThreadD = src.bThread[3];
    dst.tp2_sThreadD = src.sThreadD;
    dst.tp2_sPatternNoteD = src.sPatternNoteD;
    for (int i = 0; i < ProcessSheetRecord::kClothRows; ++i) {
        dst.tp2_sClothColor[i] = src.sClothColor[i];
        dst.tp2_sClothNum[i] = src.iClothNum[i] > 0 ? CString(std::to_string(src.iClothNum[i])) : CString();
    }
    for (int r = 0; r < ProcessSheetRecord::kColourRows; ++r)
        for (int c = 0; c < ProcessSheetRecord::kColourColumns; ++c) dst.tp2_sChgColor[r][c] = src.sChgColor[r][c];
    dst.tp2_sOperatorName = src.sOperatorName;
    dst.tp2_iDateIndex = src.iDateIndex;
    dst.tp2_sDate = src.sDate;
}

namespace {

// Versions 0 and 1 kept one chosen entry per position and the fabric
// quantities as numbers; version 0 only three colour-conversion columns.
void ReadOldSheet(RecordIO& io, OldProcessSheetRecord& o, int version) {
    io.String(o.sOrderSampleNum);
    io.String(o.sMode);
    io.Int(o.iPos1);
    io.String(o.sPos1);
    io.Int(o.iPos2);
    io.String(o.sPos2);
    io.String(o.sPosImageFilePath);
    io.Double(o.dBottomDist);
    io.Int(o.bPosNoteA);
    io.String(o.sNameExt);
    for (int* v : {&o.iNeedleIndex, &o.iNeedle, &o.iSpeedIndex, &o.iSpeed, &o.iSwingIndex, &o.iSwing,
                   &o.iEVAThicknessIndex})
        io.Int(*v);
    io.Double(o.dEVAThickness);
    io.Int(o.iChenilleHeightIndex);
    io.Double(o.dChenilleHeight);
    for (int& v : o.bThread) io.Int(v);
    io.String(o.sThreadD);
    io.String(o.sPatternNoteD);
    for (CString& s : o.sClothColor) io.String(s);
    for (int& v : o.iClothNum) io.Int(v);
    const int columns = version == 0 ? 3 : ProcessSheetRecord::kColourColumns;
    for (auto& row : o.sChgColor)
        for (int c = 0; c < columns; ++c) io.String(row[c]);
    io.String(o.sOperatorName);
    io.Int(o.iDateIndex);
    io.String(o.sDate);
}

}  // namespace

void CPrintParams::SerializeSheet(CArchive& ar, ProcessSheetRecord& rec) {
    SerializeRecord(ar, rec, "ProcessSheetRecord", [](RecordIO& io, ProcessSheetRecord& r) {
        const int version = io.Version(ProcessSheetRecord::kVersion, {0, 1, 2, 3, 4});
        if (version <= 1) {
            OldProcessSheetRecord old;
            ReadOldSheet(io, old, version);
            ConvertOldSheet(r, old);
            return;
        }
        io.String(r.tp2_sOrderSampleNum);
        io.String(r.tp2_sMode);
        io.Int(r.tp2_iPos1);
        io.String(r.tp2_sPos1);
        io.Int(r.tp2_iPos2);
        io.String(r.tp2_sPos2);
        io.String(r.tp2_sPosImageFilePath);
        // Version 4 added the bottom-distance switch and the position
        // distances with their note.
        if (version >= 4) io.Int(r.tp2_bBottomDist);
        io.Double(r.tp2_dBottomDist);
        if (version >= 4) {
            for (int i = 0; i < ProcessSheetRecord::kPositions; ++i) {
                io.Int(r.tp2_bPosDist[i]);
                io.Double(r.tp2_dPosDist[i]);
            }
            io.Int(r.tp2_bPosDistNote);
            io.String(r.tp2_sPosDistNote);
        }
        io.Int(r.tp2_bPosNoteA);
        // Version 3 added the position notes B and C.
        if (version >= 3) {
            io.Int(r.tp2_bPosNoteB);
            io.Int(r.tp2_bPosNoteC);
            io.String(r.tp2_sPosNoteC);
        }
        io.String(r.tp2_sNameExt);
        for (int* v : {&r.tp2_iNeedleIndex, &r.tp2_iNeedle, &r.tp2_iSpeedIndex, &r.tp2_iSpeed, &r.tp2_iSwingIndex,
                       &r.tp2_iSwing, &r.tp2_iEVAThicknessIndex})
            io.Int(*v);
        io.Double(r.tp2_dEVAThickness);
        io.Int(r.tp2_iChenilleHeightIndex);
        io.Double(r.tp2_dChenilleHeight);
        for (int* v : {&r.tp2_bThreadA, &r.tp2_bThreadB, &r.tp2_bThreadC, &r.tp2_bThreadD}) io.Int(*v);
        io.String(r.tp2_sThreadD);
        for (int* v : {&r.tp2_bPatternNoteA, &r.tp2_bPatternNoteB, &r.tp2_bPatternNoteC}) io.Int(*v);
        io.String(r.tp2_sPatternNoteD);
        for (CString& s : r.tp2_sClothColor) io.String(s);
        for (CString& s : r.tp2_sClothNum) io.String(s);
        for (auto& row : r.tp2_sChgColor)
            for (CString& s : row) io.String(s);
        io.String(r.tp2_sOperatorName);
        io.Int(r.tp2_iDateIndex);
        io.String(r.tp2_sDate);
    });
}

void CPrintParams::SerializeSheets(CArchive& ar) {
    SerializeSheet(ar, curSheet);
    int count = static_cast<int>(lstSheets.size());
    if (ar.IsStoring()) {
        ar << nSheetIndex << count;
        for (ProcessSheetRecord& r : lstSheets) SerializeSheet(ar, r);
        return;
    }
    ar >> nSheetIndex >> count;
    // Each stored sheet holds at least its version word: a count the bytes
    // left cannot hold is a damaged block, not a reason to read on.
    if (count > 0) ar.CheckCount(static_cast<ULONGLONG>(count), sizeof(int));
    lstSheets.clear();
    for (int i = 0; i < count; ++i) {
        ProcessSheetRecord scratch;
        SerializeSheet(ar, scratch);
        lstSheets.push_back(std::move(scratch));
    }
}

void CPrintParams::Serialize(CArchive& ar) {
    SerializeRecord(ar, *this, "CPrintParams", [](RecordIO& io, CPrintParams& p) {
        const int version = io.Version(kVersion, {0, 1, 2, 3, 4, 5, 6, 7});
        for (double* d : {&p.nTop, &p.nBottom, &p.nLeft, &p.nRight, &p.nPageHead, &p.nPageFoot, &p.nTitleSize,
                          &p.nContentSize, &p.nPageHeadSize, &p.nPageFootSize, &p.nTitleSpace, &p.nContentSpace,
                          &p.nPageHeadSpace, &p.nPageFootSpace, &p.nLineSpace})
            io.Double(*d);
        // The frame line width came with version 7.
        if (version >= 7) io.Double(p.dLineWidth);
        for (int* v : {&p.nTitleTypeIndex, &p.nContentTypeIndex, &p.nPageHeadTypeIndex, &p.nPageFootTypeIndex})
            io.Int(*v);
        for (CString* s : {&p.strTitleType, &p.strContentType, &p.strPageHeadType, &p.strPageFootType}) io.String(*s);
        for (int* v : {&p.nTitleAlign, &p.nPageHeadAlign, &p.nPageFootAlign}) io.Int(*v);
        // The page-head picture came with version 1.
        if (version >= 1) {
            io.Int(p.bPageHeadImageFile);
            io.String(p.sPHImageFilePath);
        }
        // The switches arrived one version at a time before the template.
        if (version >= 4) {
            for (int* v : {&p.bNameSameAsFile, &p.bChgColorSequence, &p.bEmbStartCross, &p.bEmbBoundRect}) io.Int(*v);
        } else {
            if (version >= 2) io.Int(p.bNameSameAsFile);
            if (version >= 3) io.Int(p.bChgColorSequence);
        }
        io.Int(p.nTemplate);
        // The column count and the scale are read as stored, damaged or
        // not: BoundLoaded makes a value that is not a number 1, not the
        // value the record had.
        for (double* d : {&p.tp0_fColumn, &p.tp0_fScale}) {
            if (io.IsLoading()) io.Archive() >> *d;
            else io.Double(*d);
        }
        for (double* d : {&p.tp0_fDraftXPos, &p.tp0_fDraftYPos, &p.tp0_fXPos, &p.tp0_fYPos}) io.Double(*d);
        io.Raw(16, [&](RecordBlock& b) {
            b.Int(0, p.rcDraft.left);
            b.Int(4, p.rcDraft.top);
            b.Int(8, p.rcDraft.right);
            b.Int(12, p.rcDraft.bottom);
        });
        for (int* v : {&p.tp0_nScaleSelect, &p.tp0_nXPosSelect, &p.tp0_nYPosSelect, &p.tp0_nRuler, &p.tp0_nUnit,
                       &p.nItemCount})
            io.Int(*v);
        // The item arrays hold 35 entries; another count would write past
        // them or read the items out of step.
        if (p.nItemCount < 0 || p.nItemCount > kItems)
            AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CPrintParams");
        if (io.IsLoading()) p.nSelectCount = 0;
        for (int i = 0; i < p.nItemCount; ++i) {
            io.Int(p.tp0_bSelect[i]);
            io.String(p.strItemLabel[i]);
            io.String(p.strItemText[i]);
            io.Int(p.tp0_nOrder[i]);
            if (io.IsLoading() && p.tp0_bSelect[i]) ++p.nSelectCount;
        }
        for (int* v : {&p.tp0_nImgEdge, &p.tp0_bSimulate, &p.tp0_bStitchPoint, &p.tp0_nRsType, &p.tp0_bEmbStart})
            io.Int(*v);
        // Before version 4 one switch marked the start point both ways.
        if (version < 4) p.bEmbStartCross = p.tp0_bEmbStart;
        // Version 5 stored the current process sheet, version 6 the list.
        if (version >= 6) p.SerializeSheets(io.Archive());
        else if (version == 5) SerializeSheet(io.Archive(), p.curSheet);
    });
}

void CPrintParams::BoundLoaded() {
    // A stored process-sheet template never comes back from a file.
    if (nTemplate < 0 || nTemplate >= kTemplateProcessSheet) nTemplate = 0;
    // The item table has at most 10 columns; a scale that is not a positive
    // number would never end the ruler walk.
    tp0_fColumn = std::isfinite(tp0_fColumn) ? std::clamp(tp0_fColumn, double(kMinColumns), double(kMaxColumns))
                                             : double(kMinColumns);
    if (!std::isfinite(tp0_fScale) || tp0_fScale <= 0.0) tp0_fScale = 1.0;
}

template <>
void BoundLoadedRecord(CPrintParams& p) {
    p.BoundLoaded();
}
