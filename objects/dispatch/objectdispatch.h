// Generic operations on drawing objects of any class. Every operation asks
// GetObjectType once for the object's integer type code and switches on it:
// curves are reached through the virtual operations of CCurve, stitch
// objects through those of CStitchRun, every other class through its own
// members. A code an operation does not serve answers 0, -1 or null and
// changes nothing.
#pragma once
#include "foundation/enginepoint.h"
#include "objects/dispatch/objecttype.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
class CFile;
class CMemArena;
class CObject;
class CObArray;
class CObjectHolder;
class CObjectParamSet;
class CStitch;
class CCurve;
class CCurveNodeList;
class CPolyLine;
struct AffineMatrix;
struct DocOpRequest;
struct DrawContext;
struct DrawObjectHeader;
struct HitTestInfo;
struct HitTolerance;
struct ObjectStyle;
struct PickRequest;
struct TypeSwitches;
struct ViewMapping;

// The view's selection filter: one word per position (see ObjectTypeFilter
// positions in foundation/objectcriteria.h).
using ObjectTypeFilter = TypeSwitches;

// Numbered parts of an object (GetObjectPart).
enum ObjectPartId {
    kPartLinkLine = 1,       // LinkLineParams
    kPartCompensation = 13,  // CompensationParams
    kPartStitch = 53,        // CStitch
    kPartGuides = 54,        // CObList of guide objects
    kPartPatterns = 55,      // CObList of a fill's pattern objects
    kPartStitchObject = 101, // the object itself as a CStitchRun
    kPartStitchFill = 102,   // the object itself as a CStitchFill
};

// Object type codes.
enum ObjectTypeCode : int {
    kTypeNone = -1,
    kTypeGrid = 0,
    kTypeGuideLine = 1,
    kTypePoint = 2,
    kTypeLine = 3,
    kTypeCurve = 4,
    kTypeEdCurve = 5,
    kTypeRectangle = 6,
    kTypeEllipse = 7,
    kTypePolygon = 8,
    kTypeSpiral = 9,
    kTypeMesh = 10,
    kTypePolyLine = 11,
    kTypeSpline = 12,
    kTypeBezier = 13,
    kTypeArc3 = 14,
    kTypeCircle = 15,
    kTypeWord = 16,
    kTypeText = 17,
    kTypeStroke = 18,
    kTypeAlterCurve = 19,
    kTypeTrapezia = 20,
    kTypeImage = 100,
    kTypeStitchRun = 150,
    kTypeStitchFill = 151,
    kTypeManual = 200,
    kTypeRun = 201,
    kTypeCrossShape = 220,
    kTypeSpecialShape = 222,
    kTypeTwoLinksShape = 223,
    kTypeTape = 600,
    kTypeVectorPattern = 700,
    kTypeBitmapPattern = 701,
    kTypeSlantTexture = 703,
    kTypeMotif = 704,
    kTypeGroup = 10000,
    kTypeBlock = 10001,  // only inside NewObjectOfSameType
    kTypeOle = 10100,
};

// Guide role codes (first int of a guide's ObjectStyle).
enum : int {
    kRoleOutline = 1,
    kRoleEntryPoint = 13,
    kRoleExitPoint = 14,
    kRoleCrossLine = 15,
    kRoleHole = 16,
};

// ---- type codes and descriptions -------------------------------------------

// The object's description for the status bar and the object lists.
struct ObjectInfo {
    CString name;
    int type = -1;
    int kind = -1;  // -1 none, 0 vector shape, 1 stitch or tape, 2 fill pattern, 3 picture, 4 OLE, 5 group
    int closed = 0;
    int selected = 0;
    int editing = 0;
    double width = 0.0;
    double height = 0.0;
};

