// A band of the halftone pattern over the screen: what a drag tracker shows.
// A program cannot draw across other windows here, so the band is a window
// of its own over everything; it lets the mouse through and never takes the
// focus.
#pragma once
#include "platform/base/rect.h"
#include "platform/win/cwnd.h"

class QWidget;

class CHalftoneBand : public CWnd {
public:
    CHalftoneBand() = default;
    ~CHalftoneBand() override;
    CHalftoneBand(const CHalftoneBand&) = delete;
    CHalftoneBand& operator=(const CHalftoneBand&) = delete;

    // Shows the band over the rectangle (screen coordinates).
    void ShowAt(const CRect& screen);
    void Hide();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnPaint() override;
};
