// The value-kind chart windows read by control id: kinds and selector, bars above and
// below the mean, the suit-model list (sorting, widths, hidden outside the advanced mode),
// and the activity chart's 25th row.
#include "StatDlgFixture.h"

#include "mavix/stats/dialogs/StatValueDlgs.h"
#include "platform/ui/Controls.h"

using namespace stattest;

namespace {

int Value(int row, int column) { return 1184 + 6 * row + column; }

using Texts = std::vector<std::string>;

Texts RowTexts(const platform::DialogDriver& drv, int row)
{
    Texts out;
    for (int c = 0; c < 4; ++c)
        out.push_back(drv.text(Value(row, c)));
    return out;
}

class ValueDlgsTest : public StatDlgTest {
protected:
    // Suit kind 3: 10 m fresh, 30 m chamber (14.5 l/min); suit kind 5: 25 m at sea.
    void FillSuits()
    {
        DiveRecord a = Dive(Day(1, 5, 2024), kFresh);
        a.suit = 3;
        a.maxDepth = 1000;
        a.airConsumption = 0.0f;
        DiveRecord b = Dive(Day(2, 5, 2024), 0);
        b.suit = 3;
        b.maxDepth = 3000;
        b.airConsumption = 14.5f;
        DiveRecord c = Dive(Day(3, 5, 2024), kSea);
        c.suit = 5;
        c.maxDepth = 2500;
        c.airConsumption = 22.0f;
        SetText(a.suitModel, sizeof a.suitModel, "Nautilus");
        SetText(b.suitModel, sizeof b.suitModel, "nautilus");
        SetText(c.suitModel, sizeof c.suitModel, "Nautilus");
        Fill({a, b, c});
    }
};

} // namespace

TEST_F(ValueDlgsTest, KindsAndSelectorChooseWhatTheRowsShow)
{
    FillSuits();
    CStatSuitDlg chart;
    platform::DialogDriver drv = Open(chart);
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"2", "1", "0", "1"}));
    for (int id : {1139, 1140, 1141})
        EXPECT_FALSE(drv.isEnabled(id)) << id;
    drv.click(1028);
    EXPECT_EQ(RowTexts(drv, 4), (Texts{"33.3", "0.0", "33.3", "0.0"}));

    drv.click(1029);  // depth
    for (int id : {1139, 1140, 1141})
        EXPECT_TRUE(drv.isEnabled(id)) << id;
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"20.0", "10.0", "0.0", "30.0"}));
    EXPECT_EQ(drv.text(1331), "40");
    drv.click(1140);  // minimum: the total column stays empty
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"", "10.0", "0.0", "30.0"}));
    drv.click(1141);
    EXPECT_EQ(RowTexts(drv, 4), (Texts{"", "0.0", "25.0", "0.0"}));

    drv.click(1031);  // air consumption: no chamber column; a dive without one is left out
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"", "0.0", "0.0", ""}));
    drv.click(1139);
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"14.5", "0.0", "0.0", ""}));
    EXPECT_EQ(RowTexts(drv, 4), (Texts{"22.0", "0.0", "22.0", ""}));
    EXPECT_EQ(drv.text(1331), "30");

    drv.click(1027);
    for (int id : {1139, 1140, 1141})
        EXPECT_FALSE(drv.isEnabled(id)) << id;
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"2", "1", "0", "1"}));
}

