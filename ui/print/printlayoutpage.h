// The print layout page "版面": the four paper margins, the page head and
// foot distances, the fonts, sizes and spacings of the four text blocks,
// the line spacing, the frame line width and the template, whose choice
// adds and removes the host sheet's other pages. A miniature shows the
// paper of the current printer with the area inside the margins.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"

class CPrinterDC;
class CPrintParams;
class CPrintPageHost;
struct ProcessSheetRecord;

class CPrintLayoutPage : public CBasePage {
    DECLARE_DYNCREATE(CPrintLayoutPage)
public:
    static constexpr UINT IDD = 273;
    enum : int {
        kIdTop = 1042, kIdBottom = 1036, kIdLeft = 1037, kIdRight = 1038, kIdPageHead = 1043, kIdPageFoot = 1044,
        kIdTitleSpace = 1017, kIdContentSpace = 1018, kIdPageHeadSpace = 1019, kIdPageFootSpace = 1020,
        kIdTitleSize = 1021, kIdContentSize = 1022, kIdPageHeadSize = 1023, kIdPageFootSize = 1024,
        kIdLineSpace = 1025, kIdTitleFont = 1007, kIdContentFont = 1008, kIdPageHeadFont = 1039,
        kIdPageFootFont = 1040, kIdTemplate = 1041, kIdPreview = 1045, kIdLineOneDot = 1624, kIdLineMm = 1625,
        kIdLineWidth = 1626, kIdRecordList = 1586, kIdSaveWithDisk = 1629, kIdLoadWithDisk = 1630
    };
    // The templates in list order: design sheet, default print, process sheet.
    static constexpr int kTemplateCount = 3;

    CPrintLayoutPage();
    ~CPrintLayoutPage() override;

    // The host's record takes the line width and the disk switches take
    // the two check boxes (nothing before the page is initialised).
    void StoreExtraSettings();
    // Whole millimetres of a length in dots, rounded up (25.416666 mm to
    // the inch).
    static int DotsToMm(int dots, int dpi);
    // A device context of the current printer, else of the default one.
    static BOOL OpenPrinterDC(CPrinterDC& dc);
    void DrawPreview();
    // The paper of a printer in a miniature frame of fw x fh pixels:
    // filling the height and centred across, or filling the width and
    // centred down.
    static CRect PaperInFrame(int fw, int fh, int physWidth, int physHeight);
    // The area inside the margins (whole millimetres) on the miniature's
    // paper of the given size in millimetres.
    static CRect MarginBoxOnPaper(const CRect& paper, const CPrintParams& params, int paperWidthMm,
                                  int paperHeightMm);
    void FillFontLists();
    void OnSelchangeTemplate();
    void ApplyTemplate();
    // Shows the process-sheet controls only for template 2; the line-width
    // edit is enabled only for the millimetre choice.
    void ShowProcessSheetControls();
    // The list of process-sheet records, one line per record in record
    // order, the current record's line selected (template 2 in a host).
    void FillRecordList();
    // The host's process-sheet page shows the current record again.
    void RefreshProcessSheetPage();
    // A record's line: its number (n counted from 0) in three places, the
    // order/sample number from column 8 and the model from column 28, the
    // columns counted in display width (a CJK character takes two).
    static CString FormatRecordLine(int n, const ProcessSheetRecord& rec);

    // The printer, measured at construction and on initialisation.
    int m_nPhysWidth = 0, m_nPhysHeight = 0;
    int m_nHorzSize = 0, m_nVertSize = 0;
    int m_nHorzRes = 0, m_nVertRes = 0;
    int m_nLogPixelsX = 0, m_nLogPixelsY = 0;
    int m_nPhysOffsetY = 0, m_nPhysOffsetX = 0;
    int m_bInitialised = 0;
    // The template whose pages the host holds at the moment.
    int m_nTemplate = 0;
    CGeneralEdit m_editLineWidth;
    CComboBox m_cbRecordList;
    CComboBox m_cbContentFont, m_cbTitleFont, m_cbPageFootFont, m_cbPageHeadFont;
    CComboBox m_cbTemplate;
    int m_nLineWidthMode = -1;  // 0 one dot, 1 millimetres
    double m_dLineWidthMm = 0.0;
    int m_bLoadSheetWithDisk = 0;
    int m_bSaveSheetWithDisk = 0;
    CGeneralEdit m_editTop, m_editBottom, m_editLeft, m_editRight;
    CGeneralEdit m_editTitleSpace, m_editContentSpace, m_editPageHeadSpace, m_editPageFootSpace;
    CGeneralEdit m_editPageHead, m_editPageFoot;
    CGeneralEdit m_editTitleSize, m_editPageHeadSize, m_editPageFootSize, m_editContentSize;
    CGeneralEdit m_editLineSpace;
    CBitmap m_bmpPreview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;
    void OnChangeMargin();
    void OnSelchangeContentFont();
    void OnSelchangeTitleFont();
    void OnSelchangePageHeadFont();
    void OnSelchangePageFootFont();
    void OnLineOneDot();
    void OnLineMm();
    void OnSelchangeRecordList();
    void OnAddRecord();
    void OnDeleteRecord();
    void OnSaveProcessSheet();
    void OnLoadProcessSheet();
    DECLARE_MESSAGE_MAP()

private:
    void MeasurePrinter();
    // Takes the chosen face of a font list into the record.
    void TakeFontFace(CComboBox& list, int CPrintParams::*index, CString CPrintParams::*face);
    // Margins, fonts, sizes and spacings: all enabled or all disabled.
    void EnableLayoutControls(BOOL bEnable);
    CPrintPageHost* Host() const;
    // The host whose records the list edits: only with template 2. The
    // current record's index is brought into 0 ... the listed count.
    CPrintPageHost* RecordHost();
    // The current record back among the listed ones at its index.
    static void PutBackCurrentRecord(CPrintParams& p);
};
