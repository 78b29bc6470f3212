#include "ui/print/printpagetp2.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/winres.h"
#include "shell/designpicture.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kArrowBitmap = 360;
constexpr double kDistanceMax = 9999.0;
constexpr double kNumberMax = 9999.0;
constexpr int kMaxColourNumber = 100;
constexpr int kMenuGap = 2;
constexpr int kCustomChoice = 2;
constexpr int kChenilleCustom = 1;
constexpr int kDateCustom = 4;
constexpr double kDefaultThickness = 2.0;
constexpr const char* kCustom = "自定义";
constexpr const char* kDistanceNames[CPrintPageTP2::kPositions] = {"上", "下", "左", "右"};

// The presets of the needle, speed, swing, EVA and chenille menus, the
// custom entry after them.
struct PresetMenu {
    const char* items[3];
    int presets;
    bool decimal;  // the presets are read as decimals, else whole numbers
};
constexpr PresetMenu kNeedleMenu = {{"9", "11", kCustom}, 2, false};
constexpr PresetMenu kSpeedMenu = {{"600", "500", kCustom}, 2, false};
constexpr PresetMenu kSwingMenu = {{"0", "1", kCustom}, 2, false};
constexpr PresetMenu kEVAMenu = {{"2", "3", kCustom}, 2, true};
constexpr PresetMenu kChenilleMenu = {{"2", kCustom, nullptr}, 1, true};
constexpr const char* kDateItems[] = {"月/日", "月/日,时/分", "年/月/日", "年/月/日,时/分", kCustom};

double PresetValue(const PresetMenu& m, int k) {
    return m.decimal ? std::atof(m.items[k]) : static_cast<double>(std::atoi(m.items[k]));
}

// A stored preset index (0 custom, 1 and 2 the presets) into the page's
// choice (0 and 1 the presets, 2 custom) with its value.
void LoadPreset(const PresetMenu& m, int index, int stored, int& choice, double& value) {
    if (index == 0) {
        choice = kCustomChoice;
        value = stored;
    } else if (index == 1 || index == 2) {
        choice = index - 1;
        value = PresetValue(m, index - 1);
    } else {
        choice = 0;
        value = PresetValue(m, 0);
    }
}

void StorePreset(const PresetMenu& m, int choice, double value, int& index, int& stored) {
    stored = RoundHalfAway(value);
    if (choice == kCustomChoice) index = 0;
    else if (choice == 0 || choice == 1) index = choice + 1;
    else {
        index = 1;
        stored = static_cast<int>(PresetValue(m, 0));
    }
}

CDrawingView* ActiveDesignView() {
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    return view && view->GetDrawingDoc() ? view : nullptr;
}

unsigned Bit(int k) { return 1u << k; }

}  // namespace

const int CPrintPageTP2::kDistanceBoxIds[kPositions] = {1621, 1623, 1625, 1627};
const int CPrintPageTP2::kDistanceEditIds[kPositions] = {1622, 1624, 1626, 1628};
const int CPrintPageTP2::kClothColourIds[kClothRows] = {1439, 1443, 1453, 1476, 1490, 1492, 1502, 1510};
const int CPrintPageTP2::kClothMenuIds[kClothRows] = {1577, 1578, 1579, 1580, 1581, 1582, 1583, 1584};
const int CPrintPageTP2::kClothNumIds[kClothRows] = {1441, 1445, 1454, 1477, 1491, 1493, 1503, 1511};
const int CPrintPageTP2::kChangeIds[kColourRows][kColourColumns] = {
    {1450, 1451, 1452, 1529, 1530, 1531}, {1455, 1456, 1457, 1532, 1533, 1534}, {1458, 1459, 1460, 1535, 1536, 1537},
    {1461, 1462, 1463, 1538, 1539, 1540}, {1464, 1465, 1466, 1541, 1542, 1543}, {1467, 1468, 1469, 1544, 1545, 1546},
    {1470, 1471, 1472, 1547, 1548, 1549}, {1473, 1474, 1475, 1550, 1551, 1552}, {1478, 1479, 1480, 1553, 1554, 1555},
    {1481, 1482, 1483, 1556, 1557, 1558}, {1484, 1485, 1486, 1559, 1560, 1561}, {1487, 1488, 1489, 1562, 1563, 1564},
    {1496, 1497, 1498, 1565, 1566, 1567}, {1499, 1500, 1501, 1568, 1569, 1570}, {1504, 1505, 1506, 1571, 1572, 1573},
    {1507, 1508, 1509, 1574, 1575, 1576}};
