// The print parameters that every design file carries: margins, fonts,
// template, picture placement, the print items and the customer process
// sheets.
#pragma once
#include <list>
#include <vector>

#include "foundation/recordio.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
class CDrawingDoc;
class CProfileAccess;

// One filled-in customer process sheet.
struct ProcessSheetRecord {
    static constexpr int kVersion = 4;
    static constexpr int kPositions = 4;
    static constexpr int kClothRows = 8;
    static constexpr int kColourRows = 16;
    static constexpr int kColourColumns = 6;

    CString tp2_sOrderSampleNum, tp2_sMode;
    int tp2_iPos1 = 2;
    CString tp2_sPos1 = "上";
    int tp2_iPos2 = 2;
    CString tp2_sPos2 = "前", tp2_sPosImageFilePath;
    int tp2_bBottomDist = 1;
    double tp2_dBottomDist = 2.0;
    int tp2_bPosDist[kPositions] = {0, 0, 0, 0};
    double tp2_dPosDist[kPositions] = {2.0, 2.0, 2.0, 2.0};
    int tp2_bPosDistNote = 0;
    CString tp2_sPosDistNote;
    int tp2_bPosNoteA = 1, tp2_bPosNoteB = 0, tp2_bPosNoteC = 0;
    CString tp2_sPosNoteC, tp2_sNameExt;
    int tp2_iNeedleIndex = 1, tp2_iNeedle = 9, tp2_iSpeedIndex = 1, tp2_iSpeed = 600, tp2_iSwingIndex = 2,
        tp2_iSwing = 0, tp2_iEVAThicknessIndex = 1;
    double tp2_dEVAThickness = 2.0;
    int tp2_iChenilleHeightIndex = 1;
    double tp2_dChenilleHeight = 2.0;
    int tp2_bThreadA = 1, tp2_bThreadB = 0, tp2_bThreadC = 0, tp2_bThreadD = 0;
    CString tp2_sThreadD;
    int tp2_bPatternNoteA = 0, tp2_bPatternNoteB = 0, tp2_bPatternNoteC = 0;
    CString tp2_sPatternNoteD;
    CString tp2_sClothColor[kClothRows], tp2_sClothNum[kClothRows];
    CString tp2_sChgColor[kColourRows][kColourColumns];
    CString tp2_sOperatorName;
    int tp2_iDateIndex = 1;
    CString tp2_sDate;

    void SetDefaults() { *this = ProcessSheetRecord(); }
    // The "tp2_" keys of the program profile's print section: a missing
    // number key and an empty text keep the field. Saving also writes the
    // two process-sheet file switches of "SYSPARA_IO".
    void LoadFromProfile(CProfileAccess& app);
    void SaveToProfile(CProfileAccess& app);
};

// The fixed positions of a process sheet, in bit order from bit 1.
constexpr int kProcessPos1Count = 5;
constexpr int kProcessPos2Count = 7;
extern const char* const kProcessPos1Names[kProcessPos1Count];
extern const char* const kProcessPos2Names[kProcessPos2Count];
// The texts of the position masks of a process sheet (bit 0 the custom
// entry, the others the fixed entries in table order).
void FormatPos1Mask(int mask, CString& text);
void FormatPos2Mask(int mask, CString& text);
// The current local time in one of four formats; another index gives "".
CString FormatDateByIndex(int index);

// One thread-colour line of a print.
struct PrintColorEntry {
    int nColor = 0;      // index into the document's thread table
    int nStitches = 0;
    double dLength = 0;  // top-thread length, 0.1 mm
    int nFuncCode = 255; // 255: none
    int nExtra = 0;      // carried along from the source entry
};

// A stored process sheet of versions 0 and 1, only while it is converted:
// one chosen entry per position and the fabric quantities as numbers.
struct OldProcessSheetRecord {
    CString sOrderSampleNum, sMode;
    int iPos1 = -1;
    CString sPos1;
    int iPos2 = -1;
    CString sPos2, sPosImageFilePath;
    double dBottomDist = 0.0;
    int bPosNoteA = 0;
    CString sNameExt;
    int iNeedleIndex = 0, iNeedle = 0, iSpeedIndex = 0, iSpeed = 0, iSwingIndex = 0, iSwing = 0,
        iEVAThicknessIndex = 0;
    double dEVAThickness = 0.0;
    int iChenilleHeightIndex = 0;
    double dChenilleHeight = 0.0;
    int bThread[4] = {0, 0, 0, 0};
    CString sThreadD, sPatternNoteD;
    CString sClothColor[ProcessSheetRecord::kClothRows];
    int iClothNum[ProcessSheetRecord::kClothRows] = {};
    CString sChgColor[ProcessSheetRecord::kColourRows][ProcessSheetRecord::kColourColumns];
    CString sOperatorName;
    int iDateIndex = 0;
    CString sDate;
};

class CPrintParams {
public:
    static constexpr int kVersion = 7;
    static constexpr int kItems = 35;

