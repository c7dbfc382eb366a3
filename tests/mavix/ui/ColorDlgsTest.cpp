// The colour dialogs: OK and Annuler with the working copies, the remembered choice, the
// previews, and colour scheme files saved and loaded byte for byte.
#include "mavix/core/AppSettings.h"
#include "mavix/ui/ColorDlgs.h"
#include "platform/base/FileIo.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using platform::Answer;
using platform::DialogDriver;
using platform::DrawCall;
using platform::RecordingContext;
using platform::UiScript;

namespace {

// Checks that the three colour dialogs edit working copies in theSettings and leave the current
// colours alone, even after OK. A click on a radio button picks a slot, the scripted colour picker
// supplies its new value, and previews are drawn from the working array. Static draw functions are
// checked through a RecordingContext, which keeps each drawing call with its pen, and rendered
// controls through their pixels. The chosen index is static and outlives a dialog, so the fixture
// resets it before each test.
enum {
    kDefine = 1020, kSave = 1021, kDefault = 1022, kOpen = 1023, kPreview = 1025,
    kLanes = 1141, kProfile = 1024, kProfile2 = 1027, kWarning = 1029,
};

// Red is the low byte, so 0x000000FF is pure red and 0x00FF0000 pure blue. All eight values
// differ, which lets a test tell from a recorded colour which slot was used.
const std::array<ColorRef, 8> kCurrent = {0x000000FF, 0x0000FF00, 0x00FFFFFF, 0x00FF0000,
                                          0x00000000, 0x00808080, 0x0000FFFF, 0x00FF00FF};

// The lines drawn in a colour, as from-to pairs.
std::vector<std::vector<int>> linesIn(const RecordingContext& dc, ColorRef color)
{
    // Lines are matched by the pen colour in force when they were drawn and stay in drawing order.
    // Two slots with equal colours could not be told apart here.
    std::vector<std::vector<int>> out;
    for (const DrawCall& c : dc.find(DrawCall::Op::LineTo))
        if (c.state.pen.color == color)
            out.push_back(c.args);
    return out;
}

class ColorDlgsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile and table dialogs have eight slots each, the statistics dialog has five, so
        // it takes just the first five colours.
        std::copy(kCurrent.begin(), kCurrent.end(), theSettings.m_profileColors);
        std::copy(kCurrent.begin(), kCurrent.end(), theSettings.m_nullColors);
        std::copy_n(kCurrent.begin(), 5, theSettings.m_statColors);
        // Tests leave other values behind, for example 4 after the warning colour and 2 after the
        // statistics test. Without the reset the result of a test would depend on which ran before
        // it.
        CProfileColorDlg::s_index = 0;
        CTableColorDlg::s_index = 0;
        CStatColorDlg::s_index = 0;
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
    // Each test has its own directory, removed with the fixture, so scheme files from one test are
    // not there to cause an overwrite question in another.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(ColorDlgsTest, ProfileColoursOkAndAnnuler)
{
    UiScript script;
    {
        CProfileColorDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_TRUE(drv.isChecked(kProfile));
        // The picker's answer has to be waiting before the click, which opens the picker and
        // returns with the colour already stored.
        script.answerColor(0x00123456);
        drv.click(kDefine);
        // The picker was opened on the slot's present colour.
        EXPECT_EQ(script.colors().back().initial, kCurrent[0]);
        EXPECT_EQ(theSettings.m_profileColorsWork[0], 0x00123456u);
        EXPECT_EQ(theSettings.m_profileColors[0], kCurrent[0]);  // the opener copies
        drv.click(1);
        EXPECT_EQ(drv.result(), platform::kResultOk);
    }
    // The working copy outlives the dialog after OK, which is how code that opened it can take the
    // colours over.
    EXPECT_EQ(theSettings.m_profileColorsWork[0], 0x00123456u);
    {
        CProfileColorDlg dlg;  // the working copy starts from the current colours again
        EXPECT_EQ(theSettings.m_profileColorsWork[0], kCurrent[0]);
        DialogDriver drv(dlg);
        script.cancelColor();
        drv.click(kDefine);  // cancelled picker: nothing changes
        EXPECT_EQ(theSettings.m_profileColorsWork[0], kCurrent[0]);
        drv.click(kDefault);
        EXPECT_TRUE(std::equal(theSettings.m_profileColorsWork,
                               theSettings.m_profileColorsWork + 8,
                               theSettings.m_profileColorsDefault));
        drv.click(2);
        EXPECT_EQ(drv.result(), platform::kResultCancel);
    }
    // No step above copies the working colours back, so neither OK nor Annuler has altered the
    // current ones.
    EXPECT_TRUE(std::equal(kCurrent.begin(), kCurrent.end(), theSettings.m_profileColors));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ColorDlgsTest, WarningColourChangesSlotSixAndThePreviewLine)
{
    UiScript script;
    CProfileColorDlg dlg;
    DialogDriver drv(dlg);
    drv.click(kWarning);
    script.answerColor(0x00ABCDEF);
    drv.click(kDefine);
    EXPECT_EQ(theSettings.m_profileColorsWork[6], 0x00ABCDEFu);
    // Index and slot are different numbers: the warning is the fifth radio button, index 4, and
    // its colour is in slot 6.
    EXPECT_EQ(CProfileColorDlg::s_index, 4);

    RecordingContext dc;
    CProfileColorDlg::DrawProfilePreview(dc, 300, 190, theSettings.m_profileColorsWork);
    // One line at the bottom depth from sample 8 to sample 11, 3 wide.
    auto warning = linesIn(dc, 0x00ABCDEF);
    ASSERT_EQ(warning.size(), 1u);
    auto bottom = linesIn(dc, kCurrent[0]);
    ASSERT_EQ(bottom.size(), 2u);
    // A recorded line holds start x, start y, end x and end y. The warning's start height must
    // equal the end height of the second profile line, and its two ends must lie strictly inside
    // that line.
    EXPECT_EQ(warning[0][1], bottom[1][3]);  // same depth as the profile's bottom
    EXPECT_LT(bottom[1][0], warning[0][0]);
    EXPECT_LT(warning[0][2], bottom[1][2]);
    // The width is checked on the raw drawing call, as linesIn returns coordinates without the
    // pen.
    EXPECT_EQ(dc.find(DrawCall::Op::LineTo, [](const DrawCall& c) {
                  return c.state.pen.color == 0x00ABCDEF;
              })[0].state.pen.width, 3);
    // The control shows the preview image.
    QImage shown = dlg.renderControl(kPreview);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 255, 255));  // slot 2, the background

    // The choice is kept for the next opening.
    drv.click(1);
    CProfileColorDlg again;
    DialogDriver drv2(again);
    EXPECT_TRUE(drv2.isChecked(kWarning));
    EXPECT_FALSE(drv2.isChecked(kProfile));
}

