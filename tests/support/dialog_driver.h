// Drives dialogs as a person would: clicks, typing and keys become Qt input
// delivered to the window under the pointer or to the focused window, so
// focus changes, checks and notifications run as they do for a user. A
// driver answers modal dialogs and message boxes from scripts.
#pragma once
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/cwnd.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/winapp.h"

namespace testsupport {

inline void MouseAt(CWnd* w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = w->ClientWidget();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::MouseButtons(type == QEvent::MouseMove ? button : Qt::NoButton)
                                      : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(target->mapToGlobal(p)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Mouse input at a point of the screen, delivered where a desktop delivers
// it: to the window holding the capture (which grabs the pointer there),
// else to the widget under the point.
inline void MouseOnScreen(QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton) {
    CWnd* capture = CWnd::GetCapture();
    QWidget* target = capture && capture->ClientWidget() ? capture->ClientWidget() : QApplication::widgetAt(global);
    if (!target) return;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton)
                                  : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::NoButton)
                                                                     : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Presses and releases the left button at a point of the window (its
// centre by default).
inline void Click(CWnd* w, QPoint p = QPoint(-1, -1)) {
    if (p.x() < 0) p = w->ClientWidget()->rect().center();
    MouseAt(w, QEvent::MouseButtonPress, p);
    MouseAt(w, QEvent::MouseButtonRelease, p);
}

// Clicks the upper (up) or lower arrow of a spin.
inline void ClickSpinArrow(CWnd* spin, bool up) {
    CRect r;
    spin->GetClientRect(&r);
    Click(spin, QPoint(r.Width() / 2, up ? 1 : r.Height() - 2));
}

// The spin of a dialog whose buddy is the control of the id; null when none.
inline CWnd* BuddySpinOf(CWnd* dlg, int id) {
    CWnd* buddy = dlg->GetDlgItem(id);
    for (CWnd* c = dlg->GetWindow(GW_CHILD); c; c = c->GetNextWindow(GW_HWNDNEXT))
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(c); spin && buddy && spin->GetBuddy() == buddy) return spin;
    return nullptr;
}

// The pointer moved to a point of the window, then a left click there: a
// design window tracks the pointer before it takes the click.
inline void MoveAndClick(CWnd* w, QPoint p) {
    MouseAt(w, QEvent::MouseMove, p, Qt::NoButton);
    Click(w, p);
}

// Dialog tests: the templates of tests/data/dialogs, and base units fixed
// at 6 x 13 so that pixel positions do not hang on the installed fonts.
class TemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override { stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13)); }
    void TearDown() override { stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0)); }
};

// Clicks the tab of a tab strip (a property sheet's page).
inline void ChooseTab(CTabCtrl* tab, int index) {
    CRect r;
    if (!tab || !tab->GetItemRect(index, &r)) return;
    const CPoint c = r.CenterPoint();
    Click(tab, QPoint(c.x, c.y));
}

// The widget keys go to: the focused window's.
inline QWidget* KeyTarget() {
    CWnd* f = CWnd::GetFocus();
    return f ? f->ClientWidget() : nullptr;
}

inline void SendKey(QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    if (QWidget* target = KeyTarget()) {
        QKeyEvent e(type, qtKey, mods, text);
        QApplication::sendEvent(target, &e);
    }
}

// A key pressed and released; with Shift, a person holds Shift down first
// and lets it go last.
inline void PressKey(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
    const bool shift = mods & Qt::ShiftModifier;
    if (shift) SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    SendKey(QEvent::KeyPress, qtKey, mods, text);
    SendKey(QEvent::KeyRelease, qtKey, mods, text);
    if (shift) SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
}

// Types UTF-8 text into the focused window, one key per character.
inline void Type(const char* utf8) {
    for (QChar c : QString::fromUtf8(utf8)) {
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : 0;
        PressKey(key, Qt::NoModifier, QString(c));
    }
}

// Picks an item of a combo or list box from the keyboard, as a person who
// tabbed to it would: Home, then Down until the item is reached.
template <class Box>
inline void ChooseItemByKeys(Box* box, int index) {
    if (!box || index < 0 || index >= box->GetCount()) return;
    box->SetFocus();
    PressKey(Qt::Key_Home);
    for (int i = 0; i < index; ++i) PressKey(Qt::Key_Down);
}
inline void ChooseItem(CComboBox* combo, int index) { ChooseItemByKeys(combo, index); }
inline void ChooseItem(CListBox* list, int index) { ChooseItemByKeys(list, index); }

// Clicks an item of a list control on its label.
inline void ChooseItem(CListCtrl* list, int index) {
    CRect r;
    if (!list || !list->GetItemRect(index, &r, LVIR_LABEL)) return;
    const CPoint c = r.CenterPoint();
    Click(list, QPoint(c.x, c.y));
}

