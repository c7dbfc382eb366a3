/*
 * Routes a print command to whatever has to be printed: the dives go to theLogbook, the other
 * kinds to the dialog registered for them. Start or StartNow stores the kind, PreparePrinting
 * settles the range, PrepareDC and PrintPage then serve each page, and EndPrinting resets the job.
 * The kind must stay unchanged between these calls, as each of them chooses its target by it.
 */
#include "mavix/print/PrintJob.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/print/PrintSelectDlg.h"

#include <algorithm>

CPrintJob thePrintJob;

CPrintable::~CPrintable() { thePrintJob.Unregister(this); }

namespace {

// The first dive (1-based) that carries the number; 0 when none does.
int FindDiveByNumber(int number)
{
    for (int n = 1; n <= theLogbook.m_diveCount; ++n)
        if (theLogbook.GetDiveNumber(n) == number)
            return n;
    return 0;
}

// Guards the index into m_dialogs: kDives and numbers outside the enumeration are turned away.
bool IsDialogKind(int kind) { return kind > CPrintJob::kDives && kind < CPrintJob::kKinds; }

} // namespace

CPrintJob::CPrintJob()
{
    CLogbook::s_resetPrintRange = [] { thePrintJob.ResetRange(); };
}

CPrintJob::~CPrintJob()
{
    // The hook points at thePrintJob, so the end of another CPrintJob object must leave it in
    // place.
    if (this == &thePrintJob)
        CLogbook::s_resetPrintRange = nullptr;
}

void CPrintJob::Start(int kind)
{
    m_kind = kind;
    if (m_postCommand)
        m_postCommand(kPrintCommand);
}

void CPrintJob::StartNow(int kind)
{
    m_kind = kind;
    if (m_sendCommand)
        m_sendCommand(kPrintCommand);
}

void CPrintJob::Reset()
{
    m_kind = kDives;
    m_dialogs.fill(nullptr);
}

void CPrintJob::ResetRange()
{
    m_from = -1;
    m_to = -1;
}

int CPrintJob::PreparePrinting(platform::PrintInfo& info)
{
    info.minPage = 1;
    if (m_kind == kDives) {
        if (theLogbook.m_diveCount <= 0)
            return 0;
        const int firstNumber = theLogbook.GetDiveNumber(1);
        const int lastNumber = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
        // Without a chosen range the dialog proposes the current dive alone.
        if (m_from == -1 || m_to == -1)
            m_from = m_to = theLogbook.GetDiveNumber(theLogbook.m_currentDive);

        CPrintSelectDlg dlg(info.owner);
        dlg.m_layout = m_layout;
        dlg.m_from = m_from;
        dlg.m_to = m_to;
        dlg.m_useLine = theSettings.m_printUseLine;
        if (dlg.runModal() != platform::kResultOk)
            return 0;
        theSettings.m_printUseLine = dlg.m_useLine;
        // The end is limited first and the start then fitted to it. With dives numbered 10 to 50,
        // typing 5 to 99 gives 10 to 50, and typing 30 to 20 gives 20 to 20.
        int to = std::min(dlg.m_to, lastNumber);
        int from = std::max(std::min(dlg.m_from, to), firstNumber);
        m_layout = std::clamp(dlg.m_layout, int(kBoxes), int(kCover));
        m_from = from;
        m_to = to;

        // The cover ignores the range.
        int first = 1;
        int last = 1;
        if (m_layout != kCover) {
            first = FindDiveByNumber(from);
            last = FindDiveByNumber(to);
            // Dive numbers may have gaps or be out of order; a limit no dive carries, or an end
            // lying before the start, cancels the job.
            if (first == 0 || last == 0 || last < first)
                return 0;
        }
        theLogbook.m_printFirst = first;
        theLogbook.m_printLast = last;
        theLogbook.m_printIndex = 0;
        theLogbook.m_printMore = 1;
        // Zero makes PreparePrintDC measure the list page again for this job.
        theLogbook.m_printListCount = 0;
        theLogbook.m_printListHeight = 0;
        if (m_layout == kCover)
            info.setMaxPage(1);
        return 1;
    }
    if (!IsDialogKind(m_kind) || !m_dialogs[std::size_t(m_kind)])
        return 0;  // nobody to print for
    if (m_kind == kDeco92)
        info.setMaxPage(1);
    return 1;
}

void CPrintJob::BeginPrinting() {}

// The reset also drops the registered dialogs, so a dialog must be set again before its next job.
// The layout and range are kept.
void CPrintJob::EndPrinting() { Reset(); }

void CPrintJob::PrepareDC(platform::DrawContext& dc, platform::PrintInfo& info)
{
    if (m_kind == kDives) {
        theLogbook.PreparePrintDC(dc, info, m_layout);
        return;
    }
    CPrintable* dialog = IsDialogKind(m_kind) ? m_dialogs[std::size_t(m_kind)] : nullptr;
    if (!dialog) {
        info.continuePrinting = false;
        return;
    }
    dialog->PreparePrintDC(dc, info);
}

void CPrintJob::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    if (m_kind == kDives) {
        theLogbook.PrintPage(dc, info, m_layout);
        return;
    }
    if (CPrintable* dialog = IsDialogKind(m_kind) ? m_dialogs[std::size_t(m_kind)] : nullptr)
        dialog->PrintPage(dc, info);
}

void CPrintJob::SetDialog(int kind, CPrintable* dialog)
{
    if (IsDialogKind(kind))
        m_dialogs[std::size_t(kind)] = dialog;
}

CPrintable* CPrintJob::Dialog(int kind) const
{
    return IsDialogKind(kind) ? m_dialogs[std::size_t(kind)] : nullptr;
}

void CPrintJob::Unregister(const CPrintable* dialog)
{
    for (CPrintable*& field : m_dialogs)
        if (field == dialog)
            field = nullptr;
}
