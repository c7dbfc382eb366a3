// The partner and site list dialogs driven by their control ids: the lists over a small
// logbook with the second list following the selection, the header sorts with their
// marks, the year mode and its spin button, the refused years and the column widths.
#include "tests/mavix/stats/CountFixture.h"

#include "mavix/stats/dialogs/FrequencyStatDlgs.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/UpDown.h"

#include <QApplication>

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;
using platform::DialogDriver;
using Rows = std::vector<std::vector<std::string>>;

// Gives the cells as displayed, so the dive counts are compared as text.
Rows RowsOf(const DialogDriver& drv, int id)
{
    Rows rows;
    for (int i = 0; i < drv.count(id); ++i)
        rows.push_back(drv.row(id, i));
    return rows;
}

class FrequencyDlgTest : public CountTest {
protected:
    void SetUp() override
    {
        CountTest::SetUp();
        // A dive with "Anne & Marc" counts once for each of them, so the partners' counts add up
        // to 6 for 4 dives. The last dive has no date, and its name is in the DOS code page, which
        // the lists show as "Zo\xE9".
        Fill({Dive(DayOf(1, 5, 2022), "Marseille", "Planier", "Anne & Marc"),
              Dive(DayOf(2, 5, 2023), "Nice", "Cap", "Anne & Marc"),
              Dive(DayOf(3, 5, 2023), "Marseille", "Riou", "Marc"),
              Dive(0, "Lac", "Nord", "Zo\x82")});
    }
    platform::UiScript script;
};

TEST_F(FrequencyDlgTest, PartnersListWithThePlacesOfTheSelectedOne)
{
    CPartnerStatDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(platform::fromQString1252(dlg.windowTitle()), " Statistiques partenaires");
    EXPECT_EQ(drv.columnTitles(1112), (std::vector<std::string>{"Partenaires", "Plong\xE9" "e"}));
    EXPECT_EQ(drv.columnTitles(1113), (std::vector<std::string>{"Endroit", "Plong\xE9" "e"}));
    EXPECT_EQ(drv.columnWidths(1112), (std::vector<int>{160, 75}));
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Anne", "2"}, {"Marc", "3"}, {"Zo\xE9", "1"}}));
    EXPECT_EQ(drv.text(1357), "3");
    // The first line is selected on opening, which fills the second list without a click: Anne
    // dived once in Marseille and once in Nice.
    EXPECT_EQ(drv.selected(1112), 0);
    EXPECT_EQ(RowsOf(drv, 1113), (Rows{{"Marseille", "1"}, {"Nice", "1"}}));
    EXPECT_EQ(drv.text(1359), "2");
    EXPECT_TRUE(drv.isChecked(1024));
    EXPECT_EQ(drv.text(1416), "2024");
    EXPECT_FALSE(drv.isEnabled(1417));
    EXPECT_EQ(QApplication::focusWidget(), drv.control(1112));

    // Marc has the 2022 and the 2023 dive in Marseille, which the second list gathers into one
    // line with 2.
    drv.choose(1112, 1);
    EXPECT_EQ(RowsOf(drv, 1113), (Rows{{"Marseille", "2"}, {"Nice", "1"}}));
    drv.choose(1112, 2);
    EXPECT_EQ(RowsOf(drv, 1113), (Rows{{"Lac", "1"}}));
    EXPECT_EQ(drv.text(1359), "1");
}

TEST_F(FrequencyDlgTest, HeaderClicksSortBothListsAndMarkTheColumn)
{
    CPartnerStatDlg dlg;
    DialogDriver drv(dlg);
    drv.choose(1112, 2);
    // The dive column sorts downwards: 3, 2, 1. One click sorts and marks both lists, as they
    // share the sort column.
    drv.clickColumn(1112, 1);
    EXPECT_EQ(drv.columnTitles(1112), (std::vector<std::string>{"Partenaires", ">> Plong\xE9" "e"}));
    EXPECT_EQ(drv.columnTitles(1113), (std::vector<std::string>{"Endroit", ">> Plong\xE9" "e"}));
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Marc", "3"}, {"Anne", "2"}, {"Zo\xE9", "1"}}));
    // The selection goes back to the first line.
    EXPECT_EQ(drv.selected(1112), 0);
    EXPECT_EQ(RowsOf(drv, 1113), (Rows{{"Marseille", "2"}, {"Nice", "1"}}));

    drv.clickColumn(1112, 0);
    EXPECT_EQ(drv.columnTitles(1112), (std::vector<std::string>{">> Partenaires", "Plong\xE9" "e"}));
    EXPECT_EQ(drv.columnTitles(1113), (std::vector<std::string>{">> Endroit", "Plong\xE9" "e"}));
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Anne", "2"}, {"Marc", "3"}, {"Zo\xE9", "1"}}));

    // The second list's headers do not sort.
    drv.clickColumn(1113, 1);
    // A click on the dive column of the second list would have made this 1 if it counted.
    EXPECT_EQ(dlg.m_sortColumn, 0);
}

