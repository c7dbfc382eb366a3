#pragma once
// Views over the list and tree controls of a template, speaking Windows-1252 texts and
// row numbers, and the per-control colours.
//
// - ReportList: a report-style list view (a QTreeWidget without branches) with columns of
//   a title, a width in pixels and an alignment; one selected and focused row.
// - ListBox: a list of texts whose tab characters jump to tab stops given in dialog units
//   (a quarter of the dialog font's average character width each).
// - TreeView: items under items, each optionally marked as having children.
// Programmatic selection in a ListBox notifies nobody; in a ReportList or a TreeView it
// notifies selection handlers, as the user's would.

#include "platform/gfx/DrawContext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform {

enum class ColumnAlign { Left, Right, Center };

class ReportList {
public:
    explicit ReportList(QWidget* control);  // a QTreeWidget; others give an inert view
    bool valid() const { return tree_ != nullptr; }
    QTreeWidget* widget() const { return tree_; }

    // Appends or inserts a column; returns its index.
    int insertColumn(int column, std::string_view title, ColumnAlign align, int width);
    // Removes the column with its texts; the columns after it move left.
    void deleteColumn(int column);
    int columnCount() const;
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    ColumnAlign columnAlign(int column) const;
    std::string columnTitle(int column) const;

    void deleteAllItems();
    // Removes one row; the rows below move up. No other row becomes selected or focused.
    void deleteItem(int row);
    // Inserts a row with the text of column 0 at row (clamped); returns its row.
    int insertItem(int row, std::string_view text);
    void setItemText(int row, int column, std::string_view text);
    std::string itemText(int row, int column) const;
    int itemCount() const;

    // Selected and focused; scrolled into view.
    void selectItem(int row);
    void deselectItem(int row);
    bool isSelected(int row) const;
    int focusedItem() const;    // -1 when none
    int selectedItem() const;   // the first selected row, -1 when none
    void ensureVisible(int row);

private:
    QTreeWidget* tree_ = nullptr;
};

class ListBox {
public:
    explicit ListBox(QWidget* control);  // a QListWidget
    bool valid() const { return list_ != nullptr; }
    QListWidget* widget() const { return list_; }

    // Tab stops in dialog units, ascending; without any, tabs stop every 32 units.
    void setTabStops(const std::vector<int>& dialogUnits);
    std::vector<int> tabStopsInPixels() const;

    void resetContent();
    int addString(std::string_view text);
    // Appends every text at once (quicker than one by one for long lists).
    void addStrings(const std::vector<std::string>& texts);
    // Inserts before row (appends for -1 or past the end); returns the row.
    int insertString(int row, std::string_view text);
    void deleteString(int row);
    int count() const;
    std::string text(int row) const;
    int currentSelection() const;  // -1 when none
    void setCurrentSelection(int row);  // notifies nobody

private:
    QListWidget* list_ = nullptr;
};

// A combo box: its list and, when editable, its edit field.
class ComboBox {
public:
    explicit ComboBox(QWidget* control);  // a QComboBox
    bool valid() const { return combo_ != nullptr; }
    QComboBox* widget() const { return combo_; }

    void resetContent();  // the edit text stays
    int addString(std::string_view text);
    int count() const;
    std::string text(int row) const;
    int findStringExact(std::string_view text) const;  // -1 when none
    int currentSelection() const;       // -1 when none
    void setCurrentSelection(int row);  // notifies nobody
    // The limit of the edit field in characters (editable boxes).
    void limitText(int length);

private:
    QComboBox* combo_ = nullptr;
};

class TreeView {
public:
    explicit TreeView(QWidget* control);  // a QTreeWidget
    bool valid() const { return tree_ != nullptr; }
    QTreeWidget* widget() const { return tree_; }

    void deleteAllItems();
    // An item under parent (nullptr: a root), appended.
    QTreeWidgetItem* insertItem(QTreeWidgetItem* parent, std::string_view text,
                                bool hasChildren = false);
    void expand(QTreeWidgetItem* item);
    // Every item depth first, each indented by two blanks a level, for tests and dumps.
    std::vector<std::string> outline() const;

private:
    QTreeWidget* tree_ = nullptr;
};

// Edits that take only some of what is typed into them. A template asks for them with the
// properties "digitsOnly" (only the digits 0-9: a typing or a paste that brings anything
// else is refused whole) and "upperCase" (letters typed become capitals, where Windows-1252
// has the capital). What the program writes into a digits-only edit is shown as it is.
void setEditFilter(QLineEdit* edit, bool digitsOnly, bool upperCase);

// A static of several lines whose tabs stop every 8 average character widths of its font
// (template property "expandTabs"). It draws its text, in its text colour, over its
// background; it has no frame of its own.
void makeTabbedStatic(QLabel* label);

// Pixels of horizontal dialog units in the control's font.
int dialogUnitsToPixels(const QWidget* control, int dialogUnits);

// Text and background colour of one control (nullopt keeps the toolkit's).
void setControlColors(QWidget* control, std::optional<Color> text,
                      std::optional<Color> background);

} // namespace platform
