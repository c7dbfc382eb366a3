// Each register through its dialogs: the address orders and details, the training totals,
// the inventory's revision marks, kinds and costs, the certificates' legacy file, costs
// and owner lines, and the trips' legacy file, remarks and "A&ller à".
#include "RegisterDlgFixture.h"

#include "mavix/core/StringTable.h"

#include <functional>

namespace {

using namespace regfix;
using platform::Answer;
using platform::DialogDriver;

// Runs one register dialog per scenario through a DialogDriver and checks the three places where a
// change shows: the controls, the record bytes behind dlg.Register(), and the file on disk. A test
// writes its register file and points theSettings or the logbook's companion path at it before it
// makes the dialog. Answers to message boxes and handlers for details dialogs are queued in the
// fixture's script before the click or the leaving of a field that brings them up. Where a test
// ends on script.unexpected(), an empty list shows that no box came up without a prepared answer.
constexpr int kList = CRegisterDlg::IDC_LIST;

TEST_F(RegisterDlgTest, AddressesShowInTheOrderOfTheInterfaceLanguage)
{
    // The trailing "old" is not a field of the address but leftover bytes of the record. It lets
    // the later comparison with Record(0) notice a dialog that rebuilds the record from its
    // visible fields.
    const std::string file = File(100, std::vector<Address>{
        {"Anna", "Meier", "", "Rue Haute 3", "1000", "Bruxelles", "", "02 511", "", "", "", "", "", "", "old"}});
    // The path goes into the settings and into p at once: the dialog finds its register through
    // the setting, and the last line of the test reads the same file again.
    const std::string p = theSettings.m_addressFile = Write("Amis.adr", file);
    for (const auto& [language, line] : {std::pair{"Fran\xE7" "ais", "1000 Bruxelles, Rue Haute 3"},
                                         std::pair{"English", "Rue Haute 3, Bruxelles, 1000"}}) {
        SCOPED_TRACE(language);
        CAddressListDlg dlg;
        dlg.m_language = language;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.row(kList, 0), (std::vector<std::string>{"Meier, Anna", line, "02 511"}));
        EXPECT_EQ(drv.columnTitles(kList), (std::vector<std::string>{"Nom", "Lieu", "T\xE9l\xE9phone"}));
        drv.click(CRegisterDlg::IDC_QUIT);
    }
    // Ties the literal of the loop above to string 62764 of the program's table, so a changed
    // table text fails here by itself and not as a puzzling address order.
    EXPECT_EQ(StringTable::Load(62764), "Fran\xE7" "ais");

    // Details and OK without a change leave the address as it was, bytes after its NULs
    // included; a change is stored in the DOS code page.
    CAddressListDlg dlg;
    DialogDriver drv(dlg);
    // The handler has to be in place before the double click, because the details dialog opens
    // inside that click and needs someone to close it.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver details(d);
        EXPECT_EQ(details.text(1132), "Anna");
        EXPECT_EQ(details.text(1044), "Bruxelles");
        details.click(1);
    });
    drv.doubleClick(kList, 0);
    EXPECT_EQ(dlg.Register().m_modified, 0);
    // Compares the whole record and not its fields one by one, so padding and the "old" tail count
    // as well.
    EXPECT_EQ(dlg.Register().Record(0), Bytes(Address{"Anna", "Meier", "", "Rue Haute 3", "1000", "Bruxelles", "",
                                                     "02 511", "", "", "", "", "", "", "old"}));
    script.handleModal([](platform::Dialog& d) {
        DialogDriver details(d);
        details.setText(1138, "Belgi\xEB");
        details.click(1);
    });
    drv.click(CRegisterDlg::IDC_DETAILS);
    // The same field is read in two ways: Text() gives back the Windows byte 0xEB, while the raw
    // bytes at offset 166 hold the DOS byte 0x89 for the same letter.
    EXPECT_EQ(CAddressBook::Text(dlg.Register().At(0), CAddressBook::kCountry), "Belgi\xEB");
    EXPECT_EQ(FieldText(dlg.Register().At(0), 166, 31), "Belgi\x89");
    EXPECT_EQ(dlg.Register().m_modified, 1);

    // The delete question names first name and name.
    script.answerMessage(Answer::Cancel);
    // Cancel keeps the record, which is why the count after New below is 2 and not 1.
    drv.click(CRegisterDlg::IDC_DELETE);
    EXPECT_EQ(script.messages().back().text, "\xB4" "Anna Meier\xB4 \xEAtes vous s\xFBr de vouloir effacer?");
    // A new address is added even when it stays empty.
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
    drv.click(CRegisterDlg::IDC_NEW);
    EXPECT_EQ(drv.count(kList), 2);
    // The new address is appended and becomes the current row: index 1 of two.
    EXPECT_EQ(drv.selected(kList), 1);
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
    // The country and the empty address exist only in memory. Answering No drops them, and the
    // file still has its first bytes.
    EXPECT_EQ(Read(p), file);
}

