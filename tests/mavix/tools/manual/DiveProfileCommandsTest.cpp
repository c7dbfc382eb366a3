// The commands of the manual dive dialog, the split and the merge from the main frame:
// each opens its dialog or asks its question on the current dive, and the view shows
// the result.
#include "tests/mavix/tools/ToolsFixture.h"
#include "tests/mavix/tools/merge/RawDiveBuilder.h"

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

class DiveProfileCommandsTest : public ToolsTest {
protected:
    // Two dives with profiles 30 minutes apart and a dive entered by hand.
    void FillDives()
    {
        DiveRecord first = RawDive(1, 20, Square(20, 18));
        DiveRecord second = RawDive(2, 15, Square(15, 12));
        second.startTime = 650;
        second.surfaceInterval = 30;
        DiveRecord hand = MakeDive(3, Day(6, 6, 2007), 600, "Lac", "");
        hand.diveTime = 25;
        Fill({first, second, hand});
    }
};

} // namespace

TEST_F(DiveProfileCommandsTest, ManualDiveOpensOnTheCurrentDive)
{
    FillDives();
    theLogbook.m_currentDive = 3;
    ASSERT_TRUE(Frame().isCommandEnabled(32789));
    UiScript script;
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
    Frame().sendCommand(32789);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].templateId, 160);
    EXPECT_EQ(script.modals()[0].title, "Donn\xE9" "es manuelles plong\xE9" "e ");
    EXPECT_EQ(theLogbook.GetProfileKind(3), 2);
    EXPECT_EQ(Dive(3).rawLength, 7 * 25 + 31);
    // A dive with a computer's profile takes none.
    theLogbook.m_currentDive = 1;
    EXPECT_FALSE(Frame().isCommandEnabled(32789));
}

TEST_F(DiveProfileCommandsTest, SplitOpensItsDialogAndMergeAsksFirst)
{
    FillDives();
    theLogbook.m_currentDive = 1;
    ASSERT_TRUE(Frame().isCommandEnabled(32790));
    ASSERT_TRUE(Frame().isCommandEnabled(32791));
    UiScript script;
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(2); });
    Frame().sendCommand(32790);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].templateId, 158);
    EXPECT_EQ(theLogbook.m_diveCount, 3);

    script.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    Frame().sendCommand(32791);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, "Plong\xE9" "e #2 va \xEAtre \xE9" "ffacer");
    EXPECT_EQ(script.messages()[1].text, "Plong\xE9" "e #1 et #2\n sont fusionn\xE9" "es");
    ASSERT_EQ(theLogbook.m_diveCount, 2);
    EXPECT_EQ(Dive(1).diveTime, 35);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(script.unexpected().empty());
    // The dive entered by hand has no profile: no merge with it.
    EXPECT_FALSE(Frame().isCommandEnabled(32791));
}
