// The frame the five registers share, as one table over them: deleting the last and the
// only row, an inline register opened empty, sorting equal keys, the save question, the
// file label's " *", the column widths, the 65535 limit, damaged files and failed saves.
#include "RegisterDlgFixture.h"

#include "mavix/stats/AddressBook.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/Trips.h"
#include "platform/base/LeArchive.h"

#include <functional>

namespace {

using namespace regfix;
using platform::Answer;
using platform::DialogDriver;

// Puts the five register dialogs through the same tests with one table: a RegisterKind tells how
// to place a file, build records and make an edit in its dialog, and the tests loop over kKinds. A
// round writes the file where the dialog will look for it, makes the dialog, drives it and closes
// it before the next kind starts. The script, the settings and the temporary folder live on
// through the whole loop, so message counts are compared with the count before a step, and answers
// are queued ahead of the click that needs them. SCOPED_TRACE names the kind in a failure.
struct RegisterKind {
    const char* name;
    std::function<std::unique_ptr<CRegisterDlg>()> make;
    // Where the dialog reads its file: sets the path up and returns it.
    std::function<std::string(RegisterDlgTest&)> place;
    // Records keyed B, B, A (the first two told apart by another field), and a file of them.
    std::function<std::string(int which)> record;
    // Takes finished record bytes, so a test can also build the file it expects after a save, for
    // example with the records in another order.
    std::function<std::string(const std::vector<std::string>& records)> file;
    // The column that tells the three records apart, which the sort key by itself cannot do for
    // the first two.
    int idColumn;
    std::vector<std::string> ids;  // what the id column shows for the three records
    // True where the editors sit in the register dialog itself. Such a register shows one blank
    // record when it would otherwise be empty.
    bool inlineEditing;
    // The index of the first column's width in theSettings.m_columnWidths; the other columns
    // follow it directly.
    int firstWidth;
    // One width for each column, so its size also serves as the number of columns.
    std::vector<int> defaultWidths;
    // Changes the current record as a user would; the saved file then holds "Change".
    std::function<void(platform::UiScript&, DialogDriver&)> change;
};

// The header goes between the count and the records; the certificates use it for their owner
// lines. With layout 100 and one record the file begins 64 00 01 00.
std::string PlainFile(int layout, const std::vector<std::string>& records, const std::string& header = {})
{
    platform::LeWriter w;
    w.u16(std::uint16_t(layout));
    w.u16(std::uint16_t(records.size()));
    w.bytes(header.data(), header.size());
    for (const std::string& r : records)
        w.bytes(r.data(), r.size());
    return w.buffer();
}

// Edits one field through the details dialog, for the registers without inline editors. The
// handler is queued first, because the click on the details button opens the dialog and returns
// after it is closed.
void Details(platform::UiScript& script, DialogDriver& drv, int field)
{
    script.handleModal([field](platform::Dialog& d) {
        DialogDriver details(d);
        details.setText(field, "Change");
        details.click(1);
    });
    drv.click(CRegisterDlg::IDC_DETAILS);
}

// The rows differ in where the count lies, in what the sort compares and in how an edit is made. A
// new register needs two records that are equal for its sort but differ in the id column, or the
// test of equal keys proves nothing.
const RegisterKind kKinds[] = {
    {"address book", [] { return std::make_unique<CAddressListDlg>(); },
     [](RegisterDlgTest& t) { return theSettings.m_addressFile = t.path("Amis.adr"); },
     [](int which) {
         // The two addresses named B differ in their first name, which shows as "B, 1" and "B, 2".
         // The third has no first name and shows as "A, ".
         const char* first[] = {"1", "2", ""};
         return Bytes(Address{first[which], which < 2 ? "B" : "A"});
     },
     [](const std::vector<std::string>& r) { return PlainFile(100, r); }, 0, {"B, 1", "B, 2", "A, "}, false,
     CAppSettings::AdrSp00, {110, 235, 100},
     [](platform::UiScript& s, DialogDriver& d) { Details(s, d, 1133); }},
    {"training record", [] { return std::make_unique<CTrainingDlg>(); },
     [](RegisterDlgTest& t) { return theSettings.m_trainingFile = t.path("Cours.abn"); },
     [](int which) {
         // The sort goes by date here: B1 and B2 share 2 February 2020, and A is a month older.
         // The activity just tells them apart.
         const char* activity[] = {"B1", "B2", "A"};
         return Bytes(Training{activity[which], which < 2 ? Midnight(2, 2, 2020) : Midnight(1, 1, 2020)});
     },
     [](const std::vector<std::string>& r) { return PlainFile(110, r); }, 1, {"B1", "B2", "A"}, true,
     CAppSettings::NachwSp00, {70, 312}, [](platform::UiScript&, DialogDriver& d) { d.enter(1337, "Change"); }},
    {"inventory", [] { return std::make_unique<CInventoryDlg>(); },
     [](RegisterDlgTest& t) { return theSettings.m_equipmentFile = t.path("Materiel.dat"); },
     [](int which) {
         // The first two items agree in kind and article and differ in the month of their next
         // revision, 1 and 2. The third has year 0, so its cell in the id column is empty.
         Item item{which < 2 ? 1 : 0, which < 2 ? "B" : "A"};
         item.nextMonth = which + 1;
         item.nextYear = which < 2 ? 2030 : 0;
         return Bytes(item);
     },
     [](const std::vector<std::string>& r) { return PlainFile(100, r); }, 3, {"01.2030", "02.2030", ""}, false,
     CAppSettings::AusrSp00, {80, 180, 100, 80},
     [](platform::UiScript& s, DialogDriver& d) { Details(s, d, 1114); }},
    {"certificates", [] { return std::make_unique<CCertificatesDlg>(); },
     [](RegisterDlgTest&) { return theLogbook.m_infPath; },
     [](int which) {
         // As with the training record, the equal date is the key and the description tells the
         // two apart.
         const char* description[] = {"B1", "B2", "A"};
         return Bytes(Certificate{"", description[which], which < 2 ? Midnight(2, 2, 2020) : Midnight(1, 1, 2020)});
     },
     [](const std::vector<std::string>& r) { return PlainFile(100, r, Owner("Marc", "")); }, 2, {"B1", "B2", "A"},
     true, CAppSettings::InhSp00, {76, 70, 230},
     [](platform::UiScript&, DialogDriver& d) { d.enter(1136, "Change"); }},
    {"trips", [] { return std::make_unique<CTripsDlg>(); }, [](RegisterDlgTest&) { return theLogbook.m_trpPath; },
     [](int which) {
         // The equal start date makes the first two trips equal for the sort; the destination is
         // what the id column shows.
         const char* destination[] = {"B1", "B2", "A"};
         return Bytes(Trip{which < 2 ? Midnight(2, 2, 2020) : Midnight(1, 1, 2020), 0, 0, 0, destination[which]});
     },
     [](const std::vector<std::string>& r) {
         platform::LeWriter w;
         // The trips file has no layout number in front. The count comes first and the float 2.0
         // after it, which is why the test of the 65535 limit patches its bytes 0 and 1 and not 2
         // and 3.
         w.u16(std::uint16_t(r.size()));
         w.f32(2.0f);
         for (const std::string& rec : r)
             w.bytes(rec.data(), rec.size());
         return w.buffer();
     },
     1, {"B1", "B2", "A"}, true, CAppSettings::UrlSp00, {63, 228, 77},
     [](platform::UiScript&, DialogDriver& d) { d.enter(1157, "Change"); }},
};

class RegisterFrameTest : public RegisterDlgTest {
protected:
    // Writes a file with the chosen records in the given order, {0, 1, 2} being B, B, A, and
    // returns its path. It must run before the dialog is made. A second call for the same kind
    // replaces the file.
    std::string Place(const RegisterKind& k, const std::vector<int>& which)
    {
        std::vector<std::string> records;
        for (int w : which)
            records.push_back(k.record(w));
        const std::string p = k.place(*this);
        EXPECT_TRUE(platform::writeFileAtomic(p, k.file(records)));
        return p;
    }
    std::string Label(DialogDriver& drv) { return drv.text(CRegisterDlg::IDC_FILE); }
};

TEST_F(RegisterFrameTest, DeletingTheLastRowSelectsTheOneBeforeAndTheOnlyRowLeavesNone)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Place(k, {0, 1, 2});
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        ASSERT_EQ(drv.count(CRegisterDlg::IDC_LIST), 3);
        // Deletion acts on the current row, so this is why the next steps delete record 2 without
        // choosing it.
        EXPECT_EQ(drv.selected(CRegisterDlg::IDC_LIST), 2);  // the last record is current
        script.answerMessage(Answer::Cancel);
        drv.click(CRegisterDlg::IDC_DELETE);
        EXPECT_EQ(drv.count(CRegisterDlg::IDC_LIST), 3);
        // The question begins with the accent that opens the quoted name of the record, whatever
        // the register.
        EXPECT_EQ(script.messages().back().text.find("\xB4"), 0u);
        script.answerMessage(Answer::Ok);
        drv.click(CRegisterDlg::IDC_DELETE);
        // Rows 0 and 1 keep their order. The deleted index 2 no longer exists, so the selection
        // moves to 1, and the register's m_current has to agree with the list.
        EXPECT_EQ(Column(drv, k.idColumn), (std::vector<std::string>{k.ids[0], k.ids[1]}));
        EXPECT_EQ(drv.selected(CRegisterDlg::IDC_LIST), 1);
        EXPECT_EQ(dlg->Register().m_current, 1);
        EXPECT_NE(Label(drv).find(" *"), std::string::npos);
        // The deletion is an unsaved change, so Quit asks; No leaves the file with its three
        // records.
        script.answerMessage(Answer::No);
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_TRUE(drv.ended());

