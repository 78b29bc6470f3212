// CObjectParamSet: one default object for each creatable object type. New
// objects drawn with a tool, and objects converted from one type to another,
// take their parameters from it. The main frame keeps the global set in the
// per-user file "Object.CGO"; every document keeps its own copy.
//
// The defaults are held in slots in the order of the stored file; types
// whose classes the program does not have yet have no slot.
#pragma once
#include <memory>

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CArchive;
class CCircle;
class CRectangle;
class CSlantTexture;
class CEdCurve;
class CSpecialShape;

class CObjectParamSet {
public:
    // Flags of CopyFrom and CopyParamsFrom.
    enum { kVectorPart = 1, kStitchPart = 2 };
    // Kinds of GetConfigFilePath and ConfigFileExists.
    enum { kObjectFile = 0, kTextureFile = 1, kDrawingLibrary = 2 };
    // Modes of EnsureDefaultTextures: 0 and 1 everything, 3 the texture
    // edit curves, 4 the main textures, 5 the ceed's inner-hole texture.
    enum { kEnsureEverything = 0, kEnsureAll = 1, kEnsureCurves = 3, kEnsureMainTextures = 4, kEnsureCeedHole = 5 };

    CObjectParamSet();
    ~CObjectParamSet();
    CObjectParamSet(const CObjectParamSet&) = delete;
    CObjectParamSet& operator=(const CObjectParamSet&) = delete;

    // Full copies of the other set's defaults of the parts in flags (flag 2
    // also the spare textures and the settings words).
    void CopyFrom(const CObjectParamSet& other, int flags);
    // Only the parameter records (no geometry) of the parts in flags.
    void CopyParamsFrom(const CObjectParamSet& other, int flags);
    // The default of a type code; null for any other code.
    CObject* GetDefaultObject(int type) const;
    int* GetMainTextTypeSlot(int type);
    int GetStitchElementType() const;
    CRectangle* GetRectangleDefault() const;
    CCircle* GetCircleDefault() const;
    // The slant texture a conversion gives a new object of the type; null
    // when the type has none of its own (the set's default texture is then
    // used).
    CSlantTexture* GetTextureFor(int type) const;
    // The special-shape tools' defaults (mode 0 vector, otherwise stitch).
    CSpecialShape* GetSpecialShapeDefault(int mode) const;
    CSlantTexture* GetDefaultTexture() const;
    // The texture edit curve of the default of the type (the first role-1
    // offset curve among its guides; the edge curve for 212); null for
    // types without one.
    CEdCurve* GetTextureCurve(int type) const;
    // The ceed default's inner-hole texture (type 209 only), else null.
    CSlantTexture* GetCeedTexture(int type) const;
    // Gives the defaults that lack them their texture edit curves, main
    // textures and the ceed's inner-hole texture, as the mode asks.
    void EnsureDefaultTextures(int mode);
    // Each texture edit curve that both sets have takes the other set's
    // offset settings (ensure: the curves are made first where missing).
    void CopyTextureCurvesFrom(const CObjectParamSet& other, int ensure);

    // Writes the tagged records and tag 0 to path through a safe save; the
    // path is kept. False (the file untouched) when it cannot be written.
    bool SaveToFile(const char* path);
    // Reads tagged records until tag 0 or a tag it does not know. A record
    // that cannot be read ends the reading; every default read before it
    // keeps its new value and the others their old ones. False when the
    // file cannot be opened, a record is bad, or the first tag is neither 0
    // nor one it knows (no library).
    bool LoadFromFile(const char* path);
    // The same over an open archive (reading libraries from other sources).
    bool LoadFromArchive(CArchive& ar);
    // The settings words to the profile, then "Object.CGO".
    bool Save();
    // The settings words from the profile, then "Object.CGO" when it has data.
    void Load();
    // Reads the spare textures from "Texture.CGO" and deletes that file.
    void ImportLegacyTextureFile();

    // The per-user folder "CfgObj" and its files.
    static CString GetConfigFolder();
    static void GetConfigFilePath(CString& out, int kind);
    static int EnsureConfigFolder(int create);
    static int ConfigFileExists(int kind);
    static int FileExistsNonEmpty(const char* path);

    int m_nSatinMainTextType = 0;
    int m_nEdgeSatMainTextType = 0;
    int m_nTASatinMainTextType = 0;
    int m_nTurnCeedMainTextType = 1;
    int m_nCurveCeedMainTextType = 1;
    int m_nCeedMainTextType = 1;
    POSITION m_posSysPattern = nullptr;
    int m_nStitchEleType = 0;
    CString m_strFilePath;

    static constexpr int kSlotCount = 43;

private:
    // False when the reading ends at an unknown first tag.
    bool ReadTagged(CArchive& ar);
    // Reads the record of a slot into a fresh object and swaps it in; false
    // when the slot has no default.
    bool ReadSlotRecord(CArchive& ar, int slot);
    // Tags 4000 to 4013: an offset curve that becomes a stitch default's
    // texture edit curve when it has none. False for other tags.
    bool ReadTextureCurveRecord(CArchive& ar, int tag);
    // Tags 5000 to 5006 of the old texture file; false for other tags.
    bool ReadLegacyTextureRecord(CArchive& ar, int tag);
    std::unique_ptr<CObject> m_slots[kSlotCount];
};

// The main frame's global set.
CObjectParamSet& GetGlobalObjectParams();
class CDrawingView;
// The set in force for a view: with "bDocCfgObj" on, the view's document's
// own set; otherwise (or without a view) the global set.
CObjectParamSet& GetObjectParamsIf(CDrawingView* view);
// The texture edit curve of a stitch object of the types that have one
// (212: its own edge curve); null for other objects and for null.
CEdCurve* GetStitchObjectEdCurve(const CObject* obj);
