// The dive edit dialog reached through the frame (F7, Ctrl+E, Ctrl+V, a double click on the
// list), confirmed or cancelled, then saved: the files read back byte for byte; and the
// options dialog, whose units show in the view at once.

#include "FrameFixture.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/ui/DiveEditDlg.h"
#include "platform/base/FileIo.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QKeyEvent>

namespace {

using platform::DialogDriver;
using platform::UiScript;

void PressKey(QWidget* target, QKeyCombination key)
{
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
}

std::string Bytes(const std::string& path)
{
    std::string bytes;
    platform::readWholeFile(path, bytes);
    return bytes;
}

class DiveEditFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        theLogbook.SetDiveEditor(&theDiveEditDlgEditor);
        FreeDataEntry = 0;
    }

    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
    static std::string AddOf(std::string path) { return path.replace(path.size() - 3, 3, "add"); }

    // Three dives saved as "original.log" and loaded from there.
    void SaveOriginal()
    {
        FillThree();
        ASSERT_TRUE(theLogbookIo.SaveToPath(PathOf("original.log")));
        Reload();
    }
    void Reload()
    {
        ASSERT_TRUE(theLogbookIo.LoadFromPath(PathOf("original.log")));
        theLogbook.m_currentDive = 2;
        Frame().document()->setModifiedFlag(false);
        theViewListRefill = 1;
        View().UpdateView();
    }
    // Saves as name and compares the *.log (and the *.add) with another saved set.
    void ExpectSavedAs(const char* name, const char* expected)
    {
        ASSERT_TRUE(theLogbookIo.SaveToPath(PathOf(name)));
        EXPECT_EQ(Bytes(PathOf(name)), Bytes(PathOf(expected)));
        EXPECT_EQ(Bytes(AddOf(PathOf(name))), Bytes(AddOf(PathOf(expected))));
    }
    QWidget* List() { return DialogDriver(View()).control(1039); }
    std::string Title() { return DialogDriver(View()).text(1037); }
};

} // namespace

TEST_F(DiveEditFrameTest, EditConfirmedOrCancelledThenSavedByteForByte)
{
    for (int advanced : {0, 1}) {
        SCOPED_TRACE(advanced ? "advanced" : "simple");
        theSettings.m_advanced = advanced;
        SaveOriginal();
        const std::string original = PathOf("original.log");
        EXPECT_EQ(platform::fileExists(AddOf(original)), advanced == 1);

        // The expected result of the edit below: the site of dive 2 alone.
        CopyText(theLogbook.m_dives[1].site, sizeof theLogbook.m_dives[1].site, "Grotte");
        ASSERT_TRUE(theLogbookIo.SaveToPath(PathOf("expected.log")));
        Reload();

        UiScript script;
        // Ctrl+E, OK untouched: nothing changes.
        script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
        PressKey(List(), QKeyCombination(Qt::ControlModifier, Qt::Key_E));
        EXPECT_EQ(theLogbook.IsModified(), 0);
        EXPECT_EQ(Title().find(" *"), std::string::npos);
        // A double click on the line, "Annuler" after a change: nothing changes.
        script.handleModal([](platform::Dialog& d) {
            DialogDriver edit(d);
            edit.setText(1045, "Ailleurs");
            edit.click(2);
        });
        DialogDriver(View()).doubleClick(1039, 1);
        EXPECT_EQ(theLogbook.IsModified(), 0);
        ExpectSavedAs("untouched.log", "original.log");

        // Ctrl+E with a new site: only that site, in the file too.
        Reload();
        script.handleModal([](platform::Dialog& d) {
            DialogDriver edit(d);
            EXPECT_EQ(edit.text(1044), "Annecy");
            edit.setText(1045, "Grotte");
            edit.click(1);
        });
        PressKey(List(), QKeyCombination(Qt::ControlModifier, Qt::Key_E));
        EXPECT_EQ(theLogbook.IsModified(), 1);
        View().UpdateView();
        EXPECT_NE(Title().find(" *"), std::string::npos);
        ExpectSavedAs("edited.log", "expected.log");
        EXPECT_TRUE(script.unexpected().empty());
    }
}

TEST_F(DiveEditFrameTest, NewAndPastedDivesGoInAtTheirPlace)
{
    SaveOriginal();
    UiScript script;
    // F7: a new dive on the day between the first two.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver edit(d);
        EXPECT_FALSE(edit.isEnabled(1359));  // no previous dive for a new one
        edit.setText(1042, "05.06.2007");
        edit.setText(1043, "20:00");
        edit.setText(1044, "Niolon");
        edit.click(1);
    });
    PressKey(List(), QKeyCombination(Qt::NoModifier, Qt::Key_F7));
    ASSERT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_STREQ(theLogbook.m_dives[1].place, "Niolon");
    EXPECT_EQ(theLogbook.m_dives[1].diveNumber, 2);
    EXPECT_EQ(thePlaces.GetCount(), 4);
    // Ctrl+C, Ctrl+V confirmed untouched: the copy goes in after the dive it copies.
    theLogbook.m_currentDive = 4;
    PressKey(List(), QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
    PressKey(List(), QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    ASSERT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_STREQ(theLogbook.m_dives[4].place, "Cassis");
    EXPECT_EQ(theLogbook.m_dives[4].diveNumber, 5);
    // "Annuler" adds nothing.
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(2); });
    PressKey(List(), QKeyCombination(Qt::NoModifier, Qt::Key_F7));
    EXPECT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DiveEditFrameTest, OptionsSwitchTheViewAndTheTankListAtOnce)
{
    FillThree();
    theSettings.m_advanced = 0;
    DialogDriver view(View());
    View().UpdateView();
    EXPECT_EQ(view.text(1053), "24.5");
    EXPECT_EQ(view.text(1364), "m");
    EXPECT_FALSE(view.isVisible(1069));
    ASSERT_EQ(theTankVolumes.GetCount(), 1);
    EXPECT_EQ(theTankVolumes.GetAt(0), "12.0");

    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver options(d);
        options.click(1024);  // imperial
        options.click(1419);  // advanced
        options.click(1);
    });
    Frame().sendCommand(32828);
    EXPECT_EQ(theSettings.m_metric, 0);
    EXPECT_EQ(view.text(1053), "80");
    EXPECT_EQ(view.text(1364), "ft");
    EXPECT_EQ(view.text(1363), "cft");
    EXPECT_TRUE(view.isVisible(1069));
    EXPECT_EQ(theTankVolumes.GetAt(0), "  84");

    // "Annuler" changes nothing.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver options(d);
        options.click(1025);
        options.click(2);
    });
    Frame().sendCommand(32828);
    EXPECT_EQ(view.text(1053), "80");
    EXPECT_TRUE(script.unexpected().empty());
}
