// How wide an edit or a combo box must be to show its text whole, measured
// as the toolkit's widgets measure themselves: in the control's font, with
// its frame, margins and arrow.
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/nativectl.h"

int CEdit::GetWidthForText(LPCTSTR lpszText) const {
    auto* e = qobject_cast<QLineEdit*>(m_pWidget);
    if (!e) return 0;
    // The text, the margins the line edit keeps on both sides (two pixels
    // each and the text margins), the caret, then the frame the style draws
    // around it.
    constexpr int kInnerMargin = 2, kCaret = 1;
    const QMargins margins = e->textMargins();
    const int inner = e->fontMetrics().horizontalAdvance(stitchora::win::Q(lpszText)) + 2 * kInnerMargin +
                      margins.left() + margins.right() + kCaret;
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, e->height()), e).width();
}

int CComboBox::GetContentWidth() const {
    auto* c = qobject_cast<QComboBox*>(m_pWidget);
    if (!c) return 0;
    // The box's own measure of its entries, whatever it was told to keep.
    const QComboBox::SizeAdjustPolicy kept = c->sizeAdjustPolicy();
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int width = c->sizeHint().width();
    c->setSizeAdjustPolicy(kept);
    return width;
}
