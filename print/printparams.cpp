#include "print/printparams.h"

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
    std::tm utc{};
    gmtime_r(&now, &utc);
    strItemText[kDateItem] = CString(std::to_string(utc.tm_year + 1900) + "." + std::to_string(utc.tm_mon + 1) +
                                     "." + std::to_string(utc.tm_mday));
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

void CPrintParams::SerializeSheet(CArchive& ar, ProcessSheetRecord& rec) {
    SerializeRecord(ar, rec, "ProcessSheetRecord", [](RecordIO& io, ProcessSheetRecord& r) {
        io.Version(ProcessSheetRecord::kVersion, {ProcessSheetRecord::kVersion});
        io.String(r.tp2_sOrderSampleNum);
        io.String(r.tp2_sMode);
        io.Int(r.tp2_iPos1);
        io.String(r.tp2_sPos1);
        io.Int(r.tp2_iPos2);
        io.String(r.tp2_sPos2);
        io.String(r.tp2_sPosImageFilePath);
        io.Int(r.tp2_bBottomDist);
        io.Double(r.tp2_dBottomDist);
        for (int i = 0; i < ProcessSheetRecord::kPositions; ++i) {
            io.Int(r.tp2_bPosDist[i]);
            io.Double(r.tp2_dPosDist[i]);
        }
        io.Int(r.tp2_bPosDistNote);
        io.String(r.tp2_sPosDistNote);
        for (int* v : {&r.tp2_bPosNoteA, &r.tp2_bPosNoteB, &r.tp2_bPosNoteC}) io.Int(*v);
        io.String(r.tp2_sPosNoteC);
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
    lstSheets.clear();
    for (int i = 0; i < count; ++i) {
        ProcessSheetRecord scratch;
        SerializeSheet(ar, scratch);
        lstSheets.push_back(std::move(scratch));
    }
}

void CPrintParams::Serialize(CArchive& ar) {
    SerializeRecord(ar, *this, "CPrintParams", [](RecordIO& io, CPrintParams& p) {
        io.Version(kVersion, {kVersion});
        for (double* d : {&p.nTop, &p.nBottom, &p.nLeft, &p.nRight, &p.nPageHead, &p.nPageFoot, &p.nTitleSize,
                          &p.nContentSize, &p.nPageHeadSize, &p.nPageFootSize, &p.nTitleSpace, &p.nContentSpace,
                          &p.nPageHeadSpace, &p.nPageFootSpace, &p.nLineSpace, &p.dLineWidth})
            io.Double(*d);
        for (int* v : {&p.nTitleTypeIndex, &p.nContentTypeIndex, &p.nPageHeadTypeIndex, &p.nPageFootTypeIndex})
            io.Int(*v);
        for (CString* s : {&p.strTitleType, &p.strContentType, &p.strPageHeadType, &p.strPageFootType}) io.String(*s);
        for (int* v : {&p.nTitleAlign, &p.nPageHeadAlign, &p.nPageFootAlign, &p.bPageHeadImageFile}) io.Int(*v);
        io.String(p.sPHImageFilePath);
        for (int* v : {&p.bNameSameAsFile, &p.bChgColorSequence, &p.bEmbStartCross, &p.bEmbBoundRect, &p.nTemplate})
            io.Int(*v);
        for (double* d : {&p.tp0_fColumn, &p.tp0_fScale, &p.tp0_fDraftXPos, &p.tp0_fDraftYPos, &p.tp0_fXPos,
                          &p.tp0_fYPos})
            io.Double(*d);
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
        p.SerializeSheets(io.Archive());
        // A stored process-sheet template never comes back from a file.
        if (io.IsLoading() && (p.nTemplate < 0 || p.nTemplate >= kTemplateProcessSheet)) p.nTemplate = 0;
    });
}