const UINT CPrintPageTP2::kMenuItemIds[kMenuItems] = {1521, 1522, 1523, 1524, 1525, 1526, 1591, 1592, 1593, 1594,
                                                      1595, 1596, 1597, 1598, 1599, 1600, 1601, 1602, 1603, 1604,
                                                      1605, 1606, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1614};
const char* const CPrintPageTP2::kFabricColours[kMenuItems] = {
    "黑色", "白色", "红色", "猪肝红", "暗红", "桔色", "丈青", "宝兰", "浅蓝", "金黄", "黄色", "土黄色", "浅黄", "紫色", "灰色",
    "浅灰", "深灰", "咖啡色", "橄榄绿", "胚布色", "米色", "卡其色", "墨绿", "绿色", "青绿", "青蓝", "石头色", "粉红色", "迷彩布", "格子布"};

IMPLEMENT_DYNCREATE(CPrintPageTP2, CPropertyPage)

CPrintPageTP2::CPrintPageTP2() : CBasePage(IDD) {}

CPrintPageTP2::~CPrintPageTP2() = default;

void CPrintPageTP2::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdRecords, m_cbRecords);
    const std::tuple<int, CButton*> arrows[] = {
        {kIdPos1Menu, &m_btnPos1Menu}, {kIdPos2Menu, &m_btnPos2Menu}, {kIdNeedleMenu, &m_btnNeedleMenu},
        {kIdSpeedMenu, &m_btnSpeedMenu}, {kIdSwingMenu, &m_btnSwingMenu}, {kIdEVAMenu, &m_btnEVAMenu},
        {kIdChenilleMenu, &m_btnChenilleMenu}, {kIdDateMenu, &m_btnDateMenu}};
    for (const auto& [id, button] : arrows) DDX_Control(pDX, id, *button);
    for (int r = 0; r < kClothRows; ++r) DDX_Control(pDX, kClothMenuIds[r], m_btnClothMenu[r]);
    DDX_Control(pDX, kIdPos1, m_editPos1);
    DDX_Control(pDX, kIdPos2, m_editPos2);
    DDX_Control(pDX, kIdThreadD, m_editThreadD);
    DDX_Control(pDX, kIdDate, m_editDate);
    DDX_Control(pDX, kIdPosPicture, m_stPosImage);
    DDX_Control(pDX, kIdPattern, m_stPattern);
    DDX_Control(pDX, kIdThreadLine, m_stThreadLine);

    DDX_Text(pDX, kIdOrder, m_strOrderSampleNum);
    DDX_Text(pDX, kIdModel, m_strMode);
    DDX_Check(pDX, kIdPos1On, m_bPos1On);
    DDX_Text(pDX, kIdPos1, m_strPos1);
    DDX_Text(pDX, kIdPos2, m_strPos2);
    DDX_Text(pDX, kIdPicturePath, m_strPosImageFilePath);
    DDX_Check(pDX, kIdBottomOn, m_bBottomDist);
    DDX_Text(pDX, kIdBottom, m_dBottomDist);
    for (int i = 0; i < kPositions; ++i) {
        DDX_Check(pDX, kDistanceBoxIds[i], m_bPosDist[i]);
        DDX_Text(pDX, kDistanceEditIds[i], m_dPosDist[i]);
    }
    DDX_Text(pDX, kIdDistanceLabel, m_strPosDistLabel);
    DDX_Check(pDX, kIdDistNoteOn, m_bPosDistNote);
    DDX_Text(pDX, kIdDistNote, m_strPosDistNote);
    DDX_Text(pDX, kIdDesignName, m_strDesignName);
    DDX_Text(pDX, kIdNameExt, m_strNameExt);
    DDX_Text(pDX, kIdStitches, m_strStitchCount);
    DDX_Text(pDX, kIdWidth, m_strWidth);
    DDX_Text(pDX, kIdHeight, m_strHeight);
    DDX_Text(pDX, kIdNeedle, m_dNeedle);
    DDX_Text(pDX, kIdSpeed, m_dSpeed);
    DDX_Text(pDX, kIdSwing, m_dSwing);
    DDX_Check(pDX, kIdEVAOn, m_bEVAOn);
    DDX_Text(pDX, kIdEVA, m_dEVAThickness);
    DDX_Check(pDX, kIdChenilleOn, m_bChenilleOn);
    DDX_Text(pDX, kIdChenille, m_dChenilleHeight);
    DDX_Check(pDX, kIdThreadA, m_bThreadA);
    DDX_Check(pDX, kIdThreadB, m_bThreadB);
    DDX_Check(pDX, kIdThreadC, m_bThreadC);
    DDX_Check(pDX, kIdThreadDOn, m_bThreadD);
    DDX_Text(pDX, kIdThreadD, m_strThreadD);
    DDX_Check(pDX, kIdPosNoteA, m_bPosNoteA);
    DDX_Check(pDX, kIdPosNoteB, m_bPosNoteB);
    DDX_Check(pDX, kIdPosNoteCOn, m_bPosNoteC);
    DDX_Text(pDX, kIdPosNoteC, m_strPosNoteC);
    DDX_Check(pDX, kIdPatternNoteA, m_bPatternNoteA);
    DDX_Check(pDX, kIdPatternNoteB, m_bPatternNoteB);
    DDX_Check(pDX, kIdPatternNoteC, m_bPatternNoteC);
    DDX_Text(pDX, kIdPatternNoteD, m_strPatternNoteD);
    DDX_Radio(pDX, kIdWhole, m_nPatternMode);
    DDX_Text(pDX, kIdChangeNo, m_dColorChangeNo);
    DDX_Text(pDX, kIdColourNo, m_dColorNo);
    for (int r = 0; r < kClothRows; ++r) {
        DDX_Text(pDX, kClothColourIds[r], m_strClothColor[r]);
        DDX_Text(pDX, kClothNumIds[r], m_strClothNum[r]);
    }
    for (int l = 0; l < kColourRows; ++l)
        for (int c = 0; c < kColourColumns; ++c) DDX_Text(pDX, kChangeIds[l][c], m_strChgColor[l][c]);
    DDX_Text(pDX, kIdOperator, m_strOperatorName);
    DDX_Text(pDX, kIdDate, m_strDate);
}

