// Images of the planner and the comparison for a person to look at, written beside the
// test programs (build/screenshots/): a plan with stops and a second profile, the planner
// after a failed plan, the comparison with its five tables.
#include "Deco92Fixture.h"

TEST_F(Deco92Test, Screenshots)
{
    // A second profile: another plan copied, then shown beside the one with stops.
    Open();
    Calculate({"30", "20", 0, false, nullptr, nullptr, "20", "15", "200"});
    Driver().click(CDeco92Dlg::kIdCopy);
    Calculate({"42", "22"});
    Driver().click(CDeco92Dlg::kIdPaste);
    Driver().click(CDeco92Dlg::kIdGrid);
    const CGraphCursor& c = planner->m_cursor;
    Driver().moveMouse(QPoint(c.m_left + (c.m_right - c.m_left) * 2 / 5, c.m_top + 80));
    EXPECT_TRUE(Driver().saveImage(ShotPath("deco92-plan.png")));

    Calculate({"62", "20"});
    EXPECT_TRUE(Driver().saveImage(ShotPath("deco92-failed.png")));

    CNoDecoCompareDlg compare;
    platform::DialogDriver drv(compare);
    Pump();
    EXPECT_TRUE(drv.saveImage(ShotPath("nodeco-compare.png")));
}
