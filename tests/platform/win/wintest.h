// Shared helpers of the window-layer tests: synthesized Qt input delivered
// to a window's widget the way the platform would deliver it.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win/cwnd.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/winapp.h"

namespace wintest {

inline void Mouse(CWnd* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods, QPoint p) {
    QWidget* target = w->ClientWidget();
    QMouseEvent e(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, buttons, mods);
    QApplication::sendEvent(target, &e);
}

inline void Key(CWnd* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = QString(), bool autoRepeat = false) {
    QKeyEvent e(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(w->ClientWidget(), &e);
}

// Answers every question with fixed choices and records what was asked.
class ScriptedDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        asked.push_back(r);
        return answer;
    }
    UINT ChoosePopupItem(const CMenu&) override { return popupChoice; }
    int ChooseFile(CFileDialog& dlg) override {
        dlg.m_ofn.lpstrFile = filePath;
        return filePath.IsEmpty() ? IDCANCEL : IDOK;
    }
    std::vector<stitchora::win::MessageBoxRequest> asked;
    int answer = IDOK;
    UINT popupChoice = 0;
    CString filePath;
};

// Installs a driver for one scope.
class DriverScope {
public:
    explicit DriverScope(stitchora::win::TestDriver* d) : m_old(stitchora::win::SetTestDriver(d)) {}
    ~DriverScope() { stitchora::win::SetTestDriver(m_old); }

private:
    stitchora::win::TestDriver* m_old;
};

}  // namespace wintest