        // Writes a new file with the single record A at the same path, for a second dialog.
        Place(k, {2});
        auto only = k.make();
        DialogDriver one(*only);
        script.answerMessage(Answer::Ok);
        one.click(CRegisterDlg::IDC_DELETE);
        EXPECT_EQ(one.count(CRegisterDlg::IDC_LIST), 0);
        EXPECT_EQ(one.selected(CRegisterDlg::IDC_LIST), -1);
        // After the last deletion m_current must not point at a record, or later code would read
        // one that is gone.
        EXPECT_FALSE(only->Register().Contains(only->Register().m_current));
        EXPECT_FALSE(one.isEnabled(CRegisterDlg::IDC_DELETE));
        EXPECT_FALSE(one.isEnabled(CRegisterDlg::IDC_SORT));
        // Even an empty register asks before closing, because the deletion has not been saved.
        script.answerMessage(Answer::No);
        one.click(CRegisterDlg::IDC_QUIT);
    }
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterFrameTest, ARegisterOpenedWithoutItsFileIsEmptyUnchangedAndWritesNothing)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // place() sets up the path without writing a file, unlike Place(), so the dialog meets a
        // missing file.
        const std::string p = k.place(*this);
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        // An inline register shows one blank record; either way nothing is changed.
        EXPECT_EQ(drv.count(CRegisterDlg::IDC_LIST), k.inlineEditing ? 1 : 0);
        EXPECT_EQ(dlg->Register().m_modified, 0);
        // The label is the bare path: the blank record of an inline register adds no " *".
        EXPECT_EQ(Label(drv), p);
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_TRUE(drv.ended());
        // Quitting must not create the file either.
        EXPECT_FALSE(platform::fileExists(p));
    }
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(RegisterFrameTest, SortingEqualKeysLeavesThemAsTheExchangeSortDoes)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Place(k, {0, 1, 2});
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        drv.click(CRegisterDlg::IDC_SORT);
        // The order comes from swapping in place. From B1, B2, A the first position is exchanged
        // with A, which gives A, B2, B1; the two equal keys are then left as they stand. A stable
        // sort would give A, B1, B2 and change the order users get in the file.
        EXPECT_EQ(Column(drv, k.idColumn), (std::vector<std::string>{k.ids[2], k.ids[1], k.ids[0]}));
        // Sorting moves the selection to the first row, whichever record was current before.
        EXPECT_EQ(drv.selected(CRegisterDlg::IDC_LIST), 0);
        EXPECT_EQ(dlg->Register().m_current, 0);
        EXPECT_EQ(Label(drv).substr(Label(drv).size() - 2), " *");
        script.answerMessage(Answer::Yes);
        drv.click(CRegisterDlg::IDC_QUIT);
        // The saved file is compared as a whole with one built from the records 2, 1, 0, so the
        // sort must move complete records and keep the header. place() is called again just for
        // the path.
        EXPECT_EQ(Read(k.place(*this)), k.file({k.record(2), k.record(1), k.record(0)}));
    }
}

