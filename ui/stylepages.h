// The shared pages that the object sheets add after their own: the link
// line of an object that carries its own, and the outline and fill style of
// a vector object. They show their captions only until their pages are
// built; the sheets bind them already.
#pragma once
#include "ui/specialshapesheets.h"

class CObject;
struct ObjectStyle;

class CLinkLinePage : public CCaptionPage {
public:
    static constexpr UINT IDD = 119;
    explicit CLinkLinePage(CObject* object = nullptr) : CCaptionPage(IDD), m_pObject(object) {}
    CObject* m_pObject;
};

class CGraphOutlinePage : public CCaptionPage {
public:
    static constexpr UINT IDD = 384;
    explicit CGraphOutlinePage(ObjectStyle* style = nullptr) : CCaptionPage(IDD), m_pStyle(style) {}
    ObjectStyle* m_pStyle;
};

class CGraphFillPage : public CCaptionPage {
public:
    static constexpr UINT IDD = 383;
    explicit CGraphFillPage(ObjectStyle* style = nullptr) : CCaptionPage(IDD), m_pStyle(style) {}
    ObjectStyle* m_pStyle;
};
