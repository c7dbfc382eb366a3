// The up-down control of a template: bound to its buddy edit, stepping within its range,
// writing the buddy's text (which notifies as typing does), enabled or not.
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UpDown.h"

#include "ui_updowndlg.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const DialogTemplate kUpDownTemplate = formTemplate<Ui::UpDownDlg>(902);

class YearDlg : public Dialog {
public:
    YearDlg() : Dialog(kUpDownTemplate) {}
    std::vector<std::string> changes;

protected:
    bool initDialog() override
    {
        onTextChanged(1416, [this] { changes.push_back(itemText(1416)); });
        return Dialog::initDialog();
    }
};

} // namespace

TEST(UpDown, StepsItsBuddyWithinTheRangeAndNotifies)
{
    YearDlg dlg;
    DialogDriver drv(dlg);
    auto* upDown = dlg.controlAs<UpDownControl>(1417);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->buddy(), dlg.control(1416));
    upDown->setRange(1, 8);
    upDown->setPosition(7);
    EXPECT_EQ(drv.text(1416), "7");

    drv.step(1417, 1);
    drv.step(1417, 1);  // stops at the maximum
    EXPECT_EQ(drv.text(1416), "8");
    drv.step(1417, -3);
    EXPECT_EQ(drv.text(1416), "5");
    EXPECT_EQ(upDown->position(), 5);
    EXPECT_EQ(dlg.changes, (std::vector<std::string>{"7", "8", "7", "6", "5"}));

    // A typed number in the range is where the next step starts; other texts are not.
    drv.setText(1416, "2");
    drv.step(1417, 1);
    EXPECT_EQ(drv.text(1416), "3");
    for (const char* typed : {"abc", "", "12", "0"}) {
        drv.setText(1416, typed);
        EXPECT_EQ(upDown->position(), 3) << typed;
    }
    drv.step(1417, -1);
    EXPECT_EQ(drv.text(1416), "2");

    // The arrow keys in the buddy step too; a disabled control does nothing.
    drv.pressKey(1416, Qt::Key_Up);
    EXPECT_EQ(drv.text(1416), "3");
    dlg.enableItem(1417, false);
    drv.step(1417, 1);
    drv.pressKey(1416, Qt::Key_Up);
    EXPECT_EQ(drv.text(1416), "3");
}

TEST(UpDown, ReversedRangeCountsDownAndPositionsAreKeptInside)
{
    YearDlg dlg;
    DialogDriver drv(dlg);
    auto* upDown = dlg.controlAs<UpDownControl>(1417);
    upDown->setRange(2020, 1990);
    upDown->setPosition(3000);
    EXPECT_EQ(drv.text(1416), "2020");
    drv.step(1417, 1);
    EXPECT_EQ(drv.text(1416), "2019");
    upDown->setRange(1990, 2020);
    drv.step(1417, 2);
    EXPECT_EQ(drv.text(1416), "2020");
    EXPECT_THROW(drv.step(1416, 1), std::logic_error);
}
