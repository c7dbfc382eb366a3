#pragma once
// The language pack: the texts of a program's forms in several languages (from a language
// file, LanguageFile.h, or compiled in), the language the program speaks now, and the
// switch that translates its forms.
//
// - switchTo translates every living form into the language (captions, labels, hints,
//   menus, items and the texts of the forms' components); forms made later take it when
//   they are switched themselves (switchForm) or at the next switchTo.
// - text(form, key) looks a text up in the current language; a missing one is empty.
// - FileDialogTexts is a form component holding the labels of its file dialogs.

#include "platform/base/LanguageFile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Form.h"

#include <string>
#include <string_view>

namespace platform {

class LanguagePack {
public:
    // The program's pack.
    static LanguagePack& instance();

    // Takes the texts of a language file; a refused file leaves the pack without texts and
    // gives the reason (with its line) in error.
    bool loadFile(const std::string& path, std::string* error = nullptr);
    void setTexts(LanguageTexts texts);
    const LanguageTexts& texts() const { return texts_; }
    bool hasTexts() const { return !texts_.empty(); }

    void switchTo(std::string_view language);
    void switchForm(Form& form) const;
    const std::string& language() const { return language_; }

    std::string text(std::string_view form, std::string_view key) const;

private:
    LanguageTexts texts_;
    std::string language_;
};

class FileDialogTexts : public FormComponent {
public:
    // "LookIn", "FileName", "FileType", "Open" or "Save" (the accepting button of each
    // kind), "Cancel", "Overwrite" (the question before a file is replaced, "%s" its name).
    bool setProperty(std::string_view property, std::string_view text) override;
    // The labels for an open or a save dialog.
    FileDialogLabels labels(bool save) const;

private:
    FileDialogLabels open_;
    std::string save_;
};

} // namespace platform
