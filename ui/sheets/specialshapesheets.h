// The property sheets of the special stitch shapes (malt, wave, triangle,
// square, links, two links, bird, astroid, cross) and of the special-shape
// tool object.
//
// A shape's sheet joins its own stitch-parameter page with the shared
// stitch pages: link line, general and outline texture, or, for the
// default object of a parameter set, link line and (fill-based shapes
// only) centre line. The sheet edits the shape in place on OK; the caller
// keeps the copy for the undo step.
#pragma once
#include <vector>

#include "foundation/records_stitch.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/propsheet.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/middlepage.h"
#include "ui/sheets/sheetframe.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/stylepages.h"
#include "ui/sheets/texturepages.h"

class CCrossShape;
class CObject;
class CSpecialShape;

// ---------------------------------------------------------------- parameter pages

// Where a parameter edit takes its limits: the longest and shortest stitch
// from the embroidery settings, the motif lengths, the repeat, the counts.
enum class ShapeLimit { Longest, Shortest, Length, Repeat, Count };

struct ShapeEditRow {
    UINT id;
    ShapeLimit limit;
};

// A radio group (given by its first button) or a check box.
struct ShapeChoiceRow {
    UINT id;
    bool checkBox;
};

// One family's page: its template, its numeric edits in the order they are
// set up, its choices, and the copy of its block to and from the page's
// values (edits in table order, counts as doubles; choices).
class ShapeFamily {
public:
    virtual ~ShapeFamily() = default;
    // False when the object is no shape of the family.
    virtual bool Read(CObject* object, double* values, int* choices) const = 0;
    virtual bool Write(CObject* object, const double* values, const int* choices) const = 0;

    UINT templateId = 0;
    std::vector<ShapeEditRow> edits;
    std::vector<ShapeChoiceRow> choices;
    // "整体重复" (1335) only for an odd repeat of at least 3.
    bool wholeRepeatRule = false;
};

// The families' tables.
const ShapeFamily& MaltShapeFamily();
const ShapeFamily& WaveShapeFamily();
const ShapeFamily& TriangleShapeFamily();
const ShapeFamily& SquareShapeFamily();
const ShapeFamily& LinksShapeFamily();
const ShapeFamily& BirdShapeFamily();
const ShapeFamily& AstroidShapeFamily();

// "针法参数": the longest and shortest stitch, the motif's step or density,
// the repeat and the family's choices, as its table says. Shows each value
// clamped into its edit's limits and writes the page's values on OK.
class CShapeParamsPage : public CBasePage {
    DECLARE_DYNAMIC(CShapeParamsPage)
public:
    static constexpr int kMaxEdits = 6;
    static constexpr int kMaxChoices = 2;
    explicit CShapeParamsPage(const ShapeFamily& family);

    const ShapeFamily& Family() const { return m_family; }

    CObject* m_pObject = nullptr;  // written on OK when set
    double m_values[kMaxEdits] = {};
    int m_choices[kMaxChoices] = {};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int EditIndex(UINT id) const;
    void ApplyWholeRepeatRule(int repeat);

    const ShapeFamily& m_family;
    CGeneralEdit m_edits[kMaxEdits];
    int m_bInitialised = 0;
};

#define STITCHORA_SHAPE_PARAMS_PAGE(cls, family)      \
    class cls : public CShapeParamsPage {             \
        DECLARE_DYNCREATE(cls)                        \
    public:                                           \
        cls() : CShapeParamsPage(family()) {}         \
    }

STITCHORA_SHAPE_PARAMS_PAGE(CMaltShapePage, MaltShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CWaveShapePage, WaveShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CTriangleShapePage, TriangleShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CSquareShapePage, SquareShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CLinksShapePage, LinksShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CTwoLinksShapePage, LinksShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CBirdShapePage, BirdShapeFamily);
STITCHORA_SHAPE_PARAMS_PAGE(CAstroidShapePage, AstroidShapeFamily);

// ---------------------------------------------------------------- cross page

// "属性" of the cross shape: stitch lengths, the motif's reference point,
// angle and size, and the cross type. Works on a copy of the block and
// writes it into the shape on OK.
class CCrossShapePage : public CBasePage {
    DECLARE_DYNCREATE(CCrossShapePage)
public:
    static constexpr UINT IDD = 371;
    CCrossShapePage();

    CrossShapeParams m_record;
    CCrossShape* m_pObject = nullptr;  // written on OK when set
    double m_dLongest = 12.1, m_dShortest = 0.3, m_dX = 0.0, m_dY = 0.0, m_dSize = 5.0, m_dAngle = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CComboBox m_type;
    CDoubleEdit m_edits[6];
    int m_bInitialised = 0;
};

// ---------------------------------------------------------------- asterisk lines

// "米字线": the line count of the asterisk-line kinds of the special-shape
// tool.
class CAsteroidLinePage : public CPropertyPage {
public:
    static constexpr UINT IDD = 372;
    static constexpr int kMinLines = 2;
    static constexpr int kMaxSpin = 9999;

    CAsteroidLinePage() : CPropertyPage(IDD) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CSpecialShape* m_pObject = nullptr;
    int m_nLineCount = 4;
    CPageIntEdit m_edit;
    CSpinButtonCtrl m_spin;
};

class CSpecialShapeSheet : public CPropertySheet {
public:
    // value and flag are the sheet contract's; this sheet reads neither.
    CSpecialShapeSheet(CWnd* parent, CSpecialShape* shape, int value, int flag);

    CAsteroidLinePage m_page;
};

// ---------------------------------------------------------------- shape sheets

// What every shape sheet holds besides its own page.
class CShapeSheetBase : public CObjectSheet {
public:
    CLinkLinePage m_linkPage;
    CStitchGeneralPage m_generalPage;
    COutlineTextPage m_outlinePage;
    CMiddlePage m_middlePage;
    CPropertyPage* m_pMainPage = nullptr;

protected:
    CShapeSheetBase(const SheetSpec& spec, CWnd* parent, const SheetContext& context);
    // Binds the shared pages and adds the main page, then the others the
    // context asks for; the centre-line page only on a fill-based shape.
    void AddShapePages(CPropertyPage& main, bool fillBased);
};

#define STITCHORA_SHAPE_SHEET(cls, page)                                  \
    class cls : public CShapeSheetBase {                                  \
    public:                                                               \
        static const char kStartPageKey[];                                \
        cls(CWnd* parent, CObject* object, int value, int flag);          \
        page m_mainPage;                                                  \
    }

STITCHORA_SHAPE_SHEET(CMaltShapeSheet, CMaltShapePage);
STITCHORA_SHAPE_SHEET(CWaveShapeSheet, CWaveShapePage);
STITCHORA_SHAPE_SHEET(CTriangleShapeSheet, CTriangleShapePage);
STITCHORA_SHAPE_SHEET(CSquareShapeSheet, CSquareShapePage);
STITCHORA_SHAPE_SHEET(CLinksShapeSheet, CLinksShapePage);
STITCHORA_SHAPE_SHEET(CTwoLinksShapeSheet, CTwoLinksShapePage);
STITCHORA_SHAPE_SHEET(CBirdShapeSheet, CBirdShapePage);
STITCHORA_SHAPE_SHEET(CAstroidShapeSheet, CAstroidShapePage);
STITCHORA_SHAPE_SHEET(CCrossShapeSheet, CCrossShapePage);