TEST_F(ColorDlgsTest, RadioButtonsSelectTheirSlots)
{
    // Each table lists the slot for radio buttons 0 to 7 and names every slot once, so no colour
    // is out of reach and none has two buttons. In the profile dialog index 2 leads to slot 1,
    // which the click on the second profile confirms below; in the table dialog just the last two
    // are exchanged.
    const int profileSlots[8] = {0, 2, 1, 3, 6, 5, 4, 7};
    const int tableSlots[8] = {0, 1, 2, 3, 4, 5, 7, 6};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CProfileColorDlg::SlotOfIndex(i), profileSlots[i]);
        EXPECT_EQ(CTableColorDlg::SlotOfIndex(i), tableSlots[i]);
    }
    UiScript script;
    CProfileColorDlg dlg;
    DialogDriver drv(dlg);
    drv.click(kProfile2);
    script.answerColor(0x00010203);
    drv.click(kDefine);
    EXPECT_EQ(theSettings.m_profileColorsWork[1], 0x00010203u);
}

TEST_F(ColorDlgsTest, SchemeSavedAndLoadedByteForByte)
{
    UiScript script;
    const std::string base = path("Schema");
    const std::string file = base + ".cst";
    CProfileColorDlg dlg;
    DialogDriver drv(dlg);
    // "Sauver" with a name without extension: ".cst" is added.
    script.answerFile(base);
    drv.click(kSave);
    ASSERT_EQ(script.files().size(), 1u);
    EXPECT_TRUE(script.files()[0].save);
    EXPECT_EQ(script.files()[0].defaultExt, "cst");
    EXPECT_EQ(script.files()[0].initialName, "*.cst");
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile(file, bytes));
    // Eight colours of four bytes each, with no header. The low byte comes first, so red
    // 0x000000FF is written as FF 00 00 00 and green 0x0000FF00 as 00 FF 00 00.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00", 8));

    drv.click(kDefault);
    // The default colours must differ from the saved ones, or the loading that follows would prove
    // nothing.
    ASSERT_FALSE(std::equal(kCurrent.begin(), kCurrent.end(), theSettings.m_profileColorsWork));
    script.answerFile(file);
    drv.click(kOpen);
    EXPECT_TRUE(std::equal(kCurrent.begin(), kCurrent.end(), theSettings.m_profileColorsWork));

    // Saving over the file asks first; "Non" and a cancelled dialog leave it alone.
    drv.click(kDefault);
    // One click uses all three answers: the file is named, overwriting is refused, the file dialog
    // comes up again and is then cancelled.
    script.answerFile(file).answerMessage(Answer::No).cancelFile();
    drv.click(kSave);
    std::string after;
    platform::readWholeFile(file, after);
    EXPECT_EQ(after, bytes);
    // The working copy holds the default colours by now, so a real overwrite changes the bytes
    // while the size stays at 32.
    script.answerFile(file).answerMessage(Answer::Yes);
    drv.click(kSave);
    platform::readWholeFile(file, after);
    EXPECT_NE(after, bytes);
    EXPECT_EQ(after.size(), 32u);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ColorDlgsTest, ForeignSchemesKeepTheirBytesAndShortOnesFillWhatTheyHold)
{
    // A foreign file with high bytes set: drawn masked, written back as read.
    std::string foreign;
    // Every fourth byte, the unused high byte of a colour, gets an extra 0xA0. The first colour is
    // 00 11 22 D3 and the last 07 18 29 DA, so every value fits in a byte.
    for (int i = 0; i < 32; ++i)
        foreign.push_back(char(0x11 * (i % 4) + (i / 4) + (i % 4 == 3 ? 0xA0 : 0)));
    const std::string in = path("fremd.cst");
    ASSERT_TRUE(platform::writeFileAtomic(in, foreign));
    ColorRef colors[8] = {};
    ASSERT_TRUE(CProfileColorDlg::LoadScheme(in, colors));
    // The high byte is kept in memory as read, 0xA0 + 0x33 = 0xD3. Clearing it on loading would
    // break the exact copy checked below.
    EXPECT_EQ(colors[0] >> 24, 0xA0u + 0x33u);
    const std::string out = path("wieder.cst");
    ASSERT_TRUE(CProfileColorDlg::SaveScheme(out, colors));
    std::string back;
    platform::readWholeFile(out, back);
    EXPECT_EQ(back, foreign);

    RecordingContext dc;
    CProfileColorDlg::DrawProfilePreview(dc, 300, 190, colors);
    for (const DrawCall& c : dc.calls()) {
        // Drawing clears the high byte for pens and fills alike, although the array passed in
        // still carries it.
        EXPECT_EQ(c.state.pen.color >> 24, 0u);
        EXPECT_EQ(c.color >> 24, 0u);
    }

    // A short file sets the slots it holds; a missing one changes nothing.
    const std::string shortFile = path("kurz.cst");
    // Ten bytes are two whole colours and half of a third. The length is given because the data
    // contains zero bytes.
    ASSERT_TRUE(platform::writeFileAtomic(shortFile, std::string("\x01\x02\x03\x00\x04\x05\x06\x00"
                                                                 "\x07\x08",
                                                                 10)));
    ColorRef mixed[8];
    std::copy(kCurrent.begin(), kCurrent.end(), mixed);
    ASSERT_TRUE(CProfileColorDlg::LoadScheme(shortFile, mixed));
    EXPECT_EQ(mixed[0], 0x00030201u);
    EXPECT_EQ(mixed[1], 0x00060504u);
    // The two bytes left over do not make a colour, so slot 2 keeps its old value along with those
    // after it.
    EXPECT_TRUE(std::equal(mixed + 2, mixed + 8, kCurrent.begin() + 2));
    EXPECT_FALSE(CProfileColorDlg::LoadScheme(path("fehlt.cst"), mixed));
    EXPECT_EQ(mixed[0], 0x00030201u);

    UiScript script;
    CProfileColorDlg dlg;
    DialogDriver drv(dlg);
    script.answerFile(path("fehlt.cst"));
    drv.click(kOpen);
    // Loading a missing file through the dialog leaves the working colours alone and shows no
    // message, unlike a failed save.
    EXPECT_TRUE(std::equal(kCurrent.begin(), kCurrent.end(), theSettings.m_profileColorsWork));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ColorDlgsTest, FailedSchemeSaveSaysSo)
{
    UiScript script;
    CProfileColorDlg dlg;
    DialogDriver drv(dlg);
    // The folders in this path were never created, so the file cannot be written. The one scripted
    // answer is for the error message; there is no existing file to ask about.
    script.answerFile(path("kein/Ordner/x.cst")).answerMessage(Answer::Ok);
    drv.click(kSave);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].icon, platform::MessageIcon::Error);
}

