/*
 * Holds the system parameters as globals and moves them to and from the user's profile. Lists of
 * section, key and pointer describe most of the values, and the same list serves both writing and
 * reading, so a value added to a list is stored and restored together. A key missing from the
 * profile leaves the value in force, which makes the initial values here the defaults of a first
 * start. Resetting works by category on the same globals. Drop sequins are the special case:
 * design units in memory, millimetres in the profile. The automatic-save folder read from the
 * profile is accepted only after a check of its owner and permissions.
 */
#include "foundation/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/profileaccess.h"
#include "foundation/units.h"
#include "platform/base/profile.h"

// These starting values are repeated in ResetGeneral and ResetSystemDefaults; a default changed
// here must be changed there too, or a reset brings back the old one.
int m_nShapeHandW2 = 5;
int m_nGenHandW2 = 4;
double m_StitchPointSize = 10.0;
double m_CodeSPointSize = 100.0;
double m_EmbStartSPointSize = 150.0;
double m_CurStitchPointSize = 45.0;
int m_CurStitchPointW2 = 1;
int m_CurStitchPointFW = 2;
int m_LineScrollSize = 10;
double m_dSmallMoveDeltax = 0.1, m_dSmallMoveDeltay = 0.1;
int m_bObjOrderFrontAsListHead = 1;
int m_bZoomBrowseObject = 0;
int m_bCenterBrowseObject = 0;
int g_bAutoVisibleWhenBrowseStitch = 1;
int g_bPeculiarVersion = 0;
int g_bPeculiarVersion1 = 0;
int g_bKeepStitchNumber = 0;
int g_bSaveAttrBarValue = 0;
int m_bGlobalBigCrossCursor = 1;
int m_bScreenTips = 0;
// Entry n of the types belongs to entry n of the values, and type 0 marks an empty slot.
// ValidateUserCursorInfo keeps the two arrays in step.
int g_iUserCursorInfoType[kUserCursorInfoCount] = {};
double g_dUserCursorInfoValue[kUserCursorInfoCount] = {};
double g_dArrowCopyDeltax = 10.0, g_dArrowCopyDeltay = 10.0;

double m_nCurveDispTol = 0.1;
double m_CurveTol = 5.0;

int m_nMouseSingleTickW2 = 3;
int m_nCurveHitW2 = 2;
int m_nHitObjectMode = 0;
int g_bHitRunObjInByOutline = 1;
int g_bHitRunObjOutlineByStitch = 1;
int m_nHitStitchPointMode = 3;
int m_nStitchPointHitW2 = 10;
int g_bRectPickRightToLeftMode = 1;
PolygonPickOptions g_ppoData;

int m_nGuideLineSolidLen = 30;
int m_bMaxLenSnapToGrid = 0, m_MaxLenSnapToGrid = 30;
int m_bMaxLenSnapToGuideLine = 0, m_MaxLenSnapToGuideLine = 30;
int m_bMaxLenSnapToObject = 0, m_MaxLenSnapToObject = 30;
int g_bSnap3PCutCurve = 0;

int m_bAutoSave = 0;
int m_nAutoSaveInterval = 30;
int g_bPromptWhenAutoSave = 0;
int g_bForegroundWhenAutoSave = 0;
int g_iAutoSaveFolderMode = 0;
int g_bSaveTapeAsKVDWhenAutoSave = 0;

int m_nMonitorType = 0;
int g_bSndDisplayBuffer = 0;
int g_nMaxZoomPrevLevel = 10;

int m_bStitchLinkLineCol = 0;
int m_bPostStitchLinkLineNeedle = 1;
int m_bGlobalLinkPara = 0;
int g_bCutLinkLineWhenChgColor = 1;

// The zoom rectangle is dragged (0) until the user picks two clicks (1):
// a click then zooms in at once, as a zoom tool is known to.
int m_nZoomInputMode = 0;


// Stays at this value until ComputeScreenScale is called with a positive pixel width.
double g_dScreenMMPerPixel = 0.39;

