// The common stitch part that every stitch and shape panel of the property
// bar embeds first: the object's place on the page, under the command ids
// its owning panel gives it. Its first id is the button that switches back
// to the owner's own page.
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CFrameWnd;
class CObject;
class CPropertyBar;
class CView;

class CStitchBarPanel {
public:
    CStitchBarPanel(CPropertyBar* bar, std::vector<UINT> ids) : m_pBar(bar), m_ids(std::move(ids)) {}
    ~CStitchBarPanel();
    CStitchBarPanel(const CStitchBarPanel&) = delete;
    CStitchBarPanel& operator=(const CStitchBarPanel&) = delete;

    // Builds the common page for the object; 0 when the bar has no window.
    int Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    // Shows another object on the page.
    int Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable);
    // Closes the page and the bar window.
    void DestroyControls();

    int IsShown() const { return m_bShown; }
    CObject* GetObject() const { return m_pObject; }
    const std::vector<UINT>& Ids() const { return m_ids; }

private:
    CPropertyBar* m_pBar;
    std::vector<UINT> m_ids;
    CObject* m_pObject = nullptr;
    int m_bShown = 0;
};