TEST_F(ColorDlgsTest, TableColoursDrawFiveCurvesAndMapTheirSlots)
{
    UiScript script;
    CTableColorDlg dlg;
    DialogDriver drv(dlg);
    drv.click(1031);  // "Diagramme": slot 7
    script.answerColor(0x00224466);
    drv.click(1032);
    EXPECT_EQ(theSettings.m_nullColorsWork[7], 0x00224466u);
    // The current colour of slot 7 is compared as well, since a dialog writing to the wrong array
    // would pass the check on the working copy.
    EXPECT_EQ(theSettings.m_nullColors[7], kCurrent[7]);

    RecordingContext dc;
    CTableColorDlg::DrawPreview(dc, 320, 240, theSettings.m_nullColorsWork);
    auto fillsAll = dc.find(DrawCall::Op::FillRect);
    ASSERT_FALSE(fillsAll.empty());
    // The first filled rectangle has to be the background in slot 5; drawn later, it would cover
    // the curves.
    EXPECT_EQ(fillsAll[0].color, kCurrent[5]);  // background
    for (int slot = 0; slot < 5; ++slot) {
        auto curve = dc.find(DrawCall::Op::LineTo, [&](const DrawCall& c) {
            return c.state.pen.color == theSettings.m_nullColorsWork[slot] &&
                   c.state.pen.width == 2;
        });
        // Four segments make a curve through five points. The width of 2 keeps other lines of the
        // same colour out of the count.
        EXPECT_EQ(curve.size(), 4u) << "slot " << slot;
    }
    drv.click(kDefault);
    EXPECT_TRUE(std::equal(theSettings.m_nullColorsWork, theSettings.m_nullColorsWork + 8,
                           theSettings.m_nullColorsDefault));
    drv.click(2);
    EXPECT_TRUE(std::equal(kCurrent.begin(), kCurrent.end(), theSettings.m_nullColors));
}