TEST_F(RegisterDlgTest, TrainingTotalsFollowTheHoursAndRefuseWhatIsNoNumber)
{
    // Theory, practice and a third number follow the two dates. The totals are built from the
    // first two: theory 4 + 6 = 10, practice 10 + 2 = 12, together 22. The 3 and the 5 go into
    // none of the three.
    theSettings.m_trainingFile = Write("Cours.abn", File(110, std::vector<Training>{
        {"Cours", Midnight(1, 5, 2024), Midnight(3, 5, 2024), 4, 10, 3}, {"Nuit", 0, 0, 6, 2, 5}}));
    CTrainingDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(1338), "10");
    EXPECT_EQ(drv.text(1339), "12");
    EXPECT_EQ(drv.text(1340), "22");
    EXPECT_EQ(drv.row(kList, 0), (std::vector<std::string>{"01.05.2024", "Cours"}));
    // The last record is current after opening, so the editors show "Nuit" without a row being
    // chosen. Its stored date 0 appears as an empty text and not as a day.
    EXPECT_EQ(drv.text(CTrainingDlg::IDC_ACTIVITY), "Nuit");
    EXPECT_EQ(drv.text(CTrainingDlg::IDC_DATE_FROM), "");

    // Only the current record changes: theory becomes 4 + 16 = 20, and with the practice of 12 the
    // grand total is 32.
    drv.enter(CTrainingDlg::IDC_THEORY, "16");
    EXPECT_EQ(drv.text(1338), "20");
    EXPECT_EQ(drv.text(1340), "32");
    // Typed dates and a new activity show in the row once left.
    drv.enter(CTrainingDlg::IDC_DATE_FROM, "7.6.24");
    drv.enter(CTrainingDlg::IDC_ACTIVITY, "Nuit au port");
    EXPECT_EQ(drv.row(kList, 1), (std::vector<std::string>{"07.06.2024", "Nuit au port"}));
    // The typed year 24 is stored as 2024, and the value is midnight of that day.
    EXPECT_EQ(FieldU32(dlg.Register().At(1), CTrainingRecord::kDateFrom), Midnight(7, 6, 2024));

    // Queued first, because the message comes up while enter() leaves the field.
    script.answerMessage(Answer::Ok);
    drv.enter(CTrainingDlg::IDC_PRACTICE, "deux");
    ASSERT_FALSE(script.messages().empty());
    EXPECT_EQ(script.messages().back().text, "Entrez un nombre entier.");
    // The refused text reaches neither the record nor the total: practice stays 2 and the sum
    // stays 10 + 2 = 12.
    EXPECT_EQ(FieldI32(dlg.Register().At(1), CTrainingRecord::kPractice), 2);
    EXPECT_EQ(drv.text(1339), "12");

    // The remarks take 63 characters.
    drv.enter(CTrainingDlg::IDC_REMARKS, std::string(70, 'r'));
    EXPECT_EQ(drv.text(CTrainingDlg::IDC_REMARKS), std::string(63, 'r'));

    // A new record is dated today.
    platform::Clock::setFixed(platform::fromLocalTime(2024, 9, 1, 18));
    // The clock stands at 18:00 local time, yet the row and the editor show just the day. The
    // clock must be fixed before New, since the date is taken when the record is made.
    drv.click(CRegisterDlg::IDC_NEW);
    EXPECT_EQ(drv.row(kList, 2), (std::vector<std::string>{"01.09.2024", ""}));
    EXPECT_EQ(drv.text(CTrainingDlg::IDC_DATE_FROM), "01.09.2024");
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterDlgTest, TheInventoryMarksDueRevisionsInTheMonthItWasOpened)
{
    // The numbers 3 and 2024 in the first item are the month and year of its next revision, and
    // the last number is the warn flag. The other items each bend one of these: month 0, warn off,
    // year 0.
    const std::vector<Item> items = {
        {0, "Due", "", "", "", "", "", "", "", 0, 0, 3, 2024, 0, 0, "", 1},
        {0, "Mois 0", "", "", "", "", "", "", "", 0, 0, 0, 2024, 0, 0, "", 1},
        {0, "Sans", "", "", "", "", "", "", "", 0, 0, 1, 2020, 0, 0, "", 0},
        {0, "Sans ann\xE9" "e", "", "", "", "", "", "", "", 0, 0, 5, 0, 0, 0, "", 1}};
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, items));
    // In March the item due in 03.2024 is marked, in February it is not yet. Month 0 of 2024 sorts
    // before both and is marked each time. The item of 2020 is long past but has no warn flag, and
    // a year of 0 leaves the cell empty.
    for (const auto& [month, column] : {std::pair{3, std::vector<std::string>{"03.2024*", "00.2024*", "01.2020", ""}},
                                        std::pair{2, std::vector<std::string>{"03.2024", "00.2024*", "01.2020", ""}}}) {
        SCOPED_TRACE(month);
        // Must come before the dialog is constructed, as the month is taken there.
        platform::Clock::setFixed(platform::fromLocalTime(2024, month, 10, 12));
        CInventoryDlg dlg;
        // The month stays the one of the dialog's making.
        platform::Clock::setFixed(platform::fromLocalTime(2030, 1, 1, 12));
        DialogDriver drv(dlg);
        // With the clock now in 2030, a month read again on opening would put a mark on 03.2024 in
        // the February pass too.
        EXPECT_EQ(Column(drv, 3), column);
        drv.click(CRegisterDlg::IDC_QUIT);
    }
}

