/*
 * Shows message boxes and pop-up menus and supplies their texts. showMessage() settles the title
 * and button labels first, then hands them to an active UiScript or runs a QMessageBox and maps
 * the clicked button back to an Answer; showMessageId() leads there with a numbered text filled
 * in. The string source and default caption are program-wide and must be set before a box needs
 * them.
 */
#include "platform/ui/Messages.h"

#include "platform/base/Cp1252.h"
#include "platform/ui/MessageTranslator.h"
#include "platform/ui/UiScript.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <cctype>
#include <utility>

namespace platform {

namespace {

StringSource gStringSource = nullptr;

// The string is built on first use, so a caption can be set even while other files' statics are
// still being initialised.
std::string& captionStorage()
{
    static std::string caption;
    return caption;
}

struct ButtonSpec {
    Answer answer;
    const char* text;  // Windows-1252
    QMessageBox::ButtonRole role;
};

// The order counts: showMessage() adds the buttons in it and makes the first one the default.
std::vector<ButtonSpec> buttonsOf(MessageButtons buttons)
{
    using R = QMessageBox::ButtonRole;
    switch (buttons) {
    case MessageButtons::Ok:
        return {{Answer::Ok, "OK", R::AcceptRole}};
    case MessageButtons::OkCancel:
        return {{Answer::Ok, "OK", R::AcceptRole}, {Answer::Cancel, "Annuler", R::RejectRole}};
    case MessageButtons::YesNo:
        return {{Answer::Yes, "&Oui", R::YesRole}, {Answer::No, "&Non", R::NoRole}};
    case MessageButtons::YesNoCancel:
        return {{Answer::Yes, "&Oui", R::YesRole},
                {Answer::No, "&Non", R::NoRole},
                {Answer::Cancel, "Annuler", R::RejectRole}};
    case MessageButtons::RetryCancel:
        // The literal is split after \xE9 because a hex escape takes in every hex digit that
        // follows, and the "e" of "essayer" is one.
        return {{Answer::Retry, "&R\xE9" "essayer", R::AcceptRole},
                {Answer::Cancel, "Annuler", R::RejectRole}};
    case MessageButtons::AbortRetryIgnore:
        return {{Answer::Abort, "&Abandonner", R::RejectRole},
                {Answer::Retry, "&R\xE9" "essayer", R::AcceptRole},
                {Answer::Ignore, "&Ignorer", R::AcceptRole}};
    case MessageButtons::Cancel:
        return {{Answer::Cancel, "Annuler", R::RejectRole}};
    }
    // Reached only by a value outside the enum. A list that is never empty keeps made.front() in
    // showMessage() valid.
    return {{Answer::Ok, "OK", R::AcceptRole}};
}

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void setStringSource(StringSource source) { gStringSource = source; }

std::string loadString(unsigned id) { return gStringSource ? gStringSource(id) : std::string(); }

void setMessageCaption(std::string caption) { captionStorage() = std::move(caption); }

const std::string& messageCaption() { return captionStorage(); }

std::string fillPlaceholders(std::string_view format, const std::vector<std::string>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A "%" at the very end has nothing after it to interpret and is copied.
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Width, sign and precision are skipped, not applied: "%3d" with "7" gives "7" without
        // padding.
        while (j < format.size() && (std::isdigit(static_cast<unsigned char>(format[j])) ||
                                     format[j] == '-' || format[j] == '.'))
            ++j;
        if (j < format.size() && (format[j] == 's' || format[j] == 'd')) {
            // An argument is appended without being scanned, so a "%" inside it stays. With the
            // single argument "a", "%s/%s" gives "a/".
            if (next < args.size())
                out += args[next];
            ++next;
            i = j;
            continue;
        }
        // Not a placeholder: only the "%" is copied and the scan goes on behind it, so "50% net"
        // comes out unchanged.
        out += c;
    }
    return out;
}

void beep()
{
    if (UiScript* script = UiScript::active())
        script->noteBeep();
    else
        QApplication::beep();
}

Answer showMessage(QWidget* parent, std::string_view text, MessageButtons buttons,
                   MessageIcon icon, std::string_view caption)
{
    std::string title(caption.empty() ? std::string_view(messageCaption()) : caption);
    std::vector<ButtonSpec> specs = buttonsOf(buttons);
    std::vector<std::string> texts;
    const MessageTranslator* translator = MessageTranslator::active();
    // A translator's title overrides even a caption the caller passed; an empty one leaves it.
    if (translator && !translator->title().empty())
        title = translator->title();
    for (const ButtonSpec& button : specs) {
        std::string translated = translator ? translator->buttonText(button.answer) : "";
        texts.push_back(translated.empty() ? std::string(button.text) : translated);
    }
    // The script is asked only now, so it sees the title and labels a user would see, and no box
    // is made.
    if (UiScript* script = UiScript::active())
        return script->takeMessage(ShownMessage{std::string(text), title, buttons, icon,
                                                Answer::Cancel, texts});

    QMessageBox box(iconOf(icon), toQString1252(title), toQString1252(text),
                    QMessageBox::NoButton, parent);
    // Blocks only the parent's window and its ancestors; without a parent, exec() makes the box
    // modal to the whole application.
    if (parent)
        box.setWindowModality(Qt::WindowModal);
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    for (size_t i = 0; i < specs.size(); ++i)
        made.emplace_back(box.addButton(toQString1252(texts[i]), specs[i].role), specs[i].answer);
    // addButton() with a text and role returns a QPushButton, stored here as its base class, so
    // the cast down holds.
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The buttons are compared by pointer because exec() returns no meaningful number for buttons
    // added with their own text.
    for (const auto& [button, answer] : made)
        if (button == clicked)
            return answer;
    // Closed without a button: the box's cancel answer, or its only answer.
    for (const auto& [button, answer] : made)
        if (answer == Answer::Cancel || answer == Answer::No)
            return answer;
    // Reached when there is neither a Cancel nor a No: Ok alone gives Ok, and AbortRetryIgnore
    // gives Abort.
    return made.front().second;
}

Answer showMessageId(QWidget* parent, unsigned stringId, MessageButtons buttons,
                     MessageIcon icon, const std::vector<std::string>& args)
{
    // No caption is passed, so the box takes messageCaption() unless a translator gives a title.
    return showMessage(parent, fillPlaceholders(loadString(stringId), args), buttons, icon);
}

int trackPopupMenu(QWidget* parent, const std::vector<MenuItem>& items, QPoint globalPos)
{
    if (UiScript* script = UiScript::active())
        return script->takeMenu(MenuRequest{items, 0});

    QMenu menu(parent);
    for (const MenuItem& item : items) {
        // Id 0 marks a separator and is also the result for nothing chosen, so no command can use
        // it.
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(toQString1252(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace platform
