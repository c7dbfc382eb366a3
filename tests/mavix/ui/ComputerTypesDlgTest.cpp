// The computer-type dialogs driven as a user would: the list (209) with its type editor
// (210), the refused entries, the table and the Ctyp file after OK, and the brand tree.
#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/ui/ComputerTypesDlg.h"
#include "platform/base/FileIo.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

namespace {

// Each test opens a dialog, works it by control id through DialogDriver and compares what shows
// with theComputerTypes and the saved file. The list dialog keeps its changes to itself: they
// reach the global table when button 1 closes it and are dropped with button 2. Editors, questions
// and menus open while a driver call is still running, so their handlers and answers must be
// queued in UiScript before that call. The global table and column widths are reset before each
// fixture test.
enum {
    kList = 1039, kEdit = 6, kNew = 9, kDelete = 8, kName = 1432, kCode = 1433,
    kAir = 1024, kNitrox = 1026, kO2 = 1027, kPressureNo = 1028, kPressureYes = 1029,
    kImportNo = 1030, kImportYes = 1031,
};
// Rows count from 0 and hold for the 17 built-in types; a type added in an open dialog goes to the
// end, at 17, and does not shift them.
constexpr int kHandEntryRow = 11;  // "Handeintrag" in the sorted built-in table
constexpr int kZevra68Row = 8;

class ComputerTypesDlgTest : public ::testing::Test {
protected:
    // Table and widths are globals, so types added or widths stored by one test would show up in
    // the next. A width of -1 leaves the column at the dialog's own default.
    void SetUp() override
    {
        theComputerTypes = CComputerTypes();
        for (int& w : theSettings.m_columnWidths)
            w = -1;
        ctyp_ = dir_.filePath("Ctyp.ini").toStdString();
    }

    // The Ctyp file as the settings save writes it.
    std::string savedCtyp()
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The save
        // takes the global table, so changes still waiting in an open dialog would not appear in
        // the file.
        EXPECT_TRUE(theComputerTypes.SaveProfile(ctyp_));
        std::string bytes;
        platform::readWholeFile(ctyp_, bytes);
        return bytes;
    }

    // Finds a type by the text of column 1, or gives -1. A user type need not keep its row when
    // the dialog is opened again, so tests look it up before choosing it.
    static int rowOfCode(DialogDriver& drv, int code)
    {
        for (int r = 0; r < drv.count(kList); ++r)
            if (drv.itemText(kList, r, 1) == std::to_string(code))
                return r;
        return -1;
    }

    // The type editor filled in and confirmed.
    static UiScript::ModalHandler typeIn(std::string name, std::string code, int gasButton,
                                         int pressureButton, int importButton)
    {
        // Everything is captured by value, since the handler runs when the editor opens, long
        // after the arguments of this function are gone.
        return [=](platform::Dialog& d) {
            DialogDriver t(d);
            t.setText(kName, name);
            // The code is entered rather than just set, because its range is checked when the
            // entry is completed.
            t.enter(kCode, code);
            t.click(gasButton);
            t.click(pressureButton);
            t.click(importButton);
            t.click(1);
        };
    }

    QTemporaryDir dir_;
    std::string ctyp_;
};

} // namespace

TEST_F(ComputerTypesDlgTest, ListShowsTheTableWithItsColumns)
{
    // Index 0 from CTypSp00 is the first column, so these are "Marque" and "Gaz". They must be set
    // before the dialog is built.
    theSettings.m_columnWidths[CAppSettings::CTypSp00 + 1] = 80;  // taken: above 10
    theSettings.m_columnWidths[CAppSettings::CTypSp00 + 2] = 10;  // ignored
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.columnTitles(kList),
              (std::vector<std::string>{"Nom", "Marque", "Gaz", "Gestion d'air", "Import"}));
    // The stored 80 is used; the stored 10 falls back to the default 57, just as -1 gives the
    // other columns theirs.
    EXPECT_EQ(drv.columnWidths(kList), (std::vector<int>{218, 80, 57, 76, 50}));
    ASSERT_EQ(drv.count(kList), 17);
    EXPECT_EQ(drv.row(kList, 0),
              (std::vector<std::string>{"Citizen Hyper Aqualand", "177", "AIR", "NON", "OUI"}));
    EXPECT_EQ(drv.row(kList, 9),
              (std::vector<std::string>{"Corvex Zevra Nitrox", "244", "NITROX", "OUI", "NON"}));
    EXPECT_EQ(drv.row(kList, 10)[2], "O2");
    EXPECT_EQ(drv.row(kList, kHandEntryRow)[0], "Handeintrag");
    EXPECT_EQ(drv.selected(kList), 0);

    // Built-in rows cannot be deleted; the hand-entry type cannot be edited.
    EXPECT_TRUE(drv.isEnabled(kEdit));
    // Row 0 is selected at the start and is built-in with code 177: editing is open to it,
    // deleting is not.
    EXPECT_FALSE(drv.isEnabled(kDelete));
    drv.choose(kList, kHandEntryRow);
    EXPECT_EQ(dlg.m_current, kHandEntryRow);
    EXPECT_FALSE(drv.isEnabled(kEdit));

    // A line reached with the keys is current as well.
    drv.pressKey(kList, Qt::Key_Down);
    EXPECT_EQ(dlg.m_current, kHandEntryRow + 1);
    EXPECT_TRUE(drv.isEnabled(kEdit));
    drv.choose(kList, kHandEntryRow);

    // The script has to exist before the double click, so that an editor opening by mistake would
    // be recorded in modals().
    UiScript script;
    drv.doubleClick(kList, kHandEntryRow);  // no editor for code 0
    EXPECT_TRUE(script.modals().empty());

    // The widths go back to the settings as the dialog closes, Annuler or not.
    drv.click(2);
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::CTypSp00 + 1], 80);
    // The width on screen is written back, so the ignored 10 is replaced by 57.
    EXPECT_EQ(theSettings.m_columnWidths[CAppSettings::CTypSp00 + 2], 57);
}