TEST_F(RegisterDlgTest, TheItemDialogLabelsItsFieldsByKindAndKeepsWhatItDidNotChange)
{
    // A stored 7 and a code outside the table are "Autres"; OK without a click keeps them.
    std::vector<Item> items = {{7, "Boussole", "Anna", "", "", "", "", "", "", 0, 0, 0, 0, 12.345f, 0, "", 2, "x"},
                               {42, "Etrange"}};
    // Both codes share one button in the dialog, so the button alone cannot tell 7 from 42. The
    // stored code has to survive unless the user clicks a kind.
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, items));
    CInventoryDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(Column(drv, 0), (std::vector<std::string>{"Autres", "Autres"}));
    // Both rows go through the same handler: 1033 is the button of "Autres", checked for either
    // code.
    for (int row : {0, 1}) {
        script.handleModal([](platform::Dialog& d) {
            DialogDriver item(d);
            EXPECT_TRUE(item.isChecked(1033));
            EXPECT_EQ(item.text(CEquipmentDlg::IDC_SECOND_LABEL), "Taille:");
            item.click(1);
        });
        drv.doubleClick(kList, row);
    }
    // The first record holds values that a trip through the controls could spoil: a warn byte of
    // 2, which a check box can show merely as on, a price with three decimals, and an "x" behind
    // the last field.
    EXPECT_EQ(dlg.Register().Record(0), Bytes(items[0]));
    EXPECT_EQ(dlg.Register().Record(1), Bytes(items[1]));
    EXPECT_EQ(dlg.Register().m_modified, 0);

    // Labels and enabling per kind; warn enables the revision dates; a price with a
    // decimal comma reads as its whole part, one that is no number keeps the price.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver item(d);
        // The kinds are clicked one after the other in the same open dialog, so each group of
        // checks also proves that the state left by the kind before is undone.
        item.click(1024);  // regulator
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_FIRST_LABEL), "1. Etage:");
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_SECOND_LABEL), "2. Etage:");
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_SECOND_SERIAL_LABEL), "Num\xE9ro de s\xE9rie:");
        EXPECT_TRUE(item.isEnabled(CEquipmentDlg::IDC_SECOND_SERIAL));
        // The revision month is enabled here because the stored warn value 2 counts as on.
        EXPECT_TRUE(item.isEnabled(CEquipmentDlg::IDC_NEXT_MONTH));
        item.click(1028);  // computer
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_FIRST_LABEL), "Marque:");
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_SECOND_LABEL), "");
        // The computer has no second part: its label is emptied and disabled together with the
        // line and the serial number.
        EXPECT_FALSE(item.isEnabled(CEquipmentDlg::IDC_SECOND_LABEL));
        EXPECT_FALSE(item.isEnabled(CEquipmentDlg::IDC_SECOND_LINE));
        EXPECT_FALSE(item.isEnabled(CEquipmentDlg::IDC_SECOND_SERIAL));
        item.click(1026);  // tank
        EXPECT_EQ(item.text(CEquipmentDlg::IDC_SECOND_LABEL), "Taille:");
        // The tank brings the second line back for its size but leaves the second serial number
        // disabled, so the two fields are switched separately.
        EXPECT_TRUE(item.isEnabled(CEquipmentDlg::IDC_SECOND_LINE));
        EXPECT_FALSE(item.isEnabled(CEquipmentDlg::IDC_SECOND_SERIAL));
        // The box was on from the stored 2, so one click turns it off; the record then holds 0.
        item.click(CEquipmentDlg::IDC_WARN);  // off
        EXPECT_FALSE(item.isEnabled(CEquipmentDlg::IDC_NEXT_MONTH));
        item.setText(CEquipmentDlg::IDC_PRICE, "12,50");
        item.setText(CEquipmentDlg::IDC_REVISION_COST, "beaucoup");
        item.click(1);
    });
    drv.doubleClick(kList, 0);
    const char* rec = dlg.Register().At(0);
    // The tank was the last kind clicked, and its code in the record is 1. The button ids and the
    // stored codes are separate numberings.
    EXPECT_EQ(rec[CEquipmentInventory::kKind], 1);
    EXPECT_EQ(rec[CEquipmentInventory::kWarn], 0);
    // The price goes from 12.345 to 12, since reading "12,50" stops at the comma. The revision
    // cost was 0 before, and "beaucoup" leaves it at that.
    EXPECT_FLOAT_EQ(FieldF32(rec, CEquipmentInventory::kPrice), 12.0f);
    EXPECT_FLOAT_EQ(FieldF32(rec, CEquipmentInventory::kRevisionCost), 0.0f);
    // The list row follows the record once the details are closed with OK.
    EXPECT_EQ(drv.row(kList, 0)[0], "Bouteille");

    // "Autres" clicked stores 99.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver item(d);
        item.click(1033);
        item.click(1);
    });
    drv.doubleClick(kList, 1);
    // This record held 42, which a plain OK left alone earlier in the test. The click makes the
    // difference, even on the button that was already checked.
    EXPECT_EQ(std::uint8_t(dlg.Register().At(1)[CEquipmentInventory::kKind]), 99);
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterDlgTest, TheCostSummaryCountsPerUserAndInTotal)
{
    theSettings.m_currency = "CHF";
    // The user is the third value; price and revision cost stand at the end. The users cover a DOS
    // accent, the same name in two spellings, and an empty name.
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, std::vector<Item>{
        {0, "D", "Ren\x82", "", "", "", "", "", "", 0, 0, 0, 0, 300.5f, 40.0f},
        {99, "P", "anna", "", "", "", "", "", "", 0, 0, 0, 0, 20.0f, 0},
        {42, "X", "Anna", "", "", "", "", "", "", 0, 0, 0, 0, 5.0f, 1.0f},
        {0, "E", "", "", "", "", "", "", "", 0, 0, 0, 0, 1.0f, 0}}));
    CInventoryDlg dlg;
    DialogDriver drv(dlg);
    script.handleModal([](platform::Dialog& d) {
        // The three entries are "Total", one for René and one for both spellings of Anna. The item
        // without a user gets no entry but still counts in the total.
        DialogDriver costs(d);
        // "Total" and each user once, whatever its letter case, none for an empty one.
        EXPECT_EQ(costs.count(1130), 3);
        EXPECT_EQ(costs.text(1130), "Total");
        EXPECT_EQ(costs.text(1176), "CHF");
        // Two items are of kind 0, and their prices 300.50 + 1.00 give the 301.50 below.
        EXPECT_EQ(costs.text(1131), "2");
        // Code 99 and the unknown code 42 are counted together, which makes 2.
        EXPECT_EQ(costs.text(1140), "2");
        EXPECT_EQ(costs.text(1149), "301.50");
        // Prices of 300.50 + 20 + 5 + 1 = 326.50 plus revisions of 40 + 1 = 41 make 367.50.
        EXPECT_EQ(costs.text(1175), "367.50");
        // Looks the user up by the text shown, so the test does not depend on the order of the
        // entries. The DOS byte 0x82 in the file appears as the Windows byte 0xE9.
        for (int row = 0; row < costs.count(1130); ++row)
            if (costs.itemText(1130, row) == "Ren\xE9")
                costs.choose(1130, row);
        EXPECT_EQ(costs.text(1131), "1");
        // For René alone it is one item: price 300.50 plus revision 40.00 makes 340.50.
        EXPECT_EQ(costs.text(1165), "340.50");
        EXPECT_EQ(costs.text(1140), "0");
        EXPECT_EQ(costs.text(1174), "40.00");
        costs.click(1);
    });
    drv.click(CInventoryDlg::IDC_COST);
    drv.click(CRegisterDlg::IDC_QUIT);
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterDlgTest, CertificatesFromALegacyFileWithTheirDatesAndCosts)
{
    // Descriptions in slots 2, 5 and 34 only; slot 5 has no date.
    std::string block(1396, '\0');
    // The block is filled with NULs beforehand, so the texts copied here and below need no
    // terminator of their own.
    std::memcpy(&block[0], "Marc Lefort", 11);
    // The slots are counted from 0 here: 1, 4 and 33 are the slots 2, 5 and 34 of the comment
    // above.
    const std::pair<int, const char*> filled[] = {{1, "12.03.1998"}, {4, ""}, {33, "01.07.2005"}};
    const char* descriptions[] = {"Niveau 1", "Niveau 2", "Nitrox"};
    for (int i = 0; i < 3; ++i) {
        // The block has 34 slots. The dates start at 70 and take 11 bytes each, 70 + 34 * 11 =
        // 444, where the descriptions begin; at 28 bytes each they end at 444 + 34 * 28 = 1396,
        // the size of the block. The last slot thus has its date at 433 and its description at
        // 1368.
        std::memcpy(&block[70 + 11 * filled[i].first], filled[i].second, std::strlen(filled[i].second));
        std::memcpy(&block[444 + 28 * filled[i].first], descriptions[i], std::strlen(descriptions[i]));
    }
    const std::string p = Write("Carnet.inf", block);
    theSettings.m_currency = "DM";
    CCertificatesDlg dlg;
    DialogDriver drv(dlg);
    // Slots without a description give no row, and the rest close up in their order. The missing
    // date of "Niveau 2" does not drop its row.
    EXPECT_EQ(Column(drv, 2), (std::vector<std::string>{"Niveau 1", "Niveau 2", "Nitrox"}));
    EXPECT_EQ(Column(drv, 1), (std::vector<std::string>{"12.03.1998", "", "01.07.2005"}));
    EXPECT_EQ(drv.text(CCertificatesDlg::IDC_DIVER_NAME), "Marc Lefort");
    EXPECT_EQ(drv.text(CCertificatesDlg::IDC_CLUB), "");
    // Checked before any edit or save: opening alone has rewritten the file. The new size is 126
    // bytes ahead of the records and 177 for each of the three, 657 together.
    EXPECT_EQ(Read(p).size(), 126u + 3 * 177u);  // replaced by the current layout

    // Costs 12.5 and 30 make 42.50 DM; a text that is no number stores 0.
    drv.choose(kList, 0);
    // The cost field belongs to the current row, so each row is chosen before its cost is entered.
    drv.enter(CCertificatesDlg::IDC_COST, "12.5");
    drv.choose(kList, 1);
    drv.enter(CCertificatesDlg::IDC_COST, "30");
    EXPECT_EQ(drv.text(CCertificatesDlg::IDC_TOTAL_COST), "42.50 DM");
    drv.choose(kList, 2);
    drv.enter(CCertificatesDlg::IDC_COST, "cher");
    // The 0 is written back into the field as "0.00", unlike the training hours, where a bad text
    // is refused with a message.
    EXPECT_EQ(drv.text(CCertificatesDlg::IDC_COST), "0.00");
    // The category's combo box offers its four texts and takes any other.
    drv.setText(CCertificatesDlg::IDC_CATEGORY, "Tagung Nord");
    // setText alone is just typing; leaving the box carries the text into the record and the row.
    drv.leave(CCertificatesDlg::IDC_CATEGORY);
    EXPECT_EQ(drv.row(kList, 2)[0], "Tagung Nord");
    EXPECT_EQ(drv.count(CCertificatesDlg::IDC_CATEGORY), 4);

    // With the last certificate gone, the owner lines keep Save enabled.
    for (int i = 0; i < 3; ++i) {
        // Each deletion asks its own question and uses up one answer.
        script.answerMessage(Answer::Ok);
        drv.click(CRegisterDlg::IDC_DELETE);
    }
    EXPECT_EQ(drv.count(kList), 0);
    // Delete, Sort and Print need a row, but Save has the diver's name to write.
    EXPECT_TRUE(drv.isEnabled(CRegisterDlg::IDC_SAVE));
    EXPECT_FALSE(drv.isEnabled(CRegisterDlg::IDC_DELETE));
    EXPECT_FALSE(drv.isEnabled(CRegisterDlg::IDC_SORT));
    EXPECT_FALSE(drv.isEnabled(CRegisterDlg::IDC_PRINT));
    drv.click(CRegisterDlg::IDC_SAVE);
    // The saved file has a count of 0 followed by the owner lines, so the diver's name outlives
    // the last certificate.
    EXPECT_EQ(Read(p), File(100, std::vector<Certificate>{}, Owner("Marc Lefort", "")));
    // No answer is queued for this Quit: the save has cleared the change, and there is nothing to
    // ask.
    drv.click(CRegisterDlg::IDC_QUIT);
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterDlgTest, ACertificatesFileWithoutCertificatesShowsOneDatedTodayAndWritesNothing)
{
    platform::Clock::setFixed(platform::fromLocalTime(2024, 4, 2, 9));
    // The owner lines are filled so that the comparison at the end would also notice them being
    // lost or rewritten.
    const std::string bytes = File(100, std::vector<Certificate>{}, Owner("Anna", "Club"));
    const std::string p = Write("Carnet.inf", bytes);
    CCertificatesDlg dlg;
    DialogDriver drv(dlg);
    ASSERT_EQ(drv.count(kList), 1);
    // The one row is a blank record made for the inline editors, which need a current record; the
    // file itself holds none.
    EXPECT_EQ(drv.row(kList, 0), (std::vector<std::string>{"", "02.04.2024", ""}));
    EXPECT_EQ(drv.text(CCertificatesDlg::IDC_DATE), "02.04.2024");
    // The blank record does not count as a change, so Quit neither asks nor saves.
    drv.click(CRegisterDlg::IDC_QUIT);
    EXPECT_TRUE(drv.ended());
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(Read(p), bytes);
}

