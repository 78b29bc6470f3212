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
    // Runs the ON_NOTIFY handler for (code, id); lParam is the NMHDR.
    BOOL DispatchNotify(int nCode, UINT nID, LPARAM lParam, LRESULT& result);
    // Runs the handler a control keeps for a message its parent handed
    // back (ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT).
    BOOL DispatchReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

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

// Control notifications: WM_COMMAND with the code in the high word of
// wParam, WM_NOTIFY with an NMHDR (handler: void (NMHDR*, LRESULT*)).
#define ON_CONTROL(code, id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<int>(static_cast<WORD>(code)), static_cast<UINT>(id),            \
     static_cast<UINT>(id), [](CCmdTarget* t, UINT) { (static_cast<ThisClass*>(t)->*(memberFxn))(); }, \
     nullptr, nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(0x0100, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(0x0200, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(0x0300, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(0x0400, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(9, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn)                                                         \
    {0x004E /*WM_NOTIFY*/, static_cast<int>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     nullptr, nullptr, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                        \
         LRESULT r = 0;                                                                        \
         (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(l), &r);        \
         return r;                                                                             \
     }},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                           \
    {0x004E /*WM_NOTIFY*/, static_cast<int>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     nullptr, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                      \
         LRESULT r = 0;                                                                        \
         (static_cast<ThisClass*>(t)->*(memberFxn))(static_cast<UINT>(w), reinterpret_cast<NMHDR*>(l), &r); \
         return r;                                                                             \
     }},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                     \
    {0xBC00 + 0x004E, static_cast<int>(code), 0, 0, nullptr, nullptr,                          \
     [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                          \
         LRESULT r = 0;                                                                        \
         (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(l), &r);        \
         return r;                                                                             \
     }},
#define ON_CONTROL_REFLECT(code, memberFxn)                                                    \
    {0xBC00 + WM_COMMAND, static_cast<int>(static_cast<WORD>(code)), 0, 0, nullptr, nullptr,  \
     [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                            \
         (static_cast<ThisClass*>(t)->*(memberFxn))();                                         \
         return 0;                                                                             \
     }},

struct NMHDR;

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
