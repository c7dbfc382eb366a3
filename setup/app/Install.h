#pragma once
// The installer's window: the language, the folder, Install and Cancel, and the line that
// tells how far the installation has come.
//
// An installation runs once, from the Install click to the window's closing; meanwhile
// Cancel and the window's close box do nothing. Nothing is put in place before every file
// of the medium has been expanded; a failure before then leaves the folder as it was.

#include "kovenwin/core/Desktop.h"
#include "setup/core/InstallSteps.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageTranslator.h"

#include <QSize>

#include <optional>
#include <string>
#include <vector>

class TOkDlg;

class TInstall : public platform::Form {
public:
    // prepared: KOVENWIN's desktop record that the installation places its windows in.
    TInstall(TOkDlg& okDlg, const TDesktopRec& prepared);

    // The error boxes' translator: title "Error", one button in the language's Cancel.
    platform::MessageTranslator MError{"Error"};
    // Set by the first error reported; never cleared.
    bool Failed = false;
    // The folder of the medium's files, with its trailing separator.
    std::string SourceFolder;

    // --- the Part's operations ---
    void InstallBtnClick();
    void BitBtn1Click();
    void LangClick();
    void CopyOne(const std::string& name);
    void ReportError(const std::string& text);
    void RegisterPrograms();

    // A text of the current language.
    std::string Text(std::string_view key) const;
    // The folder the installation went into (empty before).
    const std::string& Folder() const { return folder_; }
    // Every text the progress line has shown, in order.
    const std::vector<std::string>& InfoShown() const { return infoShown_; }

    // The screen the desktop files are made for: the primary screen, unless a test sets a
    // size (an empty one returns to the screen).
    static void SetScreenSize(std::optional<QSize> size);
    static QSize ScreenSize();

protected:
    bool formCloseQuery() override;

private:
    // The progress line shows the text, and pending window events run.
    void showInfo(const std::string& text);
    std::string typedPath() const;
    std::string programPath(const std::string& name) const;
    void writeProfileLine();
    void associateLogbooks(const std::string& kovenaItem);

    TOkDlg& okDlg_;
    TDesktopRec prepared_;
    std::string folder_;
    bool installing_ = false;
    bool placed_ = false;
    std::vector<TExpandedFile> expanded_;
    std::vector<std::string> madeFolders_;
    std::vector<std::string> infoShown_;
};