// Clicks an item of a list view where a person sees it (a second click on
// the same place is a double click when asked).
inline void ClickViewItem(QAbstractItemView* view, const QModelIndex& index, bool doubleClick = false) {
    if (!view || !index.isValid()) return;
    const QPoint p = view->visualRect(index).center();
    QWidget* vp = view->viewport();
    auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (doubleClick) {
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
}

// Clicks item i of a list box where a person sees it.
inline void ClickListItem(CWnd* list, int i, bool doubleClick = false) {
    auto* w = qobject_cast<QListWidget*>(list->ClientWidget());
    if (!w || !w->item(i)) return;
    ClickViewItem(w, w->model()->index(i, 0), doubleClick);
}

// The list a simple combo box always shows below its edit field: beside
// the box, sharing its items.
inline QListView* SimpleComboList(CComboBox* combo) {
    auto* box = combo ? qobject_cast<QComboBox*>(combo->ClientWidget()) : nullptr;
    if (!box || !box->parentWidget()) return nullptr;
    for (auto* view : box->parentWidget()->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly))
        if (view->model() == box->model()) return view;
    return nullptr;
}

// Clicks line i of a simple combo box's list.
inline void ClickComboLine(CComboBox* combo, int i) {
    if (QListView* list = SimpleComboList(combo)) ClickViewItem(list, list->model()->index(i, 0));
}

// Picks entry i of a drop-down list found by its id.
inline void ChooseComboItem(CWnd* combo, int i) { ChooseItem(static_cast<CComboBox*>(combo), i); }

// Replaces the text of an edit as a person would: focus, select all, type.
inline void TypeInto(CWnd* edit, const char* utf8) {
    edit->SetFocus();
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    Type(utf8);
}

// Answers a running file dialog (the CFileDialog a script is given) as a
// person would: picks the type (1-based, 0 keeps it), clicks the name in
// the list when it is there so that the selection notifications run, or
// else types it, then presses the OK button.
inline void AnswerFileDialog(CWnd* fileDialog, const char* name, int filterIndex = 0) {
    CWnd* box = fileDialog->GetParent();
    if (filterIndex > 0) ChooseComboItem(box->GetDlgItem(IDC_FILE_TYPES), filterIndex - 1);
    auto* list = static_cast<CListBox*>(box->GetDlgItem(IDC_FILE_LIST));
    const int at = list->FindStringExact(-1, name);
    if (at >= 0) ClickListItem(list, at);
    else TypeInto(box->GetDlgItem(IDC_FILE_NAME), name);
    Click(box->GetDlgItem(IDOK));
}

// Answers modal dialogs and message boxes in order from scripts; records
// every message box text and the focus while it was open.
// The print form (the toolkit's print dialog) answered as a person answers
// it: the PDF printer chosen, the file typed, a page range set (from > 0),
// then its print button; false with the form left open when a part of it is
// missing.
inline bool PrintToPdf(QDialog& form, const std::string& file, int from = 0, int to = 0) {
    auto* printers = form.findChild<QComboBox*>("printers");
    auto* name = form.findChild<QLineEdit*>("filename");
    auto* buttons = form.findChild<QDialogButtonBox*>();
    if (!printers || !name || !buttons || !buttons->button(QDialogButtonBox::Ok)) return false;
    const int pdf = printers->findText("PDF", Qt::MatchContains);
    if (pdf < 0) return false;
    printers->setCurrentIndex(pdf);
    name->setText(QString::fromStdString(file));
    if (from > 0) {
        auto* range = form.findChild<QRadioButton*>("printRange");
        auto* fromBox = form.findChild<QSpinBox*>("from");
        auto* toBox = form.findChild<QSpinBox*>("to");
        if (!range || !fromBox || !toBox) return false;
        range->setChecked(true);
        toBox->setValue(to);
        fromBox->setValue(from);
        toBox->setValue(to);
    }
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}
// The form's cancel button.
inline void CancelPrintForm(QDialog& form) {
    auto* buttons = form.findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(QDialogButtonBox::Cancel)) buttons->button(QDialogButtonBox::Cancel)->click();
    else form.reject();
}

class DialogDriver : public stitchora::win::TestDriver, public stitchora::win::PrintFormDriver {
public:
    // The print forms' answers, in order; an unanswered form is cancelled.
    void AnswerPrintForm(QDialog& form) override {
        if (printForms.empty()) {
            CancelPrintForm(form);
            return;
        }
        auto answer = std::move(printForms.front());
        printForms.pop_front();
        answer(form);
    }
    std::deque<std::function<void(QDialog&)>> printForms;
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        boxes.push_back(r.text.c_str());
        focusDuringBox.push_back(CWnd::GetFocus());
        if (onBox) onBox();
        return boxAnswer;
    }
    void RunModal(CWnd* pWnd) override {
        if (scripts.empty()) {
            TestDriver::RunModal(pWnd);
            return;
        }
        auto script = std::move(scripts.front());
        scripts.pop_front();
        script(pWnd);
    }
    std::deque<std::function<void(CWnd*)>> scripts;
    std::vector<std::string> boxes;
    std::vector<CWnd*> focusDuringBox;
    std::function<void()> onBox;
    int boxAnswer = IDOK;
};

class DriverScope {
public:
    explicit DriverScope(stitchora::win::TestDriver* d) : m_old(stitchora::win::SetTestDriver(d)) {}
    ~DriverScope() { stitchora::win::SetTestDriver(m_old); }
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;

private:
    stitchora::win::TestDriver* m_old;
};

}  // namespace testsupport
