/*
 * Answers requests that would otherwise block on a person, using one queue for each kind of
 * answer. A take method removes the front answer, or falls back to a dismissal and adds a line to
 * unexpected_, then records the request with its outcome. Modal dialogs and forms get a handler
 * instead of a value, and it may open further ones that come back into the same script. The active
 * script is a global, and scripts nest through previous_.
 */
#include "platform/ui/UiScript.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// The innermost living script, or null when none exists. No lock guards it, so scripts belong on
// one thread.
UiScript* gActive = nullptr;

const char* buttonsName(MessageButtons b)
{
    switch (b) {
    case MessageButtons::Ok: return "Ok";
    case MessageButtons::OkCancel: return "OkCancel";
    case MessageButtons::YesNo: return "YesNo";
    case MessageButtons::YesNoCancel: return "YesNoCancel";
    case MessageButtons::RetryCancel: return "RetryCancel";
    case MessageButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    case MessageButtons::Cancel: return "Cancel";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets the
    // compiler warn when one is added.
    return "?";
}

// The answer of a box closed without choosing: its cancel-like button.
Answer dismissedAnswer(MessageButtons b)
{
    switch (b) {
    case MessageButtons::Ok: return Answer::Ok;
    // A Yes/No box has no Cancel button, so closing it counts as No. The default below covers the
    // sets that do contain Cancel.
    case MessageButtons::YesNo: return Answer::No;
    case MessageButtons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
    }
}
} // namespace

UiScript::UiScript() : previous_(gActive) { gActive = this; }

UiScript::~UiScript()
{
    // Scripts unwind like a stack: destroy the inner one first, so that previous_ still points to
    // a living script.
    if (gActive == this)
        gActive = previous_;
}

UiScript* UiScript::active() { return gActive; }

UiScript& UiScript::answerMessage(Answer answer)
{
    messageAnswers_.push_back(answer);
    return *this;
}
UiScript& UiScript::answerFile(std::string path)
{
    fileAnswers_.push_back(std::move(path));
    return *this;
}
UiScript& UiScript::cancelFile()
{
    // A queued cancel is an answer like any other: it is used up in order and not reported as
    // unexpected, unlike an empty queue.
    fileAnswers_.push_back(std::nullopt);
    return *this;
}
UiScript& UiScript::answerColor(Color color)
{
    colorAnswers_.push_back(color);
    return *this;
}
UiScript& UiScript::cancelColor()
{
    colorAnswers_.push_back(std::nullopt);
    return *this;
}
UiScript& UiScript::answerMenu(int commandId)
{
    menuAnswers_.push_back(commandId);
    return *this;
}
UiScript& UiScript::handleModal(ModalHandler handler)
{
    modalHandlers_.push_back(std::move(handler));
    return *this;
}

UiScript& UiScript::handleForm(FormHandler handler)
{
    formHandlers_.push_back(std::move(handler));
    return *this;
}

UiScript& UiScript::answerPrint(PrintAnswer answer)
{
    printAnswers_.push_back(std::move(answer));
    return *this;
}
UiScript& UiScript::cancelPrint()
{
    printAnswers_.push_back(std::nullopt);
    return *this;
}
UiScript& UiScript::answerPrintSetup(PrintSetupAnswer answer)
{
    printSetupAnswers_.push_back(std::move(answer));
    return *this;
}
UiScript& UiScript::cancelPrintSetup()
{
    printSetupAnswers_.push_back(std::nullopt);
    return *this;
}

int UiScript::pendingAnswers() const
{
    // Queued cancels and handlers count too, so zero means the whole script was used.
    return int(messageAnswers_.size() + fileAnswers_.size() + colorAnswers_.size() +
               menuAnswers_.size() + modalHandlers_.size() + formHandlers_.size() +
               printAnswers_.size() + printSetupAnswers_.size());
}

Answer UiScript::takeMessage(ShownMessage shown)
{
    if (messageAnswers_.empty()) {
        // Reads for example "message box (YesNo): Save changes?", which identifies the box without
        // its caption.
        unexpected_.push_back("message box (" + std::string(buttonsName(shown.buttons)) +
                              "): " + shown.text);
        shown.answer = dismissedAnswer(shown.buttons);
    } else {
        shown.answer = messageAnswers_.front();
        messageAnswers_.pop_front();
    }
    // Recorded after the answer is filled in, so messages() shows what each box returned.
    messages_.push_back(shown);
    return shown.answer;
}