TEST_F(RegisterDlgTest, ALegacyTripsFileIsRewrittenOnlyBySavingAChange)
{
    // The two numbers after the dates are the first and the last dive of the trip; the list shows
    // them padded to five digits, 12 and 345 as "00012-00345".
    const std::vector<Trip> trips = {{Midnight(1, 8, 2023), 0, 12, 345, "Egypte", "Bateau\r\nSafari"},
                                     {0, 0, 0, 0, "Malte"},
                                     {Midnight(2, 2, 2022), 0, 7, 9, "Gozo"}};
    const std::string legacy = LegacyTripFile(trips);
    const std::string p = Write("Carnet.trp", legacy);
    {
        CTripsDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.row(kList, 0), (std::vector<std::string>{"01.08.2023", "Egypte", "00012-00345"}));
        drv.click(CRegisterDlg::IDC_SAVE);  // nothing changed: nothing written
        drv.click(CRegisterDlg::IDC_QUIT);
    }
    // Opening leaves the old layout on disk, in contrast to the certificates, whose file is
    // replaced as soon as it is read.
    EXPECT_EQ(Read(p), legacy);

    CTripsDlg dlg;
    DialogDriver drv(dlg);
    // The last trip is current after opening, so the first has to be chosen before its remarks can
    // be read or changed.
    drv.choose(kList, 0);
    EXPECT_EQ(drv.text(CTripsDlg::IDC_REMARKS), "Bateau\r\nSafari");
    drv.enter(CTripsDlg::IDC_REMARKS, "Bateau\r\nSafari\r\nRequins");
    drv.click(CRegisterDlg::IDC_SAVE);
    const std::string saved = Read(p);
    // 6 bytes of header and 3 records of 656 bytes make 1974.
    ASSERT_EQ(saved.size(), 1974u);
    // The header is the count 3 in two bytes and then 2.0 as a little-endian float, 00 00 00 40.
    EXPECT_EQ(saved.substr(0, 6), std::string("\x03\x00\x00\x00\x00\x40", 6));
    // The remarks fill the record from byte 77 to its end: 77 + 579 = 656.
    EXPECT_EQ(FieldText(saved.data() + 6, 77, 579), "Bateau\r\nSafari\r\nRequins");
    // The two untouched trips follow from the second record on and must come out of the old layout
    // with their fields intact.
    EXPECT_EQ(saved.substr(6 + 656), Bytes(trips[1]) + Bytes(trips[2]));

    // The remarks take 343 bytes, a line break counting two.
    drv.enter(CTripsDlg::IDC_REMARKS, std::string(340, 'r') + "\r\nabc");
    // 340 letters and the two bytes of the line break make 342, so one more letter fits: "a"
    // stays, "bc" is cut.
    EXPECT_EQ(drv.text(CTripsDlg::IDC_REMARKS), std::string(340, 'r') + "\r\na");
    drv.click(CRegisterDlg::IDC_QUIT);
}

