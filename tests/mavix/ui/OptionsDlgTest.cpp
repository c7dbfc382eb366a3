// The new-dive defaults (215) and the options (205), each control against its key in the
// INI file that the settings write at exit.
#include "DiveDlgFixture.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/ui/NewDiveDlg.h"
#include "mavix/ui/OptionsDlg.h"
#include "platform/base/FileIo.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QLineEdit>

using platform::DialogDriver;
using platform::UiScript;

namespace {

// Drives the new-dive defaults and the options dialog by control number and follows what is
// entered down to the INI file. A DialogDriver types and clicks, a click on control 1 takes the
// entries into the shared theSettings, and SavedIni() or SavedBytes() saves these and reads the
// file back. Where a click brings up a message, a nested dialog or a file picker, the UiScript has
// to hold the reply before that click. The tests also rely on starting values such as the currency
// "DM".
class OptionsDlgTest : public DiveDlgTest {
protected:
    // The INI file as the program's exit writes it.
    platform::IniProfile SavedIni()
    {
        // The save has to come first, because the profile below is read from the file and not from
        // theSettings. EXPECT_TRUE is used since ASSERT_TRUE cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(theSettings.Save());
        return platform::IniProfile(platform::currentProfile());
    }
    std::string SavedBytes()
    {
        // Called for its save alone; the returned profile is dropped. The raw bytes let a test
        // check the encoding of a key as well as of its value.
        SavedIni();
        std::string bytes;
        platform::readWholeFile(platform::currentProfile(), bytes);
        return bytes;
    }
};

} // namespace

TEST_F(OptionsDlgTest, NewDiveDefaultsReachTheirKeys)
{
    {
        CNewDiveDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.text(1052), "");  // 0 shows empty
        EXPECT_EQ(drv.text(1069), "");
        EXPECT_EQ(drv.count(1047), 5);
        drv.click(1456);
        drv.choose(1047, 2);
        drv.choose(1051, 3);
        // E9 is é in Windows-1252 and comes back as 82 from the file, so the text is converted on
        // saving. The second dialog below shows E9 again.
        drv.setText(1071, "N\xE9o 5mm");
        drv.setText(1052, "15");
        drv.choose(1054, 2);
        drv.setText(1069, "");
        drv.click(1026);  // decompression
        drv.click(1029);  // multiple ascents
        drv.click(1033);  // sea water
        drv.click(1);
        ASSERT_TRUE(drv.ended());
    }
    const platform::IniProfile ini = SavedIni();
    EXPECT_EQ(ini.getInt("Default", "Use", -1), 1);
    EXPECT_EQ(ini.getInt("Default", "Level", -1), 2);
    EXPECT_EQ(ini.getInt("Default", "AnzugTyp", -1), 3);
    EXPECT_EQ(ini.getString("Default", "Anzug"), "N\x82o 5mm");  // DOS code page
    // The volume is stored in hundredths of the number typed: 15 becomes 1500.
    EXPECT_EQ(ini.getInt("Default", "Flaschengroesse", -1), 1500);
    EXPECT_EQ(ini.getInt("Default", "Flaschenmaterial", -1), 2);
    EXPECT_EQ(ini.getInt("Default", "Blei", -1), 0);  // empty stores 0
    // The three clicks share one number: 8 + 32 + 128 = 168.
    EXPECT_EQ(ini.getInt("Default", "TGTyp", -1), 0x08 | 0x20 | 0x80);

    // Shown again in imperial units; a weight that does not fit is refused; "Annuler"
    // writes nothing.
    theSettings.m_metric = 0;
    CNewDiveDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(1052), "105");
    EXPECT_EQ(drv.text(1363), "cft");
    EXPECT_EQ(drv.text(1071), "N\xE9o 5mm");
    EXPECT_TRUE(drv.isChecked(1033));
    UiScript script;
    // The message appears inside click(1), so its answer must be waiting by then.
    script.answerMessage(platform::Answer::Ok);
    drv.setText(1069, "1000");
    drv.click(1);
    EXPECT_FALSE(drv.ended());
    ASSERT_EQ(script.messages().size(), 1u);
    // The literal is split because a hex escape takes in all the hex digits after it; "\xB41000"
    // would be read as one character.
    EXPECT_EQ(script.messages()[0].text, "La valeur \xB4" "1000\xB4 ne tient pas dans ce champ.");
    drv.setText(1069, "10");
    // An emptied field would be stored as 0 on OK, so the 1500 checked below proves that control 2
    // discards the entries.
    drv.setText(1052, "");
    drv.click(2);
    EXPECT_EQ(theSettings.m_defaultTankVolume, 1500);
    EXPECT_EQ(theSettings.m_defaultWeights, 0);
}

