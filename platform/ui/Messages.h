#pragma once
// Message boxes by text or by string number, with placeholders filled safely, and the
// pop-up menus of the windows. Both go through the scripted responder when one is active.

#include <QPoint>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, Cancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
// The button a box was closed with; the numbers are those the programs compare with.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Where numbered texts come from (the program's string table) and the caption of boxes
// shown without one.
using StringSource = std::string (*)(unsigned id);
void setStringSource(StringSource source);
std::string loadString(unsigned id);  // "" without a source or text
void setMessageCaption(std::string caption);
const std::string& messageCaption();

// Replaces "%s", "%d" (and their width forms such as "%3d") in order by the arguments,
// "%%" by "%". Nothing else of the format is interpreted, so a text is never a format
// string; placeholders without an argument become empty.
std::string fillPlaceholders(std::string_view format, const std::vector<std::string>& args);

// The system beep (counted by an active UiScript instead of sounding).
void beep();

// Texts are Windows-1252 bytes. Returns the button the box was closed with. A message
// translator that is switched on (MessageTranslator.h) gives the title and button texts.
Answer showMessage(QWidget* parent, std::string_view text,
                   MessageButtons buttons = MessageButtons::Ok,
                   MessageIcon icon = MessageIcon::Warning, std::string_view caption = {});
Answer showMessageId(QWidget* parent, unsigned stringId,
                     MessageButtons buttons = MessageButtons::Ok,
                     MessageIcon icon = MessageIcon::Warning,
                     const std::vector<std::string>& args = {});

struct MenuItem {
    int id = 0;  // 0 for a separator
    std::string text;
    bool enabled = true;
};
// Shows a pop-up menu at a screen point; returns the command chosen, 0 when none.
int trackPopupMenu(QWidget* parent, const std::vector<MenuItem>& items, QPoint globalPos);

} // namespace platform