TEST_F(RegisterDlgTest, GoingToTheFirstDiveOfATrip)
{
    Write("Carnet.trp", TripFile({{0, 0, 3, 5, "Malte"}, {0, 0, 0, 0, "Gozo"}, {0, 0, 50, 60, "Loin"}}));
    // Ten dives decide which trips can be reached: first dive 3 lies inside, 50 lies beyond, and 0
    // stands for no dive entered.
    theLogbook.m_diveCount = 10;
    std::vector<int> moved;
    CTripsDlg dlg;
    // Set before the driver opens the dialog; it records the dive numbers in place of a real move
    // in the logbook.
    dlg.m_goToDive = [&moved](int n) { moved.push_back(n); };
    DialogDriver drv(dlg);
    // The last trip is current: beyond the logbook's dives nothing moves.
    EXPECT_TRUE(drv.isEnabled(CTripsDlg::IDC_GO_TO));
    drv.click(CTripsDlg::IDC_GO_TO);
    // The button is enabled for any first dive above 0; the comparison with the logbook's count
    // happens on the click.
    EXPECT_TRUE(moved.empty());
    drv.choose(kList, 1);
    EXPECT_FALSE(drv.isEnabled(CTripsDlg::IDC_GO_TO));
    drv.enter(CTripsDlg::IDC_FIRST_DIVE, "4");
    // The button follows the edited number as soon as the field is left, without the row being
    // chosen again.
    EXPECT_TRUE(drv.isEnabled(CTripsDlg::IDC_GO_TO));
    EXPECT_EQ(drv.row(kList, 1)[2], "00004-00000");
    drv.click(CTripsDlg::IDC_GO_TO);
    drv.choose(kList, 0);
    drv.click(CTripsDlg::IDC_GO_TO);
    // Shows the order of the clicks, 4 typed for "Gozo" and 3 stored for "Malte". The 50 is
    // missing, so that first click had no late effect either.
    EXPECT_EQ(moved, (std::vector<int>{4, 3}));
    EXPECT_FALSE(drv.ended());
    EXPECT_TRUE(drv.isEnabled(CTripsDlg::IDC_PRINT_TRIPS));
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
    theLogbook.m_diveCount = 0;
}

