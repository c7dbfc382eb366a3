/*
 * Helpers the dialogs share for language texts, marked rows, unit hints and the remarks memo.
 * Remarks go from their stored form to lines and into the memo, and MemoToRemarks takes the same
 * way back. MakeNotesMemo limits typing in between, measuring the text with each line break as two
 * characters.
 */
#include "kovenwin/dialogs/FormTexts.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

std::string LangText(std::string_view form, std::string_view key)
{
    return platform::LanguagePack::instance().text(form, key);
}

std::vector<bool> MarkedRows()
{
    const int count = Logbook ? Logbook->Count() : 0;
    // The result has one entry per dive in the logbook whatever the list shows, so callers can
    // index it by dive; without a main form or list all stay false.
    std::vector<bool> rows(static_cast<std::size_t>(count), false);
    platform::Form* main = platform::mainForm();
    if (!main || !main->control(kDiveListName))
        return rows;
    // The list and the logbook can differ in length, and neither may be read past its end.
    const int listed = std::min(count, main->itemCount(kDiveListName));
    for (int i = 0; i < listed; ++i)
        rows[static_cast<std::size_t>(i)] = main->isSelected(kDiveListName, i);
    return rows;
}

std::string UnitHint(TUnit unit)
{
    const TUnitDef& def = UnitDef(unit);
    std::string digits;
    switch (unit) {
    // The pattern follows the unit's decimals: "##.#" with any, "###" with none.
    case TUnit::Depth: digits = def.Decimals > 0 ? "##.#" : "###"; break;
    case TUnit::Pressure: digits = Desktop.Imperial() ? "####" : "###"; break;
    case TUnit::Volume: digits = "##.#"; break;
    case TUnit::Temperature: digits = "##"; break;
    }
    return digits + " " + def.Text;
}

namespace {

// The length of a memo's text as notes: its characters, each line break counting two.
int notesLength(const QString& text)
{
    // "ab\ncd" has five characters and counts as six.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

} // namespace

void MakeNotesMemo(platform::Form& form, std::string_view memo)
{
    auto* edit = form.controlAs<QPlainTextEdit>(memo);
    if (!edit)
        return;
    // Tab moves on to the next control and puts no tab character into the notes.
    edit->setTabChangesFocus(true);
    // What the memo held before the last keystroke, to go back to when typing passes the
    // limit (a text written by the program may be longer and stays).
    auto accepted = std::make_shared<QString>(edit->toPlainText());
    // The handler shares ownership of the accepted text, which so outlives this function.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, accepted] {
        const QString now = edit->toPlainText();
        // A text is accepted if it fits, if it is no longer than the one before, so that an
        // overlong text can be shortened step by step, or if the memo lacks the focus.
        if (notesLength(now) <= static_cast<int>(TDiveText::kMaxLength) || notesLength(now) <= notesLength(*accepted)
            || !edit->hasFocus()) {
            *accepted = now;
            return;
        }
        const int position = std::min(edit->textCursor().position(), static_cast<int>(accepted->size()));
        // Without the blocker, putting the old text back would call this handler again.
        const QSignalBlocker block(edit);
        edit->setPlainText(*accepted);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(std::max(0, position - static_cast<int>(now.size() - accepted->size())));
        edit->setTextCursor(cursor);
    });
    platform::Form* owner = &form;
    // Return and Enter press the default button instead of breaking the line.
    form.onKeyDown(memo, [owner](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        for (QPushButton* b : owner->window()->findChildren<QPushButton*>())
            if (b->isDefault() && b->isEnabled()) {
                b->click();
                // One click is enough, and it may close the form, so the search ends here.
                break;
            }
        // The key counts as handled even when no enabled default button was found.
        return true;
    });
}

void RemarksToMemo(platform::Form& form, std::string_view memo, const TDiveText& remarks)
{
    std::string text;
    const std::vector<std::string> lines = RemarksToLines(remarks.text());
    // The break goes before every line but the first, so no empty line is added at the end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    form.setText(memo, text);
    if (auto* edit = form.controlAs<QPlainTextEdit>(memo)) {
        QTextCursor cursor = edit->textCursor();
        // A long text then shows from its beginning.
        cursor.setPosition(0);
        edit->setTextCursor(cursor);
    }
}

void MemoToRemarks(const platform::Form& form, std::string_view memo, TDiveText& remarks)
{
    // The memo's text is split into lines again before it is joined to the stored form, so both
    // directions use the same rules for lines.
    SetPStr(remarks, LinesToRemarks(RemarksToLines(form.text(memo))));
}
