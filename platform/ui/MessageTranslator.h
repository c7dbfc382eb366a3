#pragma once
// Message-box translators: a component of a form that, while switched on, gives every
// message box its title and the texts of its buttons (in the form's language, as the
// language pack set them). One translator is on at a time; programs switch it on just
// before a box and off just after it, most simply through a TranslatedBoxes guard.

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {

class MessageTranslator : public FormComponent {
public:
    explicit MessageTranslator(std::string title = {}) : title_(std::move(title)) {}
    ~MessageTranslator() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // The text of a button; empty leaves the box's own.
    std::string buttonText(Answer button) const;
    void setButtonText(Answer button, std::string text);

    // "Caption" (the title) and the buttons "Ok", "Cancel", "Yes", "No", "Abort", "Retry",
    // "Ignore".
    bool setProperty(std::string_view property, std::string_view text) override;

    void switchOn();
    void switchOff();
    bool isOn() const;
    static const MessageTranslator* active();

private:
    std::string title_;
    std::map<Answer, std::string> buttons_;
};

class TranslatedBoxes {
public:
    explicit TranslatedBoxes(MessageTranslator& translator) : translator_(translator)
    {
        translator_.switchOn();
    }
    ~TranslatedBoxes() { translator_.switchOff(); }
    TranslatedBoxes(const TranslatedBoxes&) = delete;
    TranslatedBoxes& operator=(const TranslatedBoxes&) = delete;

private:
    MessageTranslator& translator_;
};

} // namespace platform