// -1 for null or a class not in the table; never reads the header's type word.
int GetObjectType(const CObject* obj);
int GetPatternType(const CObject* obj);
int GetObjectCategory(int type);
int GetStitchFamily(int type);
int GetStitchTypeBit(int type);
int GetStitchGuideKind(int type);
int IsTwoRailStitchType(int type);
// 1 for 4, 5, 7, 8, 11, 12, 13, 14.
int IsNodeCurveType(int type);
int IsPlainCurveType(int type);
int IsPolylineArcOrCircle(int type);
// The same questions asked of a kind.
inline int GetObjectCategory(ObjectType t) { return GetObjectCategory(ToTypeCode(t)); }
inline int GetStitchFamily(ObjectType t) { return GetStitchFamily(ToTypeCode(t)); }
inline int GetStitchTypeBit(ObjectType t) { return GetStitchTypeBit(ToTypeCode(t)); }
inline int GetStitchGuideKind(ObjectType t) { return GetStitchGuideKind(ToTypeCode(t)); }
inline int IsTwoRailStitchType(ObjectType t) { return IsTwoRailStitchType(ToTypeCode(t)); }
inline int IsNodeCurveType(ObjectType t) { return IsNodeCurveType(ToTypeCode(t)); }
inline int IsPlainCurveType(ObjectType t) { return IsPlainCurveType(ToTypeCode(t)); }
inline int IsPolylineArcOrCircle(ObjectType t) { return IsPolylineArcOrCircle(ToTypeCode(t)); }
int HasClosedOutline(const CObject* obj);
int IsObjectClosed(const CObject* obj);
int CloseObjectOutline(CObject* obj);
int IsEmptyCurve(const CObject* obj);
int IsClosedGuideRole(int stitchType, int role);
int IsPatternRecord(const int* record, int allowMotif);
void GetObjectInfo(const CObject* obj, ObjectInfo& info);
CString GetObjectTypeName(int type);
CString& GetObjectTypeNameString(CString& out, int type);
int GetObjectTypeByDisplayName(const CString& name);
int DescribeObject(CObject* obj, CString& nameOut, CString& detailOut, int nameFlags, int detailFlags);

// ---- copies and history ----------------------------------------------------

void* GetObjectPart(CObject* obj, int part);
// The stitch-object rows of GetObjectPart (types 150, 151 and the stitch codes).
void* GetStitchObjectPart(CObject* obj, int type, int part);
// Bits of the stitch types (GetStitchTypeBit) an object may become.
int GetConvertibleStitchTypes(const CObject* obj, int allowPatterns);
// Two objects used as the two rails of one stitch object.
int GetRailPairConvertibleTypes(const CObject* a, const CObject* b);
// The operations the view offers between a selected object and a target.
int GetObjectPairOperations(const CObject* a, const CObject* b);
// The command-capability word of one object that the menus read: its
// convertible stitch types, for a group with the stitch-content bit.
int GetObjectCommandFlags(const CObject* obj, int allowPatterns);
// The word of a pair: the types the two make as rails.
int GetPairCommandFlags(const CObject* a, const CObject* b);
// Adds the guide with the role; fills regenerate when asked and report their
// bounds and handle. 0 for objects that take no guides.
int AddGuideToStitchObject(CObject* obj, CObject* guide, int role, RECT* rectOut, POINT* handleOut, int regenerate);
// A pattern with a new placeholder (202, 203, 207 to 212), or linked to an
// existing guide (202, 203, 207 to 209, 212); 0 for other objects.
int AddPatternToStitchObject(CObject* obj, CObject* pattern, int kind, RECT* rectOut, POINT* handleOut,
                             int regenerate);
int AddPatternPairToStitchObject(CObject* obj, CObject* pattern, CObject* guide, int kind, RECT* rectOut,
                                 POINT* handleOut, int regenerate);

// ---- output record stream ----
// Each appends object sections (CompiledSection, stitch/compile.h) to the
// arena, counting objects and records, and answers the last section it
// wrote (the one passed in when a group wrote nothing), or null.
struct CompiledSection;
struct OutputParams;
struct StitchRecord;
class CMemArena;
CompiledSection* AppendObjectRecords(CObject* obj, const StitchRecord* recs, int n, CMemArena& arena,
                                     const OutputParams& out, int* objects, int* records, CompiledSection* last,
                                     int convert);
