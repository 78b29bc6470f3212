// CDrawingDoc: the design document. It owns the header, the thread table,
// the output parameters, the origin, the ordered layers with their drawing
// objects, its own default object-parameter set and the undo-recording
// context that the editing commands share with the first drawing view.
#pragma once
#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "document/objectparamset.h"
#include "document/objectposlist.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "foundation/threadrecord.h"
#include "image/dibmp.h"
#include "machine/outputparams.h"
#include "platform/win/docview.h"
#include "view/stitchcursor.h"

class CDrawingView;
class CGuideLine;
class CGrid;
class CLayer;
class CUndoRecord;
class CBitmap;
class CDC;
class ViewSettingsRecord;
struct DesignFileData;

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

// The output record of a version-0 design file (30 int32 words) into the
// output parameters.
void ConvertOldOutputRecord(const int* oldWords, OutputParams& output);

class CDrawingDoc : public CDocument {
    DECLARE_DYNCREATE(CDrawingDoc)
public:
    static constexpr int kFileVersion = 426;

    CDrawingDoc();
    ~CDrawingDoc() override;
    CDrawingDoc(const CDrawingDoc&) = delete;
    CDrawingDoc& operator=(const CDrawingDoc&) = delete;

    BOOL OnNewDocument() override;

    // ---- design file ----
    // Open and save dispatch by the upper-cased extension; 1 on success.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The same open for a typed request of the program's own disk browser:
    // only there a folder "@ A:\\" or "@ B:\\" names a machine floppy.
    BOOL OpenFromDiskBrowser(LPCTSTR lpszPathName);
    // Command 57604: the file dialog of the design and export formats.
    void OnFileSaveAs();
    // Reads the whole file into fresh members and takes them over only when
    // everything was read; any failure throws and changes nothing.
    void Serialize(CArchive& ar) override;
    void SerializeHeader(CArchive& ar, DesignHeader& header);
    void SerializeThreadTable(CArchive& ar, DesignThreadTable& threads, COLORREF* colours);
    void UpdateHeader(int info, int small, int large);
    // Header statistics of the whole design (the compiled-stitch statistics
    // stay 0 until the design's compilation for statistics exists).
    void CollectDesignInfo(DesignInfo& info, int& drawingObjects, int& vectorObjects, int& textObjects);
    int RenderPreview(const RECT& rect, CBitmap& bitmap, CDC* dc, int width, int height, int marginX, int marginY,
                      COLORREF background);
    int GetCurrentLayerIndex() const;
    void RecalcLayerRects(int recompute, int flag) { RecalcExtent(nullptr, recompute, flag); }
    // The document's view-settings record, made on first need.
    ViewSettingsRecord& GetViewSettings();
    // Saves the design file through a temporary beside the target; 1 on
    // success, else 0 with the reason shown.
    int SaveDesignFile(const char* path);
    int OpenDesignFile(const char* path);
    // Vector export (DXF, WMF, EMF, PLT) through the registered writers.
    int ExportVectorFile(const char* path, int code);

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
    // The embedded items of the design (not owned: each belongs to its
    // COleObj and enters and leaves this list with its own life).
    CObList m_embeddedItems;
    InputMapping m_inputMap;
    std::unique_ptr<ViewSettingsRecord> m_pViewSettings;

    DECLARE_MESSAGE_MAP()

private:
    void SerializeSections(CArchive& ar, DesignFileData& data);
    void ReadVersion0(CArchive& ar, DesignFileData& data);
    void TakeOver(DesignFileData& data);
    // The embedded items: their count, then each item, which must be one
    // that an embedded object of the layers read already owns.
    void SerializeEmbeddedItems(CArchive& ar, CObList& layers);
    int OpenByType(const char* path, bool fromDiskBrowser);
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
