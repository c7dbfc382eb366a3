#pragma once
// The frame every register dialog shares: the file label 1111, the list 1112 with one row
// a record, the buttons Quitter (1), Ouvrir (5), Details (6), New (7), Delete (8), Sort (9),
// Save (10) and Print (11, or 12 for the trips), editing either in fields beside the list
// (inline) or in a details dialog, the save question, the list's column widths kept in the
// settings, and the printout through thePrintJob.
//
// A register dialog derives from CRegisterDlg, describes its frame (columns, widths, print
// kind, questions) and gives its register, its file, its rows and its printed lines. Its
// exchange() moves the current record to the fields and back: texts and numbers are taken
// back only when the user changed them, so a record that was only shown keeps its bytes.
//
// A file that cannot be read or is damaged is refused with a message: at opening the
// dialog ends at once, on Open the register and its path stay as they were. A save that
// fails says so and keeps the register modified.

#include "mavix/print/PrintJob.h"
#include "mavix/stats/RegisterFile.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Field exchanges of the register dialogs: writing shows the value; reading takes it back
// only when the user changed the text (true then), so a value that was only shown keeps
// its stored form.
bool ExchangeText(platform::DataExchange& dx, int id, std::string& text, int limit = -1);
// A checked whole number.
bool ExchangeNumber(platform::DataExchange& dx, int id, int& value, int min, int max);
// An amount shown as "%.2f"; a changed text is read with "%f", number being nullopt when
// it holds none.
bool ExchangeAmount(platform::DataExchange& dx, int id, float value, std::optional<float>& number);

class CRegisterDlg : public platform::Dialog, public CPrintable {
public:
    enum {
        IDC_QUIT = 1,
        IDC_OPEN = 5,
        IDC_DETAILS = 6,
        IDC_NEW = 7,
        IDC_DELETE = 8,
        IDC_SORT = 9,
        IDC_SAVE = 10,
        IDC_PRINT = 11,
        IDC_FILE = 1111,
        IDC_LIST = 1112
    };

    struct Column {
        unsigned title;  // string number
        int width;       // default width in pixels
    };
    struct Frame {
        std::vector<Column> columns;
        int firstWidth = 0;       // the first column's index in CAppSettings::m_columnWidths
        int printKind = 0;
        int printButton = IDC_PRINT;
        bool inlineEditing = false;
        // A details register whose dialog has controls of its own to store (the
        // inventory's check box): stored on a selection change, new, details and quit.
        bool storesControls = false;
        bool selectWrittenRows = false;  // inserting or rewriting a row selects it
        unsigned saveQuestion = 0;
        unsigned printTitle = 0;
        // The open-file dialog of Ouvrir (registers with a file of their own).
        const char* openExtension = nullptr;
        const char* openFilter = nullptr;
    };

    virtual CRegister& Register() = 0;
    const CRegister& Register() const { return const_cast<CRegisterDlg*>(this)->Register(); }
    // The file the register is read from and written to.
    virtual std::string FilePath() const = 0;

    // --- the frame's operations, as the buttons run them ---
    // Writes the register when it is modified; false when it could not (a message said
    // why, the register stays modified).
    bool Save();
    // Quitter (ok true) or closing the window: asks to save a modified register.
    void Quit(bool ok);
    void OnOpen();
    void OnNew();
    void OnDetails();
    void OnDelete();
    void OnSort();
    void OnPrint();

    // CPrintable
    void PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info) override;
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    CRegisterDlg(const platform::DialogTemplate& tmpl, Frame frame, QWidget* parent);

    // --- what a register gives ---
    // Reads the file into the register (and its header); Missing leaves an empty
    // register, Refused leaves the register as it was and gives the message.
    virtual RegisterLoad ReadFile(const std::string& path, std::string& message) = 0;
    virtual bool WriteFile(std::string& message) = 0;
    // Stores the path that Ouvrir chose (registers with a file of their own).
    virtual void SetFilePath(const std::string&) {}
    virtual std::vector<std::string> RowTexts(int i) const = 0;
    // The text of the delete question for record i.
    virtual std::string DeleteQuestion(int i) const = 0;
    virtual void SortRecords() = 0;
    // A new record's defaults (inline registers).
    virtual void InitRecord(char* rec) { (void)rec; }
    // Edits a record in the details dialog; true on OK (details registers).
    virtual bool EditRecord(std::string& bytes, bool isNew)
    {
        (void)bytes;
        (void)isNew;
        return false;
    }
    virtual void UpdateButtons() = 0;
    // The record that is current changed (after showing it).
    virtual void CurrentChanged() {}
    // Printing: the two sub-lines of the title, the columns of record i at y, and what
    // follows the last record (a closing line: true when it was printed, false when it
    // needs a page of its own).
    virtual void PrintSubLines(std::string& line1, std::string& line2) const
    {
        line1.clear();
        line2.clear();
    }
    virtual void PrintRecord(platform::DrawContext& dc, int i, int y) const = 0;
    virtual bool PrintClosing(platform::DrawContext& dc, int y, int lineHeight, int footerTop,
                              bool onPageOfItsOwn)
    {
        (void)dc;
        (void)y;
        (void)lineHeight;
        (void)footerTop;
        (void)onPageOfItsOwn;
        return true;
    }
    // ReadFile and WriteFile of a register in a file of the plain form: the layout word,
    // the count and the records, no header.
    RegisterLoad ReadPlainFile(const std::string& path, const RegisterFormat& format, std::string& message);
    bool WritePlainFile(const RegisterFormat& format, std::string& message);
    // The sub-lines of the registers that print the owner lines saved in the .inf.
    static void SavedOwnerLines(std::string& line1, std::string& line2);
    // Text at a point in millimetres from the page's left edge.
    static void PrintText(platform::DrawContext& dc, double xMm, int y, const std::string& text);

    // --- for the register's editors ---
    // An inline editor: typing marks the register modified; an editor shown in the list
    // (listed) rewrites the current row when it is left after a change; with storeOnLeave
    // leaving it stores and shows the fields (totals follow).
    void WatchEditor(int id, bool listed, bool storeOnLeave);
    // Copies the editors into the current record (inline registers) and rewrites its row
    // when a listed editor changed; false when a field was refused.
    bool StoreEditors();
    // Shows the current record and the file label, notifying nobody of the changes.
    void ShowData();
    // The file label: the path, and " *" while modified (for exchange()).
    void ExchangeFileLabel(platform::DataExchange& dx);
    bool CurrentValid() const { return Register().Contains(Register().m_current); }
    void SetModified() { Register().m_modified = 1; }
    // A change of an editor as the user made it (combo box choices call it themselves).
    void OnEditorChanged(int id);
    // The row of record i written again in place.
    void RewriteRow(int i);

    bool initDialog() override;
    void okPressed() override { Quit(true); }
    void cancelPressed() override { Quit(false); }
    void closing() override;

    const Frame m_frame;

private:
    // Loads the register from the path; false (after its message) when it was refused.
    bool Load(const std::string& path);
    void FillList();
    void InsertRow(int i);
    void FocusList();
    void SelectRow(int row);
    void OnSelectionChanged();
    void OnEditorLeft(int id);

    bool m_columnsCreated = false;
    int m_quiet = 0;              // notifications of the program's own changes are ignored
    std::set<int> m_listedEditors;
    std::set<int> m_storingEditors;
    std::set<int> m_changed;      // listed editors changed since they were left
    bool m_rowRefresh = false;
};