CompiledSection* AppendObjectStitchRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                           int* records, CompiledSection* last, int convert);
CompiledSection* AppendObjectOutlineRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                            int* records, CompiledSection* last, int convert);
CompiledSection* AppendObjectOutputRecords(CObject* obj, CMemArena& arena, const OutputParams& out, int* objects,
                                           int* records, CompiledSection* last, int convert);

class CBitmap;
// Draws the object fitted into a new w x h bitmap inside the margins; 0 (no
// bitmap made) for sizes the margins leave no room in and objects without
// extent.
int RenderObjectThumbnail(DrawContext* c, CBitmap* b, CObject* obj, int w, int h, int mx, int my, COLORREF colour,
                          int setColour, COLORREF background, int fillBackground);
// Every object of every layer of the list fitted into the design area the
// same way; with useExisting the bitmap already selected into the context's
// memory DC is drawn into and none is made.
int RenderDesignThumbnail(DrawContext* c, CBitmap* b, int useExisting, const CObList& layers, const RECT& area,
                          int w, int h, int mx, int my, COLORREF colour, int setColour, COLORREF background,
                          int fillBackground);
CStitch* GetObjectStitch(CObject* obj);
// A deep copy owned by the caller; null for a class that is not served.
CObject* CloneObject(const CObject* obj);
int CopyObjectSameClass(CObject* dest, const CObject* src);
CObject* NewObjectOfSameType(const CObject* templ);
int CopyObjectParams(CObject* dest, const CObject* src);
// Empties dest (deleting its objects), then appends clones of src in order;
// objects that cannot be cloned are skipped.
void CopyObjectList(CObList& dest, const CObList& src);
int CopyStitchGuides(CObject* dest, const CObject* src);
POSITION FindPatternPlaceholder(const CObList* list, const CObList* second, POSITION start);
POSITION FindFirstPatternPlaceholder(const CObList* list, const CObList* second);
CObList* GetObjectHistoryList(CObject* obj);
// The commands of ObjectHistoryStep: save a copy (of source when given)
// under the step, drop the last record, exchange the object with the record
// of that step, or with the record of the step before it.
enum ObjectHistoryCommand {
    kHistorySave = 0,
    kHistoryDrop = 1,
    kHistorySwapAtStep = 2,
    kHistorySwapBeforeStep = 3,
};
int ObjectHistoryStep(CObject* obj, int command, int step, int number, const CObject* source = nullptr);

// ---- state, selection and drawing ------------------------------------------

DrawObjectHeader* GetObjectHeader(const CObject* obj);
// Bounds from the header; 0 and an empty rectangle without one.
int GetObjectRect(const CObject* obj, RECT& rect);
int GetObjectBoundsAndSelected(const CObject* obj, RECT& rect);
// The stitch rectangle of a stitch object or of a group's members; 0 and an
// empty rectangle for other objects.
int GetGroupOrStitchRect(const CObject* obj, RECT& rect);
// Selected and editing flags; the header rectangle, or null.
const RECT* GetObjectStateFlags(const CObject* obj, int& selected, int& editing);
POINT& GetObjectHandlePoint(const CObject* obj, POINT& out);
int SetObjectHandlePoint(CObject* obj, int x, int y);
ObjectStyle* GetObjectRoleField(const CObject* obj);
int SetObjectRole(CObject* obj, int role);
int SnapObjectColorToTable(CObject* obj, const COLORREF* table, int count);
// The header's flag test; a group answers over its own header and its
// members.
int TestObjectHeaderFlags(const CObject* obj, const void* wantSet, int mask);
// 1 for a null header, else 1 when both its visible and editable bytes are set.
int IsHeaderVisible(const DrawObjectHeader* header);
int IsObjectInArray(const CObArray* array, const CObject* obj);
int IsTypeInFilter(int type, const ObjectTypeFilter* filter);
int IsObjectSelectable(const CObject* obj, const PickRequest* request);
int IsObjectDrawable(const DrawObjectHeader* header, const int* force, const DrawContext* ctx);
int SetObjectSelected(CObject* obj, int value, RECT* rectOut, POINT* handleOut, const PickRequest* request);
int SetObjectSelectEdit(CObject* obj, int setSelected, int selected, int setEditing, int editing,
                        const PickRequest* request);
