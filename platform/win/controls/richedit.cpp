/*
 * Maps a rich edit's character formats and text positions onto a QTextEdit. Formats travel as
 * CHARFORMAT structures whose mask says which attributes count; they are converted to toolkit
 * formats and merged, so unmasked attributes stay as they are. The default format is kept in the
 * control and given to the widget when that is made, while the format of a selection lives in the
 * document alone. Heights are in twips, and text handed out breaks lines with CR LF.
 */
#include "platform/win/controls/richedit.h"

#include <QFont>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>
#include <cstring>

#include "platform/win/controls/nativectl.h"
#include "platform/win/sysinfo.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CEdit)

namespace {
constexpr DWORD kAllFormat = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET | CFM_OFFSET |
                             CFM_FACE | CFM_COLOR | CFM_SIZE;
// 10 points at 20 twips each, so 200.
constexpr LONG kDefaultHeight = 10 * kTwipsPerPoint;

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Sets just the attributes named in the mask. The callers merge the result, so an attribute left
// unset here keeps its value in the text.
QTextCharFormat ToQt(const CHARFORMAT& cf) {
    QTextCharFormat f;
    if (cf.dwMask & CFM_FACE) f.setFontFamilies({QString::fromUtf8(cf.szFaceName)});
    // Half points survive the division: 210 twips become 10.5 points. A height of 0 or less is
    // skipped, as the toolkit has no such size.
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) f.setFontPointSize(static_cast<double>(cf.yHeight) / kTwipsPerPoint);
    if (cf.dwMask & CFM_BOLD) f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC) f.setFontItalic(cf.dwEffects & CFE_ITALIC);
    if (cf.dwMask & CFM_UNDERLINE) f.setFontUnderline(cf.dwEffects & CFE_UNDERLINE);
    if (cf.dwMask & CFM_STRIKEOUT) f.setFontStrikeOut(cf.dwEffects & CFE_STRIKEOUT);
    if (cf.dwMask & CFM_COLOR)
        f.setForeground(ToQColor((cf.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : cf.crTextColor));
    return f;
}

// The mask leaves out CFM_CHARSET and CFM_OFFSET, because a toolkit format read here yields
// neither; those fields of cf keep what the caller had in them.
void FromQt(const QTextCharFormat& f, CHARFORMAT& cf) {
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE | CFM_COLOR;
    cf.dwEffects = 0;
    if (f.fontWeight() >= QFont::Bold) cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    if (f.fontStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    // Rounds instead of cutting, so that a size such as 10.5 points comes back as exactly 210
    // twips.
    cf.yHeight = static_cast<LONG>(std::lround(f.fontPointSize() * kTwipsPerPoint));
    const QStringList families = f.fontFamilies().toStringList();
    const QByteArray face = (families.isEmpty() ? QString() : families.front()).toUtf8();
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    // Copies at most LF_FACESIZE - 1 bytes into the cleared array, so the last byte stays the
    // terminator.
    std::memcpy(cf.szFaceName, face.constData(), std::min<size_t>(static_cast<size_t>(face.size()), LF_FACESIZE - 1));
    const QColor c = f.foreground().color();
    cf.crTextColor = RGB(c.red(), c.green(), c.blue());
}
}  // namespace

CRichEditCtrl::CRichEditCtrl() {
    // Matches the initial event mask ENM_NONE; SetEventMask keeps the two in step.
    m_bNotifyChange = false;
    m_cfDefault.dwMask = kAllFormat;
    m_cfDefault.dwEffects = CFE_AUTOCOLOR;
    m_cfDefault.yHeight = kDefaultHeight;
    std::strncpy(m_cfDefault.szFaceName, "宋体", LF_FACESIZE - 1);
    m_crBackground = GetSysColor(COLOR_WINDOW);
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style | ES_MULTILINE, rect, parent, id);
}

QWidget* CRichEditCtrl::CreateWidget(QWidget* parent) {
    // A rich edit is always a box of lines, even when its template asks for
    // one line only.
    m_dwStyle |= ES_MULTILINE;
    QWidget* w = CEdit::CreateWidget(parent);
    if (auto* b = qobject_cast<QTextEdit*>(w)) {
        b->setAcceptRichText(true);
        b->setCurrentCharFormat(ToQt(m_cfDefault));
    }
    return w;
}

