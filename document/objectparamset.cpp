#include "document/objectparamset.h"

#include "objects/fillpatterns.h"

#include <sys/stat.h>

#include <cstdio>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/mesh.h"
#include "objects/shapes/spiral.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/drawingview.h"

namespace {

constexpr int kEndTag = 0;
constexpr int kArchiveBuffer = 4096;

// kUnstored: a default that is neither written nor copied between sets.
enum class Part { kVector, kStitch, kTexture, kUnstored };

// The stored order of the defaults: tag (-1: never written), type code
// (-1: none) and class.
struct SlotInfo {
    int tag;
    int type;
    const char* className;
    Part part;
};

constexpr SlotInfo kSlots[CObjectParamSet::kSlotCount] = {
    {1000, 13, "CTBezier", Part::kVector},     {1001, 6, "CRectangle", Part::kVector},
    {-1, 20, "CTrapezia", Part::kUnstored},     {1002, 8, "CPolygon", Part::kVector},
    {1003, 5, "CEdCurve", Part::kVector},       {1004, 19, "CAlterCurve", Part::kVector},
    {1005, 12, "CSpline", Part::kVector},       {1006, 11, "CPolyLine", Part::kVector},
    {1007, 4, "CCurve", Part::kVector},         {1008, 14, "CArc3", Part::kVector},
    {1009, 15, "CCircle", Part::kVector},       {1010, 7, "CEllipse", Part::kVector},
    {1011, 10, "CMesh", Part::kVector},         {1012, 9, "CSpiral", Part::kVector},
    {1013, 16, "CWord", Part::kVector},         {1014, 17, "CText", Part::kVector},
    {2000, 200, "CManual", Part::kStitch},      {2001, 201, "CRun", Part::kStitch},
    {2003, 209, "CCeed", Part::kStitch},        {2004, 202, "CSatin", Part::kStitch},
    {2005, 212, "CEdgeSat", Part::kStitch},     {2006, 203, "CTASatin", Part::kStitch},
    {2007, 204, "CStereo", Part::kStitch},      {2008, 205, "CJumpSat", Part::kStitch},
    {2009, 206, "CEChar", Part::kStitch},       {2010, 207, "CTurnCeed", Part::kStitch},
    {2011, 208, "CCurveCeed", Part::kStitch},   {2012, 210, "CDupFill", Part::kStitch},
    {2013, 211, "CMotifFill", Part::kStitch},   {2014, 213, "CMaltShape", Part::kStitch},
    {2015, 214, "CWaveShape", Part::kStitch},   {2016, 215, "CTriangleShape", Part::kStitch},
    {2017, 216, "CSquareShape", Part::kStitch}, {2018, 217, "CLinksShape", Part::kStitch},
    {2023, 223, "CTwoLinksShape", Part::kStitch}, {2019, 218, "CBirdShape", Part::kStitch},
    {2020, 219, "CAstroidShape", Part::kStitch}, {3000, -1, "CSlantTexture", Part::kTexture},
    {3001, -1, "CSlantTexture", Part::kTexture}, {2021, 220, "CCrossShape", Part::kStitch},
    {2022, 221, "CHelicedShape", Part::kStitch},
    // The special-shape tools' defaults, vector mode then stitch mode: no
    // default by type code, reached through GetSpecialShapeDefault.
    {-1, -1, "CSpecialShape", Part::kUnstored},
    {-1, -1, "CSpecialShape", Part::kUnstored},
};
constexpr int kVectorSpecialSlot = CObjectParamSet::kSlotCount - 2;
constexpr int kStitchSpecialSlot = CObjectParamSet::kSlotCount - 1;

CObject* NewOfClass(const char* name) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    return cls ? cls->CreateObject() : nullptr;
}

int SlotOfTag(int tag) {
    if (tag <= 0) return -1;
    for (int i = 0; i < CObjectParamSet::kSlotCount; ++i)
        if (kSlots[i].tag == tag) return i;
    return -1;
}

const SlotInfo& SlotInfoOfTag(int tag) {
    static constexpr SlotInfo kNone = {-1, -1, "", Part::kUnstored};
    const int slot = SlotOfTag(tag);
    return slot < 0 ? kNone : kSlots[slot];
}