int SelectDrawObject(CObject* obj, int selected, const PickRequest* request);
int SetObjectEditing(CObject* obj, int editing, const PickRequest* request);
int SetObjectEditingDeep(CObject* obj, int editing, const PickRequest* request);
int RefreshObject(CObject* obj);
int SetObjectVisibleState(CObject* obj, int state);
// Colour (and the colour number when 0 to 99); 0 when the type has no colour.
int SetObjectColor(CObject* obj, COLORREF colour, int colourNumber);
int GenerateObjectStitches(CObject* obj, RECT* rectOut);
int CountObjectElements(const CObject* obj);
int DrawObject(CObject* obj, DrawContext* ctx);
int DrawObjectGuides(CObject* obj, DrawContext* ctx);
int DrawObjectHitMark(CObject* obj, DrawContext* ctx, const HitTestInfo* hit);

// ---- picking ------------------------------------------------------------------

int SelectObjectAtPoint(CObject* obj, int x, int y, RECT* rectOut, int mode, PickRequest* request,
                        HitTolerance* tolerance);
int SelectObjectInRect(CObject* obj, const RECT* area, RECT* rectOut, int mode, PickRequest* request);
int SelectObjectInLasso(CObject* obj, const CPolyLine* lasso, const int* lassoData, RECT* rectOut, int mode,
                        PickRequest* request);
// The node or segment under a point: 0 or above on a hit (the class's hit
// result), -1 otherwise.
int HitTestObjectNode(CObject* obj, int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info,
                      int flags);
int IsPointOnObject(CObject* obj, int x, int y);
int GetObjectEndPoints(const CObject* obj, POINT* first, POINT* last);
int GetObjectEndSegments(const CObject* obj, POINT* a, POINT* b, POINT* c, POINT* d);

// ---- node editing ---------------------------------------------------------------
// The shape/node tool's operations on an object of any class: curves through
// their node editing, stitch objects through their guides, the simple shapes
// and the two-sided curve through their own members. Pictures, tapes,
// groups and OLE objects have no nodes; the cross-stitch shape (220) and the
// other unlisted codes are never touched.
struct NodeCommand;
// leaveEditing also switches node editing off. 0 for null, -1 for type -1.
int ClearObjectNodeSelection(CObject* obj, int leaveEditing);
int DeselectObjectNodes(DrawContext* ctx, CObject* obj);
// XOR-draws the node marks of an object in node editing (a shape only when
// one of its nodes is selected); 1 when something was drawn.
int DrawObjectNodeEditImage(DrawContext* ctx, CObject* obj, CObject* owner);
// 1 when node editing is on and a node is selected; owner is the stitch
// object whose guide obj is (null for a free object).
int HasSelectedNodes(const CObject* obj, int mode, const CObject* owner);
// 1 when the object became empty (the caller removes it), else 0.
int DeleteSelectedNodes(DrawContext* ctx, CObject* obj, CObject* owner);
int IsObjectNodePicked(const CObject* obj, const HitTestInfo* hit);
// The previous selected value of the hit node.
int SetObjectHitNodeSelected(CObject* obj, const HitTestInfo* hit, int value);
// Modes 0 set, 1 add, 2 toggle.
int SelectObjectNodesInRect(DrawContext* ctx, CObject* obj, const RECT* rect, int mode);
// Modes 0 only this node, 1 add, 2 toggle.
int SelectObjectNodeByHit(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int mode);
int BeginObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y);
int EditObjectNode(DrawContext* ctx, CObject* obj, HitTestInfo* hit, int x, int y, int x2, int y2);
int EndObjectNodeDrag(DrawContext* ctx, CObject* obj, const HitTestInfo* hit, int x, int y);
int AddObjectNodeAtHit(DrawContext* ctx, CObject* obj, HitTestInfo* hit);
// The object that holds the selected node (a curve itself, a stitch
// object's guide); with first set the first selected node goes into hit.
CObject* FindObjectSelectedNode(CObject* obj, HitTestInfo* hit, int first);
// The class's answer passed through: the object, a split-off piece (owned by
// the caller) or a node; null when nothing was done.
void* DoObjectNodeCommand(CObject* obj, HitTestInfo* hit, const NodeCommand* command);

