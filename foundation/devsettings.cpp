/*
 * Holds the global settings records and moves each between memory and its section of a profile
 * through CProfileAccess. For most records a helper builds a list that ties a section and key to
 * the address of a field, and the write and read functions share that list, so a key is spelled in
 * one place. After loading, several readers repair the record: digitizer line values are derived
 * again from the model, counts and modes are clamped, and at least one curve kind is left switched
 * on. Default thread entries and the operation number bypass the lists and call the profile
 * directly.
 */
#include "foundation/devsettings.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/linkline.h"
#include "foundation/profileaccess.h"

DigitizerSettings g_digitizerParams;
IoSettings g_ioSettings;
AutoSequinParams g_autoSequinParams;
GraphSettings g_graphSettings;
InitSettings g_initSettings;

// ---- digitizer ----

namespace {

struct DigitizerModel {
    const char* name;
    int resolution;
    int origin;
    int dataFormat;
    int transferRate;
    BYTE dataBits;
    BYTE stopBits;
    BYTE parity;
};

// The position in this table is the nType value that settings store, so new models belong at the
// end. Inserting one in the middle would make stored settings select another model.
// ApplyDigitizerModel also tests types 2 and 3 by number.
const DigitizerModel kModels[] = {
    {"WACOM", 1270, 0, 0, 100, 8, 1, 255},
    {"GTCO", 1016, 1, 0, 100, 8, 1, 1},
    {"SUMM", 1016, 1, 0, 100, 8, 1, 1},
    {"Calcomp", 2540, 1, 0, 100, 8, 1, 1},
    {"CHANGDI", 254, 1, 0, 100, 8, 1, 1},
    {"Genius", 254, 0, 0, 100, 8, 1, 0},
    {"BUP100", 254, 1, 1, 100, 7, 1, 1},
    {"KD1250", 2540, 1, 1, 100, 7, 1, 1},
    {"MICROGRID II(1)", 254, 1, 1, 100, 7, 2, 1},
    {"MICROGRID II(2)", 254, 1, 1, 100, 7, 1, 1},
    {"KUATA XLC3648", 1016, 1, 0, 100, 8, 1, 255},
    {"SummaSketch III Professional", 1000, 1, 0, 100, 8, 1, 0},
    {"Corvantis", 1000, 1, 0, 40, 8, 1, 255},
};
const DigitizerModel kUnknownModel = {"UnKnown", 1270, 1, 0, 100, 8, 1, 255};

// Gives a usable model for whatever number was loaded: with 13 entries, 0 to 12 pick from the
// table, while -1 or 13 yields kUnknownModel. Both are static data, so the reference stays valid.
const DigitizerModel& ModelOf(int nType) {
    const int n = static_cast<int>(sizeof(kModels) / sizeof(kModels[0]));
    return (nType >= 0 && nType < n) ? kModels[nType] : kUnknownModel;
}

// The items hold addresses inside d, so the list must not outlive the record. Reading through it
// writes straight into the fields, which is why d is not const.
ProfileItems DigitizerItems(DigitizerSettings& d) {
    const char* s = "SYSPARA_DIGITIZER";
    ProfileItems items = {{s, "bLinkWhenBeginning", &d.bLinkWhenBeginning},
                          {s, "bInverseY", &d.bInverseY}};
    // Expands to one key per button, "buttonMap[0]" to "buttonMap[15]". The bound has to match the
    // array size in DigitizerSettings.
    for (int i = 0; i < 16; ++i) items.push_back({s, IndexedKey("buttonMap[%d]", i), &d.buttonMap[i]});
    ProfileItems rest = {
        {s, "strName", &d.strName},
        {s, "nType", &d.nType},
        {s, "nMouseType", &d.nMouseType},
        {s, "nPageType", &d.nPageType},
        {s, "xResolution", &d.xResolution},
        {s, "yResolution", &d.yResolution},
        {s, "unit", &d.unit},
        {s, "iOriginLocation", &d.iOriginLocation},
        {s, "iDataFormat", &d.iDataFormat},
        {s, "iTransferRate", &d.iTransferRate},
        {s, "m_iPort", &d.m_iPort},
        {s, "nBaudrate", &d.nBaudrate},
        {s, "m_nDataBit", &d.m_nDataBit},
        {s, "m_nStopBit", &d.m_nStopBit},
        {s, "m_parity", &d.m_parity},
        {s, "bRegisterMenu", &d.bRegisterMenu},
        {s, "menuLTP.x", &d.menuLTP.x},
        {s, "menuLTP.y", &d.menuLTP.y},
        {s, "menuLBP.x", &d.menuLBP.x},
        {s, "menuLBP.y", &d.menuLBP.y},
        {s, "menuRBP.x", &d.menuRBP.x},
        {s, "menuRBP.y", &d.menuRBP.y},
        {s, "bRegisterScrRgn", &d.bRegisterScrRgn},
        {s, "scrLTP.x", &d.scrLTP.x},
        {s, "scrLTP.y", &d.scrLTP.y},
        {s, "scrRBP.x", &d.scrRBP.x},
        {s, "scrRBP.y", &d.scrRBP.y},
    };
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

}  // namespace

void ResetDigitizerButtons(DigitizerSettings& settings) {
    // The twelve entries not listed are zero, so the copy also clears buttons 4 to 15. The array
    // must keep the size of buttonMap, because sizeof(defaults) decides how many bytes are
    // written.
    const int defaults[16] = {3, 1, 2, 100};
    std::memcpy(settings.buttonMap, defaults, sizeof(defaults));
}

// Replaces the whole record, button map included, then derives the line values from the default
// type 0 and page type 4.
void ResetDigitizerSettings(DigitizerSettings& settings) {
    settings = DigitizerSettings();
    ApplyDigitizerModel(settings);
}

CString DigitizerModelName(int nType) { return ModelOf(nType).name; }

// Overwrites resolution, unit, origin, data format and serial line values from nType and
// nPageType. Name, port, mouse type, buttons and registered regions are left alone. It returns the
// record it was given, not a copy.
DigitizerSettings& ApplyDigitizerModel(DigitizerSettings& d) {
    const DigitizerModel& m = ModelOf(d.nType);
    const bool smallPage = d.nPageType >= 0 && d.nPageType <= 3;
    int resolution = m.resolution;
    int origin = m.origin;
    // Two models depend on the page type as well as the table. With page type 2, type 2 gets
    // origin 1 and type 3 gets resolution 2540; with page type 4 they get 0 and 254.
    if (d.nType == 2) origin = smallPage ? 1 : 0;
    if (d.nType == 3) resolution = smallPage ? 2540 : 254;
    d.xResolution = d.yResolution = resolution;
    d.unit = 0;
    d.iOriginLocation = origin;
    d.iDataFormat = m.dataFormat;
    d.iTransferRate = m.transferRate;
    d.nBaudrate = 9600;
    d.m_nDataBit = m.dataBits;
    d.m_nStopBit = m.stopBits;
    d.m_parity = m.parity;
    return d;
}

void WriteDigitizerSection(CProfileAccess& app, DigitizerSettings& settings) {
    WriteProfileItems(app, DigitizerItems(settings));
}

void ReadDigitizerSection(CProfileAccess& app, DigitizerSettings& settings) {
    ReadProfileItems(app, DigitizerItems(settings));
    // Must follow the read: nType and nPageType come from the profile, and the values derived from
    // them replace the stored ones. An edited nBaudrate in the profile is therefore back at 9600
    // after loading.
    ApplyDigitizerModel(settings);
}

// ---- input/output ----

IoSettings::IoSettings() { ResetColorNeedleTable(ColorNeedleTable); }

namespace {

// The section is split into several lists because the needle table and the speed steps have their
// own functions, which run between them. Writing and reading walk the parts in the same order.
ProfileItems IoItemsBeforeTable(IoSettings& o) {
    const char* s = "SYSPARA_IO";
    return {
        {s, "bIDTape", &o.bIDTape},
        {s, "bColorLayer", &o.bColorLayer},
        {s, "nJumpNumForCut", &o.nJumpNumForCut},
        {s, "bDelBorerJump", &o.bDelBorerJump},
        {s, "bMergeNewLayer", &o.bMergeNewLayer},
        {s, "bOpenLastFile", &o.bOpenLastFile},
        {s, "nRecentFileListNum", &o.nRecentFileListNum},
        {s, "iLoadTVGYD", &o.iLoadTVGYD},
        {s, "bStopToChgColor", &o.bStopToChgColor},
        {s, "bChgSameColToStop", &o.bChgSameColToStop},
    };
}

ProfileItems IoItemsAfterTable(IoSettings& o) {
    const char* s = "SYSPARA_IO";
    return {
        {s, "bUnChgCurDocWhenSaveAsTape", &o.bUnChgCurDocWhenSaveAsTape},
        {s, "iDstSequinCodeMode", &o.iDstSequinCodeMode},
        {s, "iPatSequinCodeMode", &o.iPatSequinCodeMode},
    };
}

ProfileItems IoItemsAfterRpm(IoSettings& o) {
    const char* s = "SYSPARA_IO";
    return {
        {s, "bSpeedUpAfterBorerInHiraoka", &o.bSpeedUpAfterBorerInHiraoka},
        {s, "bQuiltSZ_DAT_Binary", &o.bQuiltSZ_DAT_Binary},
        {s, "dLowSpeed_PS_PAT", &o.dLowSpeed_PS_PAT},
        {s, "iSaveTVGYD", &o.iSaveTVGYD},
        {s, "iDelaySum", &o.iDelaySum},
        {s, "bLockTowelEmb", &o.bLockTowelEmb},
    };
}

// Kept apart from the steps because dpAutoRpm_iNum must be known before RpmSteps can build its
// list.
ProfileItems RpmCounters(IoSettings& o) {
    const char* s = "SYSPARA_IO";
    return {
        {s, "dpAutoRpm_bAutoAdj", &o.dpAutoRpm_bAutoAdj},
        {s, "dpAutoRpm_ihrpm0", &o.dpAutoRpm_ihrpm0},
        {s, "dpAutoRpm_ilrpm0", &o.dpAutoRpm_ilrpm0},
        {s, "dpAutoRpm_iNum", &o.dpAutoRpm_iNum},
    };
}

// Builds keys just for the steps in use: a count of 3 gives dpAutoRpm_iRPM[0] to [2], then
// dpAutoRpm_dStep[0] to [2]. The count must already be clamped, since it indexes both arrays.
// Entries beyond it are neither stored nor loaded and keep their values.
ProfileItems RpmSteps(IoSettings& o) {
    const char* s = "SYSPARA_IO";
    ProfileItems items;
    for (int i = 0; i < o.dpAutoRpm_iNum; ++i)
        items.push_back({s, IndexedKey("dpAutoRpm_iRPM[%d]", i), &o.dpAutoRpm_iRPM[i]});
    for (int i = 0; i < o.dpAutoRpm_iNum; ++i)
        items.push_back({s, IndexedKey("dpAutoRpm_dStep[%d]", i), &o.dpAutoRpm_dStep[i]});
    return items;
}

void ClampInt(int& v, int lo, int hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
}

}  // namespace

void WriteDpAutoRpm(CProfileAccess& app, IoSettings& o) {
    // Corrects the caller's record too, so the stored count agrees with the steps written after
    // it. A count of 30 becomes 21, and -1 becomes 0, which writes no steps.
    ClampInt(o.dpAutoRpm_iNum, 0, kDpAutoRpmSteps);
    WriteProfileItems(app, RpmCounters(o));
    WriteProfileItems(app, RpmSteps(o));
}

void ReadDpAutoRpm(CProfileAccess& app, IoSettings& o) {
    // The count has to arrive first; the list built for the second read is sized by it.
    ReadProfileItems(app, RpmCounters(o));
    // The record has room for 21 steps.
    ClampInt(o.dpAutoRpm_iNum, 0, kDpAutoRpmSteps);
    ReadProfileItems(app, RpmSteps(o));
}

void WriteIoSection(CProfileAccess& app, IoSettings& o) {
    WriteProfileItems(app, IoItemsBeforeTable(o));
    WriteColorNeedleTable(app, o.ColorNeedleTable);
    WriteProfileItems(app, IoItemsAfterTable(o));
    WriteDpAutoRpm(app, o);
    WriteProfileItems(app, IoItemsAfterRpm(o));
}

void ReadIoSection(CProfileAccess& app, IoSettings& o) {
    ReadProfileItems(app, IoItemsBeforeTable(o));
    ReadColorNeedleTable(app, o.ColorNeedleTable);
    ReadProfileItems(app, IoItemsAfterTable(o));
    ReadDpAutoRpm(app, o);
    ReadProfileItems(app, IoItemsAfterRpm(o));
    // Out-of-range modes move to the nearest limit instead of the default: a stored 7 becomes 3
    // here and 1 on the next line.
    ClampInt(o.iDstSequinCodeMode, 0, 3);
    ClampInt(o.iPatSequinCodeMode, 0, 1);
    // Jump runs are counted in groups of this size.
    if (o.nJumpNumForCut <= 0) o.nJumpNumForCut = 3;
}

// ---- automatic sequins ----

void AutoSequinParams::Init(AutoSequinParams& params) { params = AutoSequinParams(); }

namespace {

// Fields marked as not stored in the record are absent from this list, so a load leaves them as
// they were.
ProfileItems AutoSequinItems(AutoSequinParams& p) {
    const char* s = "AUTO_SEQUIN_PARA";
    return {
        {s, "bStatusPermitted", &p.bStatusPermitted},
        {s, "iMode", &p.iMode},
        {s, "iStitchMode", &p.iStitchMode},
        {s, "dOutSpace", &p.dOutSpace},
        {s, "dStereoInnDia", &p.dStereoInnDia},
        {s, "dStereoDensity", &p.dStereoDensity},
        {s, "bOffsetInn", &p.bOffsetInn},
        {s, "bAngle", &p.bAngle},
        {s, "iAngle", &p.iAngle},
        {s, "iSequinAngle", &p.iSequinAngle},
        {s, "iSide", &p.iSide},
        {s, "iSpaceMode", &p.iSpaceMode},
        {s, "iRangeAngle", &p.iRangeAngle},
        {s, "bAutosequinoff", &p.bAutosequinoff},
        {s, "nSequinOffDelay", &p.nSequinOffDelay},
    };
}

}  // namespace

void WriteAutoSequinSection(CProfileAccess& app, AutoSequinParams& params) {
    WriteProfileItems(app, AutoSequinItems(params));
}

void ReadAutoSequinSection(CProfileAccess& app, AutoSequinParams& params) {
    ReadProfileItems(app, AutoSequinItems(params));
    // The mode is stored with the rest, but the value just read is dropped, so this line must stay
    // after the read.
    params.iMode = 0;
}

// ---- graphics ----

namespace {

// Shares its section with GraphItems; the "PLT_" prefix keeps the two sets of keys apart. Being a
// list of its own lets the plotter keys be saved or loaded without the other graphics settings.
ProfileItems PlotterItems(PlotterFileSettings& p) {
    const char* s = "SYSPARA_GRAPH";
    return {
        {s, "PLT_ir_mvori", &p.PLT_ir_mvori},
        {s, "PLT_ir_zmmax", &p.PLT_ir_zmmax},
        {s, "PLT_ir_unit", &p.PLT_ir_unit},
        {s, "PLT_ir_cdtype", &p.PLT_ir_cdtype},
        {s, "PLT_iw_Plotter", &p.PLT_iw_Plotter},
        {s, "PLT_iw_unit", &p.PLT_iw_unit},
        {s, "PLT_iw_ori", &p.PLT_iw_ori},
        {s, "PLT_iw_end", &p.PLT_iw_end},
        {s, "PLT_dw_xOff", &p.PLT_dw_xOff},
        {s, "PLT_dw_yOff", &p.PLT_dw_yOff},
        {s, "PLT_dw_xPage", &p.PLT_dw_xPage},
        {s, "PLT_iw_type", &p.PLT_iw_type},
        {s, "PLT_iw_cdtype", &p.PLT_iw_cdtype},
        {s, "PLT_bw_rpCmd", &p.PLT_bw_rpCmd},
    };
}

ProfileItems GraphItems(GraphSettings& g) {
    const char* s = "SYSPARA_GRAPH";
    return {
        {s, "bBackgroundImage", &g.bBackgroundImage},
        {s, "bBackgroundOLE", &g.bBackgroundOLE},
        {s, "bLine", &g.bLine},
        {s, "bSpline", &g.bSpline},
        {s, "bArc", &g.bArc},
        {s, "bQBezier", &g.bQBezier},
        {s, "bTBezier", &g.bTBezier},
        {s, "iDrawCircleMode", &g.iDrawCircleMode},
        {s, "bOriginDxf", &g.bOriginDxf},
        {s, "rwPara_bSObjOutline", &g.rwPara_bSObjOutline},
        {s, "rwPara_bRunSP", &g.rwPara_bRunSP},
        {s, "rwPara_bStitch", &g.rwPara_bStitch},
        {s, "rwPara_iEdCurveMode", &g.rwPara_iEdCurveMode},
        {s, "rwPara_bClose", &g.rwPara_bClose},
    };
}

// Keeps the rule that at least one of the five curve kinds is enabled, falling back to lines. It
// runs before a write, so the profile gets a valid set, and after a read, so a profile with all
// five at 0 still loads as lines.
void EnsureOneCurveKind(GraphSettings& g) {
    if (!g.bLine && !g.bSpline && !g.bArc && !g.bQBezier && !g.bTBezier) g.bLine = 1;
}

}  // namespace

void WritePlotterFileKeys(CProfileAccess& app, PlotterFileSettings& plotter) {
    WriteProfileItems(app, PlotterItems(plotter));
}

void ReadPlotterFileKeys(CProfileAccess& app, PlotterFileSettings& plotter) {
    ReadProfileItems(app, PlotterItems(plotter));
}

void WriteGraphSection(CProfileAccess& app, GraphSettings& g) {
    EnsureOneCurveKind(g);
    WriteProfileItems(app, GraphItems(g));
    WritePlotterFileKeys(app, g.plotter);
}

void ReadGraphSection(CProfileAccess& app, GraphSettings& g) {
    ReadProfileItems(app, GraphItems(g));
    ReadPlotterFileKeys(app, g.plotter);
    EnsureOneCurveKind(g);
}

// Works on the global graphics settings. Returns 1 and leaves kind alone when that kind is
// enabled; otherwise returns 0 and changes kind to the lowest enabled one. With just splines and
// arcs on, kind 3 becomes 1.
int SelectEnabledMode(BYTE& kind) {
    GraphSettings& g = g_graphSettings;
    // The order defines the kind numbers, so it must match the list given with the declaration.
    const int flags[5] = {g.bLine, g.bSpline, g.bArc, g.bQBezier, g.bTBezier};
    // The range test comes first because kind indexes the array; a value such as 200 falls through
    // to the search.
    if (kind < 5 && flags[kind]) return 1;
    if (g.bLine) {
        kind = 0;
        return 0;
    }
    for (int k = 1; k < 5; ++k) {
        if (flags[k]) {
            kind = static_cast<BYTE>(k);
            return 0;
        }
    }
    // Reached when all five flags are off. This changes the global settings as well as kind, so
    // later calls find lines enabled.
    g.bLine = 1;
    kind = 0;
    return 0;
}

// ---- default thread entries ----

void WriteDefaultThread(CProfileAccess& app, ThreadRecord& e, int n) {
    // Entries outside 0 to 99 are skipped silently; the caller gets no sign that nothing was
    // written.
    if (n < 0 || n > 99) return;
    const char* s = "SYSEMBTHREAD_DEFAULT";
    app.WriteProfileIntText(s, IndexedKey("Number[%d]", n), e.number);
    app.WriteProfileIntText(s, IndexedKey("Color[%d]", n), static_cast<int>(e.color));
    app.WriteProfileText(s, IndexedKey("Explain[%d]", n), e.explain);
    app.WriteProfileText(s, IndexedKey("Code[%d]", n), e.code);
    app.WriteProfileText(s, IndexedKey("Brand[%d]", n), e.brand);
    // The density is stored under the key "SpaceType"; the reader uses the same key, so both must
    // change together.
    app.WriteProfileIntText(s, IndexedKey("SpaceType[%d]", n), e.density);
}

void ReadDefaultThread(CProfileAccess& app, ThreadRecord& e, int n) {
    if (n < 0 || n > 99) return;
    const char* s = "SYSEMBTHREAD_DEFAULT";
    e.number = app.GetProfileIntText(s, IndexedKey("Number[%d]", n), e.number);
    // The colour travels as a signed int and is cast back here; the two casts preserve all 32
    // bits.
    e.color = static_cast<COLORREF>(app.GetProfileIntText(s, IndexedKey("Color[%d]", n), static_cast<int>(e.color)));
    e.explain = app.GetProfileText(s, IndexedKey("Explain[%d]", n), e.explain);
    e.code = app.GetProfileText(s, IndexedKey("Code[%d]", n), e.code);
    e.brand = app.GetProfileText(s, IndexedKey("Brand[%d]", n), e.brand);
    e.density = app.GetProfileIntText(s, IndexedKey("SpaceType[%d]", n), e.density);
    // Runs last because it works on the texts loaded above.
    FitThreadTexts(e);
}

// ---- start-up settings ----

void WindowSettings::Init(WindowSettings& settings) {
    settings = WindowSettings();
    // The background comes from m_sysBackColor here, so an initialised record can differ from a
    // default-constructed one, which is white.
    settings.color = static_cast<int>(m_sysBackColor);
}

namespace {

ProfileItems PageItems(InitSettings& i) {
    const char* s = "SYSPARA_INIT";
    return {{s, "PageType", &i.PageType}, {s, "PageW", &i.PageW},
            {s, "PageH", &i.PageH}, {s, "PageUnit", &i.PageUnit}};
}

// Takes just the window part, so the window defaults can be saved or loaded without an
// InitSettings record.
ProfileItems WindowItems(WindowSettings& w) {
    const char* s = "SYSPARA_INIT";
    return {{s, "WindowBackColor", &w.color}, {s, "WindowShowBorder", &w.border},
            {s, "WindowShowShadow", &w.shadow}, {s, "WindowThwart", &w.thwart}};
}

ProfileItems InitTail(InitSettings& i) {
    const char* s = "SYSPARA_INIT";
    return {{s, "nTempZoom", &i.nTempZoom}, {s, "bDocCfgObj", &i.bDocCfgObj},
            {s, "bDrawDuplication", &i.bDrawDuplication}};
}

}  // namespace

void WritePageDefaults(CProfileAccess& app, InitSettings& i) { WriteProfileItems(app, PageItems(i)); }
void ReadPageDefaults(CProfileAccess& app, InitSettings& i) { ReadProfileItems(app, PageItems(i)); }
void WriteWindowDefaults(CProfileAccess& app, WindowSettings& w) { WriteProfileItems(app, WindowItems(w)); }
void ReadWindowDefaults(CProfileAccess& app, WindowSettings& w) { ReadProfileItems(app, WindowItems(w)); }

void WriteInitSection(CProfileAccess& app, InitSettings& i) {
    app.WriteProfileIntText("SYSPARA_INIT", "nOperationNum", i.nOperationNum);
    WritePageDefaults(app, i);
    WriteWindowDefaults(app, i.window);
    WriteProfileItems(app, InitTail(i));
}

// Reads the same parts in the order WriteInitSection writes them. The page and window parts go
// through functions that can also be called alone.
void ReadInitSection(CProfileAccess& app, InitSettings& i) {
    i.nOperationNum = app.GetProfileIntText("SYSPARA_INIT", "nOperationNum", i.nOperationNum);
    ReadPageDefaults(app, i);
    ReadWindowDefaults(app, i.window);
    ReadProfileItems(app, InitTail(i));
}

// Translates the stored operation number into a tool number. The default operation 2 has no case
// of its own and gives 38, as do negative numbers and those above 8.
int InitialToolOfOperation() {
    switch (g_initSettings.nOperationNum) {
    case 0:
    case 1: return 1;
    case 3: return 6;
    case 4: return 23;
    case 5: return 28;
    case 6: return 22;
    case 7: return 33;
    case 8: return 32;
    default: return 38;
    }
}
