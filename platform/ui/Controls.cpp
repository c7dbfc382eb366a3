/*
 * Wraps Qt list, tree and combo widgets in thin views that convert Windows-1252 text to and from
 * Qt strings and turn row numbers into items. A view holds just a pointer to its widget, null when
 * the control is of another type, and its methods then do nothing or return an empty value or -1.
 * State that must outlast a view, such as column alignments and tab stops, sits in dynamic
 * properties of the widget, so several views over one control agree. Insert report columns before
 * rows, because a row copies the column alignments when it is inserted. Tab drawing, in list boxes
 * and in statics, goes through dialogUnitsToPixels, so its stops follow the font.
 */
#include "platform/ui/Controls.h"

#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QTreeWidget>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Adds vertical centring to the horizontal alignment, for header cells and row cells alike.
Qt::Alignment qtAlign(ColumnAlign a)
{
    switch (a) {
    case ColumnAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case ColumnAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // Reached only by a value outside the enum, which is possible because alignments come back as
    // plain integers from a widget property.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Holds one integer per column, in column order. Code that adds or removes a column must change
// this list in the same step, or later columns take their neighbour's alignment.
const char* kAlignProperty = "platformColumnAligns";
// Holds the stops in dialog units, not pixels, so a change of font needs no new call to
// setTabStops.
const char* kTabStopProperty = "platformTabStops";

// Draws the texts of a list box with their tabs at the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two passes: the style draws the item without its text, then the pieces between
    // tabs are drawn one after another, x being the pixel where the text so far ends.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QString text = opt.text;
        // With the text emptied, the style still draws background, selection and focus but no
        // words, which would otherwise appear a second time under the pieces drawn below.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // The cast drops const only because ListBox takes a mutable widget; the stops are just
        // read here.
        ListBox box(const_cast<QWidget*>(opt.widget));
        std::vector<int> stops = box.tabStopsInPixels();
        painter->save();
        painter->setPen(opt.palette.color(
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        QFontMetrics fm(opt.font);
        // Stops are measured from this text start, two pixels inside the row, not from the edge of
        // the row.
        int x0 = opt.rect.left() + 2;
        int x = x0;
        const QStringList parts = text.split('\t');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                // The next stop right of the text so far.
                int next = -1;
                // Takes the first stop strictly right of the text, which is why the stops must be
                // ascending. With stops at 40 and 90 and text ending 40 pixels from the start, the
                // tab goes to 90, so a tab always moves forward.
                for (int s : stops)
                    if (x0 + s > x) {
                        next = x0 + s;
                        break;
                    }
                // No stop is left, either because none were set or because the text has passed the
                // last one. The default stops are multiples of the step from the text start, not
                // from the last given stop.
                if (next < 0) {
                    // At least one pixel, since the next line divides by it. With a step of 48 and
                    // text ending 50 pixels in, 50 / 48 + 1 is 2, so the piece starts at 96.
                    int step = std::max(1, dialogUnitsToPixels(opt.widget, 32));
                    next = x0 + ((x - x0) / step + 1) * step;
                }
                x = next;
            }
            painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
            // Advances past the piece just drawn. An empty piece adds nothing, so two tabs in a
            // row move on by two stops.
            x += fm.horizontalAdvance(parts[i]);
        }
        painter->restore();
    }
};

// The filter of an edit's typing: digits only, capitals, or both.
class EditFilter : public QValidator {
public:
    // The parent owns the filter, so it is deleted together with the edit.
    EditFilter(QObject* parent, bool digitsOnly, bool upperCase)
        : QValidator(parent), digitsOnly_(digitsOnly), upperCase_(upperCase)
    {
    }

    // Changes the text in place and the line edit takes over the changed version. Invalid makes it
    // refuse the whole change, while an empty text passes, so the field can be cleared.
    State validate(QString& input, int&) const override
    {
        if (upperCase_)
            for (QChar& c : input)
                c = upper(c);
        if (digitsOnly_)
            for (QChar c : input)
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return Invalid;
        return Acceptable;
    }

private:
    // The capital of a letter, where the code page has it (so no "µ" becomes a Greek
    // letter that Windows-1252 cannot carry).
    static QChar upper(QChar c)
    {
        // Maps one character to one character, so the text keeps its length and the cursor
        // position stays right.
        const QChar u = c.toUpper();
        // Besides the codes below 0x100, these are the capitals Œ, Š, Ÿ and Ž, which Windows-1252
        // has but Unicode places higher. So "ÿ" (0xFF) becomes "Ÿ" (0x178), while "µ" would become
        // 0x39C and is kept.
        const char16_t code = u.unicode();
        const bool inCodePage = code < 0x100 || code == 0x152 || code == 0x160 ||
                                code == 0x178 || code == 0x17D;
        return inCodePage ? u : c;
    }