BOOL CPrintPageTP2::OnInitDialog() {
    m_bInitialized = 0;
    LoadFromRecord();
    int highest = 1, changes = 0;
    GetDesignColorCounts(highest, changes);
    const struct {
        int id;
        CGeneralEdit& edit;
        double minimum, maximum;
        int decimals;
    } numbers[] = {
        {kIdBottom, m_editBottom, 0.0, kDistanceMax, 1},
        {kDistanceEditIds[0], m_editPosDist[0], 0.0, kDistanceMax, 1},
        {kDistanceEditIds[1], m_editPosDist[1], 0.0, kDistanceMax, 1},
        {kDistanceEditIds[2], m_editPosDist[2], 0.0, kDistanceMax, 1},
        {kDistanceEditIds[3], m_editPosDist[3], 0.0, kDistanceMax, 1},
        {kIdNeedle, m_editNeedle, 1.0, kNumberMax, 0},
        {kIdSpeed, m_editSpeed, 1.0, kNumberMax, 0},
        {kIdSwing, m_editSwing, 0.0, kNumberMax, 0},
        {kIdEVA, m_editEVA, 0.0, kNumberMax, 1},
        {kIdChenille, m_editChenille, 0.0, kNumberMax, 0},
        {kIdChangeNo, m_editChangeNo, 0.0, static_cast<double>(changes), 0},
        {kIdColourNo, m_editColourNo, 1.0, static_cast<double>(std::min(highest, kMaxColourNumber)), 0},
    };
    for (const auto& n : numbers) {
        ReplaceDlgItemWithEdit(this, n.id, n.edit);
        n.edit.SetLimits(n.minimum, n.maximum, n.decimals);
        n.edit.m_dSpinStep = 1.0;
    }
    CBasePage::OnInitDialog();
    if (LoadBitmapResource(m_bmpArrow, kArrowBitmap)) {
        for (CButton* b : {&m_btnPos1Menu, &m_btnPos2Menu, &m_btnNeedleMenu, &m_btnSpeedMenu, &m_btnSwingMenu,
                           &m_btnEVAMenu, &m_btnChenilleMenu, &m_btnDateMenu})
            b->SetBitmap(&m_bmpArrow);
        for (CButton& b : m_btnClothMenu) b.SetBitmap(&m_bmpArrow);
    }
    if (!m_menuPopup.m_hMenu) m_menuPopup.CreatePopupMenu();
    RefreshControls();
    m_bInitialized = 1;
    return TRUE;
}

void CPrintPageTP2::OnOK() {
    UpdateData(TRUE);
    CBasePage::OnOK();
    StoreToRecord();
}

// ---------------------------------------------------------------- record

