#pragma once
// The file open and save dialogs and the colour dialog. With a UiScript active they take
// their answers from it; otherwise they show the toolkit's dialogs.

#include "platform/gfx/DrawContext.h"

#include <optional>
#include <string>

class QWidget;

namespace platform {

// Labels of a file dialog's fields and buttons (Windows-1252); empty ones keep the
// toolkit's, an empty question the French one. The question's "%s" is the file name.
struct FileDialogLabels {
    std::string lookIn;
    std::string fileName;
    std::string fileType;
    std::string accept;
    std::string reject;
    std::string overwriteQuestion;
    bool empty() const
    {
        return lookIn.empty() && fileName.empty() && fileType.empty() && accept.empty() &&
               reject.empty();
    }
};

struct FileDialogOptions {
    bool save = false;
    std::string title;        // empty: the toolkit's own
    // Pairs of description and patterns separated by '|' ("Farben (*.cst)|*.cst||"),
    // several patterns of one pair separated by ';'.
    std::string filter;
    std::string defaultExt;   // without the dot; added to a name chosen without extension
    bool addDefaultExt = true;  // false: the name stays as chosen (programs have none here)
    int initialFilter = 0;    // the pair of `filter` shown first, counted from 0
    std::string initialName;  // may be a pattern such as "*.cst"
    std::string initialDir;
    // Save: asks before an existing file is replaced; "No" shows the dialog again.
    bool overwritePrompt = true;
    // Open: the file must exist; false also accepts a name that does not exist yet.
    bool mustExist = true;
    FileDialogLabels labels;
};

// The path chosen, or nullopt when the dialog was cancelled. Paths are the system's own.
std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogOptions& options);

// The toolkit's filter text ("Farben (*.cst);;Tous (*.*)") of a '|' separated one.
std::string toolkitFilter(const std::string& filter);
// The toolkit's text of pair `index` of such a filter ("Tous (*.*)"); empty when there is
// none.
std::string toolkitFilterAt(const std::string& filter, int index);

// The colour chosen, or nullopt when the dialog was cancelled.
std::optional<Color> chooseColor(QWidget* parent, Color initial);

} // namespace platform
