// Owner-drawn items of combo and list boxes (Qt types allowed; internal):
// the parent draws each item into a device context through WM_DRAWITEM and
// gives its height through WM_MEASUREITEM (once for fixed heights, per
// item for variable ones).
#pragma once
#include <QComboBox>
#include <QStyledItemDelegate>

#include "platform/win/controls/nativectl.h"

class CWnd;

namespace stitchora::win {

// Heights set on a combo box (CB_SETITEMHEIGHT), kept on its widget: the
// selection field's and the list items'; absent or 0 means the font's and
// the measured height.
inline constexpr char kFieldHeightProperty[] = "stitchoraFieldHeight";
inline constexpr char kItemHeightProperty[] = "stitchoraItemHeight";

// Draws the item (or, with index -1, the empty selection field) through
// the control's parent into an image of the given size.
QImage DrawOwnerItem(CWnd* ctl, UINT ctlType, int index, QSize size, UINT state, quint64 itemData);

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(CWnd* ctl, UINT ctlType, bool variable, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CWnd* m_pCtl;
    UINT m_nType;
    bool m_bVariable;
    mutable int m_nFixedHeight = 0;  // measured once
};

// A drop-down list whose selection field shows the current item as the
// parent draws it.
class OwnerDrawCombo : public NativeWidget<QComboBox> {
public:
    OwnerDrawCombo(CWnd* ctl, QWidget* parent) : NativeWidget<QComboBox>(parent), m_pCtl(ctl) {}

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CWnd* m_pCtl;
};

}  // namespace stitchora::win
