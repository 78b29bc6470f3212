// Generic operations on drawing objects, routed on their integer type code.
#pragma once
#include "platform/base/rect.h"

class CObject;
class CStitch;
class CCurve;
class CCurveNodeList;
struct DrawContext;
struct DrawObjectHeader;
struct PickRequest;

// Numbered parts of an object (GetObjectPart).
enum ObjectPartId {
    kPartLinkLine = 1,       // LinkLineParams
    kPartCompensation = 13,  // CompensationParams
    kPartStitch = 53,        // CStitch
    kPartStitchRange = 101,  // double[2]: start and end fraction
};

// -1 for null or an unknown class.
int GetObjectType(const CObject* obj);
// Null when the class has no such part.
void* GetObjectPart(CObject* obj, int part);
CStitch* GetObjectStitch(CObject* obj);
// The caller owns the copy; null for unknown classes.
CObject* CloneObject(const CObject* obj);
// Recomputes an object after its stitches changed; 0 for unknown types.
int RefreshObject(CObject* obj);
// Mode 0: saves a copy of obj (or of other) as one step of obj's history
// list. 0 when the level is negative or the type keeps no history.
int CreateObjectOfType(CObject* obj, int mode, int level, int commandId, CObject* other);
// Bounds from the header; false and an empty rectangle without one.
bool GetObjectRect(const CObject* obj, RECT& rect);
// The two state words of an object: for stitch objects whether it is
// selected and whether it is being edited; 0 and 0 for every other object.
void GetObjectStateFlags(const CObject* obj, int& first, int& second);

// 1 for the node-outline type codes reached through the curve operations:
// 4, 5, 7, 8, 11, 12, 13, 14.
int IsNodeCurveType(int type);
// 1 for a null header, else 1 when both its visible and editable bytes are set.
int IsHeaderVisible(const DrawObjectHeader* header);
// Visibility part of the pick filter; the request's type filter is applied
// where the request carries one.
int IsObjectSelectable(const CObject* obj, const PickRequest* request);
// Whether the object of this header is drawn into the context: its visible
// byte, and its printable byte when the context prints.
int IsObjectDrawable(const DrawObjectHeader* header, const int* force, const DrawContext* ctx);
// A new closed outline curve of the object (the caller owns it), or null.
CCurve* GetClosedOutline(const CObject* obj);
// The node list of a node-outline object, or null.
CCurveNodeList* GetCurvePointList(CObject* obj);
// Swaps the node data end for end so that the list runs backwards.
void ReverseNodeList(CCurveNodeList* list);
// Colour (and the palette index when 0 to 99) of an object; 0 when the type
// has no colour.
int SetObjectColor(CObject* obj, COLORREF colour, int paletteIndex);
