// The command pictures: every toolbar button names a picture that exists,
// no two buttons of one toolbar look alike, every drawing keeps to the two
// template colours so that its states can be recoloured, the menu items the
// frame draws show their commands' pictures, and the toolbars and a contact
// sheet of all pictures and cursors are kept under build/ for a person to
// look at.
#include <map>
#include <set>

#include "foundation/commandtable.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/commandpicture.h"
#include "platform/win/cursorpicture.h"
#include "platform/win/menu.h"
#include "platform/win/bars/toolbar.h"
#include "shell/mainframe.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/uicheck.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>

namespace test_file_shell_commandpictures_test {

namespace {

using namespace mainframetest;

// Every toolbar resource of the program, by id.
std::vector<UINT> ToolBarResources() {
    std::vector<UINT> ids;
    const QDir dir(QString::fromUtf8(stitchora::win::ResourceDir()) + "/toolbars");
    for (const QString& file : dir.entryList({"*.tb"}, QDir::Files, QDir::Name)) ids.push_back(file.chopped(3).toUInt());
    return ids;
}

// The bar as it stands, its buttons' pictures drawn at a device pixel
// ratio (the window's own paint draws the same pictures).
QImage BarImage(const CToolBar& bar, qreal dpr) {
    CRect all(0, 0, 0, 0);
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect rc;
        bar.GetItemRect(i, &rc);
        all.UnionRect(&all, &rc);
    }
    QImage image(qRound(all.Width() * dpr), qRound(all.Height() * dpr), QImage::Format_ARGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(QApplication::palette().window().color());
    QPainter p(&image);
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect rc;
        bar.GetItemRect(i, &rc);
        const QPixmap picture = bar.ButtonPicture(i, dpr);
        if (picture.isNull()) {
            p.setPen(QApplication::palette().mid().color());
            p.drawLine(rc.CenterPoint().x, rc.top + 2, rc.CenterPoint().x, rc.bottom - 2);
            continue;
        }
        const QSizeF size = picture.deviceIndependentSize();
        p.drawPixmap(QPointF(rc.left + (rc.Width() - size.width()) / 2, rc.top + (rc.Height() - size.height()) / 2),
                     picture);
    }
    return image;
}

// The main frame's own bars are made with the frame, which gives them
// their pictures.
using CommandPictureTest = MainFrameTest;

TEST_F(CommandPictureTest, EveryToolbarButtonShowsItsOwnPictureAtOneAndTwoTimesScale) {
    const std::vector<UINT> bars = ToolBarResources();
    ASSERT_GE(bars.size(), 9u);
    const QString folder = testsupport::UiCheckFolder() + "/toolbars";
    QDir().mkpath(folder);
    for (UINT id : bars) {
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 0xE900 + id)) << id;
        ASSERT_TRUE(bar.LoadToolBar(id)) << id;
        std::map<std::string, UINT> seen;
        for (int i = 0; i < bar.GetCount(); ++i) {
            const UINT command = bar.GetItemID(i);
            if (command == 0) continue;
            const CommandRow* row = FindCommand(command);
            ASSERT_NE(row, nullptr) << "toolbar " << id << " button " << command;
            const std::string name = CommandPictureName(command);
            EXPECT_FALSE(name.empty()) << "toolbar " << id << " button " << row->name << " names no picture";
            EXPECT_TRUE(CommandPictureExists(name)) << "toolbar " << id << " names the missing picture " << name;
            const auto [other, fresh] = seen.emplace(name, command);
            EXPECT_TRUE(fresh) << "toolbar " << id << ": " << command << " and " << other->second << " share " << name;
            // Sharp at twice the scale: the picture has twice the pixels.
            const QPixmap twice = bar.ButtonPicture(i, 2.0);
            EXPECT_EQ(twice.size(), QSize(32, 32)) << name;
            EXPECT_EQ(twice.devicePixelRatio(), 2.0) << name;
        }
        for (qreal dpr : {1.0, 2.0}) {
            const QString file = folder + QString("/toolbar-%1@%2x.png").arg(id).arg(int(dpr));
            EXPECT_TRUE(BarImage(bar, dpr).save(file, "PNG")) << file.toStdString();
        }
        bar.DestroyWindow();
    }
}

TEST_F(CommandPictureTest, DisabledAndCheckedButtonsRecolourTheSameDrawing) {
    CToolBar& bar = frame->GetToolBar(0);
    const int save = bar.CommandToIndex(57603);
    ASSERT_GE(save, 0);
    const UINT style = bar.GetButtonStyle(save) & ~(TBBS_DISABLED | TBBS_CHECKED);
    bar.SetButtonStyle(save, style);
    const QImage normal = bar.ButtonPicture(save).toImage();
    bar.SetButtonStyle(save, style | TBBS_DISABLED);
    const QImage disabled = bar.ButtonPicture(save).toImage();
    bar.SetButtonStyle(save, style | TBBS_CHECKED);
    const QImage checked = bar.ButtonPicture(save).toImage();
    ASSERT_FALSE(normal.isNull());
    EXPECT_NE(normal, disabled);
    EXPECT_NE(normal, checked);
    EXPECT_NE(disabled, checked);
    // The same drawing: the same pixels are covered in every state.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            EXPECT_EQ(qAlpha(normal.pixel(x, y)), qAlpha(disabled.pixel(x, y))) << x << "," << y;
            EXPECT_EQ(qAlpha(normal.pixel(x, y)), qAlpha(checked.pixel(x, y))) << x << "," << y;
        }
    // The disabled look is grey: no colour of its own.
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            const QColor c = QColor::fromRgba(disabled.pixel(x, y));
            if (c.alpha() == 0) continue;
            EXPECT_LE(std::abs(c.red() - c.blue()) + std::abs(c.red() - c.green()), 24) << x << "," << y;
        }
}