TEST_F(ColorDlgsTest, StatisticsColoursFillTheirSamples)
{
    UiScript script;
    CStatColorDlg dlg;
    DialogDriver drv(dlg);
    QImage first = dlg.renderControl(1306);
    ASSERT_FALSE(first.isNull());
    // The pixel in the far corner shows that the sample is filled to its edge, and that slot 0,
    // low byte 0xFF, comes out as red.
    EXPECT_EQ(first.pixelColor(first.width() - 1, first.height() - 1), QColor(255, 0, 0));
    drv.click(1046);  // "&Chambre de déco": slot 2
    script.answerColor(0x0000FF00);
    drv.click(1044);
    EXPECT_EQ(theSettings.m_statColorsWork[2], 0x0000FF00u);
    // Control 1308 is the sample of slot 2, which was white before, so green here means that it
    // was redrawn with the new colour.
    EXPECT_EQ(dlg.renderControl(1308).pixelColor(2, 2), QColor(0, 255, 0));
    drv.click(1045);
    EXPECT_TRUE(std::equal(theSettings.m_statColorsWork, theSettings.m_statColorsWork + 5,
                           theSettings.m_statColorsDefault));
    drv.click(1);
    // The default button resets colours but not the choice: index 2 is still remembered after OK.
    EXPECT_EQ(CStatColorDlg::s_index, 2);
    EXPECT_TRUE(std::equal(kCurrent.begin(), kCurrent.begin() + 5, theSettings.m_statColors));
}
