/*
 * Follows the pointer over a thread-colour bar and shows the number of the cell under it in a tip
 * window. AttachColorBarTip hangs a ColorBarTip on the bar's client widget, as its child and its
 * event filter. Mouse moves go through ColorCellAt, and a change of cell leads to Enter or Leave.
 * The hit test takes its places from ColorCellOrigin, and GetColorBarTip finds the tip again among
 * the widget's children.
 */
#include "ui/colorbartip.h"

#include <map>
#include <memory>

#include "shell/tipwnd.h"
#include "ui/threadcolorbar.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
constexpr UINT kTipDelay = 500;        // ms
constexpr int kTipBelowPointer = 16;  // pixels

// Watches the pointer over the bar's client area.
class ColorBarTip : public QObject {
public:
    explicit ColorBarTip(CThreadColorBar* bar) : QObject(bar->ClientWidget()), m_pBar(bar) {
        m_tip.Create(bar);
        bar->ClientWidget()->installEventFilter(this);
    }
    ~ColorBarTip() override {
        if (m_tip.GetSafeHwnd()) m_tip.DestroyWindow();
    }
    CTipWnd m_tip;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            const int cell = ColorCellAt(*m_pBar, CPoint(p.x(), p.y()));
            // Moves within one cell do nothing here, so small movements don't start the delay
            // again.
            if (cell != m_nCell) {
                if (cell < 0) Leave();
                else Enter(cell, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            }
        } else if (e->type() == QEvent::Leave) {
            Leave();
        }
        // The base filter answers false, so the widget still receives the event.
        return QObject::eventFilter(watched, e);
    }

private:
    void Enter(int cell, QPoint screen) {
        m_nCell = cell;
        CString number;
        number.Format("%d", cell + 1);
        m_tip.ShowTip(screen.x(), screen.y() + kTipBelowPointer, number, kTipDelay);
    }
    // The pointer left every cell: the tip goes, a pending one with it.
    void Leave() {
        m_nCell = -1;
        if (!m_tip.GetSafeHwnd()) return;
        // Hiding alone is not enough: a tip still waiting out its delay could appear after the
        // pointer has gone.
        m_tip.KillTimer(CTipWnd::kDelayTimer);
        m_tip.ShowWindow(SW_HIDE);
    }

    CThreadColorBar* m_pBar;
    int m_nCell = -1;
};
}  // namespace

CPoint ColorCellOrigin(int i, bool horizontal) {
    const int line = i / kColorCellsPerLine, pos = i % kColorCellsPerLine;
    return CPoint((horizontal ? pos : line) * CThreadColorBar::kCell, (horizontal ? line : pos) * CThreadColorBar::kCell);
}

int ColorCellAt(const CThreadColorBar& bar, CPoint point) {
    const bool horizontal = (bar.GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    for (int i = 0; i < CThreadColorBar::kColours; ++i) {
        const CPoint o = ColorCellOrigin(i, horizontal);
        if (point.x >= o.x && point.x < o.x + CThreadColorBar::kCell && point.y >= o.y &&
            point.y < o.y + CThreadColorBar::kCell)
            return i;
    }
    return -1;
}

void AttachColorBarTip(CThreadColorBar* bar) {
    // A second call for the same bar changes nothing; the widget must already exist, as it becomes
    // the owner.
    if (!bar || !bar->ClientWidget() || GetColorBarTip(*bar)) return;
    new ColorBarTip(bar);  // owned by the bar's widget
}

CTipWnd* GetColorBarTip(const CThreadColorBar& bar) {
    QWidget* w = bar.ClientWidget();
    if (!w) return nullptr;
    for (QObject* child : w->children())
        if (auto* tip = dynamic_cast<ColorBarTip*>(child)) return &tip->m_tip;
    return nullptr;
}
