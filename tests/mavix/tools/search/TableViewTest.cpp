// The table view: its cells, column widths by default and as stored, the main view
// following the selected row, the double click, the list following the window's size,
// and the window place and widths kept in the INI file.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/tools/dialogs/TableViewDlg.h"

#include <QTreeWidget>

namespace {

using platform::DialogDriver;
using platform::UiScript;

class TableViewTest : public ToolsTest {};

TEST_F(TableViewTest, CellsAndColumns)
{
    FillThree();
    theLogbook.m_dives[0].rawHeader[0] = 0;  // a hand-made profile: all header words 2927 + i or 0
    for (int i = 1; i < 8; ++i)
        theLogbook.m_dives[0].rawHeader[i] = static_cast<std::uint16_t>(2927 + i);
    theLogbook.m_currentDive = 2;
    CTableViewDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.columnTitles(1039),
              (std::vector<std::string>{"Num\xE9ro", "Date", "Heure", "Lieu", "Endroit", "Heure",
                                        "Prof.", "Type", "Activit\xE9", "Partenaire", "Cons.Moy"}));
    EXPECT_EQ(drv.columnWidths(1039),
              (std::vector<int>{60, 55, 40, 115, 110, 40, 35, 120, 120, 140, 40}));
    ASSERT_EQ(drv.count(1039), 3);
    EXPECT_EQ(drv.row(1039, 0)[0], "00001 H");
    EXPECT_EQ(drv.row(1039, 1),
              (std::vector<std::string>{"00002  ", "06.06.07", "14:00", "Annecy", "", "00:42",
                                        "12.0", "Chambre -d\xE9" "co", "", "Anna", ""}));
    EXPECT_EQ(drv.row(1039, 2)[0], "00003 P");
    EXPECT_EQ(drv.row(1039, 2)[4], "Figuier");
    // The current dive's row is selected.
    EXPECT_EQ(drv.selected(1039), 1);
    auto* tree = static_cast<QTreeWidget*>(drv.control(1039));
    EXPECT_EQ(tree->headerItem()->textAlignment(6) & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(TableViewTest, TheMainViewFollowsTheRowAndADoubleClickCloses)
{
    FillNumbered(5, 101);
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        EXPECT_EQ(dlg.selected(1039), 4);
        dlg.choose(1039, 1);
        EXPECT_EQ(theLogbook.m_currentDive, 2);
        EXPECT_FALSE(dlg.ended());
        dlg.doubleClick(1039, 3);
        EXPECT_TRUE(dlg.ended());
    });
    Frame().sendCommand(32788);
    EXPECT_EQ(theLogbook.m_currentDive, 4);
    EXPECT_EQ(DialogDriver(View()).selected(1039), 3);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TableViewTest, TheListFollowsTheWindowAndItsPlaceAndWidthsAreKept)
{
    FillThree();
    theSettings.m_columnWidths[CAppSettings::TabSp00 + 3] = 200;
    {
        CTableViewDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.columnWidths(1039)[3], 200);
        EXPECT_EQ(drv.columnWidths(1039)[4], 110);
        dlg.resize(600, 300);
        QWidget* list = drv.control(1039);
        EXPECT_EQ(list->geometry(), QRect(4, 4, 592, 292));
        dlg.move(40, 50);
        static_cast<QTreeWidget*>(list)->setColumnWidth(4, 90);
        drv.pressEscape();
    }
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::TabSp00 + 4], 90);
    // The place is written at once, the widths with the other settings at exit.
    ASSERT_TRUE(theSettings.Save());
    const platform::IniProfile ini(platform::currentProfile());
    EXPECT_EQ(ini.getInt("Tabelle", "TabSp03", -1), 200);
    EXPECT_EQ(ini.getInt("Tabelle", "TabSp04", -1), 90);
    const std::string screen = theSettings.m_screenSection;
    EXPECT_EQ(ini.getInt(screen, "TabWindow_dx", 0) - ini.getInt(screen, "TabWindow_x", 0), 600);

    // The next opening restores them.
    theSettings.Load();
    CTableViewDlg again;
    DialogDriver drv(again);
    EXPECT_EQ(again.size(), QSize(600, 300));
    EXPECT_EQ(drv.columnWidths(1039)[4], 90);
}

} // namespace
