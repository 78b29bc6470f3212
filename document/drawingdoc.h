// CDrawingDoc: the design document. It owns the header, the thread table,
// the output parameters, the origin, the ordered layers with their drawing
// objects, its own default object-parameter set and the undo-recording
// context that the editing commands share with the first drawing view.
#pragma once
#include <vector>

#include "document/designinfo.h"
#include "document/objectparamset.h"
#include "document/objectposlist.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "foundation/threadrecord.h"
#include "image/dibmp.h"
#include "machine/outputparams.h"
#include "platform/win/docview.h"
#include "view/stitchcursor.h"

class CDrawingView;
class CObArray;
class CGuideLine;
class CGrid;
class CLayer;
class CUndoRecord;

// The document's header record: previews, extent, page and window settings
// and the statistics of the compiled design.
struct DesignHeader {
    COLORREF m_clrPreviewBack = 0;
    int m_nPreviewMarginX = 6;
    int m_nPreviewMarginY = 4;
    CDibmp m_iconSmall;  // 32 x 32
    CDibmp m_iconLarge;  // 80 x 60
    RECT m_rcExtent = {0, 0, 0, 0};
    PageSize m_page;
    WindowSettings m_window;
    int m_nLayerCount = 0;
    int m_nGroupCount = 0;
    int m_nObjectCount = 0;
    int m_nVectorCount = 0;
    int m_nTextCount = 0;
    int m_nPictureCount = 0;
    int m_nEmbeddedCount = 0;
    int m_nStitchObjectCount = 0;
    CString m_strInfo;
    double m_dPrecision = 0.1;
    RECT m_rcStitchInfo = {0, 0, 0, 0};
    POINT m_ptFirstStitch = {0, 0};
    POINT m_ptLastStitch = {0, 0};
    double m_dThreadLength = 0.0;
    double m_dUpperThreadLength = 0.0;
    double m_dBobbinThreadLength = 0.0;
    int m_nColorCount = 0;
    int m_nColorChangeCount = 0;
    int m_nStitchCount = 0;
    int m_nJumpCount = 0;
    int m_nTrimCount = 0;
    std::vector<ColorBlockRecord> m_colorBlocks;
};

struct DesignThreadTable {
    static constexpr int kSlots = 100;
    int count = 0;
    ThreadRecord slots[kSlots];
    int current = 0;
};

// The recording context of the undo steps.
struct UndoContext {
    int recording = 0;
    int type = 0;
    int command = 0;
    CString name;
};

class CDrawingDoc : public CDocument {
    DECLARE_DYNCREATE(CDrawingDoc)
public:
    static constexpr int kFileVersion = 426;

    CDrawingDoc();
    ~CDrawingDoc() override;
    CDrawingDoc(const CDrawingDoc&) = delete;
    CDrawingDoc& operator=(const CDrawingDoc&) = delete;

    BOOL OnNewDocument() override;

    // ---- output ----
    int SetOutputMachine(int machineType, int dataFormat, double precision);
    // Starts a design-information record from the document.
    void InitDesignInfo(DesignInfo& info) const;
    static void ComputeOutputOrigin(OutputParams& output, const RECT& rect);
    void UpdateOutputOrigin() { ComputeOutputOrigin(m_output, m_rcStitch); }

    // ---- layers ----
    CLayer* GetCurrentLayer() const;
    int GetLayerIndex(POSITION layerPos) const;
    CLayer* FindGridLayer() const;
    CLayer* FindGuideLineLayer(POSITION* posOut) const;
    POSITION FindGuideLineLayerPos() const;
    int CountNonGridLayers() const;
    void InitGridForView();
    int SetGridParameters(CGrid* grid, const CGrid* newGrid);
    int ModifyGuideLine(CGuideLine* line, const CGuideLine* newValues);
    int DeleteGuideLine(CGuideLine*& line);
    int FindNearestGuideLinePoint(POINT& pt, double* distanceOut = nullptr) const;
    int SnapPoint(POINT& pt, int toGrid, int toGuideLines) const;

    // ---- layer operations (doclayers.cpp) ----
    // The attributes of a layer as the layer dialogs hand them over.
    struct LayerAttributes {
        CString name;
        BYTE flags[6] = {1, 1, 1, 0, 0, 0};
        COLORREF colour = 0xFFFFFF;
    };
    static LayerAttributes AttributesOf(const CLayer* layer);
    CLayer* GetLayerAt(int index) const;
    int GetCurrentLayerIndex() const { return GetLayerIndex(m_posCurrentLayer); }
    int SelectLastLayer();
    int SelectNextLayer(int forward);
    int SetCurrentLayerByIndex(int index);
    int SetCurrentLayer(POSITION pos);
    CLayer* AddNewLayer();
    int AppendLayer(CLayer* layer, int cursorMode);
    int AppendLayers(CObList& layers, int cursorMode);
    int DeleteLayer(int index);
    int MoveLayer(int from, int to);
    int MoveSelectedObjectsToLayer(int from, int to);
    int CopySelectedObjectsToLayer(int from, int to);
    int SetLayerAttributes(CLayer* layer, const LayerAttributes& record, int mask);
    int SetLayerAttributesByIndex(int index, const LayerAttributes& record, int mask);
    int ToggleLayerFlags(CLayer* layer, int mask);
    int ToggleLayerFlagsByIndex(int index, int mask);
    int RenameLayer(int index, const CString& name);
    int SetLayerColour(CLayer* layer, COLORREF colour);
    int SetLayerColourByIndex(int index, COLORREF colour);
    int GetLayerAllowedChanges(int index, int& mask) const;
    void UpdateViewsForLayer(CLayer* layer, int colourChanged, int hadSelection);
    int LayersByColour();
    int QueryObjectFlags(const void* reference, int bits) const;
    int CollectObjectsByState(int bits, const void* reference, int categoryMask, CObArray* out) const;
    void ApplyObjectsHeaderFlags(const CObArray& objects, int bits, int value, int categoryMask) const;
    int ExchangeLayerList(CObList& layers, int selectLast);
    // Removes the object from its layer without deleting it; null when the
    // position names none.
    CObject* DetachObject(const ObjectPos& pos);
    void SetPageSettings(const PageSize& page, const WindowSettings& window);
    void SetPageSize(int unit, double width, double height);
    void SetPageKindAndSize(int kind, double width, double height);
    void SetLandscape(int flag);
    void SetShowBorder(int flag);
    void SetShowShadow(int flag);
    void SetBackgroundColour(COLORREF colour);

