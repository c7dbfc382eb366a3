/*
 * Asks for a file or a colour, through Qt's dialogs or, while a UiScript is active, from the
 * script's answers. runFileDialog gets a choice from either source, completes its extension and
 * asks before an existing file is overwritten, starting again when the user declines. Filters
 * arrive as description and pattern pairs separated by bars and are rewritten for Qt. Paths are
 * UTF-8 while titles, labels and messages are Windows-1252, so each kind of text needs its own
 * conversion. An empty result means that nothing was chosen.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScript.h"

#include <QColorDialog>
#include <QFileDialog>

#include <vector>

namespace platform {

namespace {

std::vector<std::string> splitBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == '|') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // A bar at the end adds no part: "a|b|" gives two. Empty parts between bars are kept, so the
    // pairs stay aligned.
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

std::string withDefaultExt(const std::string& path, const std::string& ext)
{
    if (ext.empty() || path.empty())
        return path;
    PathParts parts = splitPath(path);
    if (!parts.ext.empty())
        return path;
    // ext comes without its dot: "notes" with "txt" becomes "notes.txt".
    return path + "." + ext;
}

std::optional<std::string> askToolkit(QWidget* parent, const FileDialogOptions& options)
{
    QString dir = QString::fromStdString(options.initialDir);
    // A name with a wildcard is a pattern and not a file, so it stays out of the starting path.
    if (!options.initialName.empty() && options.initialName.find('*') == std::string::npos)
        dir = QString::fromStdString(joinPath(options.initialDir, options.initialName));
    QString filter = QString::fromStdString(toolkitFilter(options.filter));
    // An initial name with a wildcard lists the files it matches.
    if (filter.isEmpty() && options.initialName.find('*') != std::string::npos)
        filter = QString::fromStdString(options.initialName);
    QString title = toQString1252(options.title);
    // The static functions further down take no labels, and getOpenFileName returns existing files
    // only, so these cases need a dialog object of their own.
    if (!options.labels.empty() || (!options.save && !options.mustExist)) {
        QFileDialog dialog(parent, title, dir, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // runFileDialog asks about overwriting itself, once the default extension is added. Qt
        // would ask earlier, about the name as typed, and the user could be asked twice.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(options.save || !options.mustExist ? QFileDialog::AnyFile
                                                              : QFileDialog::ExistingFile);
        const FileDialogLabels& l = options.labels;
        std::pair<QFileDialog::DialogLabel, const std::string*> labels[] = {
            {QFileDialog::LookIn, &l.lookIn},     {QFileDialog::FileName, &l.fileName},
            {QFileDialog::FileType, &l.fileType}, {QFileDialog::Accept, &l.accept},
            {QFileDialog::Reject, &l.reject}};
        // An empty label leaves Qt's own text in place.
        for (const auto& [which, text] : labels)
            if (!text->empty())
                dialog.setLabelText(which, toQString1252(*text));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
    QString chosen = options.save
        ? QFileDialog::getSaveFileName(parent, title, dir, filter, nullptr,
                                       QFileDialog::DontConfirmOverwrite)
        : QFileDialog::getOpenFileName(parent, title, dir, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace

namespace {

// One toolkit text per pair: the description, with its patterns when it names none.
std::vector<std::string> toolkitFilters(const std::string& filter)
{
    std::vector<std::string> parts = splitBars(filter);
    std::vector<std::string> out;
    // "Text|*.txt;*.doc" becomes "Text (*.txt *.doc)", while "All (*.*)|*.*" stays "All (*.*)". A
    // last description without patterns is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        std::string text = parts[i];
        if (text.find('(') == std::string::npos)
            text += " (" + patterns + ")";
        out.push_back(text);
    }
    return out;
}

} // namespace

std::string toolkitFilter(const std::string& filter)
{
    std::string out;
    for (const std::string& text : toolkitFilters(filter)) {
        // Qt expects two semicolons between filters.
        if (!out.empty())
            out += ";;";
        out += text;
    }
    return out;
}

std::string toolkitFilterAt(const std::string& filter, int index)
{
    std::vector<std::string> texts = toolkitFilters(filter);
    // index counts from 0; one outside the list gives an empty text.
    return index >= 0 && size_t(index) < texts.size() ? texts[size_t(index)] : std::string();
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogOptions& options)
{
    // Bounded: a script runs out of answers, a person of patience.
    for (int round = 0; round < 1000; ++round) {
        std::optional<std::string> chosen;
        if (UiScript* script = UiScript::active()) {
            // The script's answer replaces just the dialog: the extension and overwrite steps
            // below apply to it as well.
            chosen = script->takeFile(FileRequest{
                options.save, options.title, options.filter, options.defaultExt,
                options.initialName, std::nullopt,
                toolkitFilterAt(options.filter, options.initialFilter), options.mustExist});
        } else {
            chosen = askToolkit(parent, options);
        }
        if (!chosen)
            return std::nullopt;
        // Done before the existence test, so that the question is about the path that will be
        // returned.
        std::string path =
            options.addDefaultExt ? withDefaultExt(*chosen, options.defaultExt) : *chosen;
        if (!options.save || !options.overwritePrompt || !fileExists(path))
            return path;
        // File names are the system's (UTF-8); the box speaks Windows-1252.
        PathParts parts = splitPath(path);
        std::string name = fromQString1252(QString::fromStdString(parts.name + parts.ext));
        // The escapes are Windows-1252 bytes. A hex escape swallows all hex digits after it, so a
        // letter from a to f directly behind one would change the character.
        std::string question = options.labels.overwriteQuestion.empty()
                                   ? std::string("%s existe d\xE9j\xE0.\nVoulez-vous le remplacer ?")
                                   : options.labels.overwriteQuestion;
        std::string text = fillPlaceholders(question, {name});
        // Any answer but Yes leads to another round, which asks for a file again with the same
        // starting options.
        if (showMessage(parent, text, MessageButtons::YesNo, MessageIcon::Warning) ==
            Answer::Yes)
            return path;
    }
    // To the caller, running out of rounds looks like a cancelled dialog.
    return std::nullopt;
}

std::optional<Color> chooseColor(QWidget* parent, Color initial)
{
    if (UiScript* script = UiScript::active())
        return script->takeColor(ColorRequest{initial, std::nullopt});
    QColor chosen = QColorDialog::getColor(toQColor(initial), parent);
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

} // namespace platform
