// CDrawingDoc: the design document. It owns the header, the thread table,
// the output parameters, the origin, the ordered layers with their drawing
// objects, its own default object-parameter set and the undo-recording
// context that the editing commands share with the first drawing view.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "document/bkimage.h"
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
#include "foundation/records_lettering.h"
#include "platform/base/intarray.h"
#include "view/stitchcursor/stitchcursor.h"

class ColorBlockList;
class CDrawingView;
class CGroup;
class CPolyLine;
class CObArray;
class CGuideLine;
class CGrid;
class CLayer;
class CUndoRecord;
class CBitmap;
class CDC;
class ViewSettingsRecord;
struct DesignFileData;
struct CompiledSection;
struct ColourUsage;
struct StitchRecord;
struct ViewMapping;
class CMemArena;
class CWnd;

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

struct HitTestInfo;
struct HitTolerance;
struct NeedlePoint;
struct ObjectCriteria;
struct OutlineOptions;
struct DocOpRequest;
struct ObjectPath;
struct PickRequest;
struct PointPickRequest;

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

// Told when the undo or redo of a colour step changed what a design's
// colours show (the main frame's colour bar follows); k as
// CDrawingDoc::ThreadColourStepApplied gives it.
class CDrawingDoc;
inline void (*g_pfnThreadColourRestored)(CDrawingDoc* doc, int k) = nullptr;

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
    // Loads one file into this document for another program's request,
    // showing nothing: a design, vector file, metafile, picture or machine
    // file by the path's extension (typeHint, a file-type code, when the
    // extension names none; -1 for none), or a design on a machine floppy
    // named by a folder "@ A:\\" or "@ B:\\". A machine file's stitches
    // become one tape in the last layer, or with asObjects one tape per
    // piece between trims. The output parameters take the file's machine
    // and format. FALSE when nothing was loaded.
    BOOL ImportFile(const char* path, int typeHint, int asObjects);
    // The older designs (exchange/legacyimport.cpp): a segment design (its
    // record file; the point file lies beside it), a segment archive, a
    // five-byte record stream. 1 when segments were read and converted.
    int ImportSegmentFile(const char* path);
    int ImportSegmentArchive(const char* path);
    int ImportStreamDesign(const char* path);
    // Turns the segments of the legacy import state into objects of the last
    // layer; 1 when the document has layers.
    int ConvertLegacySegments();
    // Command 57604: the file dialog of the design and export formats.
    void OnFileSaveAs();
    // That dialog and the save it leads to; TRUE when a file was written.
    BOOL SaveAsWithDialog();
    // A design without a name is saved through the same dialog.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Reads the whole file into fresh members and takes them over only when
    // everything was read; any failure throws and changes nothing.
    void Serialize(CArchive& ar) override;
    void SerializeHeader(CArchive& ar, DesignHeader& header);
    // The bytes the design file keeps of the records the settings commands
    // change: the output record, the page record and the window record.
    std::vector<BYTE> StoredSettingsBytes() const;
    // Marks the design modified when those records no longer hold the
    // bytes taken before a settings command: the design must be saved for
    // the change not to be lost.
    void MarkModifiedIfSettingsChanged(const std::vector<BYTE>& before);
    void SerializeThreadTable(CArchive& ar, DesignThreadTable& threads, COLORREF* colours);
    void UpdateHeader(int info, int small, int large);
    // Header statistics of the whole design: the objects' own counts, then
    // the statistics of the design compiled as the machine output would be.
    void CollectDesignInfo(DesignInfo& info, int& drawingObjects, int& vectorObjects, int& textObjects);
    void CollectDesignInfo(DesignInfo& info);
    // Header and object counts of the objects at the positions only.
    void CollectDesignInfoFor(const CObjectPosArray& positions, DesignInfo& info);
    // Statistics of compiled records (counted form: with the six sequin
    // counts the compilation reported).
    void ComputeDesignStatistics(const StitchRecord* records, int count, const OutputParams& params,
                                 DesignInfo& info, const int sequins[6]);
    void ComputeRecordStatistics(const StitchRecord* records, int count, const OutputParams& params,
                                 DesignInfo& info);
    void GetColourUsage(ColourUsage& usage);
    void SumObjectLengths(double& free, double& guides);
    void GetLayerInfoText(CString& out, int flags);

    // ---- previews ----
    int DrawThumbnail(CWnd* control, CBitmap& bitmap, CDC* dc, int width, int height, COLORREF background);
    int DrawIntoRect(const RECT& rect, CDC* dc, COLORREF background, int fill);
    int RenderPreview(const RECT& rect, CBitmap& bitmap, CDC* dc, int width, int height, int marginX, int marginY,
                      COLORREF background);
    int RenderPreviewWithView(const RECT& rect, CBitmap& bitmap, CDC* dc, int width, int height, int marginX,
                              int marginY, COLORREF background);
    // The mapping RenderPreview draws the design with (with its scroll).
    ViewMapping PreviewMapping(const RECT& rect, int width, int height, int marginX, int marginY) const;
    // The simulated picture of the stitches (the caller owns the bitmap);
    // null for a design of fewer than two needle positions.
    CBitmap* RenderSimulation(COLORREF background, double scale, double* factor, RECT* rectA, RECT* rectB);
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

    // ---- record collection and compilation (machine/) ----
    // Every layer's object sections at the arena top; null without layers.
    CompiledSection* CollectStitchBlocks(CMemArena* arena, OutputParams* params, int* blockCount, int* recordCount,
                                         int convert);
    CompiledSection* CollectPathBlocks(CMemArena* arena, OutputParams* params, int* blockCount, int* recordCount,
                                       int convert);
    static int SpreadFirstPosition(CompiledSection* first, int blockCount, int recordCount);
    static void GetRecordsExtent(const StitchRecord* records, int count, int category, RECT* extent);
    // The length of the outlines in path records (runs of node markers, curves
    // followed as the machine follows them), in record units; each outline's
    // length is also added to colourLengths[its colour] for colours below
    // colours.
    static double SumOutlineLengths(const StitchRecord* records, int count, double* colourLengths, int colours);
    StitchRecord* CompilePathRecords(int* count, OutputParams* params, CMemArena* arena, int* blockCount);
    StitchRecord* CollectSimulationRecords(void* buffer, int size, int* count);
    StitchRecord* CompileStitches(int* count, OutputParams* params, CMemArena* arena);
    StitchRecord* CompileStitchesCounted(int* count, OutputParams* params, int sequins[6], CMemArena* arena);
    int AppendTailLink(StitchRecord* records, int* count, CMemArena* arena, OutputParams* params,
                       const RECT* extent);
    // ---- machine output (machine/exportdesign.cpp) ----
    void FilterStitchCodes(StitchRecord* records, int* count, CMemArena* arena, OutputParams* params);
    void FillDstHeader(int format, char* header512, DesignInfo* info);
    // The DST records of the design in the work buffer (no header); null
    // for formats without them. The output parameters are kept.
    const char* CompileDeviceBytes(int format, int* byteCount);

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
    // Appends a guide line to the guide-line layer (an undo step while
    // recording); 0, the line still the caller's, without that layer.
    int AddGuideLine(CGuideLine* line, int updateViews);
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
    // Every layer's SetObjectsStitchFlag; 1 when any layer answered so.
    int SetAllStitchFlags(int value);
    void RefreshAllStitches();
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
    // Both nodes cleared first; wantObject 0 resolves the layer alone.
    int IndicesToPos(const ObjectIndexPair& pair, ObjectPos& pos, int wantObject = 1) const;
    CObject* GetObjectAt(const ObjectIndexPair& pair) const;
    // Recomputes the design extent (and the stitch extent from the layers'
    // stored stitch rectangles); markModified also refreshes the title.
    void RecalcExtent(RECT* out, int recomputeLayers, int markModified);
    // The stitch extent from the layers; recomputeObjects makes each object
    // recompute its stitch rectangle first.
    void RecalcLayerRects(int recomputeLayers, int recomputeObjects);
    int UpdateFrameTitle();

    // ---- object addressing (docaddress.cpp) ----
    ObjectPos& GetCurrentPos(ObjectPos& out) const { return out = m_curPos; }
    void GetCurrentPosParts(POSITION& layer, POSITION& object) const;
    void SetCurrentPos(POSITION layer, POSITION object);
    void ClearCurrentPos() { m_curPos = ObjectPos(); }
    void SaveCurrentPos() { m_savedPos = m_curPos; }
    void RestoreCurrentPos() { m_curPos = m_savedPos; }
    CObject* GetCurrentObject() const { return GetObjectAtPos(m_curPos); }
    // No membership check: the nodes must belong to the lists.
    CObject* GetObjectAtPos(const ObjectPos& pos) const;
    // The object only when both nodes are found in the lists.
    CObject* GetObjectIfValid(POSITION layer, POSITION object) const;
    CObject* GetObjectAtIndices(int layerIndex, int objectIndex) const;
    CLayer* GetLayerAt(POSITION layer) const;
    int PosToIndices(const ObjectPos& pos, ObjectIndexPair& pair, int wantObject) const;
    void PosArrayToIndexList(const CObjectPosArray& positions, CObjectPosList& out, int wantObject) const;
    void IndexListToPosArray(const CObjectPosList& pairs, CObjectPosArray& out, int wantObject) const;
    static void IndexListToArray(const CObjectPosList& pairs, CObjectIndexArray& out);
    // The pair indices in ascending (layer, object) order; 1 when they
    // already stood in that order.
    static int OrderIndexPairs(const CObjectIndexArray& pairs, CIntArray& out);
    void SetCurrentPosToFirstIndex(const CObjectPosList& pairs);
    int MakeFirstSelectedCurrent();
    int DeselectAll();
    int DropCurrentObject();
    int MoveDesign(int dx, int dy);
    int GetActiveLayerLockText(CString& text) const;

    // ---- picking and selection (docpick.cpp, docselection.cpp) ----
    int PickObject(int x, int y, RECT* rectOut, int wholeDesign, int mode, PickRequest* request);
    int PickRangeAt(int x, int y, RECT* rectOut, PickRequest* request);
    int SelectRangeTo(POSITION layer, POSITION object, RECT* rectOut, PickRequest* filter);
    int SelectRangeBetween(const ObjectPos& start, const ObjectPos& end, int inclusion, RECT* rectOut,
                           PickRequest* filter);
    int FindSelectedAround(const ObjectPos& pos, ObjectPos& previous, ObjectPos& next) const;
    int SelectObjectsInBox(RECT rect, RECT* rectOut, int mode, PickRequest* filter);
    int SelectObjectsInRegion(const CPolyLine* region, int* switches, RECT* rectOut, int mode, PickRequest* filter);
    int ApplySelectionRule(RECT* rectOut, int setCurrent, int rule, PickRequest* filter);
    ObjectPos FindObjectPos(const CObject* obj) const;
    int PositionsOfObjects(const CObArray& objects, CObjectPosArray& out, int designOrder) const;
    int CollectObjectPositions(CObjectPosArray& out, int rule, PickRequest* filter);
    void CollectSelectedPositions(CObjectPosArray& out) const;
    void GetSelectedPositions(CObjectPosArray& out) const;
    void GetSelectedObjects(CObArray& out) const;
    void PositionsToPointers(const CObjectPosArray& positions, CPtrArray& out) const;
    void PositionsToObjects(const CObjectPosArray& positions, CObArray& out) const;
    int GetCommonObjectInfo(const CObjectPosArray& positions) const;
    int GetCommonObjectType(const CObjectPosArray& positions) const;
    int AreAllClosedOutlines(const CObjectPosArray& positions) const;
    // The command-capability word of a selection that the menus grey
    // entries with.
    int GetSelectionCapabilities(const CObjectPosArray& positions, int allowPatterns) const;
    int SumStitchCounts(const CObjectPosArray& positions) const;
    int SumStitchCountsNoManual(const CObjectPosArray& positions) const;
    CObject* TakeObjectStep(ObjectPos& pos, int forward) const;
    CObject* TakeObjectStepBack(ObjectPos& pos) const { return TakeObjectStep(pos, 0); }
    CObject* TakeObjectStepForward(ObjectPos& pos) const { return TakeObjectStep(pos, 1); }
    CObject* FindFirstStitchObject(POSITION startLayer, int colourFlag, int blockSelector) const;
    int FindLastSelectedPos(ObjectPos& out) const;
    int GetSelectionAnchorPos(ObjectPos& out) const;
    int HasSelectedGroup() const;
    int HasSelectedStitchObject() const;
    int HasSelectedImage() const;

    // ---- extent, page and zoom (docextent.cpp) ----
    POINT& GetPageSize(POINT& out, int inDesignUnits) const;
    RECT& GetPageRect(RECT& out) const;
    static void GetPageShadowRects(int left, int top, int right, int bottom, RECT& bottomShadow, RECT& rightShadow);
    double ZoomToFitPage(RECT client, int mode);
    double ZoomToFitRect(RECT target, RECT source) { return ZoomToRect(target, source, 0); }
    double ZoomToFillRect(RECT target, RECT source) { return ZoomToRect(target, source, 1); }
    double SetZoom(double zoom, int relative, int clamp);
    double GetMaxZoom() const;
    POINT& GetDeviceOrigin(POINT& out) const;
    int MoveOriginTo(POINT origin) { return ShiftOrigin(origin.x - m_ptOrigin.x, origin.y - m_ptOrigin.y); }
    int ShiftOrigin(int dx, int dy);

    // ---- stitch paths (docstitchpath.cpp) ----
    NeedlePoint* GetPointAtPath(ObjectPath& path) const;
    int IsPathValid(ObjectPath* path) const;
    CObject* GetStitchObjectAtPath(ObjectPath& path) const;
    int PathToFirstStitch(ObjectPath& path) const { return PathToEndStitch(path, 1); }
    int PathToLastStitch(ObjectPath& path) const { return PathToEndStitch(path, 0); }
    int PathToEndStitch(ObjectPath& path, int first) const;
    int StepToPreviousElement(ObjectPath& path) const { return StepToElement(path, 0); }
    int StepToNextElement(ObjectPath& path) const { return StepToElement(path, 1); }
    int StepToElement(ObjectPath& path, int forward) const;
    int StepToPreviousStitchObject(ObjectPath& path) const { return StepToStitchObject(path, 0); }
    int StepToNextStitchObject(ObjectPath& path) const { return StepToStitchObject(path, 1); }
    int StepToStitchObject(ObjectPath& path, int forward) const;
    NeedlePoint* GetRealStitchAtPath(const ObjectPath& path) const;
    int FindPreviousRealStitch(ObjectPath& path) const { return FindRealStitch(path, 0); }
    int FindNextRealStitch(ObjectPath& path) const { return FindRealStitch(path, 1); }
    int FindRealStitch(ObjectPath& path, int forward) const;
    int CountDesignStitches() const;
    int PathToStitchNumber(ObjectPath& path, int n) const;
    int StitchNumberAtPath(ObjectPath& path, int& number) const;
    int CountStitchesToMark() const;
    int PathToMarkedStitch(ObjectPath& path, int& counter) const;
    int CountSelectedToMark(int& counter) const;

    // ---- needle points and object search (docneedle.cpp) ----
    int PickStitchPoint(int x, int y, int wholeDesign, int mode, ObjectPath& path, ObjectCriteria* filter,
                        PointPickRequest& request);
    int SelectStitchesInRect(const RECT& rect, int mode, ObjectCriteria* filter);
    int SelectStitchesInRegion(CPolyLine& region, HitTestInfo& switches, int mode, ObjectCriteria* filter);
    void GetSelectedStitchesRect(int n, RECT& rect) const;
    int HasSelectedStitchOfKind(int n, int kind, int code) const;
    void GetStitchSelectionExtent(int& count, RECT& rect) const;
    void CollectSelectedStitches(CGroup* group, ObjectCriteria* filter) const;
    int FilterStitchSelection(ObjectCriteria* filter);
    int FindPreviousObject(ObjectPos& pos, int filtered, PickRequest* filter) const { return FindObject(pos, 0, filtered, filter); }
    int FindNextObject(ObjectPos& pos, int filtered, PickRequest* filter) const { return FindObject(pos, 1, filtered, filter); }
    int FindObject(ObjectPos& pos, int forward, int filtered, PickRequest* filter) const;
    int FindFirstObject(ObjectPos& out, int filtered, PickRequest* filter) const { return FindEndObject(out, 1, filtered, filter); }
    int FindLastObject(ObjectPos& out, int filtered, PickRequest* filter) const { return FindEndObject(out, 0, filtered, filter); }
    int FindEndObject(ObjectPos& out, int first, int filtered, PickRequest* filter) const;
    POINT& GetCurrentHandlePoint(POINT& out) const;
    void SetCurrentHandlePoint(int x, int y);
    // An object keeps its rotation centre in its handle point.
    void SetObjectRotationCentre(POINT p) { SetCurrentHandlePoint(p.x, p.y); }
    int GetDesignStartPoint(const OutputParams& params, POINT& out) const { return GetDesignEndPoint(params, out, 1); }
    int GetDesignEndPoint(const OutputParams& params, POINT& out, int first = 0) const;

    // ---- input-point mapping (docinput.cpp) ----
    POINT& MapInputPoint(POINT& pt, int twoPoint, int angle, int scale) const;
    RECT& MapInputRect(RECT& rect, int twoPoint, int angle, int scale) const;
    POINT& UnmapInputPoint(POINT& pt, int scale) const;
    int ClassifyTabletPoint(int x, int y, short& kind, int& command, int menu, int* out) const;
    // Reads a machine file (formats 2000, 2100 to 2112, 2200 to 2210) into
    // tapes in the current layer, or into needle layers; the design changes
    // only when something was read. A file that cannot be read or holds no
    // stitches gives 0 with a message naming it; a file that ends early or
    // holds an invalid record is reported after what was read was added.
    int ImportMachineFile(const char* path, int format);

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

    // ---- insertion, removal and deletion (docinsert.cpp) ----
    int InsertObject(CObject* obj, ObjectPos& out, int checkLayer, int atCursor);
    int InsertObjects(CObList& objects, int checkLayer, int atCursor);
    int InsertAfterCurrent(CObject* obj, ObjectPos& out);
    void UniteDesignRect(RECT rect);
    int RemoveObject(CObject* obj);
    int DeleteCurrentObject();
    int DeleteSelected();
    // The stitch objects without needle points removed as one deletion step;
    // groups holding such a member are listed instead. The At form examines
    // the given positions only.
    // The object appended to the guide-line layer as one insertion step; 0
    // without a view or that layer.
    int AddGuideLine(CObject* obj, int updateViews);
    // Deselected deep copies of the selected objects, owned by the caller.
    void CloneSelection(CObList& out) const;
    // The outline curves that stand for every object of every layer in an
    // export, appended in design order; owned by the caller.
    void CollectExportOutlines(CObList& out, const OutlineOptions& options) const;
    int DeleteEmptyObjects(CObjectPosArray& groups);
    int DeleteEmptyObjectsAt(const CObjectPosArray& positions, CObjectPosArray& groups);
    // The empty stitch members taken out of the groups at the positions
    // (with recording: each group replaced by its cleaned copy).
    int PurgeEmptyGroupMembers(const CObjectPosArray& positions);
    // The pairs of the positions; 0 when one does not resolve.
    int PositionsToIndexArray(const CObjectPosArray& positions, CObjectIndexArray& out) const;

    // ---- stitch-type conversion (docconvert.cpp) ----
    // The current object, or the objects at the positions, become one new
    // stitch object made from the default object, at the place of the
    // (last) source, as one undo step; null with nothing changed when
    // refused. rect: the selection or current object's rectangle.
    CObject* ConvertToManual(CObject* defaultObj, ObjectPos& out);
    CObject* ConvertToRun(CObject* defaultObj, ObjectPos& out);
    CObject* ConvertToAstroid(CObject* defaultObj, ObjectPos& out);
    CObject* ConvertToSatin(CObject* defaultObj, const RECT* rect, ObjectPos& out);
    CObject* ConvertRailsToSatin(const CObjectPosArray& positions, const RECT* rect, CObject* defaultObj,
                                 ObjectPos& out);
    CObject* ConvertToStitchType(int type, const RECT* rect, ObjectPos& out);
    CObject* ConvertRailsToStitchType(const CObjectPosArray& positions, const RECT* rect, int type, ObjectPos& out);
    CObject* ConvertToTatami(CObject* defaultObj, const RECT* rect, ObjectPos& out);
    CObject* ConvertOutlinesToTatami(const CObjectPosArray& positions, const RECT* rect, CObject* defaultObj,
                                     ObjectPos& out);
    CObject* ConvertToCopyFill(CObject* defaultObj, ObjectPos& out);
    CObject* ConvertToMotifFill(CObject* defaultObj, const RECT* rect, ObjectPos& out);
    CObject* ConvertOutlinesToMotifFill(const CObjectPosArray& positions, const RECT* rect, CObject* defaultObj,
                                        ObjectPos& out);
    CObject* ConvertToEdgeSatin(CObject* defaultObj, const RECT* rect, ObjectPos& out);
    CObject* ConvertToTape(ObjectPos& out);

    // ---- replacement edits (docreplace.cpp) ----
    // Each replaces the current object (or the objects at the positions) by
    // what is derived from it, as one undo step; 1 when something changed.
    int ConvertToGraphics(const CObjectPosArray& positions);
    int RecognizeCurrentTape();
    int SeparateCurrentObject();
    // holder[0]: the object or group to take the current object's place;
    // cleared once the object was used or deleted.
    int ReplaceCurrentByResult(CObject** holder);
    int ConvertToTwoRailInput();
    int SplitAtStitchCursor();
    int FinishReplacement(int converted, CUndoRecord* record, const StitchCursorState& cursor);
    int ReplaceCurrentInPlace(CObject* obj);
    // The object that was at the position (the caller owns it); null when
    // the position names none.
    CObject* SwapObjectAt(const ObjectPos& pos, CObject* obj, int recalcExtent);

    // ---- tidying needle points (doctidy.cpp) ----
    // Every stitch object of every layer drops its stitches shorter than
    // the request's minimum step (and after borer codes as flagged) as one
    // undo step of the open context; when something changed the extent,
    // the view's selection frame and its picture are renewed. 1 then.
    int TidyStitches(const struct TidyStitchRequest& request);

    // ---- curve division (docdivide.cpp) ----
    int InsertCurvePart(CObject* before, CObject* part);
    CObject* CreateStitchPartForCurve(CObject* part);


    // ---- find and batch requests (docfind.cpp) ----
    int FindNext(DocOpRequest& request, int selectedOnly);
    int FindNextSelected(DocOpRequest& request) { return FindNext(request, 1); }

    // ---- applying undo steps (docundoapply.cpp) ----
    // Pair lists are resolved whole before anything changes: a step is
    // applied completely or not at all.
    int TakeObjectsAtIndices(const CObjectPosList& pairs, CObList& out);
    int TakeObjectsAtPositions(const CObjectPosArray& positions, CObList& out);
    int TakeLayersAtIndices(const CObjectPosList& pairs, CObList& out);
    int PutObjectAt(int layerIndex, int objectIndex, CObject* obj, int allowAppend);
    int PutObjectsAtIndices(const CObjectPosList& pairs, CObList& objects, int allowAppend);
    int PutObjectsInOrder(const CObjectIndexArray& pairs, CObList& objects, const CIntArray& order, int allowAppend);
    int PutLayersAtIndices(const CObjectPosList& pairs, CObList& layers);
    int SwapObjectsAtIndices(const CObjectPosList& putPairs, const CObjectPosList& takePairs, CObList& objects);
    int MoveObjectsToIndices(const CObjectPosList& sources, const CObjectPosList& targets);
    int MoveLayersToIndices(const CObjectPosList& sources, const CObjectPosList& targets);
    int SwapSnapshotsAtIndices(const CObjectPosList& pairs, int step, int undo);
    int OffsetObjectsAtIndices(const CObjectPosList& pairs, int step, const AffineMatrix& m, int undo);
    int TransformObjectsAtIndices(const CObjectPosList& pairs, int step, const AffineMatrix& m, int undo);
    int SwapColoursAtIndices(const CObjectPosList& pairs, int step, CObjectPosList& values, int undo) {
        return SwapColourValues(pairs, step, values, undo, 0);
    }
    // A step that changed one object (first pair, by its snapshot) and took
    // others out (second list); the first pair follows the object's new
    // numbers.
    int SwapModifyAndRemove(CUndoRecord& record, int step, int undo);
    // Colour steps: each object's saved value and its current one change
    // places (groups exchange their snapshots); the outline form gives the
    // colour alone.
    int SwapOutlineColoursAtIndices(const CObjectPosList& pairs, int step, CObjectPosList& values, int undo) {
        return SwapColourValues(pairs, step, values, undo, 1);
    }
    int SwapColourValues(const CObjectPosList& pairs, int step, CObjectPosList& values, int undo, int outline);

    // ---- selection transform and colours (doccolours.cpp) ----
    // The union of the rectangles of the objects that changed.
    RECT& TransformSelection(RECT& out, const AffineMatrix& m, int x, int y);
    // k becomes the current colour index and the selection's colour.
    void ApplyColourToSelection(int k);
    // Thread k (0 to 99) takes the colour: the thread table and every
    // object coloured with thread k.
    void SetThreadColor(int k, COLORREF colour);
    // After the undo or redo of a colour step: thread k (0 to 99) takes
    // colour back when hasColour, and whoever shows the design's colours
    // hears of it (k < 0: no thread's colour changed).
    void ThreadColourStepApplied(int k, int hasColour, COLORREF colour);
    // After thread k changed from previousColour: the selected outlines
    // take its new colour.
    void RecolourSelectionOutlines(int k, COLORREF previousColour);
    void ColourSelection(int k, int outline, COLORREF previousColour);
    int ColourStitchObject(CDrawingView& view, const ObjectPos& pos, CObject* obj, int k, ObjectIndexPair& value);
    bool ExchangeStitchColour(CObject* obj, ObjectIndexPair& value);
    // The groups of a dissolve step rebuilt from their templates (out: the
    // new groups, to be put at the group pairs), and the dissolve applied
    // again; nested 1 dissolves every level.
    int RegroupAtIndices(const CObjectPosList& groupPairs, const CObjectPosList& memberPairs, CObList& templates,
                         CObList& out);
    int UngroupAtIndices(const CObjectPosList& groupPairs, const CObjectPosList& memberPairs, CObList& templates,
                         int nested);

    // ---- marked needle points (docstitchpass.cpp) ----
    // Counted passes: budget is lowered by the points handled and the walk
    // stops at 0; one undo step of snapshots (400 removal, 401 moves). 1
    // when an object changed.
    int RemoveMarkedStitches(int& budget, int mode, CObjectPosArray* changed);
    int MoveMarkedStitches(int dx, int dy, int& budget);
    int TransformMarkedStitches(const AffineMatrix& m, int& budget);
    // Marked points of the from kind and code take the to kind and code.
    int ConvertMarkedStitches(int fromKind, int fromCode, int toKind, int toCode, int& budget);
    int RunMarkedPass(int& budget, CObjectPosArray* changed, int snapshotKind, int openOnly,
                      const std::function<void(CObject*, int*)>& op);
    // Every object holding marked points replaced by the group of its
    // unmarked pieces; the old objects kept by the undo step.
    int SplitOffMarkedStitches(int& budget, CObjectPosArray* changed);
    // The counted frame: the layers in order while the budget lasts, one
    // record pushed (replaces: as an object exchange).
    int RunLayerPass(int& budget, CObjectPosArray* changed, int replaces,
                     const std::function<int(CLayer&, int, POSITION, CUndoRecord*)>& layerOp);
    // Every mark of every layer cleared; the number cleared.
    int ClearStitchMarks();
    void PropagateBlockAttributes();
    // Uncounted passes over every layer: up to count marks cleared in design
    // order; removed points dropped with the blocks they emptied (and the
    // colour changes that became redundant); colour changes to the colour
    // already in force, or before any colour, dropped (1 when one was).
    void UnmarkStitches(int count);
    void PurgeRemovedStitches();
    int DropRedundantColourChanges();

    // ---- grouping (docgroups.cpp) ----
    // The selected objects of every open layer in one new group, which
    // becomes the selection and the current object; null when nothing was
    // grouped.
    CGroup* GroupSelection();
    // The selected groups dissolved by one level (or every level); the
    // number of objects selected afterwards.
    int UngroupSelection() { return UngroupSelectionLevels(0); }
    int UngroupSelectionAll() { return UngroupSelectionLevels(1); }
    int UngroupSelectionLevels(int all);

    // ---- object order and colour blocks (docorder.cpp) ----
    enum { kMoveToEnd, kMoveToStart, kMoveOneForward, kMoveOneBack, kMoveAfter, kMoveBefore };
    // The selection (or the current object) moved as one undo step; 0 when
    // nothing moved (no selection, or the target is selected).
    int MoveSelection(int how, const ObjectPos& target = ObjectPos());
    void MoveSelectionToLayerEnd() { MoveSelection(kMoveToEnd); }
    void MoveSelectionToLayerStart() { MoveSelection(kMoveToStart); }
    void MoveSelectionOneForward() { MoveSelection(kMoveOneForward); }
    void MoveSelectionOneBack() { MoveSelection(kMoveOneBack); }
    int MoveSelectionAfter(POSITION layer, POSITION object) { return MoveSelection(kMoveAfter, {layer, object}); }
    int MoveSelectionBefore(POSITION layer, POSITION object) { return MoveSelection(kMoveBefore, {layer, object}); }
    int MoveObjectsNextTo(const CObArray& objects, CObject* target, int designOrder, int after);
    int MoveObjectsAfter(const CObArray& objects, CObject* target, int designOrder) {
        return MoveObjectsNextTo(objects, target, designOrder, 1);
    }
    int MoveObjectsBefore(const CObArray& objects, CObject* target, int designOrder) {
        return MoveObjectsNextTo(objects, target, designOrder, 0);
    }
    int ReverseSelectionOrder();
    int ReverseOrderAtIndices(const CObjectPosList& pairs);
    int ReversePositionRuns(const CObjectPosArray& positions);
    void BuildColorBlocks(ColorBlockList& list) const;
    void BuildSingleObjectBlocks(ColorBlockList& list) const;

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
    BackgroundImageSettings m_bkImage;
    CompensationParams m_compensation;
    POINT m_ptOrigin = {0, 0};
    COLORREF m_threadColors[DesignThreadTable::kSlots] = {};
    POINT m_ptViewOrigin = {0, 0};
    double m_dZoom = 1.0;
    double m_dMinZoom = 0.001;
    POSITION m_posCurrentLayer = nullptr;
    ObjectPos m_curPos;
    ObjectPos m_savedPos;
    InputMapping m_inputMap;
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
    std::unique_ptr<ViewSettingsRecord> m_pViewSettings;

    DECLARE_MESSAGE_MAP()

private:
    // Each object of the visible, editable layers through the selecting
    // test; the first that counts becomes current (with setCurrent), the
    // rectangles of those that count united.
    int SelectEachObject(RECT* rectOut, int setCurrent, const std::function<int(CObject*, RECT&)>& test);
    double ZoomToRect(RECT target, RECT source, int fill);
    // Pixels of the page at zoom 1.
    POINT PagePixelsAtUnitZoom() const;
    void SetDeviceOriginFromZoom();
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
    int RelocateObjects(const CObjectPosArray& p, int how, const ObjectPos& target, CObjectPosArray& moved);
    void AppendFollowing(CUndoRecord* r, const ObjectPos& pos, int kind, CObject* extra, const ObjectPos& last);
};