    // ---- positions ----
    CDrawingView* GetFirstDrawingView() const;
    // 0 when either position is missing; the object index is -1 for a
    // missing object.
    int PosToIndicesChecked(const ObjectPos& pos, int& layerIndex, int& objectIndex) const;
    int IndicesToPos(const ObjectIndexPair& pair, ObjectPos& pos) const;
    CObject* GetObjectAt(const ObjectIndexPair& pair) const;
    void RecalcExtent(RECT* out, int recomputeLayers, int markModified);
    int UpdateFrameTitle() { return GetFirstDrawingView() ? 1 : 0; }

    // ---- undo recording ----
    int SetUndoContext(int recording, int type, int command);
    void SetUndoName(const char* text) { m_strUndoName = text ? text : ""; }
    void GetUndoContext(UndoContext& out) const;
    void RestoreUndoContext(const UndoContext& context);
    // level: 0 a layer step (obj a layer or null), 1 an object step.
    CString GetUndoStepName(int type, int level, const CObject* obj) const;

    int RecordUndoForObject(CObject* obj, const ObjectPos& pos, const StitchCursorState& cursor, int kind,
                            CObject* extra);
    int RecordUndoForRun(const ObjectPos& start, int n, const StitchCursorState& cursor, int kind, CObject* extra);
    int RecordUndoForRelocation(const CObjectPosList& before, const CObjectPosList& after,
                                const StitchCursorState& cursor);
    int RecordUndoForPositions(const CObjectPosList& pairs, const StitchCursorState& cursor);
    int RecordUndoForNewLayer(CLayer* layer, POSITION pos, const StitchCursorState& cursor, int oldIndex);
    int RecordUndoForNewLayers(POSITION first, int count, const StitchCursorState& cursor, int oldIndex);
    int RecordUndoForLayerMove(int from, int to, const StitchCursorState& cursor, int oldIndex);
    int RecordUndoForLayerReplace(CObList& layers, int oldIndex, const StitchCursorState& cursor);
    int PushDeleteRecord(CUndoRecord* record, const StitchCursorState& cursor);
    int PushGroupRecord(CUndoRecord* record, const StitchCursorState& cursor);
    int PushUndoRecord(CUndoRecord* record, const StitchCursorState& cursor);
    int PushReplaceRecord(CUndoRecord* record, const StitchCursorState& cursor);
    int PushUndoRecordForObject(CUndoRecord* record, const StitchCursorState& cursor);
    int PushUndo(CUndoRecord* record);
    int PushPlainRecord(CUndoRecord* record);
    int PushEditRecord(CUndoRecord* record, const StitchCursorState& cursor);
    int PushPositionsRecord(CUndoRecord* record);
    int PushLayerRecord(CUndoRecord* record, const StitchCursorState& cursor, int oldIndex);

    // ---- commands ----
    void OnDesignInfo() {}
    void OnUpdateEnable(CCmdUI* ui);
    void OnUpdateDisable(CCmdUI* ui);
    void OnUpdateSendMail(CCmdUI* ui);
    void OnFileSendMail();
    void OnPageLandscape() { SetLandscape(1); }
    void OnPagePortrait() { SetLandscape(0); }

    CString m_strRestorePathName;
    int m_nSpare = 0;
    int m_bSaveAsFromCurrentDir = 0;
    int m_bSaveAsNoFolder = 0;
    int m_nVersion = kFileVersion;
    CObList m_layers;  // CLayer (owned)
    DesignHeader m_header;
    DesignThreadTable m_threads;
    OutputParams m_output;
    CompensationParams m_compensation;
    POINT m_ptOrigin = {0, 0};
    COLORREF m_threadColors[DesignThreadTable::kSlots] = {};
    POINT m_ptViewOrigin = {0, 0};
    double m_dZoom = 1.0;
    double m_dMinZoom = 0.001;
    POSITION m_posCurrentLayer = nullptr;
    ObjectPos m_curPos;
    int m_nCurSpare[2] = {0, 0};
    CObjectParamSet m_defaultParams;
    RECT m_rcStitch = {0, 0, 0, 0};
    int m_bUndoRecording = 0;
    int m_nUndoType = 0;
    int m_nUndoCommand = 0;
    CString m_strUndoName;
    // The embedded items of the design (owned); the design file fills it.
    CObList m_embeddedItems;

    DECLARE_MESSAGE_MAP()

private:
    void ResetHeader();
    void InitThreadTable();
    void AppendBuiltinLayers();
    // The first drawing view when recording is on; null otherwise.
    CDrawingView* RecordingView() const;
    // Stamps and appends a record: redo steps dropped first.
    int Push(CDrawingView* view, CUndoRecord* record, int level, int objectLevel, const CObject* nameObject,
             const StitchCursorState* cursor);
    CUndoRecord* NewRecord(CDrawingView* view) const;
    void AppendFollowing(CUndoRecord* r, const ObjectPos& pos, int kind, CObject* extra, const ObjectPos& last);
};