void CPrintPageTP2::LoadFromRecord() {
    if (!m_pRecord) return;
    const ProcessSheetRecord& r = *m_pRecord;
    m_strOrderSampleNum = r.tp2_sOrderSampleNum;
    m_strMode = r.tp2_sMode;
    if (r.tp2_iPos1 == 0) {
        m_bPos1On = 0;
        m_nPos1Mask = 2;
        m_strPos1 = kProcessPos1Names[0];
    } else if (r.tp2_iPos1 == 1) {
        m_bPos1On = 1;
        m_nPos1Mask = 1;
        m_strPos1 = r.tp2_sPos1;
    } else {
        m_bPos1On = 1;
        m_nPos1Mask = r.tp2_iPos1 & 0x3E;
        FormatPos1Mask(m_nPos1Mask, m_strPos1);
    }
    if (r.tp2_iPos2 == 1) {
        m_nPos2Mask = 1;
        m_strPos2 = r.tp2_sPos2;
    } else {
        m_nPos2Mask = r.tp2_iPos2 & 0xFE;
        FormatPos2Mask(m_nPos2Mask, m_strPos2);
    }
    m_strPosImageFilePath = r.tp2_sPosImageFilePath;
    m_bBottomDist = r.tp2_bBottomDist;
    m_dBottomDist = r.tp2_dBottomDist;
    for (int i = 0; i < kPositions; ++i) {
        m_bPosDist[i] = r.tp2_bPosDist[i];
        m_dPosDist[i] = r.tp2_dPosDist[i];
    }
    m_bPosDistNote = r.tp2_bPosDistNote;
    m_strPosDistNote = r.tp2_sPosDistNote;
    m_bPosNoteA = r.tp2_bPosNoteA;
    m_bPosNoteB = r.tp2_bPosNoteB;
    m_bPosNoteC = r.tp2_bPosNoteC;
    m_strPosNoteC = r.tp2_sPosNoteC;
    m_strNameExt = r.tp2_sNameExt;

    if (CDrawingView* view = ActiveDesignView()) {
        CDrawingDoc* doc = view->GetDrawingDoc();
        m_strDesignName = GetDesignName(doc);
        if (!m_strDesignName.IsEmpty()) m_strDesignName += "/";
        DesignInfo info;
        doc->CollectDesignInfo(info);
        const RECT& e = info.stitchRect;
        m_strStitchCount.Format("%d", info.recordCount);
        m_strWidth.Format("%.1f", (static_cast<double>(e.right) - e.left) * info.precision);
        m_strHeight.Format("%.1f", (static_cast<double>(e.bottom) - e.top) * info.precision);
    }

    LoadPreset(kNeedleMenu, r.tp2_iNeedleIndex, r.tp2_iNeedle, m_nNeedleChoice, m_dNeedle);
    LoadPreset(kSpeedMenu, r.tp2_iSpeedIndex, r.tp2_iSpeed, m_nSpeedChoice, m_dSpeed);
    LoadPreset(kSwingMenu, r.tp2_iSwingIndex, r.tp2_iSwing, m_nSwingChoice, m_dSwing);

    m_dEVAThickness = r.tp2_dEVAThickness;
    m_bEVAOn = r.tp2_iEVAThicknessIndex != -1;
    if (r.tp2_iEVAThicknessIndex == -1) m_nEVAChoice = 0;
    else if (r.tp2_iEVAThicknessIndex == 0) m_nEVAChoice = kCustomChoice;
    else if (r.tp2_iEVAThicknessIndex == 1 || r.tp2_iEVAThicknessIndex == 2) {
        m_nEVAChoice = r.tp2_iEVAThicknessIndex - 1;
        m_dEVAThickness = PresetValue(kEVAMenu, m_nEVAChoice);
    } else {
        m_nEVAChoice = 0;
        m_dEVAThickness = kDefaultThickness;
    }

    m_dChenilleHeight = r.tp2_dChenilleHeight;
    m_bChenilleOn = r.tp2_iChenilleHeightIndex != -1;
    if (r.tp2_iChenilleHeightIndex == 0) {
        m_nChenilleChoice = kChenilleCustom;
    } else {
        m_nChenilleChoice = 0;
        m_dChenilleHeight = PresetValue(kChenilleMenu, 0);
    }

    m_bThreadA = r.tp2_bThreadA;
    m_bThreadB = r.tp2_bThreadB;
    m_bThreadC = r.tp2_bThreadC;
    m_bThreadD = r.tp2_bThreadD;
    m_strThreadD = r.tp2_sThreadD;
    m_bPatternNoteA = r.tp2_bPatternNoteA;
    m_bPatternNoteB = r.tp2_bPatternNoteB;
    m_bPatternNoteC = r.tp2_bPatternNoteC;
    m_strPatternNoteD = r.tp2_sPatternNoteD;
    for (int i = 0; i < kClothRows; ++i) {
        m_strClothColor[i] = r.tp2_sClothColor[i];
        m_strClothNum[i] = r.tp2_sClothNum[i];
    }
    for (int l = 0; l < kColourRows; ++l)
        for (int c = 0; c < kColourColumns; ++c) m_strChgColor[l][c] = r.tp2_sChgColor[l][c];
    m_strOperatorName = r.tp2_sOperatorName;
    if (r.tp2_iDateIndex >= 0 && r.tp2_iDateIndex <= kDateCustom) {
        m_nDateChoice = r.tp2_iDateIndex == 0 ? kDateCustom : r.tp2_iDateIndex - 1;
        m_strDate = r.tp2_sDate;
    } else {
        m_nDateChoice = 0;
    }
}