    bool digitsOnly_;
    bool upperCase_;
};

// Draws a tabbed static's text in place of the label's own painting.
class TabbedStaticPainter : public QObject {
public:
    using QObject::QObject;

    // Handles just the paint events of a label; other events and other objects go on to the base
    // class unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        QPainter painter(label);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(
            label->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        // Qt repeats this distance across the line, which gives evenly spaced stops. The minimum
        // of one pixel keeps the distance positive even with a tiny font.
        option.setTabStopDistance(std::max(1, dialogUnitsToPixels(label, 32)));
        painter.drawText(QRectF(label->contentsRect()), label->text(), option);
        // Returning true ends the event here, so the label does not paint its own text over this
        // one.
        return true;
    }
};

} // namespace

// With both flags false the validator is removed and the edit takes any text again. The edit is
// passed as parent because setValidator does not take ownership.
void setEditFilter(QLineEdit* edit, bool digitsOnly, bool upperCase)
{
    if (!edit)
        return;
    edit->setValidator(digitsOnly || upperCase ? new EditFilter(edit, digitsOnly, upperCase)
                                               : nullptr);
}

// Safe to call repeatedly: the property marks a label already treated, so no second painter is
// installed. The painter is a child of the label and goes away with it.
void makeTabbedStatic(QLabel* label)
{
    if (!label || label->property("platformTabbed").toBool())
        return;
    label->setProperty("platformTabbed", true);
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(new TabbedStaticPainter(label));
}

// ---------------------------------------------------------------- report list

ReportList::ReportList(QWidget* control) : tree_(qobject_cast<QTreeWidget*>(control))
{
    // The setup runs once per tree, however many views are made over it. Later views therefore
    // leave alone any settings changed since.
    if (tree_ && !tree_->property("platformReport").toBool()) {
        tree_->setProperty("platformReport", true);
        tree_->setRootIsDecorated(false);
        tree_->setItemsExpandable(false);
        tree_->setUniformRowHeights(true);
        tree_->setSelectionMode(QAbstractItemView::SingleSelection);
        tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree_->setAllColumnsShowFocus(true);
        tree_->header()->setStretchLastSection(false);
        tree_->header()->setSectionsMovable(false);
        // A new QTreeWidget has one column titled "1". Dropping it lets the first insertColumn
        // create column 0 and keeps the alignment list as long as the column count.
        if (tree_->columnCount() == 1 && tree_->headerItem()->text(0) == "1")
            tree_->setColumnCount(0);
    }
}

// Reads titles, widths and alignments into lists, inserts the new entry into each, and writes them
// back over one more column. Returns the index really used, or -1 for an inert view.
int ReportList::insertColumn(int column, std::string_view title, ColumnAlign align, int width)
{
    if (!tree_)
        return -1;
    int count = tree_->columnCount();
    // An index past the end appends: with two columns, 99 becomes 2. A negative one inserts at the
    // front.
    column = std::clamp(column, 0, count);
    QStringList titles;
    QList<QVariant> aligns = tree_->property(kAlignProperty).toList();
    for (int c = 0; c < count; ++c)
        titles << tree_->headerItem()->text(c);
    std::vector<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(tree_->columnWidth(c));
    titles.insert(column, toQString1252(title));
    aligns.insert(column, int(align));
    widths.insert(widths.begin() + column, width);
    tree_->setColumnCount(count + 1);
    tree_->setHeaderLabels(titles);
    tree_->setProperty(kAlignProperty, aligns);
    // Rewrites the columns from the first on, as those right of the new one now have a different
    // index. Widths 80 and 120 with 60 inserted at 1 become 80, 60, 120.
    for (int c = 0; c <= count; ++c) {
        tree_->setColumnWidth(c, widths[size_t(c)]);
        tree_->headerItem()->setTextAlignment(c, qtAlign(ColumnAlign(aligns[c].toInt())));
    }
    return column;
}

