// The property bar's one panel of the mesh and the spiral, the objects of
// the grid and spiral drawing tools: the mesh's columns and rows, the
// spiral's turns, its kind (equal spacing or widening turns, two bar
// buttons) and its expansion factor. It shows one object at a time, the
// tool's default object (shown-object flag 0) or a selected one (1); it
// builds and fills its controls only, the bar and the frame act on them.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/editex.h"
#include "ui/bars/propertybar.h"

class CDrawingView;
class CMesh;
class CObject;
class CSpiral;

class CMeshSpiralBarPanel : public CBarPanelTarget {
public:
    enum : UINT {
        kMeshIcon = 2990, kColumns = 2991, kRows = 2992, kColumnsSpin = 2993, kRowsSpin = 2994,
        kTurnsIcon = 2995, kTurns = 2996, kTurnsSpin = 2997, kEquidistant = 2998, kExpanding = 2999,
        kFactorIcon = 3000, kFactorSlider = 3001, kFactor = 3002,
        kBarBitmap = 521, kMeshBitmap = 518, kTurnsBitmap = 519, kFactorBitmap = 520, kTitle = 2989,
    };
    static constexpr int kItemCount = 12, kEquidistantItem = 6, kExpandingItem = 7;
    static constexpr int kMaxCount = 50, kMaxTurns = 100, kMaxFactor = 100;
    // What the controls show while the panel has no such object.
    static constexpr int kNoMeshColumns = 4, kNoMeshRows = 3, kNoSpiralTurns = 4, kNoSpiralFactor = 1;

    explicit CMeshSpiralBarPanel(CPropertyBar* bar);
    ~CMeshSpiralBarPanel() override;
    CMeshSpiralBarPanel(const CMeshSpiralBarPanel&) = delete;
    CMeshSpiralBarPanel& operator=(const CMeshSpiralBarPanel&) = delete;

    // The panel built for a mesh (type 10) or a spiral (type 9); 0 for any
    // other object or when a step fails.
    int Create(CDrawingView* view, CObject* object, int objectFlag);
    int CreateForMesh(CDrawingView* view, CMesh* mesh, int objectFlag);
    int CreateForSpiral(CDrawingView* view, CSpiral* spiral, int objectFlag);
    // Another mesh or spiral shown; nothing while the panel is being torn
    // down.
    void Update(CDrawingView* view, CObject* object, int objectFlag);
    void UpdateMesh(CDrawingView* view, CMesh* mesh, int objectFlag);
    void UpdateSpiral(CDrawingView* view, CSpiral* spiral, int objectFlag);
    void DestroyControls();

    bool OnControlChange(UINT) override { return false; }
    // The tool default's counts and expansion factor, typed or slid.
    bool OnControlNotify(UINT id, UINT code) override;
    // 10 while a mesh is shown, 9 while a spiral is, -1 before either.
    int GetPanelKind() const override;

    CPropertyBar* m_pBar;
    CDrawingView* m_pView = nullptr;
    CMesh* m_pMesh = nullptr;
    CSpiral* m_pSpiral = nullptr;
    // 0 for the default object of the current tool, 1 for a selected one.
    int m_bObjectFlag = 0;
    int m_bBuilt = 0;
    int m_bTearingDown = 0;

    CStatic m_stcMeshIcon, m_stcTurnsIcon, m_stcFactorIcon;
    CIntEdit m_editColumns, m_editRows, m_editTurns, m_editFactor;
    CIntSpinButton m_spinColumns, m_spinRows, m_spinTurns;
    CSliderCtrl m_sldFactor;

private:
    int Build(int columns, int rows, int turns, int factor);
    // Presses the button of the spiral's kind and releases the other.
    void PressKindButton(int kind);
    void ShowSpiral(const CSpiral& spiral);
    CBitmap m_bmpMeshIcon, m_bmpTurnsIcon, m_bmpFactorIcon;
};