TEST_F(OptionsDlgTest, OptionsReachTheirKeys)
{
    theSettings.m_comPort = 3;
    {
        COptionsDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.text(1422), "3");
        drv.setText(1176, "\x80uro");
        drv.click(1024);  // imperial
        drv.click(1419);
        drv.click(1420);
        drv.setText(1437, "Planificateur");
        // Two steps up from the stored port: 3 becomes 5, and the text field follows at once.
        drv.step(1417, 2);
        EXPECT_EQ(drv.text(1422), "5");
        drv.click(1454);
        drv.click(1);
        ASSERT_TRUE(drv.ended());
    }
    const std::string bytes = SavedBytes();
    const platform::IniProfile ini(platform::currentProfile());
    // Currency key and value are both looked up as Windows-1252 bytes, E4 for ä and 80 for the
    // euro sign; unlike the suit text, they are not converted to the DOS code page.
    EXPECT_NE(bytes.find("W\xE4hrung=\x80uro"), std::string::npos);
    EXPECT_EQ(ini.getInt("Ansicht", "Metrisch", -1), 0);
    EXPECT_EQ(ini.getInt("Ansicht", "Erweitert", -1), 1);
    EXPECT_EQ(ini.getInt("Fenster", "Position", -1), 0);
    EXPECT_EQ(ini.getString("ExternApplication", "Name"), "Planificateur");
    EXPECT_EQ(ini.getInt("Transfer", "Com", -1), 5);
    EXPECT_EQ(ini.getInt("Transfer", "Dump", -1), 1);
}

TEST_F(OptionsDlgTest, PortZeroKeepsThePortOtherValuesAreRefused)
{
    theSettings.m_comPort = 3;
    // One above the range, one below it, one that is no number, and an empty field; all four get
    // the same message.
    for (const char* typed : {"9", "-1", "abc", ""}) {
        SCOPED_TRACE(typed);
        COptionsDlg dlg;
        DialogDriver drv(dlg);
        // A valid change beside the bad port: if OK wrote field by field before checking, "Franc"
        // would show up in the settings.
        drv.setText(1176, "Franc");
        drv.setText(1422, typed);
        UiScript script;
        script.answerMessage(platform::Answer::Ok);
        drv.click(1);
        EXPECT_FALSE(drv.ended());
        // ASSERT leaves the test here if there is no message, before messages()[0] is read.
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Entrez un nombre entier entre 0 et 8.");
        EXPECT_EQ(dlg.focusWidget(), dlg.control(1422));
        EXPECT_EQ(theSettings.m_currency, "DM");  // nothing written
        EXPECT_EQ(theSettings.m_comPort, 3);
    }
    COptionsDlg dlg;
    DialogDriver drv(dlg);
    // 0 lies within the accepted range but is not stored: the port stays 3.
    drv.setText(1422, "0");
    drv.click(1);
    ASSERT_TRUE(drv.ended());
    EXPECT_EQ(theSettings.m_comPort, 3);
}

TEST_F(OptionsDlgTest, CancelAndTheNewDiveDefaultsOwnOk)
{
    COptionsDlg dlg;
    DialogDriver drv(dlg);
    drv.setText(1176, "Franc");
    UiScript script;
    // The handler runs while click(1455) is still waiting for the nested dialog, and its click(1)
    // is what ends that dialog.
    script.handleModal([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 215);
        DialogDriver defaults(d);
        defaults.click(1456);
        defaults.click(1);
    });
    drv.click(1455);
    // Cancelling the outer dialog drops "Franc", but the defaults confirmed by their own OK stay
    // in force.
    drv.click(2);
    EXPECT_EQ(theSettings.m_currency, "DM");
    EXPECT_EQ(theSettings.m_defaultUse, 1);
    EXPECT_EQ(SavedIni().getInt("Default", "Use", -1), 1);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(OptionsDlgTest, ProgramPickersListEveryFileFirstAndKeepTheSystemPath)
{
    // Split so that the "c" of "che" is not read as another hex digit.
    const std::string browser = "/opt/navigateur/fl\xC3\xA8" "che";  // UTF-8, as on disk
    const std::string program = "/usr/local/bin/planificateur";
    COptionsDlg dlg;
    DialogDriver drv(dlg);
    UiScript script;
    // Replies are used up in the order given: the browser for 1438, the program for the first
    // 1439, the cancel for the second.
    script.answerFile(browser).answerFile(program).cancelFile();
    drv.click(1438);
    drv.click(1439);
    drv.click(1439);  // cancelled: the field stays
    ASSERT_EQ(script.files().size(), 3u);
    EXPECT_EQ(script.files()[0].filter, "Internet Browser (*.exe)|*.exe|Alle Dateien (*.*)|*.*||");
    EXPECT_EQ(script.files()[1].filter,
              "Ausf\xFChrbare Dateien (*.exe)|*.exe|Alle Dateien (*.*)|*.*||");
    for (const platform::FileRequest& request : script.files()) {
        EXPECT_FALSE(request.save);
        // The filter string names *.exe first, yet the picker opens on all files; neither path
        // used here ends in .exe.
        EXPECT_EQ(request.shownFilter, "Alle Dateien (*.*)");
        EXPECT_EQ(request.initialName, "");
    }
    // Read from the widget as UTF-8, since drv.text() gives single-byte text, as with "N\xE9o"
    // above.
    EXPECT_EQ(dlg.controlAs<QLineEdit>(1435)->text().toStdString(), browser);
    EXPECT_EQ(dlg.controlAs<QLineEdit>(1436)->text().toStdString(), program);
    drv.click(1);
    EXPECT_EQ(theSettings.m_browser, browser);
    EXPECT_EQ(theSettings.m_externFile, program);
    const platform::IniProfile ini = SavedIni();
    EXPECT_EQ(ini.getString("ExternApplication", "Browser"), browser);
    EXPECT_EQ(ini.getString("ExternApplication", "File"), program);
}
