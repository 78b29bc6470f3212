// What the reference-point dialogs (step-and-repeat, reference line) share:
// the measure of their objects, the targets of the eleven position buttons
// around the preview, the marker squares and the temporary tail the
// markers ride on while the preview is drawn or clicked, and the dialog
// base that places two points on the objects with these.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/dialogs/basedialog.h"

class CObject;
class CObList;
class CPolyLine;
class CWnd;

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

// A dialog that places two points on a list of objects: the preview of the
// objects with the points' markers, the eleven position buttons around it,
// the point selector (1324, 1325), the extent's width and height (1233,
// 1234) and the edits of the two points. The points are millimetres from
// the extent's top-left corner while the dialog is open, absolute design
// units after OK. The position buttons and clicks into the preview set
// point 1, or point 2 with Ctrl held or the selector on it. The dialog
// changes neither the objects nor their list.
class CRefPointDlg : public CBaseDialog {
public:
    // Shows the points and the position button; with redraw the preview too.
    void UpdateControls(BOOL redraw = TRUE);
    void DrawPreview();

    CObList* m_pObjects = nullptr;
    RECT m_rcExtent = {0, 0, 0, 0};
    int m_bHasStitch = 0;
    POINT m_ptFirstNeedle = {0, 0};
    POINT m_ptLastNeedle = {0, 0};
    CBitmap m_bmpPreview;
    int m_bReady = 0;
    CStatic m_stPreview;
    CGeneralEditDlg m_edWidth, m_edHeight;
    CGeneralEditDlg m_edPoint1X, m_edPoint1Y, m_edPoint2X, m_edPoint2Y;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    int m_nPosition = -1;
    int m_nPointSelector = 0;

protected:
    // idPoint2X and idPoint2Y: the edits of point 2, whose order the two
    // dialogs' templates do not share.
    CRefPointDlg(UINT idd, CWnd* pParent, int idPoint2X, int idPoint2Y);
    // The fields of the two points, members of the dialog: given once by
    // its constructor.
    void BindPoints(double* x1, double* y1, double* x2, double* y2);

    // Measures the objects into extent, needle positions, width and height,
    // and selects the centre button; nothing without an object list.
    void MeasureObjects();
    // Replaces the template items of width, height and the points with
    // numeric edits (before CBaseDialog::OnInitDialog).
    void SetUpPointEdits();
    // After CBaseDialog::OnInitDialog: the preview, width and height shown
    // and disabled, the selector, and the needle buttons disabled when no
    // object has a needle point.
    void InitPointControls();

    // The points and the position button from the controls; dialogs with
    // more fields take theirs too.
    virtual void TakeValues();
    // The dialog's own part of the control update.
    virtual void UpdateOwnControls() {}
    // Appends the markers of the points that the preview shows; the last
    // is drawn in the highlight colour.
    virtual void AppendMarkers(TemporaryListTail& markers) const = 0;
    // Point 2 was placed by a button or a click.
    virtual void OnPoint2Placed() {}
    // Whether placing point 2 by a click also clears the position button.
    virtual bool ClickOnPoint2ClearsPosition() const { return true; }

    void OnDataAccepted() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnPositionButton(UINT id);
    void OnPointSelector(UINT id);
    DECLARE_MESSAGE_MAP()

    ObjectListMeasure m_measure;

private:
    // Point 1 when the Ctrl key is up and the selector is on it, else point 2.
    void PlacePoint(double x, double y, bool byClick);
    double* m_pX[2] = {nullptr, nullptr};
    double* m_pY[2] = {nullptr, nullptr};
    int m_idPoint2X, m_idPoint2Y;
};
