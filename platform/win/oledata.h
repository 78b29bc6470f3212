// The data of a drag-and-drop or clipboard transfer as the view receives it
// when something is dropped on it.
#pragma once
#include "platform/base/wintypes.h"

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;

class COleDataObject {
public:
    virtual ~COleDataObject() = default;
    // Whether the data is offered in the registered format.
    virtual BOOL IsDataAvailable(UINT /*format*/) const { return FALSE; }
};
