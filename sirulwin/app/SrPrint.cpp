// The settings window printed as it is shown, with the date and time in its tool bar.
#include "sirulwin/app/Sr.h"

#include "platform/base/DateFormat.h"
#include "platform/print/Printer.h"

#include <QLayout>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// The window drawn onto the default printer at the printer's resolution, its texts as
// texts; false, with the reason, when nothing could be printed.
bool printWindow(QWidget* window, std::string* error)
{
    const platform::PrintTarget target = platform::runPrinter();
    if (target.isNone()) {
        *error = "No printer is installed.";
        return false;
    }
    platform::PageOutput output(target, platform::runPrintSettings().page);
    output.setTitle("Sirula");
    std::string reason;
    if (!output.begin(&reason)) {
        *error = "The window could not be printed: " + reason;
        return false;
    }
    if (window->layout())
        window->layout()->activate();
    QPainter& painter = output.painter();
    const double scale = static_cast<double>(output.resolution()) / std::max(1, window->logicalDpiX());
    painter.save();
    painter.scale(scale, scale);
    window->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    if (!output.finish(&reason)) {
        *error = "The window could not be printed: " + reason;
        return false;
    }
    return true;
}

} // namespace

void TSr::PrintBtnClick()
{
    if (Busy)
        return;
    SetControlsVisible("Panel1", false);
    setText("Panel1", platform::dayNumberToText(platform::todayDayNumber()) + " " + platform::timeTextNow());
    std::string error;
    const bool printed = printWindow(window(), &error);
    setText("Panel1", "");
    SetControlsVisible("Panel1", true);
    if (!printed)
        showError(error);
}
