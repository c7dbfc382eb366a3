#pragma once
// The scripted responder: while a UiScript lives, nothing the layer would block on reaches
// the screen. Message boxes, file and colour dialogs, pop-up menus, modal dialogs and the
// print and print setup dialogs take
// their answers from the script's queues, in order, and every request is recorded with
// what it showed. A request that finds its queue empty is answered as dismissed (Cancel,
// no file, no colour, no command) and counted as unexpected, so that a test sees it.

#include "platform/gfx/DrawContext.h"
#include "platform/ui/Messages.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Dialog;
class Form;

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    Answer answer = Answer::Cancel;
    std::vector<std::string> buttonTexts;  // as the buttons read, in their order
};

struct FileRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string defaultExt;
    std::string initialName;
    std::optional<std::string> answer;  // nullopt: cancelled
    std::string shownFilter;  // the filter shown first, as the toolkit lists it
    bool mustExist = true;    // an open dialog that takes only existing files
};

struct ColorRequest {
    Color initial = 0;
    std::optional<Color> answer;
};

struct MenuRequest {
    std::vector<MenuItem> items;
    int answer = 0;  // the command chosen, 0 when none
};

struct ModalRequest {
    int templateId = 0;
    std::string title;
    int result = 0;
};

struct FormRequest {
    std::string name;     // the form's name
    std::string caption;  // as it showed when it opened
    int result = 0;       // its modal result
};

// An answer to the print dialog: a PDF file or a printer by name (neither: the printer it
// offered), and a page range (0 ... 0: every page).
struct PrintAnswer {
    std::string pdfPath;
    std::string printer;
    int fromPage = 0;
    int toPage = 0;
};

// An answer to print setup: a printer by name, a PDF file in its place, a paper by name
// ("A4", "A5", "Letter", ...) and an orientation (0 kept, 1 portrait, 2 landscape).
// Empty texts keep what the run had.
struct PrintSetupAnswer {
    std::string printer;
    std::string pdfPath;
    std::string paper;
    int orientation = 0;
};

struct PrintRequest {
    bool setup = false;       // print setup rather than the print dialog
    std::string offered;      // the printer (or PDF file) the dialog offered
    int minPage = 1;
    int maxPage = 0;          // 0: the last page is not known
    bool answered = false;    // false: cancelled
};

class UiScript {
public:
    // A handler drives the dialog (open and shown, not blocking) and normally ends it,
    // through a DialogDriver; a dialog it leaves open is cancelled.
    using ModalHandler = std::function<void(Dialog&)>;
    // The same for a form run modal: it is shown, not blocking; one left open is cancelled.
    using FormHandler = std::function<void(Form&)>;

    UiScript();   // becomes the active script (a previous one is restored at the end)
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    static UiScript* active();

    // --- answers, taken in order ---
    UiScript& answerMessage(Answer answer);
    UiScript& answerFile(std::string path);
    UiScript& cancelFile();
    UiScript& answerColor(Color color);
    UiScript& cancelColor();
    UiScript& answerMenu(int commandId);
    UiScript& handleModal(ModalHandler handler);
    UiScript& handleForm(FormHandler handler);
    UiScript& answerPrint(PrintAnswer answer);
    UiScript& cancelPrint();
    UiScript& answerPrintSetup(PrintSetupAnswer answer);
    UiScript& cancelPrintSetup();

    // --- what was shown ---
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<FileRequest>& files() const { return files_; }
    const std::vector<ColorRequest>& colors() const { return colors_; }
    const std::vector<MenuRequest>& menus() const { return menus_; }
    const std::vector<ModalRequest>& modals() const { return modals_; }
    const std::vector<FormRequest>& forms() const { return forms_; }
    // System beeps sounded.
    int beeps() const { return beeps_; }
    const std::vector<PrintRequest>& prints() const { return prints_; }
    // Requests that found no answer waiting, described one a line.
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    // Answers queued but never asked for.
    int pendingAnswers() const;

    // --- used by the layer ---
    Answer takeMessage(ShownMessage shown);
    std::optional<std::string> takeFile(FileRequest request);
    std::optional<Color> takeColor(ColorRequest request);
    int takeMenu(MenuRequest request);
    int runModal(Dialog& dialog);
    void runForm(Form& form);
    void noteBeep() { ++beeps_; }
    std::optional<PrintAnswer> takePrint(PrintRequest request);
    std::optional<PrintSetupAnswer> takePrintSetup(PrintRequest request);

private:
    UiScript* previous_ = nullptr;
    std::deque<Answer> messageAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<Color>> colorAnswers_;
    std::deque<int> menuAnswers_;
    std::deque<ModalHandler> modalHandlers_;
    std::deque<FormHandler> formHandlers_;
    std::deque<std::optional<PrintAnswer>> printAnswers_;
    std::deque<std::optional<PrintSetupAnswer>> printSetupAnswers_;
    std::vector<ShownMessage> messages_;
    std::vector<FileRequest> files_;
    std::vector<ColorRequest> colors_;
    std::vector<MenuRequest> menus_;
    std::vector<ModalRequest> modals_;
    std::vector<FormRequest> forms_;
    int beeps_ = 0;
    std::vector<PrintRequest> prints_;
    std::vector<std::string> unexpected_;
};

} // namespace platform