TEST_F(ComputerTypesDlgTest, AddEditAndDeleteReachTheTableAndTheCtypFile)
{
    UiScript script;
    // Add a nitrox computer with air integration.
    {
        CComputerTypesDlg dlg;
        DialogDriver drv(dlg);
        // Queued before the click, because kNew opens the editor and comes back only after it has
        // closed.
        script.handleModal(typeIn("Mein Ordi", "200", kNitrox, kPressureYes, kImportNo));
        drv.click(kNew);
        ASSERT_EQ(drv.count(kList), 18);
        EXPECT_EQ(drv.row(kList, 17),
                  (std::vector<std::string>{"Mein Ordi", "200", "NITROX", "OUI", "NON"}));
        EXPECT_EQ(drv.selected(kList), 17);
        EXPECT_TRUE(drv.isEnabled(kDelete));  // a user row
        // Find gives -1 for an unknown code: the new row lives in the dialog alone until button 1.
        EXPECT_EQ(theComputerTypes.Find(200), -1);  // nothing before OK
        drv.click(1);
    }
    EXPECT_EQ(theComputerTypes.GetCount(), 18);
    EXPECT_EQ(theComputerTypes.IsNitrox(200), 1);
    EXPECT_EQ(theComputerTypes.HasAirIntegration(200), 1);
    ComputerTypeEntry e{};
    // GetEntry takes an index and not a code, hence the Find. The assertion stops the test before
    // an unfilled entry is read.
    ASSERT_TRUE(theComputerTypes.GetEntry(theComputerTypes.Find(200), e));
    EXPECT_EQ(e.builtIn, 0);
    std::string file = savedCtyp();
    // The section is named by the code, and the choices become numbers: nitrox is Gas=1, air
    // integration Pressure=1, no import Import=0. Lines end in CR LF.
    EXPECT_NE(file.find("[200]\r\nName=Mein Ordi\r\nGas=1\r\nPressure=1\r\nImport=0"),
              std::string::npos)
        << file;

    // Rename it and take the air integration away.
    {
        CComputerTypesDlg dlg;
        DialogDriver drv(dlg);
        int row = rowOfCode(drv, 200);
        ASSERT_GE(row, 0);
        drv.choose(kList, row);
        // The editor must open with the values stored through the first dialog, which shows that
        // OK and reopening lose nothing.
        script.handleModal([](platform::Dialog& d) {
            DialogDriver t(d);
            EXPECT_EQ(t.text(kName), "Mein Ordi");
            EXPECT_EQ(t.text(kCode), "200");
            EXPECT_TRUE(t.isChecked(kNitrox));
            t.setText(kName, "Mein Zweitordi");
            // Air integration changes without a question: the first message recorded in this test
            // is the one for the deletion further down.
            t.click(kPressureNo);
            t.click(1);
        });
        drv.click(kEdit);
        EXPECT_TRUE(dlg.m_modified);
        EXPECT_EQ(drv.row(kList, row)[0], "Mein Zweitordi");
        drv.click(1);
    }
    std::string name;
    theComputerTypes.GetName(name, 200);
    EXPECT_EQ(name, "Mein Zweitordi");
    EXPECT_EQ(theComputerTypes.HasAirIntegration(200), 0);
    file = savedCtyp();
    EXPECT_NE(file.find("[200]\r\nName=Mein Zweitordi\r\nGas=1\r\nPressure=0"), std::string::npos);

    // Delete it: asked first, "Non" keeps it, "Oui" removes it.
    {
        CComputerTypesDlg dlg;
        DialogDriver drv(dlg);
        int row = rowOfCode(drv, 200);
        drv.choose(kList, row);
        // The answer is taken by the next question only, so each click on kDelete needs its own.
        script.answerMessage(Answer::No);
        drv.click(kDelete);
        EXPECT_EQ(drv.count(kList), 18);
        script.answerMessage(Answer::Yes);
        drv.click(kDelete);
        EXPECT_EQ(drv.count(kList), 17);
        EXPECT_EQ(rowOfCode(drv, 200), -1);
        // The row after the deleted one moves up and becomes current; after deleting the last row,
        // 17, the current one is the new last, 16.
        EXPECT_EQ(dlg.m_current, std::min(row, 16));
        drv.click(1);
    }
    ASSERT_GE(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text,
              "\xB4Mein Zweitordi\xB4 \xEAtes vous s\xFBr de vouloir effacer?");
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(theComputerTypes.Find(200), -1);
    // The same file is saved again, so this also shows that a section from an earlier save does
    // not stay behind.
    EXPECT_EQ(savedCtyp().find("[200]"), std::string::npos);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ComputerTypesDlgTest, TypeEditorRefusesMissingAndTakenCodes)
{
    UiScript script;
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    // The script is captured by reference so that messages can be counted while the editor is
    // still open; it outlives the click that runs the handler.
    script.handleModal([&script](platform::Dialog& d) {
        DialogDriver t(d);
        EXPECT_EQ(t.text(kCode), "0");
        t.setText(kName, "Sans code");
        t.click(1);  // no code yet
        EXPECT_FALSE(t.ended());
        // Going back to the old value shows no message, so 300 and later 0 add nothing to the
        // three messages counted below.
        t.enter(kCode, "300");  // out of range: reverts at once
        EXPECT_EQ(t.text(kCode), "0");
        t.click(1);
        EXPECT_FALSE(t.ended());
        t.enter(kCode, "68");  // Corvex Zevra has it
        t.click(1);
        EXPECT_FALSE(t.ended());
        t.enter(kCode, "0");  // the hand-entry code is refused too
        EXPECT_EQ(t.text(kCode), "68");
        t.enter(kCode, "201");
        t.click(1);
        EXPECT_TRUE(t.ended());
        // Code 201 is free and in range, so it closes the editor without a fourth message.
        EXPECT_EQ(script.messages().size(), 3u);
    });
    script.answerMessage(Answer::Ok).answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    drv.click(kNew);
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].text, "Entrez pour la marque un nombre de 1 \xE0 255.");
    EXPECT_EQ(script.messages()[1].text, script.messages()[0].text);
    // The literal is split after \xB4 because the C of "Corvex" is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(script.messages()[2].text, "La marque 68 est d\xE9j\xE0 celle de \xB4" "Corvex Zevra\xB4.");
    EXPECT_EQ(drv.count(kList), 18);
    EXPECT_EQ(drv.row(kList, 17)[1], "201");

    // Editing a row into the code of another is refused as well.
    drv.choose(kList, kZevra68Row);
    // 52 belongs to another type. After the refusal the editor is left with button 2, so the row
    // must keep 68.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver t(d);
        t.enter(kCode, "52");
        t.click(1);
        EXPECT_FALSE(t.ended());
        t.click(2);
    });
    script.answerMessage(Answer::Ok);
    drv.click(kEdit);
    EXPECT_EQ(drv.row(kList, kZevra68Row)[1], "68");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ComputerTypesDlgTest, ChangingGasOrImportOfACodeAsksFirst)
{
    UiScript script;
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    drv.choose(kList, kZevra68Row);
    // Both clicks on OK meet the same question. "Non" returns to the editor with nitrox still
    // chosen, so the second click asks again without a new choice.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver t(d);
        t.click(kNitrox);
        t.click(1);  // asked, "Non": stays open
        EXPECT_FALSE(t.ended());
        t.click(1);  // asked, "Oui"
        EXPECT_TRUE(t.ended());
    });
    script.answerMessage(Answer::No).answerMessage(Answer::Yes);
    drv.click(kEdit);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_NE(script.messages()[0].text.find("Corvex Zevra"), std::string::npos);
    EXPECT_EQ(drv.row(kList, kZevra68Row)[2], "NITROX");
    drv.click(1);
    EXPECT_EQ(theComputerTypes.IsNitrox(68), 1);
    ComputerTypeEntry e{};
    theComputerTypes.GetEntry(theComputerTypes.Find(68), e);
    // Being built-in survives a change of gas; otherwise an edited type could be deleted.
    EXPECT_EQ(e.builtIn, 1);  // still cannot be deleted

    // A name change alone asks nothing.
    CComputerTypesDlg again;
    DialogDriver drv2(again);
    drv2.choose(kList, kZevra68Row);
    script.handleModal([](platform::Dialog& d) {
        DialogDriver t(d);
        t.setText(kName, "Zevra bleu");
        t.click(1);
    });
    drv2.click(kEdit);
    // The count covers both dialogs, so staying at 2 means the new name raised no question.
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ComputerTypesDlgTest, NamesAreCutAt83Characters)
{
    UiScript script;
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    // 100 characters against a limit of 83: the cut must already show in the list and must be the
    // same in the table after OK.
    std::string longName(100, 'x');
    script.handleModal(typeIn(longName, "90", kAir, kPressureNo, kImportYes));
    drv.click(kNew);
    EXPECT_EQ(drv.row(kList, 17)[0], std::string(83, 'x'));
    EXPECT_EQ(drv.row(kList, 17)[4], "OUI");
    drv.click(1);
    std::string name;
    theComputerTypes.GetName(name, 90);
    EXPECT_EQ(name.size(), 83u);
    EXPECT_EQ(theComputerTypes.IsImport(90), 1);
}

