// The memory of the text the program last wrote into each control: a dialog tells an
// edited text from an untouched one, whatever the control does to what it shows; and the
// typing limit of a multi-line edit, which leaves a longer stored text whole.
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextMemory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;

namespace {

template <class W>
W* add(QDialog* d, int id)
{
    auto* w = new W(d);
    w->setProperty("ctrlId", id);
    d->layout()->addWidget(w);
    return w;
}

void setupFields(QDialog* d)
{
    new QVBoxLayout(d);
    add<QLineEdit>(d, 10);
    add<QComboBox>(d, 11)->setEditable(true);
    add<QComboBox>(d, 12)->addItems({"", "Beau", "Pluie"});
    add<QPlainTextEdit>(d, 13);
}
const DialogTemplate kFields{901, &setupFields};

// A depth in hundredths shown with one decimal, taken back only when edited.
class DepthDlg : public Dialog {
public:
    DepthDlg() : Dialog(kFields) {}
    int depth = 1234;
    std::string site = "Planier";
    int weather = 2;
    std::string notes = "Ligne 1\r\nLigne 2";
    int reads = 0;

protected:
    void exchange(DataExchange& dx) override
    {
        if (!dx.fromControls()) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", depth / 100.0);
            dx.show(10, text);
        } else if (dx.edited(10)) {
            depth = int(std::stod(dx.dialog().itemText(10)) * 100);
            ++reads;
        }
        if (!dx.fromControls() || dx.edited(11))
            dx.text(11, site, 60);
        if (!dx.fromControls() || dx.edited(12))
            dx.listIndex(12, weather);
        if (!dx.fromControls() || dx.edited(13))
            dx.text(13, notes);
    }
};

} // namespace

TEST(TextMemory, UntouchedFieldsKeepTheirValuesEditedOnesAreTaken)
{
    DepthDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(10), "12.3");
    EXPECT_EQ(drv.text(13), "Ligne 1\r\nLigne 2");  // line breaks as typed on the original
    for (int id : {10, 11, 12, 13})
        EXPECT_FALSE(dlg.isItemEdited(id)) << id;

    // Read and shown again without a touch: nothing drifts.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(dlg.exchangeData(true));
        dlg.exchangeData(false);
    }
    EXPECT_EQ(dlg.depth, 1234);
    EXPECT_EQ(dlg.reads, 0);

    // Typed back to what it showed: still untouched. Another text: taken, once.
    drv.setText(10, "12.3");
    EXPECT_FALSE(dlg.isItemEdited(10));
    drv.setText(10, "20.5");
    EXPECT_TRUE(dlg.isItemEdited(10));
    ASSERT_TRUE(dlg.exchangeData(true));
    dlg.exchangeData(false);
    EXPECT_EQ(dlg.depth, 2050);
    EXPECT_FALSE(dlg.isItemEdited(10));

    // A text read and not shown again stands for the member: the old text typed back is
    // an edit.
    drv.setText(10, "30");
    ASSERT_TRUE(dlg.exchangeData(true));
    EXPECT_EQ(dlg.depth, 3000);
    EXPECT_FALSE(dlg.isItemEdited(10));
    drv.setText(10, "20.5");
    ASSERT_TRUE(dlg.exchangeData(true));
    EXPECT_EQ(dlg.depth, 2050);

    // Combo boxes: a choice in the drop-down list, a word in the editable one.
    drv.choose(12, 1);
    drv.setText(11, "Figuier");
    drv.setText(13, "Nouvelle\nnote");
    ASSERT_TRUE(dlg.exchangeData(true));
    EXPECT_EQ(dlg.weather, 1);
    EXPECT_EQ(dlg.site, "Figuier");
    EXPECT_EQ(dlg.notes, "Nouvelle\r\nnote");
}

TEST(TextMemory, ControlsWrittenOutsideADialogUseTheSameMemory)
{
    QLineEdit edit;
    EXPECT_FALSE(isTextEdited(&edit));  // never written, empty
    edit.setText("x");
    EXPECT_TRUE(isTextEdited(&edit));
    rememberWrittenText(&edit);
    EXPECT_FALSE(isTextEdited(&edit));
    edit.setMaxLength(2);
    edit.setText("abcdef");  // the edit cuts what it shows: the memory holds what it showed
    rememberWrittenText(&edit);
    EXPECT_EQ(shownText(&edit), QStringLiteral("ab"));
    EXPECT_FALSE(isTextEdited(&edit));
    EXPECT_FALSE(isTextEdited(nullptr));
}

TEST(TextMemory, MultiLineLimitBoundsTypingNotWhatIsShown)
{
    DepthDlg dlg;
    dlg.notes = std::string(300, 'n');
    DialogDriver drv(dlg);
    dlg.limitItemText(13, 255);
    EXPECT_EQ(drv.text(13).size(), 300u);  // shown whole
    auto* plain = dlg.controlAs<QPlainTextEdit>(13);

    // Typing at the end of a text already past the limit adds nothing; shortening works.
    plain->moveCursor(QTextCursor::End);
    plain->insertPlainText("abc");
    EXPECT_EQ(drv.text(13).size(), 300u);
    drv.setText(13, std::string(250, 'a'));
    EXPECT_EQ(drv.text(13).size(), 250u);
    // A paste is cut where it passes the limit; a line break counts two.
    plain->moveCursor(QTextCursor::End);
    plain->insertPlainText("12\n3456789");
    EXPECT_EQ(drv.text(13), std::string(250, 'a') + "12\r\n3");
    EXPECT_EQ(drv.text(13).size(), 255u);
    // The program writes a longer text whole.
    dlg.setItemText(13, std::string(400, 'b'));
    EXPECT_EQ(drv.text(13).size(), 400u);
}
