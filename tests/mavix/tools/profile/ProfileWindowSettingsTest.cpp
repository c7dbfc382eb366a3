// What the profile window keeps and changes beyond the dive: the switches written to the
// settings file at once, the data window beside it, its place (maximized included) and
// the profile colours through the colour dialog.
#include "ProfileFixture.h"

#include "mavix/ui/DiveDataWnd.h"
#include "platform/ui/UiScript.h"

#include <QCloseEvent>

namespace {

// Drives the profile window on a logbook of two dives, 20 m and 30 m deep with the first one
// current, and checks what reaches beyond the dive shown. A test sets theSettings, calls Open(),
// clicks controls by number through the driver, then compares theSettings, the window's members
// and the INI file with each other. Reopening builds a new window, so state that survives it must
// have been kept outside the window.
class ProfileSettingsTest : public ProfileWindowTest {
protected:
    void SetUp() override
    {
        ProfileWindowTest::SetUp();
        Fill({ComputerDive(1, 60, SquareProfile(60, 20)), ComputerDive(2, 90, SquareProfile(90, 30))}, 1);
    }
    // Builds an IniProfile for each call, so a value held by an earlier one cannot pass for the
    // current one. The default -1 tells a key never written from a stored 0 or 1.
    int Stored(const char* key) const
    {
        return platform::IniProfile(IniPath()).getInt("Ansicht", key, -1);
    }
    // The pointer is tested first because it may be null while the data window is off.
    bool DataWindowShown() const
    {
        return window->m_dataWindow && window->m_dataWindow->isVisible();
    }
};

} // namespace

TEST_F(ProfileSettingsTest, SwitchesAreWrittenToTheSettingsFileAtOnce)
{
    // Starts with the data window off, so the one click on 1145 below has to store 1.
    theSettings.m_dataWindow = 0;
    Open();
    EXPECT_TRUE(Driver().isChecked(1142));
    EXPECT_TRUE(Driver().isChecked(1143));
    EXPECT_FALSE(Driver().isChecked(1144));
    Driver().click(1142);
    EXPECT_EQ(theSettings.m_grid, 0);
    EXPECT_EQ(Stored("Raster"), 0);
    Driver().click(1143);
    EXPECT_EQ(theSettings.m_crosshair, 0);
    EXPECT_EQ(Stored("Fadenkreuz"), 0);
    Driver().click(1144);  // the mean-depth line lives only while the window is open
    EXPECT_EQ(window->m_meanDepthLine, 1);
    Driver().click(1145);
    EXPECT_EQ(Stored("Datenfenster"), 1);
    // A second click must store the opposite value: the grid goes from 1 to 0 and back to 1.
    Driver().click(1142);
    EXPECT_EQ(Stored("Raster"), 1);
}

TEST_F(ProfileSettingsTest, DataWindowOpensAtOnceAndClosesWithTheWindow)
{
    theSettings.m_dataWindow = 1;
    Open();
    ASSERT_TRUE(DataWindowShown());
    EXPECT_TRUE(window->m_dataWindowOpen);
    platform::DialogDriver data(*window->m_dataWindow);
    // The dive's maxDepth is in hundredths of a metre: 20 m is stored as 2000 and shown as 20.0.
    EXPECT_EQ(data.text(1053), "20.0");
    Driver().choose(1039, 1);  // the data window follows the current dive
    EXPECT_EQ(data.text(1053), "30.0");

    Driver().click(1145);
    EXPECT_FALSE(DataWindowShown());
    EXPECT_FALSE(window->m_dataWindowOpen);
    Driver().click(1145);
    EXPECT_TRUE(DataWindowShown());
    EXPECT_TRUE(window->m_dataWindowOpen);
    // A QPointer turns null when its object is destroyed, so the check after closing proves
    // deletion, not mere hiding.
    QPointer<CDiveDataWnd> open = window->m_dataWindow.get();
    Driver().click(1);
    EXPECT_TRUE(Driver().ended());
    EXPECT_TRUE(open.isNull());
    EXPECT_FALSE(window->m_dataWindowOpen);
}

