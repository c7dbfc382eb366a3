/*
 * Takes a printout from the choice of target to the finished job. printDocument asks the client,
 * which goes through doPreparePrinting for the dialog or a script's answer. The target, paper and
 * page range settled there travel in one PrintInfo to PageOutput and on to drawPages. Once
 * preparePrinting has succeeded, each return from printDocument comes after one endPrinting.
 * runPrintSetup stands apart: it changes the settings shared by the run, from which later
 * printouts take their starting values.
 */
#include "platform/print/PageLoop.h"

#include "platform/base/Cp1252.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScript.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A printer of the toolkit set up as the target and the paper of a run.
void configure(QPrinter& printer, const PrintTarget& target, const PageSetup& page)
{
    // A target of kind None matches neither branch, so the QPrinter stays on the printer it was
    // constructed with.
    if (target.kind == PrintTarget::Kind::Printer) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(qs(target.name));
    } else if (target.isPdf()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qs(target.name));
    }
    // An unset paper or orientation leaves the QPrinter's own value in place instead of forcing a
    // default.
    if (page.pageSize)
        printer.setPageSize(*page.pageSize);
    if (page.orientation)
        printer.setPageOrientation(*page.orientation);
}

// What a printer of the toolkit was set to in its dialog.
PrintTarget targetOf(const QPrinter& printer)
{
    // Choosing "print to file" leaves a file name on the printer, so a name alone is enough to
    // count as a PDF, whatever the output format says.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return PrintTarget::pdf(printer.outputFileName().toStdString());
    return PrintTarget::printer(printer.printerName().toStdString());
}

// Both optionals come back filled, so after a dialog the run no longer follows the printer's own
// paper or orientation, even if the user changed neither.
PageSetup pageOf(const QPrinter& printer)
{
    PageSetup page;
    page.pageSize = printer.pageLayout().pageSize();
    page.orientation = printer.pageLayout().orientation();
    return page;
}

// Print setup has no pages and passes a null info, which leaves the request's page limits at their
// defaults. A maxPage of 0 is handed on as it is, meaning the last page is not known.
PrintRequest requestOf(const PrintTarget& target, const PrintInfo* info)
{
    PrintRequest request;
    request.offered = target.name;
    if (info) {
        request.minPage = info->minPage;
        request.maxPage = info->maxPage;
    }
    return request;
}

// The PDF file or the printer a scripted answer names; neither keeps what was offered.
PrintTarget answeredTarget(const std::string& pdfPath, const std::string& printer,
                           const PrintTarget& offered)
{
    // A PDF path wins when the answer names both a file and a printer.
    if (!pdfPath.empty())
        return PrintTarget::pdf(pdfPath);
    if (!printer.empty())
        return PrintTarget::printer(printer);
    return offered;
}

// The smallest of the limits that are set; 0 in toPage or maxPage means no limit. With toPage 5
// and maxPage 3 the result is 3; with both at 0 it is kPageBound.
int lastPageOf(const PrintInfo& info)
{
    int last = kPageBound;
    if (info.toPage > 0)
        last = std::min(last, info.toPage);
    if (info.lastPageKnown())
        last = std::min(last, info.maxPage);
    return last;
}

} // namespace

bool doPreparePrinting(PrintInfo& info)
{
    // Succeeds without touching info, so target, paper and range stay as the caller filled them.
    if (info.preview || info.direct)
        return true;
    if (UiScript* script = UiScript::active()) {
        std::optional<PrintAnswer> answer = script->takePrint(requestOf(info.target, &info));
        if (!answer)
            return false;
        info.target = answeredTarget(answer->pdfPath, answer->printer, info.target);
        // A first page of 0 or less means no range was answered and leaves the one in info. A
        // reversed range shrinks to its first page: from 4 to 2 becomes 4 to 4.
        if (answer->fromPage > 0) {
            info.fromPage = answer->fromPage;
            info.toPage = std::max(answer->toPage, answer->fromPage);
        }
        return true;
    }

    QPrinter printer(QPrinter::HighResolution);
    configure(printer, info.target, info.page);
    QPrintDialog dialog(&printer, info.owner);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    // The dialog needs a real upper limit, so an unknown last page is offered as kPageBound.
    dialog.setMinMax(info.minPage, info.lastPageKnown() ? info.maxPage : kPageBound);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // info is written only after the dialog was accepted; a cancelled dialog leaves it unchanged.
    info.target = targetOf(printer);
    info.page = pageOf(printer);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info.fromPage = printer.fromPage();
        info.toPage = std::max(printer.toPage(), printer.fromPage());
    }
    return true;
}

