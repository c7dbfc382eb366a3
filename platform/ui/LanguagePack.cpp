/*
 * Holds the program's texts and current language and pushes them into its forms. Loading or
 * setting texts translates nothing by itself; switchTo() stores the language and runs switchForm()
 * on each form in Form::all(), while text() reads the same two fields directly.
 */
#include "platform/ui/LanguagePack.h"

namespace platform {

LanguagePack& LanguagePack::instance()
{
    static LanguagePack pack;
    return pack;
}

bool LanguagePack::loadFile(const std::string& path, std::string* error)
{
    LanguageFileResult read = readLanguageFile(path);
    if (!read.ok) {
        texts_ = LanguageTexts();
        if (error)
            *error = read.line > 0 ? "line " + std::to_string(read.line) + ": " + read.reason
                                   : read.reason;
        return false;
    }
    texts_ = std::move(read.texts);
    return true;
}

void LanguagePack::setTexts(LanguageTexts texts) { texts_ = std::move(texts); }

void LanguagePack::switchTo(std::string_view language)
{
    language_ = std::string(language);
    for (Form* form : Form::all())
        switchForm(*form);
}

void LanguagePack::switchForm(Form& form) const
{
    // Until a language has been chosen, forms are left as they are.
    if (!language_.empty())
        form.translate(texts_, language_);
}

std::string LanguagePack::text(std::string_view form, std::string_view key) const
{
    return texts_.text(language_, form, key);
}

bool FileDialogTexts::setProperty(std::string_view property, std::string_view text)
{
    std::string t(text);
    if (property == "LookIn")
        open_.lookIn = t;
    else if (property == "FileName")
        open_.fileName = t;
    else if (property == "FileType")
        open_.fileType = t;
    else if (property == "Open")
        open_.accept = t;
    else if (property == "Save")
        save_ = t;
    else if (property == "Cancel")
        open_.reject = t;
    else if (property == "Overwrite")
        open_.overwriteQuestion = t;
    else
        return false;
    return true;
}

FileDialogLabels FileDialogTexts::labels(bool save) const
{
    // Both kinds share these labels, and open_ carries the accept text for opening. A save dialog
    // gets a copy with accept replaced by save_, which is empty until "Save" has been set.
    FileDialogLabels l = open_;
    if (save)
        l.accept = save_;
    return l;
}

} // namespace platform
