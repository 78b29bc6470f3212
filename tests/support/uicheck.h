// The look check of a dialog: the open dialog is saved as a PNG (for a
// person to look at) and checked: its client area has the template's size,
// and every control lies inside the dialog with room for its text. Run
// under a real X server (scripts/uicheck) the fonts are the installed ones;
// offscreen the same checks hold.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "ui/controls/dlgeditex.h"

namespace testsupport {

// Room a push button's frame takes on each side of its text.
constexpr int kButtonMargin = 4;

// Where the pictures go: $STITCHORA_UICHECK_DIR, else the folder uicheck
// of the build the test program belongs to (build/debug/uicheck for
// build/debug/tests/test_view), never the source tree.
inline QString UiCheckFolder() {
    const char* env = std::getenv("STITCHORA_UICHECK_DIR");
    if (env && *env) return QString::fromUtf8(env);
    QDir build = QFileInfo(QFileInfo(QString::fromUtf8("/proc/self/exe")).symLinkTarget()).absoluteDir();
    return build.cdUp() ? build.absolutePath() + "/uicheck" : QDir::tempPath() + "/stitchora_uicheck";
}

// Pixels that differ between two pictures along a line from one point to
// another (both ends included): how much of a drawn line shows.
inline int ChangedAlong(const QImage& a, const QImage& b, QPoint from, QPoint to) {
    int changed = 0;
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i) {
        const int x = from.x() + (to.x() - from.x()) * i / std::max(steps, 1);
        const int y = from.y() + (to.y() - from.y()) * i / std::max(steps, 1);
        changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

// Every control of the template (labels without an id aside) lies at its
// template rectangle in the open dialog.
inline void CheckControlsAtTemplateRects(CDialog& dlg, const stitchora::win::DialogTemplate& t) {
    // The spins the dialog made itself, beside the template's controls.
    std::vector<CSpinButtonCtrl*> madeSpins;
    for (CWnd* w = dlg.GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
        const bool fromTemplate = std::any_of(t.items.begin(), t.items.end(),
                                              [w](const auto& i) { return i.id == UINT(w->GetDlgCtrlID()); });
        if (spin && !fromTemplate) madeSpins.push_back(spin);
    }
    for (const auto& item : t.items) {
        if (item.id == 0 || item.id >= 0xFFFF) continue;  // labels
        CWnd* c = dlg.GetDlgItem(item.id);
        ASSERT_NE(c, nullptr) << item.id;
        CRect expected(item.x, item.y, item.x + item.cx, item.y + item.cy);
        dlg.MapDialogRect(&expected);
        CRect actual;
        c->GetWindowRect(&actual);
        dlg.ScreenToClient(&actual);
        // A numeric edit shares its rectangle with the spin that steps it
        // (its own, or one its owner made) at the right end.
        CSpinButtonCtrl* stepper = nullptr;
        if (auto* numeric = dynamic_cast<CDlgEditEx*>(c); numeric && numeric->m_spin.GetSafeHwnd())
            stepper = &numeric->m_spin;
        for (CSpinButtonCtrl* spin : madeSpins)
            if (!stepper && spin->GetBuddy() == c) stepper = spin;
        if (stepper) {
            CRect spin;
            stepper->GetWindowRect(&spin);
            dlg.ScreenToClient(&spin);
            EXPECT_EQ(spin.left, actual.right) << item.id;
            EXPECT_EQ(spin.top, actual.top) << item.id;
            EXPECT_EQ(spin.bottom, actual.bottom) << item.id;
            actual.right = spin.right;
        }
        // A combo box's rectangle holds its dropped list; the box stands at
        // its closed height inside it.
        if (item.kind == stitchora::win::ControlKind::ComboBox && actual.Height() < expected.Height()) {
            actual.bottom = expected.bottom;
        }
        EXPECT_EQ(actual, expected) << item.id;
    }
}

inline void CheckDialogLook(CDialog& dlg, int widthDU, int heightDU, const char* name) {
    QWidget* client = dlg.ClientWidget();
    ASSERT_NE(client, nullptr) << name;
    CRect expected(0, 0, widthDU, heightDU);
    dlg.MapDialogRect(&expected);
    CRect actual;
    dlg.GetClientRect(&actual);
    EXPECT_EQ(actual.Width(), expected.Width()) << name;
    EXPECT_EQ(actual.Height(), expected.Height()) << name;

    QDir().mkpath(UiCheckFolder());
    const QString file = UiCheckFolder() + "/" + QString::fromUtf8(name) + ".png";
    const QImage picture = client->grab().toImage();
    EXPECT_TRUE(picture.save(file, "PNG")) << file.toStdString();
    // A label leaves its background to the dialog: its corner past the text
    // shows the dialog's own face.
    const QRgb face = picture.pixel(1, 1);

    const QRect bounds = client->rect();
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != client) continue;
        const std::string what = std::string(name) + ": " + w->metaObject()->className() + " \"" +
                                 (qobject_cast<QAbstractButton*>(w)   ? qobject_cast<QAbstractButton*>(w)->text()
                                  : qobject_cast<QLabel*>(w)          ? qobject_cast<QLabel*>(w)->text()
                                                                      : QString())
                                     .toStdString() +
                                 "\"";
        EXPECT_TRUE(bounds.contains(w->geometry())) << what;
        const bool hasText = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
        if (!hasText) continue;
        // A label without text or picture is a ruling line or a text still to
        // come: it holds nothing to fit.
        const auto* ruling = qobject_cast<QLabel*>(w);
        if (ruling && ruling->text().isEmpty() && ruling->pixmap().isNull()) continue;
        // The text with its check mark or frame fits across; one line fits
        // down. A push button's own hint holds a style minimum, not its text.
        if (const auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
            const QRect g = label->geometry();
            // A picture fills its label; a text label leaves its background
            // to the dialog, inside a group box to the group's own face.
            QRgb behind = face;
            for (QGroupBox* box : client->findChildren<QGroupBox*>())
                if (box->isVisible() && box->parentWidget() == client && box->geometry().contains(g))
                    behind = picture.pixel(box->geometry().left() + 3, box->geometry().bottom() - 3);
            if (QFontMetrics(w->font()).horizontalAdvance(label->text()) < g.width() - 2) {
                EXPECT_EQ(picture.pixel(g.right() - 1, g.bottom() - 1), behind) << what;
            }
        }
        const auto* push = qobject_cast<QPushButton*>(w);
        const int needed = push ? QFontMetrics(w->font()).horizontalAdvance(push->text()) + 2 * kButtonMargin
                                : w->minimumSizeHint().width();
        EXPECT_LE(needed, w->width()) << what;
        EXPECT_LE(QFontMetrics(w->font()).height(), w->height()) << what;
    }
}