// The spiral and mesh defaults have no clone; they take the other set's
// default through their own copy.
void CopyUnclonedDefault(CObject* dest, const CObject* src) {
    auto* spiral = dynamic_cast<CSpiral*>(dest);
    if (auto* from = dynamic_cast<const CSpiral*>(src); spiral && from) spiral->CopyFrom(from);
    auto* mesh = dynamic_cast<CMesh*>(dest);
    if (auto* from = dynamic_cast<const CMesh*>(src); mesh && from) mesh->CopyFrom(from);
}

bool InParts(Part part, int flags) {
    if (part == Part::kUnstored) return false;
    if (part == Part::kVector) return (flags & CObjectParamSet::kVectorPart) != 0;
    return (flags & CObjectParamSet::kStitchPart) != 0;  // stitch defaults and the spare textures
}

// Profile keys of the settings words.
constexpr const char* kMainTextSection = "STITCH_MAINTEXT_TYPE";
constexpr const char* kElementSection = "STITCH_ELEMENT_TYPE";
constexpr const char* kClipboardSection = "CLIPBOARD";
constexpr const char* kSysPatternKey = "nSelctedInnerSysPatternIndex";

}  // namespace

CObjectParamSet::CObjectParamSet() {
    for (int i = 0; i < kSlotCount; ++i) m_slots[i].reset(NewOfClass(kSlots[i].className));
    if (auto* vector = dynamic_cast<CSpecialShape*>(m_slots[kVectorSpecialSlot].get()))
        vector->m_nMode = CSpecialShape::kVectorMode;
}

CSpecialShape* CObjectParamSet::GetSpecialShapeDefault(int mode) const {
    if (mode != CSpecialShape::kVectorMode && mode != CSpecialShape::kStitchMode) return nullptr;
    const int slot = mode == CSpecialShape::kVectorMode ? kVectorSpecialSlot : kStitchSpecialSlot;
    return dynamic_cast<CSpecialShape*>(m_slots[slot].get());
}

CObjectParamSet::~CObjectParamSet() = default;

void CObjectParamSet::CopyFrom(const CObjectParamSet& other, int flags) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!InParts(kSlots[i].part, flags) || !other.m_slots[i]) continue;
        if (CObject* copy = CloneObject(other.m_slots[i].get())) {
            m_slots[i].reset(copy);
            continue;
        }
        if (!m_slots[i]) m_slots[i].reset(NewOfClass(kSlots[i].className));
        CopyUnclonedDefault(m_slots[i].get(), other.m_slots[i].get());
    }
    if (!(flags & kStitchPart)) return;
    m_nSatinMainTextType = other.m_nSatinMainTextType;
    m_nEdgeSatMainTextType = other.m_nEdgeSatMainTextType;
    m_nTASatinMainTextType = other.m_nTASatinMainTextType;
    m_nTurnCeedMainTextType = other.m_nTurnCeedMainTextType;
    m_nCurveCeedMainTextType = other.m_nCurveCeedMainTextType;
    m_nCeedMainTextType = other.m_nCeedMainTextType;
    m_posSysPattern = other.m_posSysPattern;
    m_nStitchEleType = other.m_nStitchEleType;
}

void CObjectParamSet::CopyParamsFrom(const CObjectParamSet& other, int flags) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (kSlots[i].part == Part::kTexture || !InParts(kSlots[i].part, flags)) continue;
        CopyObjectParams(m_slots[i].get(), other.m_slots[i].get());
    }
}

CObject* CObjectParamSet::GetDefaultObject(int type) const {
    if (type < 0) return nullptr;
    for (int i = 0; i < kSlotCount; ++i)
        if (kSlots[i].type == type) return m_slots[i].get();
    return nullptr;
}

CRectangle* CObjectParamSet::GetRectangleDefault() const {
    return reinterpret_cast<CRectangle*>(GetDefaultObject(6));
}

CCircle* CObjectParamSet::GetCircleDefault() const { return reinterpret_cast<CCircle*>(GetDefaultObject(15)); }

CSlantTexture* CObjectParamSet::GetDefaultTexture() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (kSlots[i].part == Part::kTexture) return static_cast<CSlantTexture*>(m_slots[i].get());
    return nullptr;
}

int* CObjectParamSet::GetMainTextTypeSlot(int type) {
    switch (type) {
    case 202: return &m_nSatinMainTextType;
    case 212: return &m_nEdgeSatMainTextType;
    case 203: return &m_nTASatinMainTextType;
    case 207: return &m_nTurnCeedMainTextType;
    case 208: return &m_nCurveCeedMainTextType;
    case 209: return &m_nCeedMainTextType;
    default: return nullptr;
    }
}

