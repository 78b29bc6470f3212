/*
 * Turns a number typed into a geometry edit into one transform request for the view's selection.
 * Notify finds the edit by its control id, previews a spun percentage on EN_CHANGE and applies the
 * entry on EN_KILLFOCUS. The header holds design units and the edits show display units, so values
 * are converted both ways. CheckTypedNumber stands apart: it grades a text while it is still being
 * typed.
 */
#include "ui/bars/barobjectedits.h"

#include <cmath>
#include <string>

#include "foundation/helpers.h"
#include "foundation/records_header.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "platform/win/controls/ctrlmsg.h"
#include "ui/controls/editex.h"
#include "ui/bars/shapebarpanel.h"
#include "view/drawingview.h"

namespace {

// The view's request kinds used here.
constexpr int kObjectEditMove = 0, kObjectEditScale = 1, kObjectEditRotate = 2;

// An extent below one design unit cannot be scaled to a typed size.
constexpr int kSmallestScalableExtent = 1;

// A change notification arriving during the write finds ready at 0 and is ignored by Notify. It
// ends at 1 whatever ready was before, so it cannot be nested in a longer guarded stretch.
void WriteGuarded(CEditEx& edit, double value, int& ready) {
    ready = 0;
    edit.SetValue(value);
    ready = 1;
}

}  // namespace

bool BarObjectEdits::Owns(UINT id) const {
    for (const CEditEx* e : {x, y, width, height, scaleX, scaleY, angle})
        if (e && static_cast<UINT>(e->GetDlgCtrlID()) == id) return true;
    return false;
}

// Leaves ready alone: a caller that must not react to these writes clears it first, as Notify
// does.
void BarObjectEdits::ShowHeader(const DrawObjectHeader* h) const {
    x->SetValue(h ? DesignToDisplayUnits(h->centreX, true) : 0.0);
    y->SetValue(h ? DesignToDisplayUnits(h->centreY, true) : 0.0);
    width->SetValue(h ? DesignToDisplayUnitsInt(h->bounds.right - h->bounds.left, true) : 0.0);
    height->SetValue(h ? DesignToDisplayUnitsInt(h->bounds.bottom - h->bounds.top, true) : 0.0);
}

bool BarObjectEdits::Notify(UINT id, UINT code, const DrawObjectHeader* h, CDrawingView* view, int& ready) const {
    if (!Owns(id)) return false;
    CEditEx* edit = nullptr;
    for (CEditEx* e : {x, y, width, height, scaleX, scaleY, angle})
        if (static_cast<UINT>(e->GetDlgCtrlID()) == id) edit = e;
    const bool isScaleX = edit == scaleX, isScaleY = edit == scaleY;
    if (!h) return true;
    const int extentX = h->bounds.right - h->bounds.left, extentY = h->bounds.bottom - h->bounds.top;

    if (code == EN_CHANGE) {
        // While a percentage is stepped with its spin, its size edit shows
        // what leaving the percentage will make of the object.
        CNumberSpin* spin = isScaleX ? scaleXSpin : isScaleY ? scaleYSpin : nullptr;
        // A percentage typed by hand gives no preview; it waits for the edit to be left.
        if (!spin || !ready || !spin->m_bPressed) return true;
        const double p = edit->GetValue();
        const int extent = isScaleX ? extentX : extentY;
        // Stepping to 150 on an extent of 2000 converts 300000, and the 0.01 brings it down to the
        // size of 3000 units.
        WriteGuarded(isScaleX ? *width : *height, DesignToDisplayUnits(p * extent, true) * 0.01, ready);
        return true;
    }
    if (code != EN_KILLFOCUS) return true;

    double typed = 0.0;
    if (!ReadWholeNumber(edit->GetWindowText().c_str(), typed)) {
        // No number: the object stays as it is and the edit shows it again.
        ready = 0;
        if (edit == angle) angle->SetValue(0.0);
        else if (isScaleX || isScaleY) CShapeBarPanel::ResetScalePercents(*scaleX, *scaleY, *scaleXSpin, *scaleYSpin, ready);
        else ShowHeader(h);
        ready = 1;
        return true;
    }
    TransformRequest r;
    TransformRequest::Init(r);
    r.values[1] = h->centreX;
    r.values[2] = h->centreY;
    if (edit == x || edit == y) {
        const double centre = edit == x ? h->centreX : h->centreY;
        // Compared as the edit shows it, so passing through an untouched edit does not move the
        // object by a rounding difference.
        if (edit->ShowsValue(DesignToDisplayUnits(centre, true), typed)) return true;
        DisplayToDesignUnits(typed);
        r.kind = kObjectEditMove;
        (edit == x ? r.offsetX : r.offsetY) = typed - centre;
    } else if (edit == width || edit == height) {
        const int extent = edit == width ? extentX : extentY;
        if (edit->ShowsValue(DesignToDisplayUnitsInt(extent, true), typed)) return true;
        DisplayToDesignUnits(typed);
        // An object thinner than a unit on that axis, or a size of nothing,
        // keeps its extent there.
        if (extent < kSmallestScalableExtent || typed <= 0.0) {
            // Returning here also keeps a zero extent out of the division below. Otherwise 3000
            // typed for an extent of 2000 scales by 1.5.
            WriteGuarded(*edit, DesignToDisplayUnitsInt(extent, true), ready);
            return true;
        }
        r.kind = kObjectEditScale;
        (edit == width ? r.scaleX : r.scaleY) = typed / extent;
    } else if (isScaleX || isScaleY) {
        // The other percentage reads 100 here: one request scales the axis
        // of the left edit, and both show 100 again afterwards.
        TransformRequest scale;
        // The percentages must be read before the reset on the next line overwrites them with 100.
        const int asked = CShapeBarPanel::ScalePercentRequest(*h, *scaleX, *scaleY, scale);
        CShapeBarPanel::ResetScalePercents(*scaleX, *scaleY, *scaleXSpin, *scaleYSpin, ready);
        if (asked > 0 && view) view->Editing().TransformSelection(scale);
        return true;
    } else {
        WriteGuarded(*angle, 0.0, ready);
        if (std::fabs(typed) <= 1e-15) return true;
        r.kind = kObjectEditRotate;
        r.values[0] = typed * g_piBy180;
        // Rotation turns about the header's reference point, replacing the centre stored above.
        r.values[1] = h->refX;
        r.values[2] = h->refY;
    }
    if (view) view->Editing().TransformSelection(r);
    return true;
}

// With a range of 10 to 200, "15%" is valid, "1" partial, and "250" or "1.2.3" invalid. A minus
// sign counts as a stray character. Such a character returns at once and leaves value unwritten.
TypedNumber CheckTypedNumber(const CString& text, double minimum, double maximum, bool maxIncluded, double& value) {
    std::string digits;
    int points = 0;
    for (char c : std::string(text.c_str())) {
        if (c == '%') continue;
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return TypedNumber::kInvalid;
        digits += c;
    }
    value = ReadNumberText(digits.c_str());
    if (points > 1) return TypedNumber::kInvalid;
    // The top is tested before the bottom because more digits can raise a number that is too small
    // but cannot lower one that is too large.
    const bool belowTop = maxIncluded ? value <= maximum : value < maximum;
    if (!belowTop) return TypedNumber::kInvalid;
    if (digits.empty() || digits == "." || value < minimum) return TypedNumber::kPartial;
    return TypedNumber::kValid;
}