TEST_F(RegisterFrameTest, TheSaveQuestionAnsweredCancelNoAndYes)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string p = Place(k, {0, 1, 2});
        // Kept to show that No leaves the bytes alone and, further down, that Yes keeps the size.
        const std::string before = Read(p);
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        EXPECT_EQ(Label(drv), p);
        k.change(script, drv);
        // The mark appears as soon as the edit is done, before any question of saving.
        EXPECT_EQ(Label(drv), p + " *");

        script.answerMessage(Answer::Cancel);
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_FALSE(drv.ended());
        // Cancel returns to the dialog with the change still pending, so the next Quit asks again.
        EXPECT_EQ(dlg->Register().m_modified, 1);
        script.answerMessage(Answer::No);
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_TRUE(drv.ended());
        EXPECT_EQ(Read(p), before);

        // A new dialog reads the file again, which No has left unchanged, so the same edit is a
        // change once more.
        auto again = k.make();
        DialogDriver second(*again);
        k.change(script, second);
        script.answerMessage(Answer::Yes);
        second.click(CRegisterDlg::IDC_QUIT);
        EXPECT_TRUE(second.ended());
        EXPECT_NE(Read(p).find("Change"), std::string::npos);
        // Records have a fixed length, so a longer text in a field must not make the file grow.
        EXPECT_EQ(Read(p).size(), before.size());
        // The questions answered Cancel, No and Yes, three from the first kind alone.
        ASSERT_GE(script.messages().size(), 3u);
        EXPECT_EQ(script.messages().back().buttons, platform::MessageButtons::YesNoCancel);
    }
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterFrameTest, ColumnWidthsComeFromTheSettingsAndGoBackAtClose)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Place(k, {0});
        // A saved -1 keeps the default; 0 and more are applied.
        for (std::size_t c = 0; c < k.defaultWidths.size(); ++c)
            theSettings.m_columnWidths[k.firstWidth + int(c)] = -1;
        // Gives the first column a real width and the second a 0, which means hidden and must not
        // be taken for unset. The remaining columns keep the -1 of the loop.
        theSettings.m_columnWidths[k.firstWidth] = 150;
        theSettings.m_columnWidths[k.firstWidth + 1] = 0;
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        std::vector<int> expected = k.defaultWidths;
        expected[0] = 150;
        expected[1] = 0;
        EXPECT_EQ(drv.columnWidths(CRegisterDlg::IDC_LIST), expected);
        // Stands for the user dragging the border of the second column.
        platform::ReportList(drv.control(CRegisterDlg::IDC_LIST)).setColumnWidth(1, 42);
        drv.click(CRegisterDlg::IDC_QUIT);
        expected[1] = 42;
        // Closing writes back what the list shows, so a -1 is replaced by the default in use. For
        // the address book, 150, 0, -1 opens as 150, 0, 100 and is stored as 150, 42, 100.
        for (std::size_t c = 0; c < expected.size(); ++c)
            EXPECT_EQ(theSettings.m_columnWidths[k.firstWidth + int(c)], expected[c]) << c;
    }
}