void CRichEditCtrl::ApplyFormat(const CHARFORMAT& cf, bool bWhole) {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return;
    stitchora::win::Quiet q(b);
    const QTextCharFormat f = ToQt(cf);
    QTextCursor c = b->textCursor();
    if (bWhole) {
        // A second cursor covers the document, so the user's selection and caret stay where they
        // are.
        QTextCursor all(b->document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(f);
        // Merging into the text does not reach what is typed next, so the typing format is merged
        // separately.
        b->mergeCurrentCharFormat(f);
        QFont font = b->document()->defaultFont();
        if (cf.dwMask & CFM_FACE) font.setFamilies({QString::fromUtf8(cf.szFaceName)});
        if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) font.setPointSizeF(static_cast<double>(cf.yHeight) / kTwipsPerPoint);
        b->document()->setDefaultFont(font);
    } else {
        c.mergeCharFormat(f);
        // textCursor() returns a copy; it has to be handed back for the widget to take on its
        // format.
        b->setTextCursor(c);
    }
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
    const DWORD mask = cf.dwMask;
    if (mask & CFM_FACE) std::memcpy(m_cfDefault.szFaceName, cf.szFaceName, LF_FACESIZE);
    if (mask & CFM_SIZE) m_cfDefault.yHeight = cf.yHeight;
    if (mask & CFM_CHARSET) m_cfDefault.bCharSet = cf.bCharSet;
    if (mask & CFM_OFFSET) m_cfDefault.yOffset = cf.yOffset;
    if (mask & CFM_COLOR) m_cfDefault.crTextColor = cf.crTextColor;
    const DWORD effects = mask & (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR);
    // Replaces just the masked effect bits. With bold and automatic colour stored, a mask of
    // CFM_ITALIC with CFE_ITALIC set gives bold, italic and automatic colour. CFM_COLOR and
    // CFE_AUTOCOLOR are the same bit, so setting a colour also settles whether it is automatic.
    m_cfDefault.dwEffects = (m_cfDefault.dwEffects & ~effects) | (cf.dwEffects & effects);
    m_cfDefault.bPitchAndFamily = cf.bPitchAndFamily;
    ApplyFormat(cf, true);
    return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
    cf = m_cfDefault;
    return cf.dwMask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
    ApplyFormat(cf, false);
    return TRUE;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return 0;
    QTextCursor c = b->textCursor();
    // The format of the first selected character (the one after the
    // selection start).
    if (c.hasSelection()) {
        const int start = c.selectionStart();
        // A cursor reports the format of the character before it: for a selection from 3 to 7 it
        // moves to 4 and reads character 3.
        c.setPosition(start + 1);
    }
    FromQt(c.charFormat(), cf);
    return cf.dwMask;
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
    const DWORD old = m_dwEventMask;
    m_dwEventMask = dwEventMask;
    m_bNotifyChange = (dwEventMask & ENM_CHANGE) != 0;
    return old;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    const COLORREF old = m_crBackground;
    m_crBackground = bSysColor ? GetSysColor(COLOR_WINDOW) : cr;
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) {
        QPalette p = b->palette();
        p.setColor(QPalette::Base, ToQColor(m_crBackground));
        b->setPalette(p);
    }
    return old;
}

long CRichEditCtrl::GetTextLength() const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return 0;
    const QString text = b->toPlainText();
    // The widget counts a line break as one character and callers expect CR LF: "ab", a break and
    // "cd" count 5 + 1 = 7.
    return static_cast<long>(text.size() + text.count(QLatin1Char('\n')));
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    int s = 0, e = 0;
    CEdit::GetSel(s, e);
    nStartChar = s;
    nEndChar = e;
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const {
    int s = 0, e = 0;
    CEdit::GetSel(s, e);
    cr.cpMin = s;
    cr.cpMax = e;
}

CString CRichEditCtrl::GetSelText() const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return CString();
    QString s = b->textCursor().selectedText();
    // A cursor's selected text separates paragraphs with U+2029, not with a line feed.
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return stitchora::win::C(s);
}
