// What the tests of the text panel and the text sheet share: a laid-out
// text in an installed face, and text committed by an input method.
#pragma once
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <memory>

#include "lettering/facelist.h"
#include "lettering/text.h"
#include "platform/win/cwnd.h"

namespace texttest {

// The string laid out from (0, 0); the face is the first installed one
// unless given.
inline std::unique_ptr<CText> MakeText(const char* utf8, const char* face = nullptr, double size = 10.0) {
    auto text = std::make_unique<CText>();
    TextFontSpec spec;
    spec.face = face ? CString(face) : InstalledFaces().empty() ? CString() : InstalledFaces().front();
    spec.size = size;
    int pen[2] = {0, 0};
    text->AddString(CString(utf8), &spec, 0, pen, 0, 0, 0, -1);
    text->EndLayout();
    text->UpdateBounds(1);
    return text;
}

// The desktop's input method committing text into a control: the event
// goes where the method sends it, the control's text field.
inline void CommitInput(CWnd* control, const char* utf8) {
    control->SetFocus();
    QWidget* target = control->Widget();
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) target = combo->lineEdit();
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(target, &event);
}

}  // namespace texttest