int CObjectParamSet::GetStitchElementType() const {
    switch (m_nStitchEleType) {
    case 1: return 17;
    case 2: return 16;
    case 3: return 703;
    case 4: return 700;
    default: return 1;
    }
}

bool CObjectParamSet::SaveToFile(const char* path) {
    if (!path || !*path) return false;
    CSafeSaveFile file;
    if (!file.Open(path)) return false;
    m_strFilePath = path;
    try {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        for (int i = 0; i < kSlotCount; ++i) {
            if (!m_slots[i] || kSlots[i].tag < 0) continue;
            ar << kSlots[i].tag;
            m_slots[i]->Serialize(ar);
        }
        ar << kEndTag;
        ar.Close();
        file.Close();
    } catch (const CException&) {
        file.Abort();
        return false;
    }
    return true;
}

bool CObjectParamSet::ReadTagged(CArchive& ar) {
    for (bool first = true;; first = false) {
        int tag = kEndTag;
        ar >> tag;
        if (ReadTextureCurveRecord(ar, tag)) continue;
        if (ReadSlotRecord(ar, SlotOfTag(tag))) continue;
        // Tag 0, or a tag this set does not hold, ends the reading; a file
        // whose first word is neither is no library at all.
        return tag == kEndTag || !first;
    }
}

bool CObjectParamSet::ReadSlotRecord(CArchive& ar, int slot) {
    if (slot < 0 || !m_slots[slot]) return false;
    // Read into a fresh object so that a bad record leaves the default as
    // it was.
    std::unique_ptr<CObject> fresh(NewOfClass(kSlots[slot].className));
    if (!fresh) return false;
    fresh->Serialize(ar);
    m_slots[slot] = std::move(fresh);
    return true;
}

bool CObjectParamSet::LoadFromFile(const char* path) {
    if (!path || !*path) return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return false;
    m_strFilePath = path;
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    return LoadFromArchive(ar);
}

bool CObjectParamSet::LoadFromArchive(CArchive& ar) {
    try {
        return ReadTagged(ar);
    } catch (const CException&) {
        return false;
    }
}

bool CObjectParamSet::Save() {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    profile.WriteProfileIntText(kMainTextSection, "m_nSatinMainTextType", m_nSatinMainTextType);
    profile.WriteProfileIntText(kMainTextSection, "m_nEdgeSatMainTextType", m_nEdgeSatMainTextType);
    profile.WriteProfileIntText(kMainTextSection, "m_nTASatinMainTextType", m_nTASatinMainTextType);
    profile.WriteProfileIntText(kMainTextSection, "m_nTurnCeedMainTextType", m_nTurnCeedMainTextType);
    profile.WriteProfileIntText(kMainTextSection, "m_nCurveCeedMainTextType", m_nCurveCeedMainTextType);
    profile.WriteProfileIntText(kMainTextSection, "m_nCeedMainTextType", m_nCeedMainTextType);
    profile.WriteProfileIntText(kElementSection, "m_nStitchEleType", m_nStitchEleType);
    // The system pattern by its place in the main window's pattern list.
    int sysPattern = -1;
    if (const CMainFrame* frame = GetMainFrame()) frame->FindPatternClip(m_posSysPattern, &sysPattern);
    profile.WriteProfileIntText(kClipboardSection, kSysPatternKey, sysPattern);
    if (!EnsureConfigFolder(1)) return false;
    CString path;
    GetConfigFilePath(path, kObjectFile);
    if (!SaveToFile(path)) return false;
    if (!g_bSaveAttrBarValue) return true;
    // The attribute bars' values: the set in force for the active view.
    CString library;
    GetConfigFilePath(library, kDrawingLibrary);
    return GetObjectParamsIf(GetActiveDrawingView()).SaveToFile(library);
}

