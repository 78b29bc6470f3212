/*
 * Lets the parent window draw and measure the items of a combo or list box. A toolkit paint
 * becomes a WM_DRAWITEM sent to the control's parent, which draws into an off-screen image that is
 * then copied to the widget; a size request becomes a WM_MEASUREITEM. The delegate serves the
 * items of a list and the combo class its selection field, and both go through the same drawing
 * function.
 */
#include "platform/win/controls/ownerdraw.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/gdi/dc.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"
#include "platform/win/sysinfo.h"

namespace stitchora::win {

namespace {
constexpr int kDefaultItemHeight = 16;

UINT ItemState(const QStyleOptionViewItem& option) {
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
    return state;
}
}  // namespace

QImage DrawOwnerItem(CWnd* ctl, UINT ctlType, int index, QSize size, UINT state, quint64 itemData) {
    // A null image cannot be painted on, so an empty cell still gets a pixel: 0 x 20 becomes 1 x
    // 20.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const COLORREF bk = GetSysColor(COLOR_WINDOW);
    image.fill(QColor(GetRValue(bk), GetGValue(bk), GetBValue(bk)));
    CWnd* parent = ctl ? ctl->GetParent() : nullptr;
    if (!parent) return image;
    {
        CDC dc;  // done with the image before it is handed out
        dc.AttachImage(&image);
        // The structure and its device context live on this stack frame, so the parent may use
        // them only until SendMessage returns. Index -1 arrives as the largest UINT.
        DRAWITEMSTRUCT dis{ctlType, static_cast<UINT>(ctl->GetDlgCtrlID()), static_cast<UINT>(index), ODA_DRAWENTIRE,
                           state, ctl->m_hWnd, &dc, CRect(0, 0, image.width(), image.height()),
                           static_cast<UINT_PTR>(itemData)};
        parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(ctl->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&dis));
    }
    return image;
}

OwnerDrawDelegate::OwnerDrawDelegate(CWnd* ctl, UINT ctlType, bool variable, QObject* parent)
    : QStyledItemDelegate(parent), m_pCtl(ctl), m_nType(ctlType), m_bVariable(variable) {}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QImage image = DrawOwnerItem(m_pCtl, m_nType, index.row(), option.rect.size(), ItemState(option),
                                       index.data(Qt::UserRole).toULongLong());
    painter->drawImage(option.rect.topLeft(), image);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A height set on the control's widget wins over measuring, which is why the delegate's
    // QObject parent must be that widget.
    if (const auto* owner = qobject_cast<const QWidget*>(parent()))
        if (const int set = owner->property(kItemHeightProperty).toInt(); set > 0) return QSize(option.rect.width(), set);
    if (!m_bVariable && m_nFixedHeight > 0) return QSize(option.rect.width(), m_nFixedHeight);
    CWnd* parent = m_pCtl ? m_pCtl->GetParent() : nullptr;
    // A fixed-height list asks about item 0 whatever the row, since the answer is kept for its
    // other rows.
    MEASUREITEMSTRUCT mis{m_nType, static_cast<UINT>(m_pCtl ? m_pCtl->GetDlgCtrlID() : 0),
                          static_cast<UINT>(m_bVariable ? index.row() : 0), static_cast<UINT>(option.rect.width()),
                          kDefaultItemHeight, static_cast<UINT_PTR>(index.data(Qt::UserRole).toULongLong())};
    if (parent)
        parent->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
    // The structure starts at the default height, so a parent that leaves it alone gets 16; an
    // answer of 0 gives 16 too.
    const int height = mis.itemHeight > 0 ? static_cast<int>(mis.itemHeight) : kDefaultItemHeight;
    if (!m_bVariable) m_nFixedHeight = height;
    return QSize(static_cast<int>(mis.itemWidth), height);
}

void OwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style then draws just the frame and the arrow; the parent's image fills the field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int at = currentIndex();
    UINT state = ODS_COMBOBOXEDIT;
    if (CWnd::GetFocus() == m_pCtl) state |= ODS_SELECTED | ODS_FOCUS;
    if (!isEnabled()) state |= ODS_DISABLED;
    const quint64 data = at >= 0 ? itemData(at).toULongLong() : 0;
    painter.drawImage(field.topLeft(), DrawOwnerItem(m_pCtl, ODT_COMBOBOX, at, field.size(), state, data));
}

}  // namespace stitchora::win