TEST_F(ValueDlgsTest, ValueBarsTakeTheColourOfTheirSideOfTheMean)
{
    FillSuits();
    CStatSuitDlg chart;
    platform::DialogDriver drv = Open(chart);
    platform::Dialog& w = *chart.Window();
    // Counts: stacked chamber, sea, fresh.
    EXPECT_EQ(Pixel(w, 1188 + 6 * 2, 2, 6), theSettings.m_statColors[2]);
    EXPECT_EQ(Pixel(w, 1188 + 6 * 2, 30, 6), theSettings.m_statColors[0]);

    drv.click(1029);  // depth means: suit 3 20 m, suit 5 25 m, overall 21.7 m
    EXPECT_EQ(Pixel(w, 1188 + 6 * 2, 2, 1), theSettings.m_statColors[3]);
    EXPECT_EQ(Pixel(w, 1188 + 6 * 4, 2, 1), theSettings.m_statColors[4]);
    // Two lanes (fresh over chamber) under the main bar of suit 3; none under suit 5.
    const int h = chart.Window()->control(1188 + 6 * 2)->height();
    EXPECT_EQ(Pixel(w, 1188 + 6 * 2, 2, h - 4), theSettings.m_statColors[0]);
    EXPECT_EQ(Pixel(w, 1188 + 6 * 2, 2, h - 1), theSettings.m_statColors[2]);
    EXPECT_EQ(Pixel(w, 1188 + 6 * 4, 2, h - 1), theSettings.m_statColors[4]);
}

TEST_F(ValueDlgsTest, SuitModelListSortsKeepsItsWidthsAndHidesOutsideTheAdvancedMode)
{
    FillSuits();
    CStatSuitDlg chart;
    {
        platform::DialogDriver drv = Open(chart);
        EXPECT_TRUE(drv.isVisible(1112));
        EXPECT_EQ(drv.columnTitles(1112), (Texts{"Combi.-mod\xE8le", "Plong\xE9" "e"}));
        EXPECT_EQ(drv.columnWidths(1112), (std::vector<int>{215, 75}));
        ASSERT_EQ(drv.count(1112), 2);  // letter case makes two models
        EXPECT_EQ(drv.row(1112, 0), (Texts{"Nautilus", "2"}));
        EXPECT_EQ(drv.row(1112, 1), (Texts{"nautilus", "1"}));

        drv.clickColumn(1112, 0);
        drv.clickColumn(1112, 0);  // twice: still ascending
        EXPECT_EQ(drv.columnTitles(1112)[0], ">> Combi.-mod\xE8le");
        EXPECT_EQ(drv.itemText(1112, 0), "Nautilus");
        drv.clickColumn(1112, 1);
        EXPECT_EQ(drv.columnTitles(1112), (Texts{"Combi.-mod\xE8le", ">> Plong\xE9" "e"}));
        EXPECT_EQ(drv.row(1112, 0), (Texts{"Nautilus", "2"}));
        // A new gathering keeps the order the mark shows.
        drv.clickColumn(1112, 0);
        drv.click(1026);
        EXPECT_EQ(drv.columnTitles(1112)[0], ">> Combi.-mod\xE8le");
        EXPECT_EQ(drv.itemText(1112, 1), "nautilus");

        // The list's widths as the user leaves them.
        platform::ReportList(chart.Window()->control(1112)).setColumnWidth(0, 150);
        chart.DestroyWindow();
    }
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::AnzSp00], 150);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::AnzSp00 + 1], 75);

    theSettings.m_advanced = 0;
    platform::DialogDriver drv = Open(chart);
    EXPECT_FALSE(drv.isVisible(1112));
    EXPECT_EQ(drv.count(1112), 2);  // filled all the same
    EXPECT_EQ(drv.columnWidths(1112), (std::vector<int>{150, 75}));
}

TEST_F(ValueDlgsTest, ActivityRowsIncludeTheOtherWords)
{
    DiveRecord d = Dive(Day(1, 5, 2024));
    d.activityBits = 0x001 | 0x800;
    SetText(d.activityText, sizeof d.activityText, "Solo, Wrack, Riff");
    Fill({d});
    CStatActivityDlg chart;
    platform::DialogDriver drv = Open(chart);
    EXPECT_EQ(drv.text(1184), "1");                  // leisure
    EXPECT_EQ(drv.text(Value(11, 0)), "1");          // photo
    EXPECT_EQ(drv.text(Value(13, 0)), "1");          // solo, by name
    EXPECT_EQ(drv.text(1243), "2");                  // "Autres": two words of one dive
    EXPECT_EQ(drv.text(1315), "0");
    EXPECT_EQ(drv.text(1321), "2");
    drv.click(1028);
    EXPECT_EQ(drv.text(1243), "200.0");
    EXPECT_FALSE(chart.Window()->renderControl(1332).isNull());
}
