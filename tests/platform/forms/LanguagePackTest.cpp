// The language pack: forms switched to a named language, texts by form and key, and the
// message-box translators.
#include "platform/ui/LanguagePack.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/MessageTranslator.h"
#include "platform/ui/UiScript.h"

#include "ui_TTestDlg.h"
#include "ui_TTestFrame.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Sections name a language and a form, and a key that starts with a dot belongs to the form
// itself. Some entries fit nothing on purpose, item 9 of a three-item list and the control Ghost;
// the switch has to pass over them.
LanguageTexts sampleTexts()
{
    LanguageFileResult read = parseLanguageFile(
        "[Englisch:TTestDlg]\r\n"
        ".Caption=Check\r\n"
        "Label1.Caption=Value:  \r\n"
        "eValue.Hint=A number\r\n"
        "eCond.Items.1=clear\r\n"
        "eCond.Items.9=beyond the list\r\n"
        "UnitSel.Caption=Units\r\n"
        "UnitSel.Items.0=Metric\r\n"
        "Ghost.Caption=a control of another version\r\n"
        "Title=Dive %d\r\n"
        "[Englisch:TTestFrame]\r\n"
        "FileMenu.Caption=&Logbook\r\n"
        "Open.Caption=&Open\r\n"
        "Open.Hint=Open a logbook\r\n"
        "ErrButton.Caption=Error\r\n"
        "ErrButton.Ok=Fine\r\n"
        "ErrButton.Yes=&Yes\r\n"
        "OpenDialog.FileName=File &name:\r\n"
        "OpenDialog.Save=&Save\r\n"
        "OpenDialog.Open=&Open\r\n"
        "[Deutsch:TTestDlg]\r\n"
        ".Caption=Pr\xFC" "fen\r\n"
        "Label1.Caption=Wert:\r\n");
    // A failed parse prints its reason, but the test goes on with whatever texts were read.
    EXPECT_TRUE(read.ok) << read.reason;
    return read.texts;
}

TEST(LanguagePack, SwitchesEveryFormAndLooksTextsUp)
{
    class Dlg : public Form {
    public:
        Dlg() : Form(designedForm<Ui::TTestDlg>()) {}
    } dlg;
    class Frame : public Form {
    public:
        Frame() : Form(designedForm<Ui::TTestFrame>())
        {
            // The two components are no controls, so they are registered under the names the file
            // uses; ErrButton.Caption then reaches errors and the OpenDialog keys reach files.
            addComponent("ErrButton", &errors);
            addComponent("OpenDialog", &files);
        }
        MessageTranslator errors{"Fehler"};
        FileDialogTexts files;
    } frame;

    LanguagePack& pack = LanguagePack::instance();
    pack.setTexts(sampleTexts());
    // Both forms already exist here, so the switch must change live forms and not just those
    // created later.
    pack.switchTo("Englisch");
    EXPECT_EQ(pack.language(), "Englisch");
    EXPECT_EQ(dlg.caption(), "Check");
    EXPECT_EQ(dlg.text("Label1"), "Value:  ");  // end blanks kept
    EXPECT_EQ(dlg.hint("eValue"), "A number");
    // Item 1 becomes "clear", items 0 and 2 keep their Designer texts, and the entry for item 9
    // neither lengthens the list nor fails.
    EXPECT_EQ(FormDriver(dlg).items("eCond"), (std::vector<std::string>{"", "clear", "Regen"}));
    EXPECT_EQ(dlg.text("UnitSel"), "Units");
    EXPECT_EQ(dlg.itemText("UnitSel", 0), "Metric");
    EXPECT_EQ(frame.text("FileMenu"), "&Logbook");
    EXPECT_EQ(frame.text("Open"), "&Open");
    EXPECT_EQ(frame.hint("Open"), "Open a logbook");
    EXPECT_EQ(frame.errors.title(), "Error");
    EXPECT_EQ(frame.files.labels(false).fileName, "File &name:");
    // The argument picks the accept button: false takes the Open text, true the Save text.
    EXPECT_EQ(frame.files.labels(false).accept, "&Open");
    EXPECT_EQ(frame.files.labels(true).accept, "&Save");

    EXPECT_EQ(pack.text("TTestDlg", "Title"), "Dive %d");
    EXPECT_EQ(pack.text("TTestDlg", "Missing"), "");
    EXPECT_EQ(pack.text("TTestFrame", "Title"), "");  // texts are per form

    // Back to German: what that language has changes, the rest stays.
    pack.switchTo("Deutsch");
    EXPECT_EQ(dlg.caption(), "Pr\xFC" "fen");
    EXPECT_EQ(dlg.text("Label1"), "Wert:");
    // The German section has no eCond entry, so the English item stays on the form.
    EXPECT_EQ(dlg.itemText("eCond", 1), "clear");
    // A lookup by key behaves differently: it reads the current language alone, and the title that
    // English had is not used in its place.
    EXPECT_EQ(pack.text("TTestDlg", "Title"), "");
    // The pack is one shared instance, so it is emptied to keep these texts out of other tests.
    pack.setTexts(LanguageTexts());
}

TEST(LanguagePack, MessageTranslatorGivesTitleAndButtonsWhileOn)
{
    MessageTranslator errors("Fehler");
    errors.setButtonText(Answer::Yes, "&Ja");
    errors.setButtonText(Answer::No, "&Nein");
    UiScript script;
    {
        // Turns the translator on for this block; at the closing brace its destructor turns it off
        // again, before the second message.
        TranslatedBoxes on(errors);
        EXPECT_TRUE(errors.isOn());
        // No caption is passed, so the box takes the translator's title.
        showMessage(nullptr, "Weg?", MessageButtons::YesNoCancel, MessageIcon::Error);
    }
    EXPECT_FALSE(errors.isOn());
    showMessage(nullptr, "Plain", MessageButtons::YesNo, MessageIcon::Error, "Mavix");
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].caption, "Fehler");
    // A button the translator has no text for keeps the box's own.
    EXPECT_EQ(script.messages()[0].buttonTexts,
              (std::vector<std::string>{"&Ja", "&Nein", "Annuler"}));
    EXPECT_EQ(script.messages()[1].caption, "Mavix");
    // With the translator off, the box shows the caption it was given and its own button texts.
    EXPECT_EQ(script.messages()[1].buttonTexts, (std::vector<std::string>{"&Oui", "&Non"}));
}

} // namespace
