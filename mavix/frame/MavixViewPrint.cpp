// The view's printing: the print job's kind through the page loop of the printing layer,
// with the print dialog (57607), directly (57608, the desktop's print verb) and in the
// preview (57609).
#include "mavix/frame/MavixView.h"

#include "mavix/core/Logbook.h"
#include "mavix/print/PrintJob.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/print/PageLoop.h"
#include "platform/print/PrintPreview.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SdiCommand.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// Turns a UTF-8 path into code page 1252, the encoding of the message it is inserted into, where
// \xE9 stands for é.
std::string SystemText(const std::string& path)
{
    return platform::fromQString1252(QString::fromStdString(path));
}

} // namespace

// Connects both directions of printing: the frame's print commands reach this view, and
// thePrintJob gets two callbacks with which dialogs can start such a command. The callbacks hold
// the view through a QPointer, so one called after the view is destroyed does nothing instead of
// using a dangling pointer.
void CMavixView::InstallPrinting()
{
    onCommand(platform::cmd::kFilePrint, [this] { OnFilePrint(); });
    onCommand(platform::cmd::kFilePrintDirect, [this] { OnFilePrintDirect(); });
    onCommand(platform::cmd::kFilePrintPreview, [this] { OnFilePrintPreview(); });

    // Dialogs start the print command through the job: posted (it runs once their button
    // handler has returned) or sent (it has run when the call returns).
    QPointer<CMavixView> self(this);
    auto run = [self](int command) {
        if (!self)
            return;
        // With a frame the command takes the frame's route; a view without one handles it itself.
        if (platform::SdiFrame* f = self->frame())
            f->sendCommand(command);
        else
            self->handleCommand(command);
    };
    // A zero-delay timer fires from the event loop, after the current handler has unwound. The
    // view is the timer's context object, so Qt drops the call if the view is destroyed before it
    // fires.
    thePrintJob.m_postCommand = [self, run](int command) {
        if (self)
            QTimer::singleShot(0, self.data(), [run, command] { run(command); });
    };
    thePrintJob.m_sendCommand = run;
}

void CMavixView::OnFilePrint()
{
    platform::printDocument(*this, platform::PrintMode::Dialog, frame());
}

void CMavixView::OnFilePrintDirect()
{
    using Outcome = platform::SdiApp::ShellPrint;
    platform::SdiApp* app = platform::SdiApp::instance();
    const bool shell = app && app->isShellPrinting();
    // Outcomes matter only to a shell print. shell is true only when app is not null, so the
    // pointer needs no second test here.
    auto tell = [&](Outcome outcome) {
        if (shell)
            app->setShellPrintOutcome(outcome);
    };

    // The printer named on the command line, else the run's printer, else a PDF beside
    // the logbook.
    platform::PrintTarget target;
    bool intoPdf = false;
    const std::string named = shell ? app->shellPrinterName() : std::string();
    if (!named.empty()) {
        // An unknown printer name ends the print as Failed rather than falling back to another
        // printer or a PDF. The job is reset here because printDocument is not reached on this
        // path.
        if (!platform::printerExists(named)) {
            thePrintJob.Reset();
            tell(Outcome::Failed);
            return;
        }
        target = platform::PrintTarget::printer(named);
    } else {
        target = platform::runPrinter();
        if (target.isNone()) {
            target = platform::PrintTarget::pdf(PdfBesideLogbook());
            intoPdf = true;
        }
    }

    platform::PrintOptions options;
    options.target = target;
    options.reportFailure = !shell;  // the shell print says it in its own words
    const platform::PrintResult result =
        platform::printDocument(*this, platform::PrintMode::Direct, frame(), options);
    if (result.printed()) {
        tell(Outcome::Printed);
        // The literal is split after \xE9 because a hex escape swallows each hex digit that
        // follows, and the e of "es" is one.
        if (intoPdf)
            platform::showMessage(frame(),
                                  platform::fillPlaceholders(
                                      "Aucune imprimante: les pages sont enregistr\xE9" "es dans %s.",
                                      {SystemText(result.target.name)}),
                                  platform::MessageButtons::Ok, platform::MessageIcon::Information);
    } else {
        // A run that did not print and did not fail either is reported as Nothing.
        tell(result.status == platform::PrintResult::Status::Failed ? Outcome::Failed
                                                                    : Outcome::Nothing);
    }
}

void CMavixView::OnFilePrintPreview()
{
    platform::openPrintPreview(*this, frame());
}

// Picks a name no existing file has: for dives.log it tries dives.pdf, then dives-2.pdf,
// dives-3.pdf and so on. completeBaseName drops just the last suffix, so a.b.log gives a.b.pdf.
std::string CMavixView::PdfBesideLogbook()
{
    const QFileInfo logbook(QString::fromStdString(theLogbook.m_logbookPath));
    const std::string folder = logbook.absolutePath().toStdString();
    const std::string name = logbook.completeBaseName().toStdString();
    std::string path = platform::joinPath(folder, name + ".pdf");
    for (int n = 2; QFileInfo::exists(QString::fromStdString(path)); ++n)
        path = platform::joinPath(folder, name + "-" + std::to_string(n) + ".pdf");
    return path;
}

bool CMavixView::OnPreparePrinting(platform::PrintInfo& info)
{
    // The job prepares first, and doPreparePrinting is skipped when the job declines. Either
    // refusal resets the job, so that its state does not carry over into the next print.
    if (!thePrintJob.PreparePrinting(info) || !platform::doPreparePrinting(info)) {
        thePrintJob.Reset();
        return false;
    }
    return true;
}

// This hook and the three after it pass straight on to thePrintJob; the view keeps nothing about
// the pages itself.
void CMavixView::OnBeginPrinting(platform::DrawContext&, platform::PrintInfo&)
{
    thePrintJob.BeginPrinting();
}

void CMavixView::OnEndPrinting(platform::PrintInfo&)
{
    thePrintJob.EndPrinting();
}

void CMavixView::OnPrepareDC(platform::DrawContext& dc, platform::PrintInfo& info)
{
    thePrintJob.PrepareDC(dc, info);
}

void CMavixView::OnPrint(platform::DrawContext& dc, platform::PrintInfo& info)
{
    thePrintJob.PrintPage(dc, info);
}