// ---- stitch-object guides, entry and exit, conversion ------------------------------
// The role-1 guide that drawing and node editing mark as the primary
// outline: the only one when it is of code 5, 16, 17, 18 or 19, the second
// of exactly two; else null.
CObject* GetPrimaryOutline(const CObList& guides);
// 1 at the first object of the list with selected nodes.
int TestObjectNodeInList(const CObList& list, int mode, const CObject* owner);
int GenerateStitchCrossLines(CObject* obj, int editMode, RECT* area);
int GetObjectAddableGuideKinds(const CObject* obj);
int GetObjectEntryExitPoints(const CObject* obj, POINT* entry, POINT* exit);
int ReverseObject(CObject* obj);
// Fills target (a new object of the wanted type) from source; 1 done, 0
// refused. The source is only read.
int ConvertStitchObject(CObject* source, CObject* target, int keepStitches);
// A copy of the set's twill texture for the type (the set's default texture
// when the type has none of its own) as the fill's texture pattern; 0 when
// the target is no fill.
int AddTwillTexture(CObject* target, int type, const CObjectParamSet& set);
// A clone of the motif clipboard's current motif as motif pattern; 0
// without a current motif.
int AddCurrentMotifPattern(CObject* target);

// ---- geometry, transforms and outlines -------------------------------------

// Switches of CollectOutlineCurves, after a first word it does not read.
struct OutlineOptions {
    int reserved = 0;
    int useGuides = 0;
    int runsAsStitches = 0;
    int useStitches = 0;
    int offsetResults = 0;
    int joinRails = 0;
};

int GetObjectLength(CObject* obj, double* sumA, double* sumB);
int TransformObject(CObject* obj, const AffineMatrix* m, RECT* rectOut, int x, int y, int onlySelected, int flag);
int OffsetObject(CObject* obj, int dx, int dy);
int TransformStitchGuides(CObject* obj, const AffineMatrix* m);
void MoveObjectTo(CObject* obj, double x, double y);
void RotateObject(CObject* obj, double angle);
void ScaleObjectAboutCentre(CObject* obj, double sx, double sy);
int ResizeObject(CObject* obj, double width, double height);
void MirrorObjectHorizontally(CObject* obj, const DrawObjectHeader* reference);
void MirrorObjectVertically(CObject* obj, const DrawObjectHeader* reference);
CObject* DivideObject(CObject* obj, double parameter);
// A new closed outline curve of the object (the caller owns it), or null.
CCurve* GetClosedOutline(const CObject* obj);
int SplitObjectIntoRails(const CObject* obj, CCurve** a, CCurve** b);
int AddObjectOutlineToList(const CObject* obj, CObjectHolder& holder);
void CollectObjectOutlines(const CObject* obj, CObArray& out);
void CollectOutlineCurves(const CObject* obj, CObList& out, const OutlineOptions& options);
EnginePoint* GetObjectOutlinePoints(const CObject* obj, CMemArena* arena, int* count, int* secondCount,
                                    double factor, BOOL* closed = nullptr);
EnginePoint* GetObjectOffsetOutlinePoints(const CObject* obj, CMemArena* arena, int* countA, int* countB,
                                          int* outC, int* outD, double factor);
// The node list of a node-outline object, or null.
CCurveNodeList* GetCurvePointList(CObject* obj);
// Swaps the node data end for end so that the list runs backwards.
void ReverseNodeList(CCurveNodeList* list);
int WriteObjectOutlineToBuffer(const CObject* obj, CMemArena* arena);
int ReadObjectFromBuffer(int type, CObject** out, CFile* reader);
CObject* ApplyObjectOperation(CObject* obj, DocOpRequest* request, int testOnly);