// ---- automatic-save folder ----

CString UserDataFolder() {
    CString base;
    // Only an absolute XDG_DATA_HOME counts; a relative one would make the folder depend on the
    // current directory, so it is passed over in favour of HOME. With HOME=/home/u the result is
    // /home/u/.local/share/Stitchora.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = CString(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return base + "/Stitchora";
}

namespace {

// Builds the path only and touches nothing on disk, so it can initialise a global;
// DefaultAutoSaveFolder does the creating.
CString AutoSaveFolderPath() { return UserDataFolder() + "/AutoSave"; }

// Creates path and, by recursion, each missing parent. Anything already there is left as it is: a
// directory counts as success whatever its permissions, any other file as failure.
bool MakeFolder(const CString& path, mode_t mode) {
    struct stat st;
    if (stat(path, &st) == 0) return S_ISDIR(st.st_mode);
    const int slash = path.ReverseFind('/');
    // Parents come first because mkdir makes one level only. The test slash > 0 ends the recursion
    // at the root and for a relative name without a slash.
    if (slash > 0 && !MakeFolder(path.Left(slash), 0700)) return false;
    // The second stat covers another process creating the same folder between the first stat and
    // mkdir: mkdir then fails, yet the folder is there.
    return mkdir(path, mode) == 0 || (stat(path, &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace

// Automatic saves hold the user's designs: they go to a folder of the user's
// own, never into a shared temporary folder.
CString g_strAutoSaveFolder = AutoSaveFolderPath();

bool IsPrivateFolder(const char* path) {
    if (!path || !*path) return false;
    struct stat st;
    // lstat does not follow a link, so a symbolic link is refused even when it points to a folder
    // of this user.
    if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Only write permission for group and others is refused: mode 0755 passes, 0775 does not.
    // Others may still be able to read the folder.
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Returns an empty string on failure, which callers must test for. The check after MakeFolder is
// needed because an existing folder keeps its old owner and mode.
CString DefaultAutoSaveFolder() {
    CString path = AutoSaveFolderPath();
    if (!MakeFolder(path, 0700)) return CString();
    return IsPrivateFolder(path) ? path : CString();
}

// ---- lists of keys ----

namespace {

// The list holds the addresses of the globals, not their values, so it can be built afresh for
// each read or write and always works on the values in force.
ProfileItems GeneralItemsHead() {
    const char* s = "SYSPARA_GENERAL";
    const char* q = "AUTO_SEQUIN_PARA";
    ProfileItems items = {
        {s, "m_nShapeHandW2", &m_nShapeHandW2},
        {s, "m_nGenHandW2", &m_nGenHandW2},
        {s, "m_StitchPointSize", &m_StitchPointSize},
        {s, "m_CodeSPointSize", &m_CodeSPointSize},
        {s, "m_EmbStartSPointSize", &m_EmbStartSPointSize},
        {s, "m_CurStitchPointSize", &m_CurStitchPointSize},
        {q, "MultiSqType", &g_SequinFunctionCodes.mode},
        {q, "MultiSqTypeA", &g_SequinFunctionCodes.codeA},
        {q, "MultiSqTypeB", &g_SequinFunctionCodes.codeB},
        {q, "MultiSqTypeC", &g_SequinFunctionCodes.codeC},
        {q, "MultiSqTypeD", &g_SequinFunctionCodes.codeD},
    };
    // The first kind's keys carry no number and the others count from 2: g_SequinOutDiameter,
    // g_SequinOutDiameter2, up to g_SequinOutDiameter6. These diameters are stored as held,
    // without unit conversion.
    for (int k = 0; k < kSequinKinds; ++k) {
        CString suffix = k == 0 ? CString() : IndexedKey("%d", k + 1);
        items.push_back({s, "g_SequinOutDiameter" + suffix, &g_SequinSettings.standard[k].outerDiameter});
        items.push_back({s, "g_SequinInnDiameter" + suffix, &g_SequinSettings.standard[k].innerDiameter});
    }
    return items;
}

ProfileItems GeneralItemsTail() {
    const char* s = "SYSPARA_GENERAL";
    ProfileItems items = {
        {s, "m_CurStitchPointW2", &m_CurStitchPointW2},
        {s, "m_CurStitchPointFW", &m_CurStitchPointFW},
        {s, "m_LineScrollSize", &m_LineScrollSize},
        {s, "m_dSmallMoveDeltax", &m_dSmallMoveDeltax},
        {s, "m_dSmallMoveDeltay", &m_dSmallMoveDeltay},
        {s, "m_bObjOrderFrontAsListHead", &m_bObjOrderFrontAsListHead},
        {s, "m_bZoomBrowseObject", &m_bZoomBrowseObject},
        {s, "m_bCenterBrowseObject", &m_bCenterBrowseObject},
        {s, "g_bAutoVisibleWhenBrowseStitch", &g_bAutoVisibleWhenBrowseStitch},
        {s, "g_bPeculiarVersion", &g_bPeculiarVersion},
        {s, "g_bPeculiarVersion1", &g_bPeculiarVersion1},
        {s, "g_bKeepStitchNumber", &g_bKeepStitchNumber},
        {s, "g_bSaveAttrBarValue", &g_bSaveAttrBarValue},
        {s, "m_bGlobalBigCrossCursor", &m_bGlobalBigCrossCursor},
        {s, "m_bScreenTips", &m_bScreenTips},
    };
    // The keys contain the index in brackets, from g_iUserCursorInfoType[0] to
    // g_iUserCursorInfoType[19].
    for (int n = 0; n < kUserCursorInfoCount; ++n) {
        items.push_back({s, IndexedKey("g_iUserCursorInfoType[%d]", n), &g_iUserCursorInfoType[n]});
        items.push_back({s, IndexedKey("g_dUserCursorInfoValue[%d]", n), &g_dUserCursorInfoValue[n]});
    }
    items.push_back({s, "g_dArrowCopyDeltax", &g_dArrowCopyDeltax});
    items.push_back({s, "g_dArrowCopyDeltay", &g_dArrowCopyDeltay});
    return items;
}

// The key texts are the link to profiles already written: under a renamed key the stored value
// would no longer be found and the value in force would stay.
ProfileItems OtherSystemItems() {
    const char* c = "SYSPARA_CURVE";
    const char* h = "SYSPARA_HIT";
    const char* n = "SYSPARA_SNAP";
    return {
        {c, "m_nCurveDispTol", &m_nCurveDispTol},
        {c, "m_CurveTol", &m_CurveTol},
        {h, "m_nMouseSingleTickW2", &m_nMouseSingleTickW2},
        {h, "m_nCurveHitW2", &m_nCurveHitW2},
        {h, "m_nHitObjectMode", &m_nHitObjectMode},
        {h, "g_bHitRunObjInByOutline", &g_bHitRunObjInByOutline},
        {h, "g_bHitRunObjOutlineByStitch", &g_bHitRunObjOutlineByStitch},
        {h, "m_nHitStitchPointMode", &m_nHitStitchPointMode},
        {h, "m_nStitchPointHitW2", &m_nStitchPointHitW2},
        {h, "g_bRectPickRightToLeftMode", &g_bRectPickRightToLeftMode},
        {h, "g_ppoData.bWithIntersect", &g_ppoData.bWithIntersect},
        {h, "g_ppoData.bByStitchLine", &g_ppoData.bByStitchLine},
        {h, "g_ppoData.bWithIntersectSP", &g_ppoData.bWithIntersectSP},
        {n, "m_nGuideLineSolidLen", &m_nGuideLineSolidLen},
        {n, "m_bMaxLenSnapToGrid", &m_bMaxLenSnapToGrid},
        {n, "m_MaxLenSnapToGrid", &m_MaxLenSnapToGrid},
        {n, "m_bMaxLenSnapToGuideLine", &m_bMaxLenSnapToGuideLine},
        {n, "m_MaxLenSnapToGuideLine", &m_MaxLenSnapToGuideLine},
        {n, "m_bMaxLenSnapToObject", &m_bMaxLenSnapToObject},
        {n, "m_MaxLenSnapToObject", &m_MaxLenSnapToObject},
        {n, "g_bSnap3PCutCurve", &g_bSnap3PCutCurve},
    };
}

const char* kAutoSave = "SYSPARA_AUTOSAVE";

ProfileItems AutoSaveHead() {
    return {
        {kAutoSave, "m_bAutoSave", &m_bAutoSave},
        {kAutoSave, "m_nAutoSaveInterval", &m_nAutoSaveInterval},
        {kAutoSave, "g_bPromptWhenAutoSave", &g_bPromptWhenAutoSave},
        {kAutoSave, "g_bForegroundWhenAutoSave", &g_bForegroundWhenAutoSave},
        {kAutoSave, "g_iAutoSaveFolderMode", &g_iAutoSaveFolderMode},
    };
}

ProfileItems MonitorAndLinkItems() {
    const char* m = "SYSPARA_MONITOR";
    const char* l = "SYSPARA_LINKLINE";
    return {
        {kAutoSave, "g_bSaveTapeAsKVDWhenAutoSave", &g_bSaveTapeAsKVDWhenAutoSave},
        {m, "m_nMonitorType", &m_nMonitorType},
        {m, "g_bSndDisplayBuffer", &g_bSndDisplayBuffer},
        {m, "g_nMaxZoomPrevLevel", &g_nMaxZoomPrevLevel},
        {l, "m_bStitchLinkLineCol", &m_bStitchLinkLineCol},
        {l, "m_bPostStitchLinkLineNeedle", &m_bPostStitchLinkLineNeedle},
        {l, "m_bGlobalLinkPara", &m_bGlobalLinkPara},
        {l, "g_bCutLinkLineWhenChgColor", &g_bCutLinkLineWhenChgColor},
    };
}

// The stored lengths of a drop-sequin record, in the profile's order.
struct DropField {
    const char* name;
    double SequinDropShape::*member;
};
// The height must stay first, because ReadSequinShapeParams takes kDropFields[0] as the field that
// tells the units of a record. The drop's centre is not stored.
constexpr DropField kDropFields[] = {
    {"dHeight", &SequinDropShape::dHeight},
    {"dWidth", &SequinDropShape::dWidth},
    {"dLenthNarrow", &SequinDropShape::dLenthNarrow},
    {"dInnerDiameter", &SequinDropShape::dInnerDiameter},
    {"dOutBEDiameter", &SequinDropShape::dOutBEDiameter},
    {"dOutSEDiameter", &SequinDropShape::dOutSEDiameter},
};
constexpr const char* kSequinSection = "AUTO_SEQUIN_PARA";

// Kinds are counted from 0 in the program and from 1 in the keys, so kind 0 with the first field
// gives sq95drop1_dHeight.
CString DropKey(int kind, const DropField& f) { return IndexedKey("sq95drop%d_", kind + 1) + f.name; }

// Points straight into g_SequinSettings. The drop lengths must therefore be in millimetres while
// this list is written, and are in the profile's units just after it is read;
// WriteSequinShapeParams and ReadSequinShapeParams do the conversion around it.
ProfileItems SequinShapeItems() {
    const char* q = kSequinSection;
    const char* s = "SYSPARA_GENERAL";
    ProfileItems items;
    for (int k = 0; k < kSequinKinds; ++k)
        items.push_back({q, IndexedKey("sq95drop%d_bySqPattern", k + 1), &g_SequinSettings.styles[k]});
    // The field is the outer loop, so the heights of all six kinds come first, then all the
    // widths, and so on.
    for (const DropField& f : kDropFields)
        for (int k = 0; k < kSequinKinds; ++k)
            items.push_back({q, DropKey(k, f), &(g_SequinSettings.drops[k].*f.member)});
    // The eccentric rings go under SYSPARA_GENERAL, not with the drops, and are stored in design
    // units as held.
    auto ecc = [&](const char* format, double EccentricSequinShape::*member) {
        for (int k = 0; k < kSequinKinds; ++k)
            items.push_back({s, IndexedKey(format, k + 1), &(g_SequinSettings.eccentric[k].*member)});
    };
    ecc("dSqEccentricInnDm%d", &EccentricSequinShape::dInnDm);
    ecc("dSqEccentricOutDm%d", &EccentricSequinShape::dOutDm);
    ecc("dEccentricLNarw%d", &EccentricSequinShape::dLNarw);
    return items;
}

// The sequin colours are written out one by one because the first key has no number; a further
// sequin kind would need its own line here.
ProfileItems ColorItems() {
    const char* e = "SYSCOLOR_EMB";
    const char* h = "SYSCOLOR_HAND";
    return {
        {"SYSCOLOR_BACKGROUND", "m_sysBackColor", &m_sysBackColor},
        {"SYSCOLOR_FOREGROUND", "m_sysForeColor", &m_sysForeColor},
        {h, "m_GenHandColor", &m_GenHandColor},
        {h, "m_ShapeHandColor", &m_ShapeHandColor},
        {h, "m_HandLineColor", &m_HandLineColor},
        {h, "m_EntranceHandColor", &m_EntranceHandColor},
        {h, "m_DirectionHandColor", &m_DirectionHandColor},
        {h, "m_BaseHandColor", &m_BaseHandColor},
        {e, "m_StitchPtCol", &m_StitchPtCol},
        {e, "m_CodeStitchPtCol", &m_CodeStitchPtCol},
        {e, "m_StitchPtSelCol", &m_StitchPtSelCol},
        {e, "m_StitchObjOutlineCol", &m_StitchObjOutlineCol},
        {e, "m_SatinObjOutline2Col", &m_SatinObjOutline2Col},
        {e, "m_StitchLineColSel", &m_StitchLineColSel},
        {e, "m_StitchLinkLineCol", &m_StitchLinkLineCol},
        {e, "m_UnEmbStitchColor", &m_UnEmbStitchColor},
        {e, "m_SelStitchColor", &m_SelStitchColor},
        {e, "m_CurStitchPtColor", &m_CurStitchPtColor},
        {e, "m_EmbStartStitchPtColor", &m_EmbStartStitchPtColor},
        {e, "g_SchiffliBorerPtColor", &g_SchiffliBorerPtColor},
        {e, "m_SequinColor", &g_SequinSettings.colors[0]},
        {e, "m_Sequin2Color", &g_SequinSettings.colors[1]},
        {e, "m_Sequin3Color", &g_SequinSettings.colors[2]},
        {e, "m_Sequin4Color", &g_SequinSettings.colors[3]},
        {e, "m_Sequin5Color", &g_SequinSettings.colors[4]},
        {e, "m_Sequin6Color", &g_SequinSettings.colors[5]},
        {"SYSCOLOR_CLP", "m_PatternClpBackColor", &m_PatternClpBackColor},
        {"SYSCOLOR_CLP", "m_MotifClpBackColor", &m_MotifClpBackColor},
    };
}

// Resets the values directly instead of going through the item lists, so a new general parameter
// needs an entry here as well. The sequin call also puts the sequin function codes back to their
// defaults.
void ResetGeneral() {
    m_nShapeHandW2 = 5;
    m_nGenHandW2 = 4;
    m_StitchPointSize = 10.0;
    m_CodeSPointSize = 100.0;
    m_EmbStartSPointSize = 150.0;
    m_CurStitchPointSize = 45.0;
    // The sequin colours belong to the colour defaults.
    SetDefaultSequinGeometry();
    m_CurStitchPointW2 = 1;
    m_CurStitchPointFW = 2;
    m_LineScrollSize = 10;
    m_bObjOrderFrontAsListHead = 1;
    m_bZoomBrowseObject = 0;
    m_bCenterBrowseObject = 0;
    g_bAutoVisibleWhenBrowseStitch = 1;
    g_bPeculiarVersion = 0;
    g_bPeculiarVersion1 = 0;
    g_bKeepStitchNumber = 0;
    g_bSaveAttrBarValue = 0;
    m_bGlobalBigCrossCursor = 1;
    m_bScreenTips = 0;
    for (int n = 0; n < kUserCursorInfoCount; ++n) {
        g_iUserCursorInfoType[n] = 0;
        g_dUserCursorInfoValue[n] = 0.0;
    }
    g_dArrowCopyDeltax = g_dArrowCopyDeltay = 10.0;
}

// Uses the stored folder if it passes IsPrivateFolder, else the default folder, which is created
// when missing. A stored folder that has since been deleted fails the check too and is replaced.
void ReadAutoSaveFolder(CProfileAccess& app) {
    CString folder = app.GetProfileText(kAutoSave, "g_strAutoSaveFolder", g_strAutoSaveFolder);
    if (!IsPrivateFolder(folder)) {
        folder = DefaultAutoSaveFolder();
        // When the default folder cannot be had, its path is kept all the same, so the global is
        // never left empty.
        if (folder.IsEmpty()) folder = AutoSaveFolderPath();
    }
    g_strAutoSaveFolder = folder;
}

}  // namespace

void ResetSystemDefaults(int category) {
    // Category 0 matches every group, so the blocks below run in order; a number outside 0 to 12
    // matches none and changes nothing.
    auto is = [category](int c) { return category == 0 || category == c; };
    if (is(1)) ResetGeneral();
    if (is(2)) {
        m_nCurveDispTol = 0.1;
        m_CurveTol = 5.0;
    }
    if (is(3)) {
        m_nMouseSingleTickW2 = 3;
        m_nCurveHitW2 = 2;
        m_nHitObjectMode = 0;
        g_bHitRunObjInByOutline = 1;
        g_bHitRunObjOutlineByStitch = 1;
        m_nHitStitchPointMode = 3;
        m_nStitchPointHitW2 = 10;
        g_bRectPickRightToLeftMode = 1;
        g_ppoData = PolygonPickOptions();
    }
    if (is(4)) {
        m_nGuideLineSolidLen = 30;
        m_bMaxLenSnapToGrid = m_bMaxLenSnapToGuideLine = m_bMaxLenSnapToObject = 0;
        m_MaxLenSnapToGrid = m_MaxLenSnapToGuideLine = m_MaxLenSnapToObject = 30;
        g_bSnap3PCutCurve = 0;
    }
    if (is(5)) {
        m_bAutoSave = 0;
        m_nAutoSaveInterval = 30;
        g_bPromptWhenAutoSave = 0;
        g_bForegroundWhenAutoSave = 0;
    }
    if (is(6)) {
        m_nMonitorType = 0;
        g_bSndDisplayBuffer = 0;
        g_nMaxZoomPrevLevel = 10;
    }
    if (is(7)) {
        m_bStitchLinkLineCol = 0;
        m_bPostStitchLinkLineNeedle = 1;
        m_bGlobalLinkPara = 0;
        g_bCutLinkLineWhenChgColor = 1;
        LinkLineParams::Init(g_linkLineParams);
    }
    if (is(8)) EmbroiderySysParams::Init(g_embroiderySysParams);
    if (is(9)) g_ioSettings = IoSettings();
    if (is(10)) g_graphSettings = GraphSettings();
    if (is(11)) ResetDigitizerSettings(g_digitizerParams);
    if (is(12)) {
        g_initSettings = InitSettings();
        // The window colour follows the background colour in force, not a fixed default, so a
        // background that is to change must be set before this group is reset.
        g_initSettings.window.color = static_cast<int>(m_sysBackColor);
    }
}

namespace {
// The profile keeps the drop-sequin records in millimetres; the program
// holds them in design units. No drop sequin is this long in millimetres:
// a record whose length is longer was written in design units by an older
// profile.
constexpr double kMaxDropHeightMM = 50.0;

// Taking the array by reference fixes its length at compile time. ScaleUnits also derives the
// small end again from the converted hole and narrow end.
void DropsToMillimetres(SequinDropShape (&drops)[kSequinKinds]) {
    for (SequinDropShape& d : drops) SequinDropShape::ScaleUnits(d, 1);
}
}  // namespace

void WriteSequinShapeParams(CProfileAccess& app) {
    SequinDropShape held[kSequinKinds];
    // The item list reads its values from the global record, so that record itself has to be
    // converted for the write; this copy is what it is restored from. Converting back instead
    // could shift the lengths by rounding, a little more with each save.
    std::copy(std::begin(g_SequinSettings.drops), std::end(g_SequinSettings.drops), held);
    DropsToMillimetres(g_SequinSettings.drops);
    WriteProfileItems(app, SequinShapeItems());
    // The records in force stay exactly as they were.
    std::copy(std::begin(held), std::end(held), g_SequinSettings.drops);
}

// Reads the values straight into the global record, then brings each drop to design units, judging
// its units and the presence of its keys separately.
void ReadSequinShapeParams(CProfileAccess& app) {
    ReadProfileItems(app, SequinShapeItems());
    // A key the profile lacks kept the value in force; the lengths read
    // come to design units.
    for (int k = 0; k < kSequinKinds; ++k) {
        SequinDropShape& d = g_SequinSettings.drops[k];
        // The limit may be applied only to a height that came from the profile. One kept from
        // memory is in design units already and may well exceed 50.
        const bool heightRead = app.HasProfileString(kSequinSection, DropKey(k, kDropFields[0])) != FALSE;
        // A stored height of 60 marks the whole record as design units, so it is taken as read,
        // small end included; exactly 50 still counts as millimetres.
        if (heightRead && std::fabs(d.dHeight) > kMaxDropHeightMM) continue;
        // Each field is tested for its own key, since dividing one that was not read would convert
        // it twice. With a design unit of 0.1 mm, a stored 6.0 becomes 60.
        for (const DropField& f : kDropFields)
            if (app.HasProfileString(kSequinSection, DropKey(k, f))) d.*f.member /= g_dDesignUnitMM;
        // The small end follows from the other two lengths and overrides the stored one, so the
        // three agree even if only some keys were present. A hole of 20 and a narrow end of 10
        // give 40.
        d.dOutSEDiameter = 2.0 * d.dLenthNarrow + d.dInnerDiameter;
    }
}

void WriteSystemParams(CProfileAccess& app) {
    // Hundreds of keys: one rewrite of the profile, not one per key.
    CProfileBatch batch(GetProfilePath());
    WriteProfileItems(app, GeneralItemsHead());
    WriteSequinShapeParams(app);
    WriteProfileItems(app, GeneralItemsTail());
    WriteProfileItems(app, OtherSystemItems());
    WriteProfileItems(app, AutoSaveHead());
    app.WriteProfileTextUngated(kAutoSave, "g_strAutoSaveFolder", g_strAutoSaveFolder);
    WriteProfileItems(app, MonitorAndLinkItems());
    WriteLinkLineSection(app, g_linkLineParams);
    WriteEmbroiderySections(app, g_embroiderySysParams);
    WriteIoSection(app, g_ioSettings);
    WriteGraphSection(app, g_graphSettings);
    WriteDigitizerSection(app, g_digitizerParams);
    app.WriteProfileIntText("INPUT_MODE", "m_nZoomInputMode", m_nZoomInputMode);
}

// Takes the sections in the order WriteSystemParams writes them; a section added to one belongs in
// the other. Colours are not included and have their own pair of functions.
void ReadSystemParams(CProfileAccess& app) {
    ReadProfileItems(app, GeneralItemsHead());
    ReadSequinShapeParams(app);
    ReadProfileItems(app, GeneralItemsTail());
    ReadProfileItems(app, OtherSystemItems());
    ReadProfileItems(app, AutoSaveHead());
    ReadAutoSaveFolder(app);
    ReadProfileItems(app, MonitorAndLinkItems());
    ReadLinkLineSection(app, g_linkLineParams);
    ReadEmbroiderySections(app, g_embroiderySysParams);
    ReadIoSection(app, g_ioSettings);
    ReadGraphSection(app, g_graphSettings);
    ReadDigitizerSection(app, g_digitizerParams);
    // The current value is passed as the default, so a missing key changes nothing.
    m_nZoomInputMode = app.GetProfileIntText("INPUT_MODE", "m_nZoomInputMode", m_nZoomInputMode);

    // Both switches are in the item list, yet whatever the profile says they are off after a read.
    g_bPeculiarVersion = 0;
    g_bPeculiarVersion1 = 0;
    // Only the upper end is limited: 250 becomes 100, while smaller values pass unchanged.
    if (g_nMaxZoomPrevLevel > 100) g_nMaxZoomPrevLevel = 100;
    ValidateUserCursorInfo(g_iUserCursorInfoType, g_dUserCursorInfoValue, true);
}

void WriteSystemColors(CProfileAccess& app) { WriteProfileItems(app, ColorItems()); }

void ReadSystemColors(CProfileAccess& app) {
    ReadProfileItems(app, ColorItems());
    // Has to follow the read, because the pens are made for the background colour just loaded.
    RecreateDisplayPens(m_sysBackColor);
}

// Both arrays must have kUserCursorInfoCount entries and are changed in place. Without pack each
// entry keeps its slot, and an invalid one simply becomes type 0.
void ValidateUserCursorInfo(int* types, double* values, bool pack) {
    for (int n = 0; n < kUserCursorInfoCount; ++n) {
        int& t = types[n];
        double& v = values[n];
        if (t < 0 || t > 8) t = 0;
        if (t == 1 || t == 6) {
            // Written as a negated comparison so that a NaN, for which every comparison is false,
            // becomes 0 as well as a negative value.
            if (!(v >= 0.0)) v = 0.0;
            if (v > 9999.9) v = 9999.9;
        } else if (t == 8) {
            // Type 8 holds a whole number from 0 to 15: 3.6 becomes 4, and 17.6 is rounded to 18
            // and then limited to 15.
            int cone = RoundToNearest(v);
            v = cone < 0 ? 0 : (cone > 15 ? 15 : cone);
        } else {
            // The remaining types use no value, so a leftover number is cleared.
            v = 0.0;
        }
    }
    if (!pack) return;
    // Moves the used entries forward in their order. The write position never passes the read
    // position, so no entry is overwritten before it is read: types 0, 1, 0, 8 at the front become
    // 1, 8.
    int out = 0;
    for (int n = 0; n < kUserCursorInfoCount; ++n) {
        if (types[n] == 0) continue;
        types[out] = types[n];
        values[out] = values[n];
        ++out;
    }
    // Clears the slots behind the last kept entry; without this the moved entries would appear a
    // second time at their old places.
    for (; out < kUserCursorInfoCount; ++out) {
        types[out] = 0;
        values[out] = 0.0;
    }
}

void ComputeScreenScale(int screenWidthPixels) {
    // Screen widths in millimetres, indexed by m_nMonitorType. The table's length and the range
    // test below belong together.
    static const double kWidths[] = {250.0, 267.85714285714283, 303.57142857142856,
                                     357.14285714285717, 375.0, 500.0, 517.8571428571429,
                                     339.2857142857143, 232.14285714285714};
    // A type outside the table, as a damaged profile could supply, falls back to the width of type
    // 0.
    const double w = (m_nMonitorType >= 0 && m_nMonitorType <= 8) ? kWidths[m_nMonitorType] : 250.0;
    // A width of zero or less leaves the scale as it was and avoids the division. Type 5 on 1920
    // pixels gives 500 / 1920, about 0.26 mm per pixel. The result does not follow later changes
    // of the monitor type until this is called again.
    if (screenWidthPixels > 0) g_dScreenMMPerPixel = w / screenWidthPixels;
}