// An index out of range changes nothing. Titles and widths are collected before the count shrinks,
// because the last column's values would be lost with it.
void ReportList::deleteColumn(int column)
{
    if (!tree_ || column < 0 || column >= tree_->columnCount())
        return;
    const int count = tree_->columnCount();
    QStringList titles;
    std::vector<int> widths;
    QList<QVariant> aligns = tree_->property(kAlignProperty).toList();
    for (int c = 0; c < count; ++c) {
        if (c == column)
            continue;
        titles << tree_->headerItem()->text(c);
        widths.push_back(tree_->columnWidth(c));
    }
    if (column < aligns.size())
        aligns.removeAt(column);
    for (int r = 0; r < tree_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = tree_->topLevelItem(r);
        // Shifts texts and alignments one cell left, from left to right so that no cell is
        // overwritten before it is read. Deleting column 1 of 3 copies cell 2 into 1; the last
        // cell then drops out with the column count.
        for (int c = column; c + 1 < count; ++c) {
            item->setText(c, item->text(c + 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c + 1)));
        }
    }
    tree_->setColumnCount(count - 1);
    tree_->setHeaderLabels(titles);
    tree_->setProperty(kAlignProperty, aligns);
    for (int c = 0; c + 1 < count; ++c) {
        tree_->setColumnWidth(c, widths[size_t(c)]);
        if (c < aligns.size())
            tree_->headerItem()->setTextAlignment(c, qtAlign(ColumnAlign(aligns[c].toInt())));
    }
}

int ReportList::columnCount() const { return tree_ ? tree_->columnCount() : 0; }

int ReportList::columnWidth(int column) const
{
    return tree_ && column >= 0 && column < tree_->columnCount() ? tree_->columnWidth(column)
                                                                 : 0;
}

void ReportList::setColumnWidth(int column, int width)
{
    if (tree_ && column >= 0 && column < tree_->columnCount())
        tree_->setColumnWidth(column, width);
}

ColumnAlign ReportList::columnAlign(int column) const
{
    if (!tree_)
        return ColumnAlign::Left;
    QList<QVariant> aligns = tree_->property(kAlignProperty).toList();
    return column >= 0 && column < aligns.size() ? ColumnAlign(aligns[column].toInt())
                                                 : ColumnAlign::Left;
}

std::string ReportList::columnTitle(int column) const
{
    return tree_ ? fromQString1252(tree_->headerItem()->text(column)) : std::string();
}

void ReportList::deleteAllItems()
{
    if (tree_)
        tree_->clear();
}

