/*
 * Keeps one program-wide pointer to the translator that is on, which showMessage() reads through
 * active(). The last switchOn() wins and the one before it is not remembered. The destructor
 * switches off, so the pointer does not outlive its object.
 */
#include "platform/ui/MessageTranslator.h"

namespace platform {

namespace {

const MessageTranslator* gActive = nullptr;

struct ButtonName {
    const char* name;
    Answer answer;
};
constexpr ButtonName kButtons[] = {{"Ok", Answer::Ok},       {"Cancel", Answer::Cancel},
                                   {"Yes", Answer::Yes},     {"No", Answer::No},
                                   {"Abort", Answer::Abort}, {"Retry", Answer::Retry},
                                   {"Ignore", Answer::Ignore}};

} // namespace

MessageTranslator::~MessageTranslator() { switchOff(); }

std::string MessageTranslator::buttonText(Answer button) const
{
    auto it = buttons_.find(button);
    return it == buttons_.end() ? std::string() : it->second;
}

void MessageTranslator::setButtonText(Answer button, std::string text)
{
    buttons_[button] = std::move(text);
}

bool MessageTranslator::setProperty(std::string_view property, std::string_view text)
{
    if (property == "Caption") {
        title_ = std::string(text);
        return true;
    }
    for (const ButtonName& b : kButtons) {
        if (property == b.name) {
            buttons_[b.answer] = std::string(text);
            return true;
        }
    }
    // False tells the caller that the property is none of these. Names match by exact case, so
    // "ok" is refused.
    return false;
}

void MessageTranslator::switchOn() { gActive = this; }

void MessageTranslator::switchOff()
{
    // Only the translator that is on can clear the pointer: after A and then B are switched on,
    // A's switchOff() leaves B on.
    if (gActive == this)
        gActive = nullptr;
}

bool MessageTranslator::isOn() const { return gActive == this; }

const MessageTranslator* MessageTranslator::active() { return gActive; }

} // namespace platform
