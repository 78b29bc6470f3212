// Command targets, message maps and command user-interface updates.
//
// A class lists the commands it handles in a message map:
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_FILE_SAVE, &CMyView::OnFileSave)
//       ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CMyView::OnUpdateFileSave)
//   END_MESSAGE_MAP()
//
// Window messages reach virtual handlers of CWnd (OnLButtonDown, ...);
// ON_MESSAGE maps the program's own message numbers.
#pragma once
#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/win/winmsg.h"

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and updates, else the message
    int nCode;      // CN_COMMAND or CN_UPDATE_COMMAND_UI for commands
    UINT nID;
    UINT nLastID;
    void (*pfnCommand)(CCmdTarget*, UINT id);
    void (*pfnUpdate)(CCmdTarget*, CCmdUI*);
    LRESULT (*pfnMessage)(CCmdTarget*, WPARAM, LPARAM);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling the handler when a caller only asks whether a
// command has one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND) or an update request (nCode
    // CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) through this target's map.
    // With pHandlerInfo the handler is only looked up. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Runs a ON_MESSAGE handler of the map; FALSE when there is none.
    BOOL DispatchMappedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                     \
public:                                           \
    static const AFX_MSGMAP* GetThisMessageMap(); \
                                                  \
protected:                                        \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                      \
        using ThisClass = theClass;                                                        \
        using TheBaseClass = baseClass;                                                    \
        static const AFX_MSGMAP_ENTRY entries_[] = {
#define END_MESSAGE_MAP()                                                     \
    {0, 0, 0, 0, nullptr, nullptr, nullptr}};                                 \
    static const AFX_MSGMAP map_ = {&TheBaseClass::GetThisMessageMap, entries_}; \
    return &map_;                                                             \
    }

#define ON_COMMAND(id, memberFxn)                                                              \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                    \
     [](CCmdTarget* t, UINT) { (static_cast<ThisClass*>(t)->*(memberFxn))(); }, nullptr, nullptr},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast),                \
     [](CCmdTarget* t, UINT n) { (static_cast<ThisClass*>(t)->*(memberFxn))(n); }, nullptr, nullptr},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                    \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
     [](CCmdTarget* t, CCmdUI* ui) { (static_cast<ThisClass*>(t)->*(memberFxn))(ui); }, nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                      \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast),      \
     nullptr, [](CCmdTarget* t, CCmdUI* ui) { (static_cast<ThisClass*>(t)->*(memberFxn))(ui); }, nullptr},
#define ON_MESSAGE(message, memberFxn)                                                         \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, nullptr,                                    \
     [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                                        \
         return (static_cast<ThisClass*>(t)->*(memberFxn))(w, l);                              \
     }},

// The user-interface state of one command: a menu item, a toolbar button or
// a probe. Update handlers call Enable, SetCheck, SetRadio and SetText.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's routing for an update handler; without one, and when
    // asked, disables the item unless the command has a handler.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Probe that records what an update handler decided (used before a command
// runs, and by tests).
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn = TRUE) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR lpszText) override { m_strText = lpszText ? lpszText : ""; m_bTextSet = TRUE; }

    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
    BOOL m_bTextSet = FALSE;
};