std::optional<std::string> UiScript::takeFile(FileRequest request)
{
    if (fileAnswers_.empty()) {
        unexpected_.push_back(std::string(request.save ? "save" : "open") +
                              " file dialog: " + request.title);
        request.answer.reset();
    } else {
        request.answer = fileAnswers_.front();
        fileAnswers_.pop_front();
    }
    files_.push_back(request);
    return request.answer;
}

std::optional<Color> UiScript::takeColor(ColorRequest request)
{
    if (colorAnswers_.empty()) {
        unexpected_.push_back("colour dialog");
        request.answer.reset();
    } else {
        request.answer = colorAnswers_.front();
        colorAnswers_.pop_front();
    }
    colors_.push_back(request);
    return request.answer;
}

int UiScript::takeMenu(MenuRequest request)
{
    if (menuAnswers_.empty()) {
        unexpected_.push_back("pop-up menu");
        request.answer = 0;
    } else {
        int wanted = menuAnswers_.front();
        // The answer is used up even when it cannot be chosen. If 5 is queued and item 5 is
        // disabled, the menu returns 0 and nothing is added to unexpected_.
        menuAnswers_.pop_front();
        // A greyed or missing command cannot be chosen.
        auto it = std::find_if(request.items.begin(), request.items.end(),
                               [&](const MenuItem& m) { return m.id == wanted && m.id != 0; });
        request.answer = (it != request.items.end() && it->enabled) ? wanted : 0;
    }
    menus_.push_back(request);
    return request.answer;
}

namespace {
// The next answer of a print queue, recorded with the request; an empty queue cancels.
template <class T>
std::optional<T> takeAnswer(std::deque<std::optional<T>>& queue, PrintRequest request,
                            std::vector<PrintRequest>& shown, std::vector<std::string>& unexpected)
{
    std::optional<T> answer;
    if (queue.empty()) {
        unexpected.push_back(request.setup ? "print setup" : "print dialog");
    } else {
        answer = std::move(queue.front());
        queue.pop_front();
    }
    // Set before the request is moved into the record. A queued cancel holds no value, so it is
    // recorded as unanswered just like an empty queue.
    request.answered = answer.has_value();
    shown.push_back(std::move(request));
    return answer;
}
} // namespace

std::optional<PrintAnswer> UiScript::takePrint(PrintRequest request)
{
    // Both print dialogs share prints_, so the flag is set here whatever the caller passed; it
    // also picks the text for unexpected_.
    request.setup = false;
    return takeAnswer(printAnswers_, std::move(request), prints_, unexpected_);
}

std::optional<PrintSetupAnswer> UiScript::takePrintSetup(PrintRequest request)
{
    request.setup = true;
    return takeAnswer(printSetupAnswers_, std::move(request), prints_, unexpected_);
}

int UiScript::runModal(Dialog& dialog)
{
    // The title is read before the handler runs, since the handler may change it.
    ModalRequest request{dialog.templateId(), fromQString1252(dialog.windowTitle()), 0};
    if (modalHandlers_.empty()) {
        unexpected_.push_back("modal dialog " + std::to_string(dialog.templateId()));
    } else {
        // Taken off the queue before it runs, because the handler may open another modal dialog;
        // the nested call must find the next handler, not this one.
        ModalHandler handler = std::move(modalHandlers_.front());
        modalHandlers_.pop_front();
        handler(dialog);
    }
    // Guarantees an ended dialog, so result() below is final even when no handler ran.
    if (!dialog.isEnded())
        dialog.endDialog(kResultCancel);
    request.result = dialog.result();
    // Recorded once the dialog is over, so a nested dialog appears in modals() before the one that
    // opened it.
    modals_.push_back(request);
    return request.result;
}

void UiScript::runForm(Form& form)
{
    size_t index = forms_.size();
    // Recorded before the handler runs, so an outer form precedes the forms it opens. Nested calls
    // may make the vector reallocate, so the entry is found again by index: the outer form keeps 0
    // while a nested one gets 1.
    forms_.push_back(FormRequest{form.name(), form.caption(), 0});
    if (formHandlers_.empty()) {
        unexpected_.push_back("modal form " + form.name());
    } else {
        FormHandler handler = std::move(formHandlers_.front());
        formHandlers_.pop_front();
        handler(form);
    }
    // A form left without a modal result is recorded as cancelled.
    forms_[index].result = form.modalResult() == kModalNone ? kModalCancel : form.modalResult();
}

} // namespace platform
