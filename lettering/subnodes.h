// The node operations of the objects that character cells and strokes hold
// (curves of every node-curve class, points and lines), reached by type.
// Other objects answer 0 and change nothing.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CObject;
struct DrawContext;
struct HitTestInfo;
struct NodeCommand;

namespace subnodes {

int CanEdit(CObject* obj, const HitTestInfo* hit);
int BeginDrag(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int x, int y);
int Move(CObject* obj, DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
int EndDrag(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int x, int y);
int HasPicked(CObject* obj);
// Deletes the picked nodes: 1 when the object is left empty, 0 when it
// keeps nodes, -1 when nothing was picked.
int DeletePicked(CObject* obj, DrawContext* ctx);
void Clear(CObject* obj, int flag);
void Deselect(CObject* obj, DrawContext* ctx);
int IsPicked(CObject* obj, const HitTestInfo* hit);
int SelectInRect(CObject* obj, DrawContext* ctx, const RECT& rect, int mode);
// 1 when the pick changed.
int SelectByHit(CObject* obj, DrawContext* ctx, const HitTestInfo* hit, int mode);
int SetHitSelected(CObject* obj, const HitTestInfo* hit, int value);
void DrawHitMark(CObject* obj, DrawContext* ctx, const HitTestInfo* hit);
void DrawMarks(CObject* obj, DrawContext* ctx);
void SetEditing(CObject* obj, int on);
// The new object a break gives, or null.
CObject* Command(CObject* obj, DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command);

}  // namespace subnodes
