#pragma once
// The text a program last wrote into a control, kept on the control itself, so that a
// window can tell a text the user changed from one it only shows. A field shown rounded
// ("12.3" for 12.34 m) or a text whose bytes the display cannot carry is then taken back
// only when the user touched it, and otherwise keeps its stored value.
//
// Dialog::setItemText (and the data exchange, which writes through it) remembers every
// text it writes. Windows that write their controls another way (the forms of the 16-bit
// programs) call rememberWrittenText after each write and isTextEdited before each read.

#include <QString>

class QWidget;

namespace platform {

// What the control shows as text: the text of an edit, a multi-line edit, an editable
// combo box's field or a drop-down list's chosen entry; empty for other controls.
QString shownText(const QWidget* control);

// Remembers what the control shows now as the text the program wrote there.
void rememberWrittenText(QWidget* control);

// Whether the control shows a text other than the one last remembered. A control nothing
// was remembered for counts as written empty.
bool isTextEdited(const QWidget* control);

} // namespace platform