BOOL CPrintPageTP2::StoreToRecord() {
    if (!m_bInitialized || !m_pRecord) return 0;
    ProcessSheetRecord& r = *m_pRecord;
    r.tp2_sOrderSampleNum = m_strOrderSampleNum;
    r.tp2_sMode = m_strMode;
    r.tp2_sPos1 = m_strPos1;
    r.tp2_iPos1 = m_bPos1On ? m_nPos1Mask : 0;
    r.tp2_iPos2 = m_nPos2Mask;
    r.tp2_sPos2 = m_strPos2;
    r.tp2_sPosImageFilePath = m_strPosImageFilePath;
    r.tp2_bBottomDist = m_bBottomDist;
    r.tp2_dBottomDist = m_dBottomDist;
    for (int i = 0; i < kPositions; ++i) {
        r.tp2_bPosDist[i] = m_bPosDist[i];
        r.tp2_dPosDist[i] = m_dPosDist[i];
    }
    r.tp2_bPosDistNote = m_bPosDistNote;
    r.tp2_sPosDistNote = m_strPosDistNote;
    r.tp2_bPosNoteA = m_bPosNoteA;
    r.tp2_bPosNoteB = m_bPosNoteB;
    r.tp2_bPosNoteC = m_bPosNoteC;
    r.tp2_sPosNoteC = m_strPosNoteC;
    r.tp2_sNameExt = m_strNameExt;

    StorePreset(kNeedleMenu, m_nNeedleChoice, m_dNeedle, r.tp2_iNeedleIndex, r.tp2_iNeedle);
    StorePreset(kSpeedMenu, m_nSpeedChoice, m_dSpeed, r.tp2_iSpeedIndex, r.tp2_iSpeed);
    StorePreset(kSwingMenu, m_nSwingChoice, m_dSwing, r.tp2_iSwingIndex, r.tp2_iSwing);

    r.tp2_dEVAThickness = m_dEVAThickness;
    if (!m_bEVAOn) r.tp2_iEVAThicknessIndex = -1;
    else if (m_nEVAChoice == kCustomChoice) r.tp2_iEVAThicknessIndex = 0;
    else if (m_nEVAChoice == 0 || m_nEVAChoice == 1) r.tp2_iEVAThicknessIndex = m_nEVAChoice + 1;
    else {
        r.tp2_iEVAThicknessIndex = 1;
        r.tp2_dEVAThickness = kDefaultThickness;
    }

    r.tp2_dChenilleHeight = m_dChenilleHeight;
    if (!m_bChenilleOn) r.tp2_iChenilleHeightIndex = -1;
    else if (m_nChenilleChoice == kChenilleCustom) r.tp2_iChenilleHeightIndex = 0;
    else if (m_nChenilleChoice == 0) r.tp2_iChenilleHeightIndex = 1;
    else {
        r.tp2_iChenilleHeightIndex = 1;
        r.tp2_dChenilleHeight = kDefaultThickness;
    }

    r.tp2_bThreadA = m_bThreadA;
    r.tp2_bThreadB = m_bThreadB;
    r.tp2_bThreadC = m_bThreadC;
    r.tp2_bThreadD = m_bThreadD;
    r.tp2_sThreadD = m_strThreadD;
    r.tp2_bPatternNoteA = m_bPatternNoteA;
    r.tp2_bPatternNoteB = m_bPatternNoteB;
    r.tp2_bPatternNoteC = m_bPatternNoteC;
    r.tp2_sPatternNoteD = m_strPatternNoteD;
    for (int i = 0; i < kClothRows; ++i) {
        r.tp2_sClothColor[i] = m_strClothColor[i];
        r.tp2_sClothNum[i] = m_strClothNum[i];
    }
    for (int l = 0; l < kColourRows; ++l)
        for (int c = 0; c < kColourColumns; ++c) r.tp2_sChgColor[l][c] = m_strChgColor[l][c];
    r.tp2_sOperatorName = m_strOperatorName;
    r.tp2_sDate = m_strDate;
    if (m_nDateChoice == kDateCustom) r.tp2_iDateIndex = 0;
    else if (m_nDateChoice >= 0 && m_nDateChoice < kDateCustom) r.tp2_iDateIndex = m_nDateChoice + 1;
    else r.tp2_iDateIndex = 1;
    return 1;
}

// ---------------------------------------------------------------- controls

