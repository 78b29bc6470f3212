// Whether a design rectangle can show in the paint of a drawing context,
// directly or, for the machine preview of multi-head machines, as one of its
// repeated copies. Errs towards visible.
#pragma once
#include "platform/base/rect.h"

struct DrawContext;

// 1 visible, 0 not visible.
int IsRectVisibleInContext(const DrawContext& context, const RECT& rect, int withCopies);
