// Without a script: a modal run that blocks only its owner, a modeless window, a real
// message box and its buttons; combo boxes, list box lines and control colours.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestDriver.h"

#include "ui_testdlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The Ui object may go when this returns: setupUi makes the widgets children of d, which owns them
// from then on.
void setupTestDlg(QDialog* d)
{
    Ui::TestDlg ui;
    ui.setupUi(d);
}

// Leaves traces a test can read from outside: name follows control 100 through the exchange, left
// counts the focus losses of control 111, and closed is set once closing() has run.
class PlainDlg : public Dialog {
public:
    explicit PlainDlg(QWidget* parent = nullptr) : Dialog(DialogTemplate{901, &setupTestDlg}, parent) {}
    std::string name = "Start";
    int left = 0;
    bool closed = false;

protected:
    bool initDialog() override
    {
        onFocusLost(111, [this] { ++left; });
        return Dialog::initDialog();
    }
    void exchange(DataExchange& dx) override
    {
        dx.text(100, name);
        // The text of 111 is read into a local and dropped. The call matters for its limit of 6,
        // which the combo box test reads back as maxLength().
        std::string place;
        dx.text(111, place, 6);
    }
    void closing() override { closed = true; }
};

// Clicks the button with this text in the message box shown next.
void clickInNextBox(const QString& text)
{
    // The timer fires only once an event loop runs, so this must be called before showMessage
    // blocks in its own loop. The text is captured by value because this function has returned by
    // then.
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The comparison takes the whole label, with the ampersand of its shortcut key: "&Oui"
        // matches, "Oui" would not.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                b->click();
    });
}

} // namespace

TEST(RealRun, ModalToItsOwnerOnly)
{
    PlainDlg owner;
    owner.openModeless();
    EXPECT_TRUE(owner.isVisible());
    EXPECT_FALSE(owner.isModal());

    PlainDlg inner(&owner);
    Qt::WindowModality seen = Qt::NonModal;
    // Queued before runModal, which does not return until the dialog ends: the lambda runs inside
    // it, so the references it captures are still alive. The click on button 1 is what ends the
    // run.
    QTimer::singleShot(0, [&] {
        seen = inner.windowModality();
        DialogDriver drv(inner);
        drv.setText(100, "Typed");
        drv.click(1);
    });
    EXPECT_EQ(inner.runModal(), kResultOk);
    // WindowModal blocks the owner's windows only; ApplicationModal would block every window of
    // the program.
    EXPECT_EQ(seen, Qt::WindowModal);
    EXPECT_EQ(inner.name, "Typed");
    EXPECT_TRUE(inner.closed);
    EXPECT_FALSE(inner.isVisible());

    // A modeless dialog has no waiting caller to take the result, but ending it still hides it and
    // runs closing().
    owner.endDialog(kResultCancel);
    EXPECT_FALSE(owner.isVisible());
    EXPECT_TRUE(owner.closed);
}

TEST(RealRun, MessageBoxButtonsGiveTheirAnswers)
{
    struct {
        MessageButtons buttons;
        const char* click;
        Answer expected;
    } cases[] = {
        {MessageButtons::YesNo, "&Oui", Answer::Yes},
        {MessageButtons::YesNo, "&Non", Answer::No},
        {MessageButtons::OkCancel, "Annuler", Answer::Cancel},
        {MessageButtons::AbortRetryIgnore, "&Ignorer", Answer::Ignore},
        {MessageButtons::Ok, "OK", Answer::Ok},
    };
    for (const auto& c : cases) {
        clickInNextBox(QString::fromUtf8(c.click));
        EXPECT_EQ(showMessage(nullptr, "Question?", c.buttons, MessageIcon::Question), c.expected)
            << c.click;
    }
}

TEST(Controls, EditableComboKeepsItsTextLimitAndFocusLoss)
{
    PlainDlg dlg;
    DialogDriver drv(dlg);
    ComboBox combo(dlg.control(111));
    combo.addString("Marseille");
    combo.addString("Nice");
    EXPECT_EQ(drv.text(111), "");  // adding items does not choose one
    // Indexes start at 0 and the search minds the case, so "nice" gives -1.
    EXPECT_EQ(combo.findStringExact("Nice"), 1);
    EXPECT_EQ(combo.findStringExact("nice"), -1);
    EXPECT_EQ(dlg.controlAs<QComboBox>(111)->lineEdit()->maxLength(), 6);
    drv.setText(111, "Antibes");
    EXPECT_EQ(drv.text(111), "Antibe");
    drv.leave(111);
    EXPECT_EQ(dlg.left, 1);
    combo.setCurrentSelection(1);
    EXPECT_EQ(drv.text(111), "Nice");
    combo.resetContent();
    EXPECT_EQ(combo.count(), 0);
    // Emptying the list leaves the text in the edit part alone.
    EXPECT_EQ(drv.text(111), "Nice");
}

TEST(Controls, ListBoxLinesAreReplacedInPlace)
{
    PlainDlg dlg;
    DialogDriver drv(dlg);
    ListBox box(dlg.control(107));
    box.resetContent();
    for (const char* t : {"a", "b", "c"})
        box.addString(t);
    box.deleteString(1);
    // After the deletion the lines are a, c; inserting at 1 puts B between them, where b was.
    EXPECT_EQ(box.insertString(1, "B"), 1);
    // An index of -1 appends: three lines are there, so the new one gets index 3.
    EXPECT_EQ(box.insertString(-1, "d"), 3);
    box.setCurrentSelection(1);
    std::vector<std::string> lines;
    for (int i = 0; i < box.count(); ++i)
        lines.push_back(box.text(i));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "B", "c", "d"}));
    EXPECT_EQ(drv.selected(107), 1);
}

TEST(Controls, PerControlColours)
{
    PlainDlg dlg;
    DialogDriver drv(dlg);
    setControlColors(dlg.control(109), rgb(255, 255, 0), rgb(0, 128, 0));
    QImage image = drv.grabControl(109);
    // The background is checked on the drawn picture, at its centre, and the text colour through
    // the palette, since a letter's pixels are hard to place.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 128, 0));
    EXPECT_EQ(dlg.control(109)->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}
