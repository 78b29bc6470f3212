// A property-bar panel of two pages: the object's own fields and the common
// stitch part, switched by the last button of either page.
#pragma once
#include <initializer_list>
#include <vector>

#include "ui/bars/propertybar.h"
#include "ui/bars/stitchbarpanel.h"

class CFrameWnd;
class CWnd;
class CObject;
class CView;

// What the shape panels' pages share.
namespace barpanel {
// Bitmaps of the bar's buttons and of the sheet buttons on a page, and the
// id of a label no command refers to.
constexpr UINT kBarBitmap = 189;
constexpr UINT kButtonBitmap = 190;
constexpr UINT kNoLabelId = 0xFFFF;
// Destroys those of the windows that exist.
void DestroyWindows(std::initializer_list<CWnd*> windows);
// Stores value into field: 1 when that changed it, else 0.
template <class T>
int Put(T& field, T value) {
    if (field == value) return 0;
    field = value;
    return 1;
}
// Stores value into field as typed: always 1, so that on an object of the
// design the same value typed again is one more undo step, as on every
// stitch page.
template <class T>
int Store(T& field, T value) {
    field = value;
    return 1;
}
// The list's choice; a list without one is set to its first item.
int ComboChoice(CComboBox& combo);
}  // namespace barpanel

class CTwoPagePanel : public CBarPanelTarget {
public:
    CTwoPagePanel(CPropertyBar* bar, std::vector<UINT> commonIds);
    virtual ~CTwoPagePanel();
    CTwoPagePanel(const CTwoPagePanel&) = delete;
    CTwoPagePanel& operator=(const CTwoPagePanel&) = delete;

    // Remembers the selection and builds the own page; 0 when a step fails.
    int Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    // Shows another object on whichever page is shown.
    int Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    // Closes the page that is shown.
    void Close();
    // Nonzero: the common page; 0: the own page, rebuilt.
    int SwitchPage(int toCommon);
    int IsOwnPageShown() const { return m_bOwnPage; }
    CStitchBarPanel& Common() { return m_common; }
    CStitchBarPanel* GetStitchCommon() override { return !m_bOwnPage && m_common.IsShown() ? &m_common : nullptr; }
    // A control of the own page changed: its value goes into the shown
    // object. Bound to the selection, the object's state before is kept as
    // one undo step and its stitches are made anew; else the shown default
    // only takes the value.
    bool OnControlChange(UINT id) override;
    // The common page's controls go to the common part.
    bool OnControlNotify(UINT id, UINT code) override;
    CObject* ShownObject() const { return m_pObject; }
    CView* ShownView() const { return m_pView; }
    CFrameWnd* ShownFrame() const { return m_pFrame; }
    // 1: an object of the design; 0: a tool's default.
    int ShownEnable() const { return m_nEnable; }

protected:
    // The own page for the object; 0 when a step fails.
    virtual int BuildOwnPage(CObject* object) = 0;
    // Whether the object is one the panel shows.
    virtual bool Accepts(CObject* object) const = 0;
    virtual void ShowValues(CObject* object) = 0;
    virtual void DestroyPageControls() = 0;
    // Puts the control's value into the object's block: 1 when it changed,
    // 0 when it was the same, -1 when the id is none of the page's.
    virtual int StoreControl(UINT id, CObject* object) = 0;
    CPropertyBar& Bar() { return *m_pBar; }
    // Destroys the own page's controls and closes the bar.
    void ClosePage();
    void PageBuilt() { m_bOwnPage = 1; }

private:
    CPropertyBar* m_pBar;
    CStitchBarPanel m_common;
    CView* m_pView = nullptr;
    CObject* m_pObject = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_nEnable = 0;
    int m_bOwnPage = 0;
    bool m_bClosing = false;  // the page's controls are going
};