    CPrintParams() { SetDefaults(); }
    void SetDefaults();
    // A full copy of src, but of the items only the first nItemCount of
    // src: the others keep this record's values.
    CPrintParams& CopyFrom(const CPrintParams& src);
    void SetCurrentSheet(const ProcessSheetRecord& rec) { curSheet = rec; }
    // curSheet, nSheetIndex and lstSheets of src.
    void CopySheetsFrom(const CPrintParams& src);
    void LoadItemLabels();
    // Stores version 7; reads versions 0 to 7 (a field an older version
    // lacks keeps its value). Another version fails the load.
    void Serialize(CArchive& ar);
    // The process-sheet block: the current sheet, its index, the others.
    void SerializeSheets(CArchive& ar);
    // One stored sheet: stores version 4, reads versions 0 to 4.
    static void SerializeSheet(CArchive& ar, ProcessSheetRecord& rec);
    // A sheet of version 0 or 1 into dst; dst's other fields stay.
    static void ConvertOldSheet(ProcessSheetRecord& dst, const OldProcessSheetRecord& src);
    // Makes face an installed, horizontal face of the families (the main
    // frame's when none are given) and answers its index.
    static int ResolveFontFace(CString& face);
    static int ResolveFontFace(CString& face, const std::vector<CString>& families);

    // The printed line of an item; colourRange (first, last character of
    // the colour number) and colourOut may be null.
    CString GetItemText(int item, int colourPos, int* colourRange, int* colourOut) const;
    int CountOrderedItems() const;

    // The thread-colour lines: from a stop sequence (neighbouring stops of
    // one colour merged when asked), or from per-colour totals (100 each).
    void CopyPrintColors(const std::list<PrintColorEntry>& src, BOOL bMerge);
    void BuildPrintColors(const double* lengths, const int* stitchCounts);
    BOOL GetPrintColor(int n, int& colour, double& length, int& stitches, int& functionCode) const;

    // A process-sheet file (.TGD): tag, version 0, the sheet block.
    // Loading answers FALSE, the record untouched, for a missing, foreign,
    // newer or damaged file.
    BOOL LoadSheetFile(const char* path);
    BOOL SaveSheetFile(const char* path);

    // The section "PRINT_PARA_DEFAULT" of the program profile: a missing
    // key keeps the field. The process sheet always comes from and goes to
    // the program profile.
    void LoadFromProfile(CProfileAccess& app);
    void SaveToProfile(CProfileAccess& app);
    // A named set file: the same section without the process-sheet keys; a
    // missing number key reads as 0, an empty text keeps the field.
    // Saving answers whether the set file holds every key.
    void LoadFromIniFile(CProfileAccess& app, const char* path);
    BOOL SaveToIniFile(CProfileAccess& app, const char* path);

    // Brings loaded values into the ranges the print engine uses: the
    // template, the column count and the picture scale.
    void BoundLoaded();

    static constexpr int kMinColumns = 1;
    static constexpr int kMaxColumns = 10;

    double nTop = 15.0, nBottom = 20.0, nLeft = 10.0, nRight = 10.0, nPageHead = 12.0, nPageFoot = 0.0;
    double nTitleSize = 120.0, nContentSize = 80.0, nPageHeadSize = 200.0, nPageFootSize = 60.0;
    double nTitleSpace = 4.0, nContentSpace = 0.0, nPageHeadSpace = 2.0, nPageFootSpace = 2.0;
    double nLineSpace = 8.0, dLineWidth = 1.0;
    int nTitleTypeIndex = 0, nContentTypeIndex = 0, nPageHeadTypeIndex = 0, nPageFootTypeIndex = 0;
    int nTitleAlign = 0, nPageHeadAlign = 2, nPageFootAlign = 1, bPageHeadImageFile = 0;
    CString sPHImageFilePath;
    int bNameSameAsFile = 1, bChgColorSequence = 2, bEmbStartCross = 0, bEmbBoundRect = 1;
    CString strTitleType, strContentType, strPageHeadType, strPageFootType;
    int nTemplate = 0;
    double tp0_fScale = 1.0, tp0_fDraftXPos = 0.0, tp0_fDraftYPos = 0.0, tp0_fXPos = 0.0, tp0_fYPos = 0.0;
    RECT rcDraft = {0, 0, 0, 0};
    double tp0_fColumn = 4.0;
    int tp0_nScaleSelect = 0, tp0_nXPosSelect = 1, tp0_nYPosSelect = 1, tp0_nRuler = 0, tp0_nUnit = 0;
    int nItemCount = kItems;
    int tp0_bSelect[kItems] = {};
    CString strItemLabel[kItems];
    CString strItemText[kItems];
    int tp0_nOrder[kItems] = {};
    int nSelectCount = 0;
    int tp0_nImgEdge = 10, tp0_bSimulate = 0, tp0_bStitchPoint = 1, tp0_nRsType = 0, tp0_bEmbStart = 0;
    int nPrintColorCount = 0;
    std::list<PrintColorEntry> lstPrintColor;
    ProcessSheetRecord curSheet;
    int nSheetIndex = 0;
    std::list<ProcessSheetRecord> lstSheets;

private:
    // The member defaults alone, before the string-table texts.
    explicit CPrintParams(int) {}
};

template <>
void BoundLoadedRecord(CPrintParams& p);

// The design name printed for a document: its file name without folder and
// extension, or its title while it has no file; empty without a document.
CString GetDesignName(const CDrawingDoc* doc);