// Deselecting first matters: it clears the focus if this row had it, so the pointer remembered
// next never refers to the deleted item.
void ReportList::deleteItem(int row)
{
    if (!tree_ || row < 0 || row >= tree_->topLevelItemCount())
        return;
    deselectItem(row);
    const QTreeWidgetItem* current = tree_->currentItem();
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete tree_->takeTopLevelItem(row);
    // The view moves its current item to a neighbour of a removed one; nobody asked for it.
    if (tree_->currentItem() != current)
        tree_->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

int ReportList::insertItem(int row, std::string_view text)
{
    if (!tree_)
        return -1;
    // A negative row inserts at the top, unlike ListBox::insertString, where it appends.
    row = std::clamp(row, 0, tree_->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, toQString1252(text));
    // Cells do not inherit the header's alignment, so it is set on the item for the columns that
    // exist now.
    for (int c = 0; c < tree_->columnCount(); ++c)
        item->setTextAlignment(c, qtAlign(columnAlign(c)));
    tree_->insertTopLevelItem(row, item);
    return row;
}

void ReportList::setItemText(int row, int column, std::string_view text)
{
    if (!tree_)
        return;
    if (QTreeWidgetItem* item = tree_->topLevelItem(row))
        item->setText(column, toQString1252(text));
}

std::string ReportList::itemText(int row, int column) const
{
    if (!tree_)
        return {};
    QTreeWidgetItem* item = tree_->topLevelItem(row);
    return item ? fromQString1252(item->text(column)) : std::string();
}

int ReportList::itemCount() const { return tree_ ? tree_->topLevelItemCount() : 0; }

void ReportList::selectItem(int row)
{
    if (!tree_)
        return;
    QTreeWidgetItem* item = tree_->topLevelItem(row);
    if (!item)
        return;
    // Making the item current gives it the focus; the selection is then set explicitly rather than
    // left to depend on that change.
    tree_->setCurrentItem(item);
    item->setSelected(true);
    tree_->scrollToItem(item);
}

void ReportList::deselectItem(int row)
{
    if (!tree_)
        return;
    if (QTreeWidgetItem* item = tree_->topLevelItem(row)) {
        item->setSelected(false);
        // Clears the focus along with the selection. NoUpdate changes the current item without
        // touching what is selected.
        if (tree_->currentItem() == item)
            tree_->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
}

bool ReportList::isSelected(int row) const
{
    QTreeWidgetItem* item = tree_ ? tree_->topLevelItem(row) : nullptr;
    return item && item->isSelected();
}

int ReportList::focusedItem() const
{
    if (!tree_ || !tree_->currentItem())
        return -1;
    // Gives -1 as well for an item that is not at the top level.
    return tree_->indexOfTopLevelItem(tree_->currentItem());
}

int ReportList::selectedItem() const
{
    if (!tree_)
        return -1;
    for (int r = 0; r < tree_->topLevelItemCount(); ++r)
        if (tree_->topLevelItem(r)->isSelected())
            return r;
    return -1;
}

void ReportList::ensureVisible(int row)
{
    if (tree_)
        if (QTreeWidgetItem* item = tree_->topLevelItem(row))
            tree_->scrollToItem(item);
}

// ---------------------------------------------------------------- list box

ListBox::ListBox(QWidget* control) : list_(qobject_cast<QListWidget*>(control)) {}

// An empty list is valid and gives the default stops. The order is not checked or sorted here,
// though painting relies on it.
void ListBox::setTabStops(const std::vector<int>& dialogUnits)
{
    if (!list_)
        return;
    QList<QVariant> stops;
    for (int s : dialogUnits)
        stops << s;
    list_->setProperty(kTabStopProperty, stops);
    // Installs the delegate once, later calls just replace the stops. The list is its parent,
    // since setItemDelegate takes no ownership.
    if (!dynamic_cast<TabStopDelegate*>(list_->itemDelegate()))
        list_->setItemDelegate(new TabStopDelegate(list_));
    // A changed property does not repaint by itself, so visible rows would keep the old stops.
    list_->viewport()->update();
}

std::vector<int> ListBox::tabStopsInPixels() const
{
    std::vector<int> out;
    if (!list_)
        return out;
    for (const QVariant& v : list_->property(kTabStopProperty).toList())
        out.push_back(dialogUnitsToPixels(list_, v.toInt()));
    return out;
}

void ListBox::resetContent()
{
    if (list_) {
        // Clearing changes the current row, which handlers would otherwise hear about. The blocker
        // silences the list widget's own signals, not its model's, so the display still updates.
        QSignalBlocker block(list_);
        list_->clear();
    }
}

int ListBox::addString(std::string_view text)
{
    if (!list_)
        return -1;
    list_->addItem(toQString1252(text));
    return list_->count() - 1;
}

void ListBox::addStrings(const std::vector<std::string>& texts)
{
    if (!list_)
        return;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        lines.append(toQString1252(text));
    list_->addItems(lines);
}

int ListBox::insertString(int row, std::string_view text)
{
    if (!list_)
        return -1;
    // A row equal to the count is allowed and appends too, so the returned row can differ from the
    // one passed in.
    if (row < 0 || row > list_->count())
        row = list_->count();
    QSignalBlocker block(list_);
    list_->insertItem(row, toQString1252(text));
    return row;
}

void ListBox::deleteString(int row)
{
    if (!list_ || row < 0 || row >= list_->count())
        return;
    QSignalBlocker block(list_);
    // takeItem gives up ownership of the item, hence the delete. Signals are blocked because
    // removing the current row moves the current one.
    delete list_->takeItem(row);
}

int ListBox::count() const { return list_ ? list_->count() : 0; }

std::string ListBox::text(int row) const
{
    QListWidgetItem* item = list_ ? list_->item(row) : nullptr;
    return item ? fromQString1252(item->text()) : std::string();
}

int ListBox::currentSelection() const { return list_ ? list_->currentRow() : -1; }

void ListBox::setCurrentSelection(int row)
{
    if (!list_)
        return;
    QSignalBlocker block(list_);
    list_->setCurrentRow(row);
}

// ---------------------------------------------------------------- combo box

ComboBox::ComboBox(QWidget* control) : combo_(qobject_cast<QComboBox*>(control)) {}

void ComboBox::resetContent()
{
    if (!combo_)
        return;
    QSignalBlocker block(combo_);
    // clear() also empties the edit field, so its text is saved first and put back afterwards.
    QString edit = combo_->isEditable() ? combo_->currentText() : QString();
    combo_->clear();
    if (combo_->isEditable())
        combo_->setEditText(edit);
}

int ComboBox::addString(std::string_view text)
{
    if (!combo_)
        return -1;
    QSignalBlocker block(combo_);
    QString edit = combo_->isEditable() ? combo_->currentText() : QString();
    combo_->addItem(toQString1252(text));
    // Adding an item to an editable box must not replace what it shows.
    if (combo_->isEditable()) {
        // Leaves an editable box with no current row, even if one was chosen before. This has to
        // come before setEditText, because dropping the current row clears the edit text.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(edit);
    }
    return combo_->count() - 1;
}

int ComboBox::count() const { return combo_ ? combo_->count() : 0; }

std::string ComboBox::text(int row) const
{
    return combo_ && row >= 0 && row < combo_->count() ? fromQString1252(combo_->itemText(row))
                                                       : std::string();
}

// Upper and lower case must match as well; with duplicates the first row found is returned.
int ComboBox::findStringExact(std::string_view text) const
{
    return combo_ ? combo_->findText(toQString1252(text), Qt::MatchExactly | Qt::MatchCaseSensitive)
                  : -1;
}

int ComboBox::currentSelection() const { return combo_ ? combo_->currentIndex() : -1; }

void ComboBox::setCurrentSelection(int row)
{
    if (!combo_)
        return;
    QSignalBlocker block(combo_);
    combo_->setCurrentIndex(row);
}

// Does nothing for a box without an edit field. Text already longer than the limit is cut to it.
void ComboBox::limitText(int length)
{
    if (combo_ && combo_->lineEdit())
        combo_->lineEdit()->setMaxLength(length);
}

// ---------------------------------------------------------------- tree view

TreeView::TreeView(QWidget* control) : tree_(qobject_cast<QTreeWidget*>(control))
{
    if (tree_)
        tree_->setHeaderHidden(true);
}

void TreeView::deleteAllItems()
{
    if (tree_)
        tree_->clear();
}

// The parent item or the tree owns the new item, so the returned pointer is invalid after
// deleteAllItems. A parent must belong to this tree, which is not checked.
QTreeWidgetItem* TreeView::insertItem(QTreeWidgetItem* parent, std::string_view text,
                                      bool hasChildren)
{
    if (!tree_)
        return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setText(0, toQString1252(text));
    // Shows the expand mark even while the item has no children, so it can be opened before they
    // are added.
    if (hasChildren)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (parent)
        parent->addChild(item);
    else
        tree_->addTopLevelItem(item);
    return item;
}

void TreeView::expand(QTreeWidgetItem* item)
{
    if (item)
        item->setExpanded(true);
}

std::vector<std::string> TreeView::outline() const
{
    std::vector<std::string> out;
    if (!tree_)
        return out;
    // A std::function because the lambda calls itself. A root "A" with child "B" and grandchild
    // "C" gives "A", then "B" after two blanks, then "C" after four.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out.push_back(std::string(size_t(depth) * 2, ' ') + fromQString1252(item->text(0)));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        walk(tree_->topLevelItem(i), 0);
    return out;
}

// ---------------------------------------------------------------- misc

int dialogUnitsToPixels(const QWidget* control, int dialogUnits)
{
    QFontMetrics fm(control ? control->font() : QFont());
    int sample = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The sample has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. A sample of 338 pixels gives 13, then 14 / 2 = 7 pixels per
    // character.
    int baseUnit = (sample / 26 + 1) / 2;
    // Multiplying before dividing keeps the precision: 32 units at 7 pixels are 224 / 4 = 56
    // pixels, eight characters. Smaller results can round down to 0, so callers that need a step
    // set a minimum.
    return (dialogUnits * baseUnit) / 4;
}

// Works on a copy of the palette and sets it once at the end. A nullopt leaves the present colour
// alone, so it does not undo one set by an earlier call.
void setControlColors(QWidget* control, std::optional<Color> text,
                      std::optional<Color> background)
{
    if (!control)
        return;
    QPalette pal = control->palette();
    if (text) {
        // Labels, edit fields and buttons read their text colour from different roles, so setting
        // the three makes one call work for each kind.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text,
                                         QPalette::ButtonText})
            pal.setColor(role, toQColor(*text));
    }
    if (background) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, toQColor(*background));
        // Without this, a control that does not paint its own background, such as a label, would
        // not show the new colour.
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

} // namespace platform
