// Two small keyboard controls: the edit in which the user presses the key
// combination of a shortcut (it reports keys, it shows no typing), and the
// combo box of the parameter bars in which Enter hands the focus back.
#pragma once
#include "platform/win/controls/controls.h"

// Told by a CHotKeyEdit what the user pressed (the shortcut page).
class CHotKeyListener {
public:
    virtual ~CHotKeyListener() = default;
    virtual void OnHotKeyEdit(int keyChanged, int modifiersChanged) = 0;
};

class CHotKeyEdit : public CEdit {
    DECLARE_DYNAMIC(CHotKeyEdit)
public:
    static constexpr int kAlt = 1;
    static constexpr int kCtrl = 2;
    static constexpr int kShift = 4;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Null: a plain edit.
    CHotKeyListener* m_pPage = nullptr;
    int m_bModifiersChanged = 0;
    int m_nModifiers = 0;  // bits only ever added
    int m_bKeyChanged = 0;
    int m_nKey = 0;

private:
    void AddModifiers(int own);
};

class CEnterComboBox : public CComboBox {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CString m_strText;
};