TEST_F(RegisterFrameTest, NewIsRefusedAtThe65535thRecord)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string rec = k.record(2);
        std::string records;
        records.reserve(rec.size() * CRegister::kMaxCount);
        for (int i = 0; i < CRegister::kMaxCount; ++i)
            records += rec;
        // A file with one record supplies a correct header, including the owner lines of the
        // certificates.
        std::string bytes = k.file({rec});
        // Turns the count from 01 00 into FF FF, which is 65535. The trips have their count at the
        // start, the others after the two bytes of the layout number.
        bytes[std::string_view(k.name) == "trips" ? 0 : 2] = char(0xFF);
        bytes[std::string_view(k.name) == "trips" ? 1 : 3] = char(0xFF);
        // Swaps the one record at the end for the 65535 copies, so that the count and the length
        // of the file agree and it is not refused as damaged.
        bytes.replace(bytes.size() - rec.size(), rec.size(), records);
        const std::string p = k.place(*this);
        ASSERT_TRUE(platform::writeFileAtomic(p, bytes));
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        ASSERT_EQ(dlg->Register().Count(), CRegister::kMaxCount);
        // The script keeps the messages of the kinds before, so just the difference is compared.
        const std::size_t shown = script.messages().size();
        script.answerMessage(Answer::Ok);
        drv.click(CRegisterDlg::IDC_NEW);  // no details dialog is asked for
        ASSERT_EQ(script.messages().size(), shown + 1);
        EXPECT_EQ(script.messages().back().text, "Le registre est plein: il ne peut contenir plus de 65535 enregistrements.");
        EXPECT_EQ(dlg->Register().Count(), CRegister::kMaxCount);
        EXPECT_EQ(drv.count(CRegisterDlg::IDC_LIST), CRegister::kMaxCount);
        // The refused New has changed nothing, so Quit closes without a question and the file
        // stays as it was.
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_EQ(Read(p), bytes);
    }
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

