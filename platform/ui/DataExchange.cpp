/*
 * Moves values between a dialog's members and its controls, one call per control, with the same
 * calls serving both directions: from_ decides whether a call reads or writes. Controls are
 * reached by id through the Dialog. A refused number shows a message and sets failed_, after which
 * the remaining transfers of the pass return without touching control or member, so the user sees
 * one message at a time. Members read before the failure keep their new values.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextMemory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace platform {

// ---------------------------------------------------------------- data exchange

void DataExchange::text(int id, std::string& value, int maxLength)
{
    if (failed_)
        return;
    if (from_) {
        std::string read = dialog_.itemText(id);
        // Windows-1252 has one byte per character, so a cut by bytes cannot split one: with
        // maxLength 3, "abcde" is read as "abc".
        if (maxLength >= 0 && int(read.size()) > maxLength)
            read.resize(size_t(maxLength));
        value = read;
    } else {
        if (maxLength >= 0)
            dialog_.limitItemText(id, maxLength);
        // The cut is made on a copy, so the member stays whole even when the control shows less.
        std::string shown = value;
        if (maxLength >= 0 && int(shown.size()) > maxLength)
            shown.resize(size_t(maxLength));
        dialog_.setItemText(id, shown);
    }
}

bool DataExchange::edited(int id) const
{
    return from_ && dialog_.isItemEdited(id);
}

namespace {

// The number a text holds, blanks around it and a leading '+' allowed; nullopt when the
// text is no number of the type (or one beyond its range).
template <typename T>
std::optional<T> numberIn(const std::string& t)
{
    size_t b = t.find_first_not_of(" \t");
    size_t e = t.find_last_not_of(" \t");
    // An empty text, or one of blanks only, holds no number.
    if (b == std::string::npos)
        return std::nullopt;
    const char* first = t.data() + b;
    const char* last = t.data() + e + 1;
    // std::from_chars takes a leading '-' but no '+', so the plus is stepped over: " +12 " is
    // parsed as "12".
    if (*first == '+')
        ++first;
    T n = 0;
    auto [ptr, ec] = std::from_chars(first, last, n);
    // The parse must reach the last non-blank character, so "12abc" and "1 2" are refused; so is a
    // lone "+", which leaves nothing to parse.
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return n;
}

std::optional<long long> wholeNumber(const std::string& t) { return numberIn<long long>(t); }

// A finite real number only.
std::optional<double> realNumber(const std::string& t)
{
    std::optional<double> x = numberIn<double>(t);
    // std::from_chars also accepts "inf" and "nan", which are filtered out here.
    if (x && !std::isfinite(*x))
        return std::nullopt;
    return x;
}

} // namespace

void DataExchange::numberOrKeep(int id, int& value, int min, int max)
{
    if (failed_)
        return;
    if (!from_) {
        dialog_.setItemText(id, std::to_string(value));
        return;
    }
    std::optional<long long> n = wholeNumber(dialog_.itemText(id));
    // The range is tested in long long before the narrowing, so 3000000000 is refused rather than
    // wrapped into an int. A refusal is silent and does not fail the pass.
    if (n && *n >= min && *n <= max)
        value = int(*n);
}

void DataExchange::number(int id, int& value, int min, int max, bool rangeMessageOnly)
{
    if (failed_)
        return;
    if (!from_) {
        dialog_.setItemText(id, std::to_string(value));
        return;
    }
    std::optional<long long> n = wholeNumber(dialog_.itemText(id));
    // With a range of 1 to 10, "abc" stops here, while "12" goes on to the range test and is
    // refused there. With rangeMessageOnly, "abc" goes on too.
    if (!n && !rangeMessageOnly) {
        showMessage(&dialog_, "Entrez un nombre entier.", MessageButtons::Ok, MessageIcon::Warning);
        fail(id);
        return;
    }
    if (!n || *n < min || *n > max) {
        showMessage(&dialog_,
                    fillPlaceholders("Entrez un nombre entier entre %d et %d.",
                                     {std::to_string(min), std::to_string(max)}),
                    MessageButtons::Ok, MessageIcon::Warning);
        fail(id);
        return;
    }
    value = int(*n);
}

void DataExchange::path(int id, std::string& value)
{
    if (failed_)
        return;
    // Only a line edit serves here; with another kind of control or an unknown id the member is
    // left alone.
    auto* edit = dialog_.controlAs<QLineEdit>(id);
    if (!edit)
        return;
    if (from_) {
        value = edit->text().toStdString();
    } else {
        edit->setText(QString::fromStdString(value));
        // setItemText records what it writes by itself; this write goes past it, so the text has
        // to be recorded here for edited to compare with.
        rememberWrittenText(edit);
    }
}

void DataExchange::real(int id, double& value)
{
    if (failed_)
        return;
    if (!from_) {
        char text[40];
        // At most 15 significant digits, without trailing zeros; sign, point and exponent still
        // fit in the 40 bytes.
        std::snprintf(text, sizeof text, "%.15g", value);
        dialog_.setItemText(id, text);
        return;
    }
    std::optional<double> x = realNumber(dialog_.itemText(id));
    if (!x) {
        showMessage(&dialog_, "Entrez un nombre.", MessageButtons::Ok, MessageIcon::Warning);
        fail(id);
        return;
    }
    value = *x;
}

void DataExchange::show(int id, std::string_view value)
{
    if (!failed_ && !from_)
        dialog_.setItemText(id, value);
}

void DataExchange::check(int id, int& value)
{
    if (failed_)
        return;
    if (from_)
        value = dialog_.isItemChecked(id) ? 1 : 0;
    else
        dialog_.checkItem(id, value != 0);
}

void DataExchange::radio(std::initializer_list<int> ids, int& index)
{
    if (failed_)
        return;
    if (from_) {
        int i = 0;
        // Stays -1 when no button of the group is checked; otherwise the first checked one in the
        // order of ids wins.
        index = -1;
        for (int id : ids) {
            if (dialog_.isItemChecked(id)) {
                index = i;
                break;
            }
            ++i;
        }
        return;
    }
    int i = 0;
    for (int id : ids) {
        if (auto* b = dialog_.controlAs<QAbstractButton>(id)) {
            bool exclusive = b->autoExclusive();
            // An auto-exclusive group refuses to uncheck its checked button, so an index of -1
            // could not clear it. Each button leaves the rule while it is set and gets its own
            // setting back.
            b->setAutoExclusive(false);
            b->setChecked(i == index);
            b->setAutoExclusive(exclusive);
        }
        ++i;
    }
}

void DataExchange::listIndex(int id, int& index)
{
    if (failed_)
        return;
    QWidget* w = dialog_.control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (from_) {
            index = combo->currentIndex();
        } else {
            combo->setCurrentIndex(index);
            rememberWrittenText(combo);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (from_) {
            index = list->currentRow();
        } else {
            // currentRowChanged also fires for changes by the program; blocking it keeps the
            // selection handlers for the user's changes.
            QSignalBlocker block(list);
            list->setCurrentRow(index);
        }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        if (from_) {
            QTreeWidgetItem* item = tree->currentItem();
            // Only top-level items count: a current item below another one gives -1.
            index = item ? tree->indexOfTopLevelItem(item) : -1;
        } else {
            // topLevelItem gives null for an index out of range, which leaves the tree without a
            // current item.
            tree->setCurrentItem(tree->topLevelItem(index));
        }
    }
}

void DataExchange::fail(int id)
{
    // Stays set for the rest of the pass; the next pass starts with a new DataExchange.
    failed_ = true;
    dialog_.focusItem(id);
}

} // namespace platform