TEST_F(FrequencyDlgTest, TheYearModeCountsTheChosenYearInTheRecordedSort)
{
    CSiteStatDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(platform::fromQString1252(dlg.windowTitle()), "Statistiques Sites de plong\xE9" "e");
    EXPECT_EQ(drv.columnTitles(1112), (std::vector<std::string>{"Endroit", "Plong\xE9" "e"}));
    EXPECT_EQ(drv.columnTitles(1113), (std::vector<std::string>{"Site", "Plong\xE9" "e"}));
    // No header has been clicked and none is marked: the places stand in the order of their first
    // dives in the logbook, not by name, so Lac comes last.
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Marseille", "2"}, {"Nice", "1"}, {"Lac", "1"}}));
    EXPECT_EQ(drv.text(1357), "3");
    // 1357 counts the places and 1358 their dives, 2 + 1 + 1 = 4; 1359 counts the sites of the
    // selected Marseille, Planier and Riou.
    EXPECT_EQ(drv.text(1358), "4");
    EXPECT_EQ(drv.text(1359), "2");
    auto* spin = static_cast<platform::UpDownControl*>(drv.control(1417));
    // The undated dive does not pull the lower limit down. The upper limit is the current year,
    // although the last dated dive is from 2023.
    EXPECT_EQ(spin->minimum(), 2022);
    EXPECT_EQ(spin->maximum(), 2024);

    // The sort is chosen before the year mode, to show that it outlives the change of mode and an
    // empty list.
    drv.clickColumn(1112, 0);
    drv.click(1026);
    EXPECT_TRUE(drv.isEnabled(1417));
    // 2024 has no dive.
    EXPECT_EQ(drv.count(1112), 0);
    EXPECT_EQ(drv.count(1113), 0);
    EXPECT_EQ(drv.text(1357), "0");
    EXPECT_EQ(drv.text(1359), "0");

    drv.step(1417, -1);
    EXPECT_EQ(drv.text(1416), "2023");
    // The 2022 dive in Marseille drops out, leaving 1, and so does Lac, whose dive belongs to no
    // year.
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Marseille", "1"}, {"Nice", "1"}}));
    EXPECT_EQ(drv.columnTitles(1112)[0], ">> Endroit");
    // Five steps down from 2023 would be 2018; the spin button stops at its minimum.
    drv.step(1417, -5);
    EXPECT_EQ(drv.text(1416), "2022");
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Marseille", "1"}}));

    // A year outside the first ... current year is not taken.
    drv.setText(1416, "2021");
    EXPECT_EQ(dlg.m_year, 2022);
    EXPECT_EQ(drv.text(1416), "2022");
    drv.setText(1416, "2025");
    EXPECT_EQ(dlg.m_year, 2022);
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Marseille", "1"}}));

    // Back to every dive, the undated one too, still sorted by name.
    drv.click(1024);
    EXPECT_FALSE(drv.isEnabled(1417));
    EXPECT_EQ(RowsOf(drv, 1112), (Rows{{"Lac", "1"}, {"Marseille", "2"}, {"Nice", "1"}}));
    // The chosen year stays in the disabled field.
    EXPECT_EQ(drv.text(1416), "2022");
}

TEST_F(FrequencyDlgTest, WidthsComeFromTheSettingsAndGoBackWhenTheDialogCloses)
{
    // Three kinds of stored width: 200 is used as it is, -1 stands for the default of 75, and 0 is
    // a real width that gives a hidden column.
    theSettings.m_columnWidths[CAppSettings::Tpl1Sp00] = 200;
    theSettings.m_columnWidths[CAppSettings::Tpl1Sp00 + 1] = -1;
    theSettings.m_columnWidths[CAppSettings::Tpl2Sp00 + 1] = 0;
    {
        CSiteStatDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.columnWidths(1112), (std::vector<int>{200, 75}));
        EXPECT_EQ(drv.columnWidths(1113), (std::vector<int>{160, 0}));
        // One column of each list is changed through the control itself, as dragging a header
        // would. The other two must come back as they were, 200 and 0.
        platform::ReportList(drv.control(1113)).setColumnWidth(0, 123);
        platform::ReportList(drv.control(1112)).setColumnWidth(1, 90);
        drv.click(1);
        EXPECT_TRUE(drv.ended());
    }
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Tpl1Sp00], 200);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Tpl1Sp00 + 1], 90);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Tpl2Sp00], 123);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Tpl2Sp00 + 1], 0);
    {
        CPartnerStatDlg dlg;
        DialogDriver drv(dlg);
        platform::ReportList(drv.control(1112)).setColumnWidth(0, 140);
        drv.click(1);
    }
    // The partner dialog has its own entries in the settings. Columns left alone are written too,
    // with the default widths they were shown in, 75 and 160.
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Part1Sp00], 140);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Part1Sp00 + 1], 75);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::Part2Sp00], 160);
}

TEST_F(FrequencyDlgTest, AnEmptyLogbookGivesEmptyLists)
{
    // Replaces the four dives from SetUp.
    Fill({});
    CPartnerStatDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.count(1112), 0);
    EXPECT_EQ(drv.count(1113), 0);
    EXPECT_EQ(drv.text(1357), "0");
    EXPECT_EQ(drv.text(1359), "0");
    // Sorting must cope with having no first line to select, and the mark is set even so.
    drv.clickColumn(1112, 1);
    EXPECT_EQ(drv.columnTitles(1112)[1], ">> Plong\xE9" "e");
}

} // namespace