TEST_F(RegisterDlgTest, TextsKeepTheCodePageOfTheirFile)
{
    // DOS 0x82 is the e acute that Windows writes 0xE9: the address book, the inventory
    // and the certificates convert, the training record and the trips keep what was typed.
    theSettings.m_addressFile = Write("Amis.adr", File(100, std::vector<Address>{{"A", "Ren\x82"}}));
    // The training record and the trips are seeded with the Windows byte 0xE9, the other three
    // files with the DOS byte 0x82. All five must then show the same text.
    theSettings.m_trainingFile = Write("Cours.abn", File(110, std::vector<Training>{{"Ren\xE9"}}));
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, std::vector<Item>{{0, "Ren\x82"}}));
    Write("Carnet.inf", File(100, std::vector<Certificate>{{"", "Ren\x82"}}, Owner("", "")));
    Write("Carnet.trp", TripFile({{0, 0, 0, 0, "Ren\xE9"}}));
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CRegisterDlg>()> make;
        int column;          // the list column of the text
        int editor;          // its editor: inline, or in the details dialog (details > 0)
        int details;
        std::size_t offset;  // where the text is stored in the record
        char stored;         // how the typed e acute is stored
    };
    // One row per register. An entry with details set to 6 is edited in its details dialog, one
    // with 0 in the register dialog itself, and the last value is the byte expected in the record.
    const Case cases[] = {
        {"adr", [] { return std::make_unique<CAddressListDlg>(); }, 0, 1133, 6, 31, '\x82'},
        {"abn", [] { return std::make_unique<CTrainingDlg>(); }, 1, CTrainingDlg::IDC_ACTIVITY, 0, 0, '\xE9'},
        {"dat", [] { return std::make_unique<CInventoryDlg>(); }, 1, CEquipmentDlg::IDC_ARTICLE, 6, 1, '\x82'},
        {"inf", [] { return std::make_unique<CCertificatesDlg>(); }, 2, CCertificatesDlg::IDC_DESCRIPTION, 0, 16, '\x82'},
        {"trp", [] { return std::make_unique<CTripsDlg>(); }, 1, CTripsDlg::IDC_DESTINATION, 0, 16, '\xE9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make();
        DialogDriver drv(*dlg);
        // rfind with position 0 is a test for the beginning of the text. It is needed because the
        // address column goes on after the name with ", A".
        EXPECT_EQ(drv.itemText(kList, 0, c.column).rfind("Ren\xE9", 0), 0u);
        if (c.details) {
            script.handleModal([&c](platform::Dialog& d) {
                DialogDriver details(d);
                details.setText(c.editor, "\xE9t\xE9");
                details.click(1);
            });
            drv.click(c.details);
        } else {
            drv.enter(c.editor, "\xE9t\xE9");
        }
        // The closing NUL is part of the check: the old text filled four bytes, so its last letter
        // must be overwritten for the shorter new text to end there.
        const std::string stored{c.stored, 't', c.stored, '\0'};
        EXPECT_EQ(dlg->Register().Record(0).substr(c.offset, 4), stored);
        // Saving first leaves nothing changed, so Quit has no question to ask and the loop goes on
        // to the next register.
        drv.click(CRegisterDlg::IDC_SAVE);
        drv.click(CRegisterDlg::IDC_QUIT);
    }
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterDlgTest, TheInventorysAutomaticCheckIsTheSettingOfTheStart)
{
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, std::vector<Item>{{0, "A"}, {1, "B"}}));
    // Set before the dialog is made, since the check box starts from this value.
    theSettings.m_revisionCheck = 0;
    CInventoryDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_FALSE(drv.isChecked(CInventoryDlg::IDC_AUTOCHECK));
    // The click alone is not yet checked against the setting; the next step, leaving the row, is
    // where it is carried over.
    drv.click(CInventoryDlg::IDC_AUTOCHECK);
    drv.choose(kList, 0);  // a selection change takes it into the setting
    EXPECT_EQ(theSettings.m_revisionCheck, 1);
    drv.click(CInventoryDlg::IDC_AUTOCHECK);
    drv.click(CRegisterDlg::IDC_QUIT);  // and so does Quit
    EXPECT_EQ(theSettings.m_revisionCheck, 0);
    // The check box belongs to the settings and not to the inventory, so it must not bring up the
    // save question.
    EXPECT_EQ(dlg.Register().m_modified, 0);
}

} // namespace