TEST_F(ComputerTypesDlgTest, CancelLeavesTheTableAndCancelledEditsChangeNothing)
{
    UiScript script;
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    drv.choose(kList, 3);
    script.handleModal([](platform::Dialog& d) {
        DialogDriver t(d);
        t.setText(kName, "Autre");
        t.click(2);
    });
    drv.click(kEdit);
    // A cancelled editor must leave the list unmodified and the selection where it was.
    EXPECT_FALSE(dlg.m_modified);
    EXPECT_EQ(drv.selected(kList), 3);
    script.handleModal(typeIn("Neu", "91", kAir, kPressureNo, kImportNo));
    drv.click(kNew);
    // The row for code 91 was accepted by the editor, yet closing the list with button 2 drops it.
    drv.click(2);
    EXPECT_EQ(drv.result(), platform::kResultCancel);
    EXPECT_EQ(theComputerTypes.GetCount(), 17);
    EXPECT_EQ(theComputerTypes.Find(91), -1);
}

TEST_F(ComputerTypesDlgTest, RightClickMenuGreysWhatTheButtonsGrey)
{
    UiScript script;
    CComputerTypesDlg dlg;
    DialogDriver drv(dlg);
    // The menu answer is queued before the right click. Choosing a greyed item must do nothing, so
    // no question comes and the count stays at 17.
    script.answerMenu(32833);  // "&Effacer" on a built-in row: greyed, nothing happens
    drv.rightClick(kList, kHandEntryRow);
    ASSERT_EQ(script.menus().size(), 1u);
    const auto& items = script.menus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "&Editer");
    EXPECT_FALSE(items[0].enabled);  // code 0
    EXPECT_TRUE(items[1].enabled);
    EXPECT_FALSE(items[2].enabled);  // built-in
    // The right click makes its row current first, and the greying follows that row.
    EXPECT_EQ(dlg.m_current, kHandEntryRow);
    EXPECT_EQ(drv.count(kList), 17);

    script.answerMenu(32832);  // "&Nouveau"
    // The menu item opens the same editor as kNew, so a handler must be ready as well as the menu
    // answer.
    script.handleModal(typeIn("Par menu", "92", kO2, kPressureYes, kImportNo));
    drv.rightClick(kList, 2);
    EXPECT_EQ(drv.count(kList), 18);
    EXPECT_EQ(drv.row(kList, 17)[2], "O2");

    script.answerMenu(32833).answerMessage(Answer::Yes);  // "&Effacer" on the new row
    drv.rightClick(kList, 17);
    // The row is already gone here; the recorded menu keeps the state it had when it opened.
    EXPECT_TRUE(script.menus().back().items[2].enabled);
    EXPECT_EQ(drv.count(kList), 17);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(ComputerTreeDlg, ShowsTheFixedBrandTreeExpanded)
{
    CComputerTreeDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.treeOutline(1424),
              (std::vector<std::string>{"Corvex", "  Lumesk", "  Orvan", "  Orvan Nitrox",
                                        "  Vesha", "  Zevra", "  Zevra Nitrox", "  Zevra O2",
                                        "Spiro", "  Monitor 2 Plus", "  Monitor 3 Air",
                                        "Mares", "  Genius", "  Guardian", "Citizen",
                                        "  Hyper Aqualand", "  ProMaster"}));
    // Rows 0 to 3 are the four brands at the top level: Corvex, Spiro, Mares and Citizen.
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(drv.isExpanded(1424, r));
    // Bitmap 130 beside the text is drawn, not left empty.
    auto* bitmap = dlg.findChild<QLabel*>(QStringLiteral("bitmap130"));
    ASSERT_NE(bitmap, nullptr);
    const QImage image = bitmap->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    // An alpha of 0 is fully transparent, so a visible pixel in the middle shows that something
    // was drawn there.
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
    drv.click(1);
    EXPECT_EQ(drv.result(), platform::kResultOk);
}