void CPrintPageTP2::RefreshControls() {
    if (!GetSafeHwnd()) return;
    FillRecordList();
    ShowNumbers();
    UpdateControlStates();
    RedrawPictures(3);
}

void CPrintPageTP2::ShowNumbers() {
    m_bShowingNumbers = true;
    const std::tuple<CGeneralEdit*, double*> numbers[] = {
        {&m_editBottom, &m_dBottomDist},       {&m_editPosDist[0], &m_dPosDist[0]},
        {&m_editPosDist[1], &m_dPosDist[1]},   {&m_editPosDist[2], &m_dPosDist[2]},
        {&m_editPosDist[3], &m_dPosDist[3]},   {&m_editNeedle, &m_dNeedle},
        {&m_editSpeed, &m_dSpeed},             {&m_editSwing, &m_dSwing},
        {&m_editEVA, &m_dEVAThickness},        {&m_editChenille, &m_dChenilleHeight},
        {&m_editChangeNo, &m_dColorChangeNo},  {&m_editColourNo, &m_dColorNo}};
    for (const auto& [edit, value] : numbers) {
        if (!edit->GetSafeHwnd()) continue;
        edit->SetValue(value);  // clamps the working value
        edit->SetValue(*value);
    }
    m_bShowingNumbers = false;
}

void CPrintPageTP2::UpdateControlStates() {
    if (!GetSafeHwnd()) return;
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kIdPos1, m_bPos1On && (m_nPos1Mask & 1));
    enable(kIdPos1Menu, m_bPos1On != 0);
    enable(kIdPos2, (m_nPos2Mask & 1) != 0);
    enable(kIdNeedle, m_nNeedleChoice == kCustomChoice);
    enable(kIdSpeed, m_nSpeedChoice == kCustomChoice);
    enable(kIdSwing, m_nSwingChoice == kCustomChoice);
    enable(kIdEVA, m_bEVAOn && m_nEVAChoice == kCustomChoice);
    enable(kIdEVAMenu, m_bEVAOn != 0);
    enable(kIdChenille, m_bChenilleOn && m_nChenilleChoice == kChenilleCustom);
    enable(kIdChenilleMenu, m_bChenilleOn != 0);
    enable(kIdThreadD, m_bThreadD != 0);
    enable(kIdChangeNo, m_nPatternMode == 1);
    enable(kIdColourNo, m_nPatternMode == 2);
    UpdateThreadLine(ActiveDesignView());
    UpdateDate();
    // The second line of every fabric row is for the EVA layer.
    for (int l = 1; l < kColourRows; l += 2)
        for (int c = 0; c < kColourColumns; ++c) enable(kChangeIds[l][c], m_bEVAOn != 0);
    enable(kIdPosNoteC, m_bPosNoteC != 0);
    enable(kIdBottom, m_bBottomDist != 0);
    CString names, values;
    for (int i = 0; i < kPositions; ++i) {
        if (!m_bPosDist[i]) continue;
        CString v;
        v.Format("%.1f", m_dPosDist[i]);
        if (!names.IsEmpty()) {
            names += "/";
            values += "/";
        }
        names += kDistanceNames[i];
        values += v;
    }
    m_strPosDistLabel = names.IsEmpty() ? CString() : "距" + names + "边: " + values + " cm";
    SetDlgItemText(kIdDistanceLabel, m_strPosDistLabel);
    enable(kIdDistNote, m_bPosDistNote != 0);
    for (int i = 0; i < kPositions; ++i) enable(kDistanceEditIds[i], m_bPosDist[i] != 0);
}

void CPrintPageTP2::UpdateDate() {
    if (m_nDateChoice >= 0 && m_nDateChoice < kDateCustom) m_strDate = FormatDateByIndex(m_nDateChoice);
    if (!m_editDate.GetSafeHwnd()) return;
    m_editDate.EnableWindow(m_nDateChoice == kDateCustom);
    if (m_editDate.GetWindowText() != m_strDate) m_editDate.SetWindowText(m_strDate);
}

// ---------------------------------------------------------------- commands

