/*
 * Keeps the last written text as a dynamic property of the widget, so it dies with the widget and
 * no separate table needs tidying.
 */
#include "platform/ui/TextMemory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace platform {

namespace {
constexpr const char* kWrittenText = "platformWrittenText";
}

QString shownText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    return {};
}

void rememberWrittenText(QWidget* control)
{
    if (control)
        control->setProperty(kWrittenText, shownText(control));
}

bool isTextEdited(const QWidget* control)
{
    if (!control)
        return false;
    // Compares contents, not keystrokes: a text changed and then restored counts as unedited. An
    // unset property reads as empty.
    return shownText(control) != control->property(kWrittenText).toString();
}

} // namespace platform