TEST_F(CommandPictureTest, MenuItemsTheFrameDrawsShowTheirCommandsPictures) {
    for (CommandId id : {CommandId::EditManagementProgram, CommandId::EditTutorialProgram, CommandId::SiblingCad}) {
        const CommandRow* row = FindCommand(id);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->name);
        EXPECT_STREQ(row->picture, row->name);
        ASSERT_TRUE(CommandPictureExists(row->picture));
        for (const auto& [itemState, pictureState] :
             {std::pair{0u, PictureState::Normal}, std::pair{UINT(ODS_SELECTED), PictureState::Selected},
              std::pair{UINT(ODS_GRAYED), PictureState::Disabled}}) {
            // The item as its menu asks the frame to draw it.
            QImage item(160, 22, QImage::Format_RGB32);
            item.fill(Qt::magenta);
            CDC dc;
            dc.AttachImage(&item);
            DRAWITEMSTRUCT dis{ODT_MENU, 0, row->Number(), ODA_DRAWENTIRE, itemState, nullptr, &dc,
                               RECT{0, 0, 160, 22}, row->Number()};
            frame->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            dc.AttachImage(nullptr);
            // The picture sits at (4, 3): where it covers, its own colour shows.
            const QImage picture = CommandPicture(row->picture, 16, 1.0, pictureState).toImage();
            int covered = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb want = picture.pixel(x, y);
                    if (qAlpha(want) < 255) continue;
                    ++covered;
                    EXPECT_EQ(QColor(item.pixel(4 + x, 3 + y)), QColor(want)) << x << "," << y;
                }
            EXPECT_GT(covered, 10);
        }
    }
}

TEST(CommandPictures, EachDrawingIsSmallOnTheGridInTheTwoTemplateColoursAndNamedByItsCommand) {
    const QStringList names = CommandPictureNames();
    ASSERT_FALSE(names.isEmpty());
    // Colour values a drawing may give: the template's ink and accent, and none.
    const QRegularExpression colour(R"re((?:fill|stroke)\s*=\s*"([^"]*)")re");
    const QRegularExpression style(R"re(style\s*=|rgb\(|<image|<text)re");
    for (const QString& name : names) {
        QFile f(":/pictures/" + name + ".svg");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_LE(text.size(), 2000) << name.toStdString();
        EXPECT_TRUE(text.contains(R"(viewBox="0 0 16 16")")) << name.toStdString();
        EXPECT_FALSE(style.match(text).hasMatch()) << name.toStdString();
        for (auto it = colour.globalMatch(text); it.hasNext();) {
            const QString value = it.next().captured(1);
            EXPECT_TRUE(value == "#000" || value == "#00f" || value == "none")
                << name.toStdString() << " uses " << value.toStdString();
        }
        const CommandRow* row = FindCommandByName(name.toStdString());
        ASSERT_NE(row, nullptr) << name.toStdString() << " is no command's picture";
        EXPECT_STREQ(row->picture, row->name);
    }
    // A name that is no drawing gives no picture, never a blank one.
    EXPECT_FALSE(CommandPictureExists("no-such-picture"));
    EXPECT_TRUE(CommandPicture("no-such-picture", 16, 1.0).isNull());
    EXPECT_TRUE(CommandPicture("../pictures/file-save", 16, 1.0).isNull());
}

TEST(CommandPictures, ContactSheetOfEveryPictureAndCursorWithItsNameShownOnTheScreen) {
    const QStringList names = CommandPictureNames();
    ASSERT_FALSE(names.isEmpty());
    const auto cursors = CursorPictureTable();
    constexpr int kColumns = 6, kCellWidth = 210, kCellHeight = 40, kCursorCellHeight = 44;
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    const int cursorRows = (static_cast<int>(cursors.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight + cursorRows * kCursorCellHeight, QImage::Format_RGB32);
    sheet.fill(QApplication::palette().window().color());
    QPainter p(&sheet);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QApplication::palette().windowText().color());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const int x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
        const std::string name = names[i].toStdString();
        // At screen size, twice the size, and greyed.
        p.drawPixmap(x + 4, y + 12, CommandPicture(name, 16, 1.0));
        p.drawPixmap(x + 24, y + 4, CommandPicture(name, 32, 1.0));
        p.drawPixmap(x + 60, y + 12, CommandPicture(name, 16, 1.0, PictureState::Disabled));
        p.drawText(QRect(x + 80, y, kCellWidth - 82, kCellHeight), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                   names[i]);
    }
    // The cursors on the window's ground and on a dark one, the hot spot
    // marked on the first.
    for (int i = 0; i < static_cast<int>(cursors.size()); ++i) {
        const CursorPictureRow& row = cursors[static_cast<size_t>(i)];
        const int x = (i % kColumns) * kCellWidth, y = rows * kCellHeight + (i / kColumns) * kCursorCellHeight;
        const QPixmap cursor = CursorPicture(row.name, 1.0);
        p.drawPixmap(x + 4, y + 6, cursor);
        p.fillRect(x + 40, y + 6, kCursorGrid, kCursorGrid, QColor(48, 48, 48));
        p.drawPixmap(x + 40, y + 6, cursor);
        p.fillRect(x + 4 + row.hotX, y + 6 + row.hotY, 1, 1, Qt::red);
        p.drawText(QRect(x + 76, y, kCellWidth - 78, kCursorCellHeight),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, QString("%1 %2").arg(row.id).arg(row.name));
    }
    p.end();
    const QString folder = testsupport::UiCheckFolder();
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(folder + "/command-pictures.png", "PNG"));
}

}  // namespace

}  // namespace test_file_shell_commandpictures_test