// The controls a person sees in a window lie apart and show their whole
// text: no two overlap (a group box holds those inside it, a panel of
// controls is looked at as a window of its own), a label's text fits its
// width and a line fits its height, a combo box stands at its closed height
// with room for a line. The window is saved as a picture first.
inline void CheckControlsApartAndWhole(QWidget* window, const char* name) {
    ASSERT_NE(window, nullptr) << name;
    QDir().mkpath(UiCheckFolder());
    EXPECT_TRUE(window->grab().toImage().save(UiCheckFolder() + "/" + QString::fromUtf8(name) + ".png", "PNG")) << name;
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !w->isWindow()) shown.push_back(w);
    const auto what = [name](QWidget* w) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
        const QRect g = w->geometry();
        return std::string(name) + ": " + w->metaObject()->className() + " \"" + text.toStdString() + "\" at " +
               std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
               std::to_string(g.height()) + " in " + std::to_string(w->parentWidget()->width()) + "x" +
               std::to_string(w->parentWidget()->height());
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* a = shown[i];
        EXPECT_TRUE(window->rect().contains(a->geometry())) << what(a) << " lies inside";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* b = shown[j];
            const bool grouped = (qobject_cast<QGroupBox*>(a) && a->geometry().contains(b->geometry())) ||
                                 (qobject_cast<QGroupBox*>(b) && b->geometry().contains(a->geometry()));
            if (!grouped) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << what(a) << " overlaps " << what(b);
            }
        }
        const QFontMetrics metrics(a->font());
        if (auto* label = qobject_cast<QLabel*>(a); label && label->pixmap().isNull() && !label->text().isEmpty()) {
            if (!label->wordWrap()) {
                EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << what(a);
            }
            EXPECT_LE(metrics.height(), label->height()) << what(a);
        }
        if (auto* combo = qobject_cast<QComboBox*>(a)) {
            EXPECT_GE(combo->height(), metrics.height() + 2) << what(a);
            EXPECT_LE(combo->height(), 2 * metrics.height()) << what(a) << " stands at its closed height";
        }
        // A panel of controls is a window of its own.
        if (QString(a->metaObject()->className()) == "QWidget" &&
            !a->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            CheckControlsApartAndWhole(a, (std::string(name) + "_panel").c_str());
    }
}

}  // namespace testsupport
