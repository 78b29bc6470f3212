// What the reference-point dialogs (step-and-repeat, reference line) share:
// the measure of their objects, the targets of the eleven position buttons
// around the preview, the marker squares and the temporary tail the
// markers ride on while the preview is drawn or clicked.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CObject;
class CObList;
class CPolyLine;
class CBitmap;
class CStatic;
class CWnd;
class CGeneralEditDlg;

// The position buttons 1016 to 1026, index 0 to 10.
constexpr int kIdFirstPositionButton = 1016;
constexpr int kPositionButtonCount = 11;
constexpr int kPositionCentre = 8;
constexpr int kPositionFirstNeedle = 9;
constexpr int kPositionLastNeedle = 10;

// The common bounding rectangle of a list and its first and last needle
// points (the first of the first object that has one, the last of the last).
struct ObjectListMeasure {
    RECT extent = {0, 0, 0, 0};
    int hasStitch = 0;
    POINT firstNeedle = {0, 0};
    POINT lastNeedle = {0, 0};
    double widthMM = 0.0;
    double heightMM = 0.0;
};
ObjectListMeasure MeasureObjectList(const CObList& list);

// The point a position button stands for, in mm from the extent's top-left
// corner (y downward); false for the needle buttons without needle points.
bool PositionButtonTarget(int index, const ObjectListMeasure& m, double& x, double& y);

// A design point, given in mm from the extent's top-left corner.
POINT DesignPointOf(const ObjectListMeasure& m, double x, double y);

// A closed square of half side s (mm) around (x, y) (mm, extent frame).
std::unique_ptr<CPolyLine> NewMarkerSquare(const ObjectListMeasure& m, double x, double y, double s);
// A two-point line between two points of the extent frame (mm).
std::unique_ptr<CPolyLine> NewMarkerLine(const ObjectListMeasure& m, double x1, double y1, double x2, double y2);

// Objects appended to the tail of a caller's list for the time of one
// operation: whatever way the operation ends, they leave the list again and
// are freed, and the caller's list is as it was.
class TemporaryListTail {
public:
    explicit TemporaryListTail(CObList* list) : m_list(list) {}
    ~TemporaryListTail();
    TemporaryListTail(const TemporaryListTail&) = delete;
    TemporaryListTail& operator=(const TemporaryListTail&) = delete;
    void Append(std::unique_ptr<CPolyLine> object);

private:
    CObList* m_list;
    std::vector<std::unique_ptr<CPolyLine>> m_objects;
};

// Draws the list (markers already appended) into the preview: black
// background, the last element in the highlight colour, the others green.
void ShowReferencePreview(const CObList& list, CStatic* preview, CBitmap* bitmap, CWnd* dialog,
                          unsigned long highlight);

// Whether a click of the dialog (client point) lies in the preview; when it
// does, the point relative to the preview's window.
bool ClickInPreview(CWnd* dialog, CWnd* preview, POINT click, POINT& inPreview);

// Whether the Ctrl key is held.
bool IsCtrlHeld();

// Shows a value in an edit, unless the edit has the focus: rewriting the
// text under the user's fingers would break the typing.
void ShowEditValue(CGeneralEditDlg& edit, double value);