TEST_F(ProfileSettingsTest, DataWindowsCloseBoxTurnsTheSwitchOff)
{
    theSettings.m_dataWindow = 1;
    Open();
    ASSERT_TRUE(DataWindowShown());
    QPointer<CDiveDataWnd> open = window->m_dataWindow.get();
    open->close();
    Pump();
    // processEvents can leave a deleteLater request pending here, so the deferred deletions are
    // delivered explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    EXPECT_FALSE(Driver().isChecked(1145));
    EXPECT_EQ(theSettings.m_dataWindow, 0);
    EXPECT_EQ(Stored("Datenfenster"), 0);
    EXPECT_FALSE(window->m_dataWindowOpen);
    Driver().click(1145);  // and on again
    EXPECT_TRUE(DataWindowShown());
}

TEST_F(ProfileSettingsTest, PlaceIsSavedAndRestoredMaximizedIncluded)
{
    theSettings.m_dataWindow = 0;
    Open();
    window->setGeometry(30, 40, 600, 450);
    Pump();
    Driver().click(1);
    const std::string section = theSettings.m_screenSection;
    platform::IniProfile ini(IniPath());
    EXPECT_EQ(ini.getInt(section, "ProfilWindow_x", -1), 30);
    EXPECT_EQ(ini.getInt(section, "ProfilWindow_y", -1), 40);
    // dx and dy hold the right and bottom edges, not the size: 30 + 600 = 630 and 40 + 450 = 490.
    EXPECT_EQ(ini.getInt(section, "ProfilWindow_dx", -1), 630);
    EXPECT_EQ(ini.getInt(section, "ProfilWindow_dy", -1), 490);
    EXPECT_EQ(ini.getInt(section, "ProfilWindow_maximized", -1), 0);

    Open();
    EXPECT_EQ(window->geometry(), QRect(30, 40, 600, 450));
    const int normalWidth = window->control(1067)->width();
    window->showMaximized();
    Pump();
    Driver().click(1);
    EXPECT_EQ(platform::IniProfile(IniPath()).getInt(section, "ProfilWindow_maximized", -1), 1);

    Open();
    EXPECT_TRUE(window->isMaximized());
    // The normal rectangle must survive maximizing, or the window would have no size to return to.
    EXPECT_EQ(window->place().normal, QRect(30, 40, 600, 450));
    EXPECT_GT(window->control(1067)->width(), normalWidth);  // laid out for the whole screen
}

TEST_F(ProfileSettingsTest, ColourDialogTakesItsColoursOverOnOkOnly)
{
    theSettings.m_dataWindow = 0;
    // Without the grid, no grid line can be taken for the profile by the pixel search below.
    theSettings.m_grid = 0;
    Open();
    const int midX = window->control(1067)->width() / 2;
    // Walks down the middle column, where the dive is at its flat bottom, and returns the first
    // pixel that is neither the pale yellow ground nor black. It leaves out 24 pixels at the top
    // and bottom, and gives 0 if nothing is found.
    auto profileColourAtMiddle = [&] {
        // The bottom of the square profile at the chart's middle column.
        const QImage chart = Driver().shownImage(1067);
        for (int y = 24; y < chart.height() - 24; ++y) {
            const QRgb c = chart.pixel(midX, y) & 0xFFFFFF;
            if (c != (qRgb(0xFF, 0xFF, 0xC0) & 0xFFFFFF) && c != 0)
                return c;
        }
        return QRgb(0);
    };
    const QRgb before = profileColourAtMiddle();
    platform::UiScript script;
    // The handler must be registered before the click on 1022 that opens the dialog. It captures
    // the button by value because it runs after this lambda has returned.
    auto chooseProfileColour = [&](int button) {
        script.handleModal([button](platform::Dialog& d) {
            platform::DialogDriver colours(d);
            colours.click(1024);  // the profile slot
            colours.click(1020);  // define: the picker below answers
            colours.click(button);
        });
    };
    script.answerColor(0x00FF00);
    chooseProfileColour(2);  // Annuler
    Driver().click(1022);
    EXPECT_EQ(profileColourAtMiddle(), before);
    // Each run of the dialog opens the picker once, so the answer is given again.
    script.answerColor(0x00FF00);
    chooseProfileColour(1);
    Driver().click(1022);
    EXPECT_EQ(theSettings.m_profileColors[0], 0x00FF00u);
    EXPECT_EQ(profileColourAtMiddle(), qRgb(0, 0xFF, 0) & 0xFFFFFF);
    EXPECT_TRUE(script.unexpected().empty());
    // Stops the test here if the count is wrong, before modals()[0] is read. The two entries are
    // the two colour dialogs; the pickers are not counted.
    ASSERT_EQ(script.modals().size(), 2u);
    EXPECT_EQ(script.modals()[0].templateId, 133);
}
