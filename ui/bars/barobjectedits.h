// The geometry edits that the text, picture and tape panels of the property
// bar share: centre, width, height, the two scale percentages and the
// rotation of the shown object. Each edit acts on its own axis when it is
// left, as one transform of the view's selection; the percentage and
// rotation edits go back to 100 and 0 afterwards, so each entry is relative
// to the object as it now stands.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CDrawingView;
class CEditEx;
class CEditSpinButton;
struct DrawObjectHeader;

struct BarObjectEdits {
    CEditEx* x;
    CEditEx* y;
    CEditEx* width;
    CEditEx* height;
    CEditEx* scaleX;
    CEditEx* scaleY;
    CEditEx* angle;
    CEditSpinButton* scaleXSpin;
    CEditSpinButton* scaleYSpin;

    // Whether the id is one of the seven edits.
    bool Owns(UINT id) const;
    // A notification of one of the edits: EN_KILLFOCUS applies the typed
    // value to the shown object through the view (nothing when the value is
    // unchanged or no number, whose edit then shows the object's value
    // again); EN_CHANGE of a percentage stepped with its spin shows the
    // size it will give. ready is the panel's notification guard, cleared
    // while an edit is written here. False for another id.
    bool Notify(UINT id, UINT code, const DrawObjectHeader* header, CDrawingView* view, int& ready) const;
    // Centre and size of the header in the display unit.
    void ShowHeader(const DrawObjectHeader* header) const;
};

// A number typed into a list box of the bar (the zoom percentage, the font
// size), "%" signs left out. Complete and within the range (the maximum
// itself only when included) it is valid; a text that typing on can still
// make valid ("", "1" on the way to "15") is partial; one that no further
// typing can mend (letters, a second point, a value past the maximum) is
// invalid. value is the text read as a number.
enum class TypedNumber { kValid, kPartial, kInvalid };
TypedNumber CheckTypedNumber(const CString& text, double minimum, double maximum, bool maxIncluded, double& value);
