// The art-text shape page of the text sheet: 40 picture buttons, one per
// shape number, in five rows of eight. The page edits a copy of the shape
// and writes it to the text on OK, and only when the text has its art text
// switched on.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/propsheet.h"

class CText;

class CArtTextShapePage : public CPropertyPage {
public:
    static constexpr UINT IDD = 227;
    static constexpr UINT kFocusButton = 1044;
    static constexpr int kShapeCount = 40;
    static constexpr int kColumns = 8;

    explicit CArtTextShapePage(CText* text);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Focus to the hidden button (focusHidden) or the next control, then the
    // current shape's button pushed and every other released; a shape
    // outside 0-39 leaves all released.
    void SelectShapeButton(int focusHidden);

    // The button of a shape (reading order) and the shape of a button id
    // (-1 for none).
    static UINT ButtonIdOfShape(int shape);
    static int ShapeOfButtonId(UINT id);
    // The picture of a shape's button; there is no 265.
    static UINT BitmapIdOfShape(int shape);

    CText* m_pText;
    int m_nShape = 0;
    CBitmap m_bitmaps[kShapeCount];
};