void CObjectParamSet::Load() {
    CProfileAccess profile;
    m_nSatinMainTextType = profile.GetProfileIntText(kMainTextSection, "m_nSatinMainTextType", m_nSatinMainTextType);
    m_nEdgeSatMainTextType =
        profile.GetProfileIntText(kMainTextSection, "m_nEdgeSatMainTextType", m_nEdgeSatMainTextType);
    m_nTASatinMainTextType =
        profile.GetProfileIntText(kMainTextSection, "m_nTASatinMainTextType", m_nTASatinMainTextType);
    m_nTurnCeedMainTextType =
        profile.GetProfileIntText(kMainTextSection, "m_nTurnCeedMainTextType", m_nTurnCeedMainTextType);
    m_nCurveCeedMainTextType =
        profile.GetProfileIntText(kMainTextSection, "m_nCurveCeedMainTextType", m_nCurveCeedMainTextType);
    m_nCeedMainTextType = profile.GetProfileIntText(kMainTextSection, "m_nCeedMainTextType", m_nCeedMainTextType);
    m_nStitchEleType = profile.GetProfileIntText(kElementSection, "m_nStitchEleType", m_nStitchEleType);
    const int sysPattern = profile.GetProfileIntText(kClipboardSection, kSysPatternKey, -1);
    if (const CMainFrame* frame = GetMainFrame(); frame && sysPattern >= 0)
        if (const POSITION pos = frame->m_patternClips.FindIndex(sysPattern)) m_posSysPattern = pos;
    if (ConfigFileExists(kObjectFile)) {
        CString path;
        GetConfigFilePath(path, kObjectFile);
        LoadFromFile(path);
    }
    ImportLegacyTextureFile();
    EnsureDefaultTextures(kEnsureAll);
    if (g_bSaveAttrBarValue && ConfigFileExists(kDrawingLibrary)) {
        CString library;
        GetConfigFilePath(library, kDrawingLibrary);
        LoadFromFile(library);
    }
}

void CObjectParamSet::ImportLegacyTextureFile() {
    if (!ConfigFileExists(kTextureFile)) return;
    CString path;
    GetConfigFilePath(path, kTextureFile);
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead)) return;
        try {
            CArchive ar(&file, CArchive::load, kArchiveBuffer);
            // The spare textures and the old texture records; any other
            // tag ends it.
            for (;;) {
                int tag = kEndTag;
                ar >> tag;
                if (ReadLegacyTextureRecord(ar, tag)) continue;
                if (SlotInfoOfTag(tag).part != Part::kTexture || !ReadSlotRecord(ar, SlotOfTag(tag))) break;
            }
            ar.Close();
        } catch (const CException&) {
        }
    }
    // Only this user's own copy goes; the import happens once.
    std::remove(path);
}

CString CObjectParamSet::GetConfigFolder() {
    const CString base = GetUserConfigFolder();
    return base.IsEmpty() ? CString() : base + "/CfgObj";
}

void CObjectParamSet::GetConfigFilePath(CString& out, int kind) {
    const char* name = kind == kObjectFile       ? "Object.CGO"
                       : kind == kTextureFile    ? "Texture.CGO"
                       : kind == kDrawingLibrary ? "Drawing.CLB"
                                                 : nullptr;
    const CString folder = GetConfigFolder();
    if (!name || folder.IsEmpty()) return;
    out = folder + "/" + name;
}

int CObjectParamSet::EnsureConfigFolder(int create) {
    const CString folder = GetConfigFolder();
    if (folder.IsEmpty()) return 0;
    struct stat st;
    if (::stat(folder, &st) == 0) return S_ISDIR(st.st_mode) ? 1 : 0;
    if (!create) return 0;
    const CString parent = GetUserConfigFolder();
    if (::stat(parent, &st) != 0 && ::mkdir(parent, 0700) != 0) return 0;
    return ::mkdir(folder, 0700) == 0 ? 1 : 0;
}

int CObjectParamSet::ConfigFileExists(int kind) {
    CString path;
    GetConfigFilePath(path, kind);
    return path.IsEmpty() ? 0 : FileExistsNonEmpty(path);
}

int CObjectParamSet::FileExistsNonEmpty(const char* path) {
    struct stat st;
    if (!path || ::stat(path, &st) != 0) return 0;
    return S_ISREG(st.st_mode) && st.st_size > 0 ? 1 : 0;
}

CObjectParamSet& GetGlobalObjectParams() {
    static CObjectParamSet s_set;
    return s_set;
}

CObjectParamSet& GetObjectParamsIf(CDrawingView* view) {
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (g_initSettings.bDocCfgObj && doc) return doc->m_defaultParams;
    return GetGlobalObjectParams();
}
