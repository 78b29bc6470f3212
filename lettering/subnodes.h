// What character cells and strokes need of their objects' node editing
// beyond the generic node dispatch of objects/dispatch/objectdispatch.h: whether a
// hit allows a drag, deletion that tells "nothing picked" apart, and the
// split-off object of a break. Every object class the dispatch serves is
// reached; the others answer 0 and change nothing.
#pragma once

class CObject;
struct DrawContext;
struct HitTestInfo;
struct NodeCommand;

namespace subnodes {

// 1 when the object has picked nodes, or the hit names the object's
// outline (a whole-object drag).
int CanEdit(CObject* obj, const HitTestInfo* hit);
// Deletes the picked nodes: 1 when the object is left empty, 0 when it
// keeps nodes, -1 when nothing was picked.
int DeletePicked(CObject* obj, DrawContext* ctx);
// Runs the command; the new object a break gives, or null.
CObject* Command(CObject* obj, HitTestInfo* hit, const NodeCommand* command);

}  // namespace subnodes
