/*
 * Moves values between dive records and dialog controls for several dialogs, keeping no state of
 * its own. The exchange helpers take the value now in the record and return the one to store, so a
 * caller can assign the result in either direction. The list helpers fill combo boxes, and
 * RefuseValue ends a read that met an unusable text.
 */
#include "mavix/ui/DiveDialogParts.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/StringTable.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>

namespace divedlg {

std::string Ansi(const char* dosText)
{
    std::string text(dosText);
    theCodePage.ToAnsiStr(text);
    return text;
}

void FillAltitudeList(platform::Dialog& dialog, int id)
{
    platform::ComboBox combo(dialog.control(id));
    combo.resetContent();
    // The blank entry takes index 0, so the list index is the altitude class itself: class 1 shows
    // string 62456 in metric mode and 62460 otherwise.
    combo.addString("");
    const unsigned first = theSettings.m_metric ? 62456 : 62460;
    for (unsigned s = first; s < first + 4; ++s)
        combo.addString(StringTable::Load(s));
}

void FillFromValueList(platform::Dialog& dialog, int id, const CCountedStrings& list)
{
    auto* combo = dialog.controlAs<QComboBox>(id);
    if (!combo)
        return;
    QStringList items;
    items.reserve(list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i)
        items.append(platform::toQString1252(list.GetAt(i)));
    // Refilling would otherwise emit change signals as if the user had picked an entry.
    QSignalBlocker block(combo);
    const QString shown = combo->currentText();
    // Long lists: the box is not widened to its longest entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one; this undoes it before the former
    // text returns.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(shown);
}

void RefuseValue(platform::DataExchange& dx, int id)
{
    RefuseValue(dx, id, dx.dialog().itemText(id));
}

void RefuseValue(platform::DataExchange& dx, int id, const std::string& typed)
{
    platform::showMessage(&dx.dialog(),
                          platform::fillPlaceholders(
                              "La valeur \xB4%s\xB4 ne tient pas dans ce champ.", {typed}),
                          platform::MessageButtons::Ok, platform::MessageIcon::Warning);
    dx.fail(id);
}

int ExchangeRadio(platform::DataExchange& dx, std::initializer_list<int> ids, int value)
{
    int index = value;
    dx.radio(ids, index);
    // A group with no button checked yields a negative index, which must not reach the record.
    return dx.fromControls() && index >= 0 ? index : value;
}

int ExchangeCheck(platform::DataExchange& dx, int id, int value)
{
    int v = value ? 1 : 0;
    dx.check(id, v);
    return v;
}

int ExchangeIndex(platform::DataExchange& dx, int id, int value)
{
    // Leaving before listIndex protects stored values that have no entry: a 9 in a list of five
    // survives unless the user picks something.
    if (dx.fromControls() && !dx.edited(id))
        return value;
    int index = value;
    dx.listIndex(id, index);
    return dx.fromControls() && index < 0 ? value : index;
}

void ShowWithCaption(platform::Dialog& dialog, int id, bool shown)
{
    QWidget* w = dialog.control(id);
    if (!w)
        return;
    w->setVisible(shown);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == w)
            label->setVisible(shown);
}

} // namespace divedlg
