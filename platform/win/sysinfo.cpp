/*
 * Answers the Win32 system queries from Qt while the program runs. GetSysColor finds its index in
 * a table and reads the application's palette; GetSystemMetrics asks the style and the primary
 * screen. Both look at the kind of application object on each call and use fixed values when it
 * cannot help, so they also work before one exists. MessageBeep rings Qt's bell and keeps the
 * count that BeepCount returns.
 */
#include "platform/win/sysinfo.h"
#include "platform/win/messageboxcount.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include "platform/win/cwnd.h"

namespace {

// The alpha channel is dropped, as a COLORREF has no place for it.
COLORREF FromQt(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

struct ColorRole {
    int index;
    QPalette::ColorRole role;
    QPalette::ColorGroup group;
    COLORREF fallback;
};

// The first matching index wins, so each needs one row only; COLOR_3DFACE and the other aliases
// share their twin's number and row.
constexpr ColorRole kColors[] = {
    {COLOR_WINDOW, QPalette::Base, QPalette::Active, RGB(255, 255, 255)},
    {COLOR_WINDOWTEXT, QPalette::Text, QPalette::Active, RGB(0, 0, 0)},
    {COLOR_HIGHLIGHT, QPalette::Highlight, QPalette::Active, RGB(0, 120, 215)},
    {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText, QPalette::Active, RGB(255, 255, 255)},
    {COLOR_BTNFACE, QPalette::Button, QPalette::Active, RGB(240, 240, 240)},
    {COLOR_BTNSHADOW, QPalette::Mid, QPalette::Active, RGB(160, 160, 160)},
    {COLOR_GRAYTEXT, QPalette::Text, QPalette::Disabled, RGB(109, 109, 109)},
    {COLOR_BTNTEXT, QPalette::ButtonText, QPalette::Active, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, QPalette::Light, QPalette::Active, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, QPalette::Shadow, QPalette::Active, RGB(105, 105, 105)},
    {COLOR_3DLIGHT, QPalette::Midlight, QPalette::Active, RGB(227, 227, 227)},
    {COLOR_INFOTEXT, QPalette::ToolTipText, QPalette::Active, RGB(0, 0, 0)},
    {COLOR_INFOBK, QPalette::ToolTipBase, QPalette::Active, RGB(255, 255, 225)},
};

}  // namespace

COLORREF GetSysColor(int nIndex) {
    // A plain QCoreApplication has no palette, so it gets the fallback just as no application
    // does.
    for (const ColorRole& c : kColors) {
        if (c.index != nIndex) continue;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return c.fallback;
        return FromQt(QGuiApplication::palette().color(c.group, c.role));
    }
    // An index outside the table gives 0, which is black as a COLORREF.
    return 0;
}

int GetSystemMetrics(int nIndex) {
    // With a QGuiApplication that is no QApplication, the screen sizes are real but the style
    // metrics take their fixed values.
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    QStyle* style = widgets ? QApplication::style() : nullptr;
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen() : nullptr;
    switch (nIndex) {
    case SM_CXSCREEN: return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen ? screen->geometry().height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return style ? style->pixelMetric(QStyle::PM_MenuBarItemSpacing) + 19 : 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return widgets ? QApplication::startDragDistance() : 4;
    default: return 0;
    }
}

namespace {
unsigned s_nBeeps = 0;
}  // namespace

unsigned stitchora::win::BeepCount() { return s_nBeeps; }

BOOL MessageBeep(UINT) {
    // Counted before the check, so a beep without an application counts too.
    ++s_nBeeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    return TRUE;
}