TEST_F(RegisterFrameTest, AFailedSaveSaysSoKeepsTheMarkAndTheOldFile)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string p = Place(k, {0, 1, 2});
        const std::string before = Read(p);
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        k.change(script, drv);
        {
            // Lasts until the end of this block. The files here are longer than 16 bytes, so
            // neither save inside it can be completed, while the reads after it work normally.
            FileSizeLimit full(16);
            drv.click(CRegisterDlg::IDC_SAVE);
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.messages().back().text.rfind("Le fichier " + p + " n'a pas pu \xEAtre enregistr\xE9", 0), 0u);
            // The mark must survive the failed save, or the user could quit without being asked
            // and lose the change.
            EXPECT_EQ(Label(drv), p + " *");
            // Quit, Yes: the save fails again and the dialog stays.
            script.answerMessage(Answer::Yes);
            drv.click(CRegisterDlg::IDC_QUIT);
            EXPECT_FALSE(drv.ended());
        }
        // A save that fails partway must not have touched the old file.
        EXPECT_EQ(Read(p), before);
        // It still asks.
        script.answerMessage(Answer::No);
        // The change is still pending after two failed saves; with No the dialog closes and the
        // old file remains.
        drv.click(CRegisterDlg::IDC_QUIT);
        EXPECT_TRUE(drv.ended());
        EXPECT_EQ(Read(p), before);
    }
}

TEST_F(RegisterFrameTest, ADamagedFileIsRefusedWithOneMessageAndLeftAlone)
{
    for (const RegisterKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string p = Place(k, {0, 1});
        std::string damaged = Read(p);
        // One missing byte leaves the second record incomplete although the count still says 2.
        // The register must refuse the whole file and not load just the first record.
        damaged.pop_back();
        ASSERT_TRUE(platform::writeFileAtomic(p, damaged));
        const std::size_t shown = script.messages().size();
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        // The dialog does not open on it.
        EXPECT_TRUE(drv.ended());
        // One message for one refusal, counted from before the dialog was made because it may come
        // up at any point of making and opening it.
        ASSERT_EQ(script.messages().size(), shown + 1);
        EXPECT_EQ(script.messages().back().text.rfind("Le fichier " + p + " est refus\xE9: ", 0), 0u);
        // The refused file is kept byte for byte, so whatever is left in it is not lost.
        EXPECT_EQ(Read(p), damaged);
    }
}

TEST_F(RegisterFrameTest, OpenKeepsTheRegisterAndItsPathWhenTheChosenFileIsRefused)
{
    for (const RegisterKind& k : kKinds) {
        if (std::string_view(k.name) == "certificates" || std::string_view(k.name) == "trips")
            continue;  // they belong to the logbook and have no Open
        SCOPED_TRACE(k.name);
        const std::string p = Place(k, {0, 1, 2});
        // Layout number 7 and a count of 0: complete in itself, but neither the 100 nor the 110
        // that these registers use.
        const std::string foreign = Write("foreign.reg", std::string("\x07\x00\x00\x00", 4));
        const std::string fresh = path("fresh.reg");
        auto dlg = k.make();
        DialogDriver drv(*dlg);
        k.change(script, drv);

        // Refused: the register, its change and its path stay.
        script.answerFile(foreign);
        // The answers are queued in the order the boxes appear: the file choice, the question
        // about the change, and then the refusal.
        script.answerMessage(Answer::No);  // do not save the change first
        script.answerMessage(Answer::Ok);
        drv.click(CRegisterDlg::IDC_OPEN);
        // The file box accepts a name that does not exist, which is what the second half of the
        // test relies on.
        EXPECT_EQ(script.files().back().mustExist, false);
        EXPECT_EQ(script.messages().back().text.rfind("Le fichier " + foreign + " est refus\xE9: ", 0), 0u);
        EXPECT_EQ(drv.count(CRegisterDlg::IDC_LIST), 3);
        EXPECT_EQ(dlg->FilePath(), p);
        // Answering No did not throw the change away: since the chosen file was refused, the old
        // register stays with its mark.
        EXPECT_EQ(Label(drv), p + " *");

        // A name that does not exist yet: an empty register on that path, after the change
        // is saved.
        script.answerFile(fresh);
        script.answerMessage(Answer::Yes);
        drv.click(CRegisterDlg::IDC_OPEN);
        // Yes saves to the old path p before the register is replaced, so the change lands in the
        // file it was made in.
        EXPECT_NE(Read(p).find("Change"), std::string::npos);
        EXPECT_EQ(drv.count(CRegisterDlg::IDC_LIST), 0);
        EXPECT_EQ(dlg->FilePath(), fresh);
        // The new path stands without a mark, as an empty register has nothing to save yet.
        EXPECT_EQ(Label(drv), fresh);
        drv.click(CRegisterDlg::IDC_QUIT);
        // Choosing a new name does not create the file; without a change Quit writes nothing.
        EXPECT_FALSE(platform::fileExists(fresh));
    }
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

} // namespace