BOOL CPrintPageTP2::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // A menu item (no control) or a click.
    if (code == BN_CLICKED && lParam == 0) {
        for (UINT item : kMenuItemIds)
            if (item == static_cast<UINT>(id)) {
                OnMenuItem(item);
                return TRUE;
            }
    }
    if (code == BN_CLICKED) {
        if (ToggleFlag(id) || OpenMenuOf(id)) return TRUE;
        switch (id) {
        case kIdWhole: SetMode(0); return TRUE;
        case kIdAtChange: SetMode(1); return TRUE;
        case kIdOneColour: SetMode(2); return TRUE;
        case kIdBrowse: OnBrowsePicture(); return TRUE;
        default: break;
        }
    }
    if (code == EN_CHANGE) {
        for (int i = 0; i < kPositions; ++i)
            if (id == kDistanceEditIds[i]) {
                m_dPosDist[i] = m_editPosDist[i].GetWindowDouble();
                UpdateControlStates();
                return TRUE;
            }
        if ((id == kIdChangeNo || id == kIdColourNo) && !m_bShowingNumbers) {
            (id == kIdChangeNo ? m_dColorChangeNo : m_dColorNo) =
                (id == kIdChangeNo ? m_editChangeNo : m_editColourNo).GetWindowDouble();
            UpdateControlStates();
            RedrawPictures(2);
            return TRUE;
        }
        // A typed custom date is the date.
        if (id == kIdDate && m_nDateChoice == kDateCustom) m_strDate = m_editDate.GetWindowText();
    }
    if (code == CBN_SELCHANGE && id == kIdRecords) {
        OnSwitchRecord();
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

bool CPrintPageTP2::ToggleFlag(int id) {
    int* flag = nullptr;
    switch (id) {
    case kIdPos1On: flag = &m_bPos1On; break;
    case kIdEVAOn: flag = &m_bEVAOn; break;
    case kIdChenilleOn: flag = &m_bChenilleOn; break;
    case kIdThreadDOn: flag = &m_bThreadD; break;
    case kIdPosNoteCOn: flag = &m_bPosNoteC; break;
    case kIdBottomOn: flag = &m_bBottomDist; break;
    case kIdDistNoteOn: flag = &m_bPosDistNote; break;
    default:
        for (int i = 0; i < kPositions; ++i)
            if (id == kDistanceBoxIds[i]) flag = &m_bPosDist[i];
        break;
    }
    if (!flag) return false;
    *flag = *flag ? 0 : 1;
    UpdateControlStates();
    return true;
}

bool CPrintPageTP2::OpenMenuOf(int id) {
    const auto checkedChoice = [](int choice) { return choice >= 0 && choice < 32 ? Bit(choice) : 0u; };
    const auto positions = [](int mask, int named) {
        if (mask == 1) return Bit(named);
        unsigned checked = 0;
        for (int k = 0; k < named; ++k)
            if (mask & (1 << (k + 1))) checked |= Bit(k);
        return checked;
    };
    const char* items[kMenuItems];
    switch (id) {
    case kIdPos1Menu: {
        for (int k = 0; k < kProcessPos1Count; ++k) items[k] = kProcessPos1Names[k];
        items[kProcessPos1Count] = kCustom;
        OpenMenu(kMenuPos1, &m_btnPos1Menu, items, kProcessPos1Count + 1, positions(m_nPos1Mask, kProcessPos1Count));
        return true;
    }
    case kIdPos2Menu: {
        for (int k = 0; k < kProcessPos2Count; ++k) items[k] = kProcessPos2Names[k];
        items[kProcessPos2Count] = kCustom;
        OpenMenu(kMenuPos2, &m_btnPos2Menu, items, kProcessPos2Count + 1, positions(m_nPos2Mask, kProcessPos2Count));
        return true;
    }
    case kIdNeedleMenu: OpenMenu(kMenuNeedle, &m_btnNeedleMenu, kNeedleMenu.items, 3, checkedChoice(m_nNeedleChoice)); return true;
    case kIdSpeedMenu: OpenMenu(kMenuSpeed, &m_btnSpeedMenu, kSpeedMenu.items, 3, checkedChoice(m_nSpeedChoice)); return true;
    case kIdSwingMenu: OpenMenu(kMenuSwing, &m_btnSwingMenu, kSwingMenu.items, 3, checkedChoice(m_nSwingChoice)); return true;
    case kIdEVAMenu: OpenMenu(kMenuEVA, &m_btnEVAMenu, kEVAMenu.items, 3, checkedChoice(m_nEVAChoice)); return true;
    case kIdChenilleMenu:
        OpenMenu(kMenuChenille, &m_btnChenilleMenu, kChenilleMenu.items, 2, checkedChoice(m_nChenilleChoice));
        return true;
    case kIdDateMenu: OpenMenu(kMenuDate, &m_btnDateMenu, kDateItems, 5, checkedChoice(m_nDateChoice)); return true;
    default: break;
    }
    for (int r = 0; r < kClothRows; ++r) {
        if (id != kClothMenuIds[r]) continue;
        // The row's text as the edit holds it now.
        GetDlgItemText(kClothColourIds[r], m_strClothColor[r]);
        unsigned checked = 0;
        for (int k = 0; k < kMenuItems; ++k)
            if (m_strClothColor[r] == kFabricColours[k]) checked |= Bit(k);
        OpenMenu(kMenuFabricRow1 + r, &m_btnClothMenu[r], kFabricColours, kMenuItems, checked);
        return true;
    }
    return false;
}

void CPrintPageTP2::OpenMenu(int owner, CWnd* button, const char* const* items, int count, unsigned checked) {
    m_nMenuOwner = owner;
    if (!m_menuPopup.m_hMenu) m_menuPopup.CreatePopupMenu();
    while (m_menuPopup.GetMenuItemCount() > 0) m_menuPopup.DeleteMenu(0, MF_BYPOSITION);
    for (int k = 0; k < count && k < kMenuItems; ++k)
        m_menuPopup.AppendMenu(MF_STRING | ((checked & Bit(k)) ? MF_CHECKED : 0u), kMenuItemIds[k], items[k]);
    CRect r;
    button->GetWindowRect(&r);
    m_menuPopup.TrackPopupMenu(TPM_LEFTALIGN, r.right + kMenuGap, r.top, this);
}

void CPrintPageTP2::OnMenuItem(UINT id) {
    int k = 0;
    while (k < kMenuItems && kMenuItemIds[k] != id) ++k;
    const int items = m_menuPopup.m_hMenu ? m_menuPopup.GetMenuItemCount() : 0;
    if (k < items) {
        switch (m_nMenuOwner) {
        case kMenuPos1: OnPositionItem(kMenuPos1, k, k == kProcessPos1Count); break;
        case kMenuPos2: OnPositionItem(kMenuPos2, k, k == kProcessPos2Count); break;
        case kMenuNeedle:
        case kMenuSpeed:
        case kMenuSwing:
        case kMenuEVA:
        case kMenuChenille: OnPresetItem(k); break;
        case kMenuDate: m_nDateChoice = k; break;
        default:
            if (m_nMenuOwner >= kMenuFabricRow1 && m_nMenuOwner < kMenuFabricRow1 + kClothRows)
                OnFabricItem(m_nMenuOwner - kMenuFabricRow1, k);
            break;
        }
    }
    UpdateControlStates();
}

void CPrintPageTP2::OnPositionItem(int owner, int k, bool custom) {
    int& mask = owner == kMenuPos1 ? m_nPos1Mask : m_nPos2Mask;
    if (owner == kMenuPos1) {
        m_bPos1On = 1;
        CheckDlgButton(kIdPos1On, 1);
    }
    if (custom) {
        mask = (mask & 1) ? 0 : 1;
    } else {
        mask ^= 1 << (k + 1);
        mask &= ~1;
    }
    CString& text = owner == kMenuPos1 ? m_strPos1 : m_strPos2;
    if (owner == kMenuPos1) FormatPos1Mask(mask, text);
    else FormatPos2Mask(mask, text);
    SetDlgItemText(owner == kMenuPos1 ? kIdPos1 : kIdPos2, text);
}

CGeneralEdit* CPrintPageTP2::PresetEdit(int owner) {
    switch (owner) {
    case kMenuNeedle: return &m_editNeedle;
    case kMenuSpeed: return &m_editSpeed;
    case kMenuSwing: return &m_editSwing;
    case kMenuEVA: return &m_editEVA;
    case kMenuChenille: return &m_editChenille;
    default: return nullptr;
    }
}

void CPrintPageTP2::OnPresetItem(int k) {
    const struct {
        const PresetMenu& menu;
        int& choice;
        double& value;
        int custom;
    } presets[] = {{kNeedleMenu, m_nNeedleChoice, m_dNeedle, kCustomChoice},
                   {kSpeedMenu, m_nSpeedChoice, m_dSpeed, kCustomChoice},
                   {kSwingMenu, m_nSwingChoice, m_dSwing, kCustomChoice},
                   {kEVAMenu, m_nEVAChoice, m_dEVAThickness, kCustomChoice},
                   {kChenilleMenu, m_nChenilleChoice, m_dChenilleHeight, kChenilleCustom}};
    const auto& p = presets[m_nMenuOwner - kMenuNeedle];
    if (k < p.menu.presets) {
        p.choice = k;
        p.value = PresetValue(p.menu, k);
        if (CGeneralEdit* edit = PresetEdit(m_nMenuOwner); edit && edit->GetSafeHwnd()) edit->SetValue(p.value);
    } else {
        // Custom keeps the value.
        p.choice = p.custom;
    }
}

void CPrintPageTP2::OnFabricItem(int row, int k) {
    m_strClothColor[row] = kFabricColours[k];
    SetDlgItemText(kClothColourIds[row], m_strClothColor[row]);
}

void CPrintPageTP2::SetMode(int mode) {
    m_nPatternMode = mode;
    UpdateControlStates();
    RedrawPictures(2);
}
