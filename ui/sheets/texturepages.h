// The texture pages of the stitch-object sheets: the outline and hole
// texture page ("轮廓及内孔纹理"), which walks the object's boundaries, and
// the main texture page ("主纹理"), which walks the textures that cover the
// whole object (pattern guides on curves without nodes).
//
// Both change the object's guide and pattern lists at once. Before their
// first change they keep a deep copy of both lists, shared by all texture
// pages of the object; a sheet that ends with Cancel puts the copy back,
// one that ends with OK drops it.
#pragma once
#include <memory>

#include "objects/fillpatterns.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/sheets/sheetframe.h"

class CObList;

// What a texture page is handed by its sheet when the sheet shows all its
// pages; the pattern list only for objects built on the fill base.
struct TexturePageBinding {
    int allowSubSheets = 1;
    CObject* object = nullptr;
    CObList* guides = nullptr;
    CObList* patterns = nullptr;
};
// The binding of an object: its guide list and, for a fill, its pattern
// list.
TexturePageBinding TextureBindingOf(CObject* object, int allowSubSheets);

// The copy of an object's lists taken before the first change; the texture
// pages of one object share it while any of them holds it.
class CTextureListBackup {
public:
    // Takes the copy unless one is held for the object.
    void Keep(CObject* object);
    // Cancel: the lists as they were (once, whichever page asks first).
    void Restore();
    // OK: the changes stay.
    void Drop();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// The texture kind names of a pattern role or pattern type ("矢量图案",
// "点阵图案", "斜纹", "主题花纹"); empty for anything else.
CString PatternKindName(int type);

class COutlineTextPage : public CPropertyPage {
    DECLARE_DYNAMIC(COutlineTextPage)
public:
    static constexpr UINT IDD = 160;
    COutlineTextPage() : CPropertyPage(IDD) {}

    void Bind(const TexturePageBinding& binding);

    int m_bAllowSubSheets = 1;
    CObject* m_pObject = nullptr;
    CObList* m_pGuideList = nullptr;
    CObList* m_pPatternList = nullptr;

    POSITION m_posCurrent = nullptr;
    POSITION m_posNext = nullptr;
    POSITION m_posBoundary = nullptr;
    POSITION m_posPattern = nullptr;
    int m_nRole = 0;
    int m_nPatternType = -1;
    int m_nBoundaryType = -1;
    int m_bOutlineMode = 1;
    int m_bHasPattern = 0;
    CObject* m_pPattern = nullptr;
    CObject* m_pBoundary = nullptr;
    CSlantTexture m_texture;
    CTextureListBackup m_backup;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ResetState();
    void Search(POSITION start);
    void Refresh();
    void UpdateControls();
    void UpdateKindTexts();
    void UpdateChangeGroup();
    void UpdateChangeButtons();
    void DrawPreview();
    bool Convertible() const;
    void OpenBoundarySheet();
    void OpenPatternSheet();
    void DeleteBoundary();
    void ConvertToCurves();
    void ChangeBoundary();
    void OpenChangeParameters();
    // Removes the boundary and the patterns no hole refers to any more;
    // m_posNext becomes the guide after it.
    void RemoveBoundary();

    CComboBox m_cbOutline, m_cbTexture, m_cbChange;
    CStatic m_preview;
    CBitmap m_bmpPreview;
};

class CMainTextPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMainTextPage)
public:
    static constexpr UINT IDD = 174;
    CMainTextPage() : CPropertyPage(IDD) {}

    void Bind(const TexturePageBinding& binding);

    int m_bAllowSubSheets = 1;
    CObject* m_pObject = nullptr;
    CObList* m_pGuideList = nullptr;
    CObList* m_pPatternList = nullptr;
    int m_bReady = 0;
    CSlantTexture m_texture;
    POSITION m_posPattern = nullptr;
    POSITION m_posTexture = nullptr;
    POSITION m_posNext = nullptr;
    int m_nRole = 16;
    POSITION m_posCurrent = nullptr;
    int m_nPatternType = -1;
    int m_nBoundaryType = -1;
    int m_bHasPattern = 0;
    CObject* m_pPattern = nullptr;
    CObject* m_pBoundary = nullptr;
    CTextureListBackup m_backup;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ResetState();
    void Search(POSITION start);
    void UpdateGroup();
    void UpdateAddButtons();
    void DeleteTexture();
    void AddTexture();
    void OpenAddParameters();
    bool AnyMainTexture() const;

    CComboBox m_cbKind;
};

// The pattern a guide's style refers to in the list, with its position;
// null when the guide refers to none there.
CObject* GuidePattern(CObject* guide, const CObList* patterns, POSITION* at = nullptr);
// A pattern guide on a curve without nodes: a main texture.
bool IsMainTextureGuide(const CObject* guide);
// Draws the list into the picture control on black, the object at current
// in red and the others in silver, fitted with the aspect kept.
void ShowGuidePreview(CWnd* page, CStatic& control, CBitmap& bitmap, const CObList& list, POSITION current);