bool runPrintSetup(QWidget* owner)
{
    // A reference to the run's one settings object: assignments through it last beyond this call.
    // current is a copy that already has the default printer filled in, for display.
    PrintSettings& settings = runPrintSettings();
    const PrintTarget current = runPrinter();
    if (UiScript* script = UiScript::active()) {
        std::optional<PrintSetupAnswer> answer = script->takePrintSetup(requestOf(current, nullptr));
        if (!answer)
            return false;
        // The fallback is settings.target, not current: an answer naming nothing keeps an unset
        // target unset, so the run goes on following the default printer. Accepting the dialog
        // below stores the printer shown instead.
        settings.target = answeredTarget(answer->pdfPath, answer->printer, settings.target);
        // A paper name that paperByName does not know leaves the paper as it was, as does an
        // orientation other than 1 or 2.
        if (std::optional<QPageSize> paper = paperByName(answer->paper))
            settings.page.pageSize = *paper;
        if (answer->orientation == 1)
            settings.page.orientation = QPageLayout::Portrait;
        else if (answer->orientation == 2)
            settings.page.orientation = QPageLayout::Landscape;
        return true;
    }

    QPrinter printer(QPrinter::HighResolution);
    configure(printer, current, settings.page);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(toQString1252("Configuration de l'impression"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog chooses; nothing is printed from it.
    if (auto* box = dialog.findChild<QDialogButtonBox*>())
        if (QAbstractButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.target = targetOf(printer);
    settings.page = pageOf(printer);
    return true;
}

int drawPages(PrintClient& client, PrintInfo& info, PageOutput& output, std::string* error)
{
    int drawn = 0;
    // Fixed before the loop calls the client. A client that learns its last page while printing
    // therefore ends the run by clearing continuePrinting, not through this bound.
    const int last = lastPageOf(info);
    // With minPage 1, fromPage 3, toPage 4 and no known last page, pages 1 and 2 are only laid
    // out, pages 3 and 4 are drawn, and the result is 2.
    const int first = std::max(info.fromPage, info.minPage);
    // The pages before the chosen ones go onto a page-less image with the output's
    // resolution: the same text measures, nothing drawn.
    QImage measure;
    if (first > info.minPage) {
        measure = QImage(1, 1, QImage::Format_RGB32);
        // QImage counts dots per metre and an inch is 0.0254 m: 1200 dots an inch become 47244.
        const int dpm = int(std::lround(output.resolution() / 0.0254));
        measure.setDotsPerMeterX(dpm);
        measure.setDotsPerMeterY(dpm);
    }
    for (int page = info.minPage; page < first && page <= last; ++page) {
        info.currentPage = page;
        info.laidOutOnly = true;
        ImageContext dc(measure, MapMode::TenthMillimetres);
        // Without a known last page the flag starts out false after the first page, so the client
        // must set it in preparePage for each further page.
        info.continuePrinting = info.lastPageKnown() || page == info.minPage;
        client.preparePage(dc, info);
        // The client ran out of pages before the chosen range began. That is an empty printout,
        // not a failure, hence 0 rather than -1.
        if (!info.continuePrinting) {
            info.laidOutOnly = false;
            return 0;
        }
        client.printPage(dc, info);
    }
    info.laidOutOnly = false;
    for (int page = first; page <= last; ++page) {
        info.currentPage = page;
        {
            // The block ends the preparing context before newPage can start another page;
            // printPage then gets a fresh context on the page it draws.
            PainterContext dc(output.painter(), MapMode::TenthMillimetres);
            info.continuePrinting = info.lastPageKnown() || page == info.minPage;
            client.preparePage(dc, info);
        }
        if (!info.continuePrinting)
            break;
        // A page is begun only when it is drawn: no blank page follows the last one.
        if (drawn > 0 && !output.newPage()) {
            if (error)
                *error = "la page suivante ne peut pas commencer";
            return -1;
        }
        PainterContext dc(output.painter(), MapMode::TenthMillimetres);
        client.printPage(dc, info);
        ++drawn;
    }
    return drawn;
}

std::string printFailureText(const PrintResult& result)
{
    // The literal is split after the escapes because a following c or e would be read as another
    // hex digit.
    return fillPlaceholders("L'impression sur %s a \xE9" "chou\xE9" "e: %s.",
                            {targetText(result.target), result.error});
}

PrintResult printDocument(PrintClient& client, PrintMode mode, QWidget* owner,
                          const PrintOptions& options)
{
    PrintResult result;
    PrintInfo info;
    info.direct = mode == PrintMode::Direct;
    info.owner = owner;
    info.target = options.target.isNone() ? runPrinter() : options.target;
    info.page = runPrintSettings().page;
    // The client may change target and paper here, so result.target and the output are set from
    // info only afterwards.
    if (!client.preparePrinting(info)) {
        result.status = PrintResult::Status::Cancelled;
        return result;
    }
    result.target = info.target;

    // For failures before the normal endPrinting below: it ends the client's run first, then
    // reports. Using it after that point would call endPrinting twice.
    auto fail = [&](std::string reason) {
        client.endPrinting(info);
        result.status = PrintResult::Status::Failed;
        result.error = std::move(reason);
        if (options.reportFailure)
            showMessage(owner, printFailureText(result), MessageButtons::Ok, MessageIcon::Error);
        return result;
    };

    PageOutput output(info.target, info.page);
    std::string error;
    if (!output.begin(&error))
        return fail(error);
    // The page size must be in info before beginPrinting, where a client may lay out its pages by
    // it.
    info.pageWidth = output.pageWidth();
    info.pageHeight = output.pageHeight();
    {
        PainterContext dc(output.painter(), MapMode::TenthMillimetres);
        client.beginPrinting(dc, info);
    }
    result.pages = drawPages(client, info, output, &error);
    // The -1 of drawPages is only a signal; callers see a count of 0.
    if (result.pages < 0) {
        result.pages = 0;
        return fail(error);
    }
    client.endPrinting(info);
    if (result.pages == 0) {
        // The job is already open although no page was drawn; abandoning it keeps an empty
        // document from going out.
        output.abandon();
        result.status = PrintResult::Status::Nothing;
        return result;
    }
    // endPrinting has already run here, so this failure is reported without the fail helper.
    if (!output.finish(&error)) {
        result.status = PrintResult::Status::Failed;
        result.error = error;
        if (options.reportFailure)
            showMessage(owner, printFailureText(result), MessageButtons::Ok, MessageIcon::Error);
        return result;
    }
    result.status = PrintResult::Status::Printed;
    return result;
}

} // namespace platform
