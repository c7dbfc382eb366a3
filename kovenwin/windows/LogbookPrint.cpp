// The print run of the logbook: frames two a page, the dive sheets scaled from the data
// window, the graphs, the summary table and the statistics sheet scaled from its dialog.

#include "kovenwin/windows/PrintDlg.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/dialogs/DispDlg.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "kovenwin/dialogs/Statistic.h"
#include "kovenwin/graph/ProfileGraph.h"
#include "kovenwin/model/ModelConstants.h"
#include "kovenwin/windows/GraphDlg.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DateFormat.h"
#include "platform/print/DirectPrintJob.h"
#include "platform/ui/Messages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>

using namespace platform;

namespace {

// Language section that holds the texts of the print run, including the messages PrintLogbook
// reports.
constexpr const char* kForm = "TPrintDlg";

std::string key(std::string_view k) { return LangText(kForm, k); }

std::string fileName() { return FileNameOnly(Desktop.LastLogbook); }

// The lines of notes as a memo of this width and font shows them, its words wrapped.
std::vector<std::string> memoLines(const QPlainTextEdit& memo, const TDiveText& remarks)
{
    std::vector<std::string> out;
    // The document margin is taken off on both sides because the text of a memo starts inside it;
    // the floor of 1 keeps the layout width positive for a very narrow memo.
    const int width = std::max(memo.viewport()->width() - 2 * int(memo.document()->documentMargin()), 1);
    for (const std::string& hard : RemarksToLines(remarks.text())) {
        const QString text = toQString1252(hard);
        QTextLayout layout(text, memo.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Trimming drops the blank a wrapped line ends with, and also any indent at the start
            // of a line.
            out.push_back(fromQString1252(text.mid(line.textStart(), line.textLength()).trimmed()));
            any = true;
        }
        layout.endLayout();
        // A hard line that gives no layout line still takes one empty entry, so blank lines in the
        // notes keep their height on paper.
        if (!any)
            out.push_back({});
    }
    return out;
}

} // namespace

// Everything is measured from the middle of the physical sheet, then shifted by the printing
// offset into canvas coordinates. On a sheet 2480 x 3508 pixels at 300 dpi with no offset, 85 mm
// is 1004 pixels, so the frame runs from 236 to 2244; the upper one goes from 1754 - 1476 = 278
// down to 1754 - 59 = 1695.
Rect SetupPage(const TPrinterGeometry& p, bool upper)
{
    auto mmX = [&](double v) { return RoundLong(p.DpiX / 25.4 * v); };
    auto mmY = [&](double v) { return RoundLong(p.DpiY / 25.4 * v); };
    Rect r;
    // An offset larger than the margin would make the edge negative; it is held at 0 and the frame
    // gets narrower instead.
    r.left = std::max(0, p.W / 2 - mmX(85) - p.OffsetX);
    r.right = p.W / 2 + RoundLong(p.DpiX / 25.4 * 85 - p.OffsetX);
    if (upper) {
        r.top = std::max(0, p.H / 2 - mmY(125) - p.OffsetY);
        r.bottom = p.H / 2 - mmY(5) - p.OffsetY;
    } else {
        r.top = p.H / 2 + mmY(5) - p.OffsetY;
        r.bottom = p.H / 2 + mmY(125) - p.OffsetY;
    }
    return r;
}

TLogbookPrint::TLogbookPrint(DrawContext& canvas, std::function<void()> newPage, const TPrinterGeometry& page,
                             int what, int extend, std::vector<bool> marked)
    : canvas_(canvas), newPage_(std::move(newPage)), page_(page), what_(what), extend_(extend),
      marked_(std::move(marked))
{
    upper_ = SetupPage(page_, true);
    lower_ = SetupPage(page_, false);
}

DrawContext& TLogbookPrint::dc() { return canvas_; }

int TLogbookPrint::textWidth(const std::string& text) { return dc().textExtent(text).cx; }

int TLogbookPrint::pointsToPixels(int points) const { return RoundLong(points * double(page_.DpiY) / 72.0); }

void TLogbookPrint::lineAcross(int y)
{
    dc().moveTo(frame_.left, y);
    dc().lineTo(frame_.right, y);
}

// With the whole logbook chosen the marks are not looked at. Otherwise a row beyond the end of
// marked_ counts as unmarked, so the vector may be shorter than the logbook.
bool TLogbookPrint::wanted(int i) const
{
    return extend_ == 1 || (static_cast<std::size_t>(i) < marked_.size() && marked_[static_cast<std::size_t>(i)]);
}

// Resets the frame counters, then hands over to one kind of print. When no dive is wanted the dive
// loop prints no frame, and PrintLogbook takes a count of 0 as nothing to print.
void TLogbookPrint::Run()
{
    frameCount_ = 0;
    firstFrame_ = true;
    if (what_ == TPrintDlg::Summary) {
        PrintSummary();
    } else if (what_ == TPrintDlg::Statistics) {
        PrintStatistics();
    } else if (Logbook) {
        for (int i = 0; i < Logbook->Count(); ++i)
            if (wanted(i))
                PrintDive(*Logbook->Items(i));
    }
}

// Must come before any other drawing of a frame: it sets frame_, L_, the font, the pen and the
// left alignment that the other methods build on. Those methods then shrink frame_ as they use up
// space, which is harmless because it is copied afresh from upper_ or lower_ here.
void TLogbookPrint::PrintFrame(const std::string& left, const std::string& right)
{
    // Even counts go to the upper half, odd ones to the lower. Frames 0 and 1 share the first
    // page, which the job has already begun; frame 2 is the first to ask for a new page.
    const bool upper = frameCount_ % 2 == 0;
    frame_ = upper ? upper_ : lower_;
    if (upper && !firstFrame_ && newPage_)
        newPage_();
    ++frameCount_;
    firstFrame_ = false;

    DrawContext& d = dc();
    d.selectPen(Pen::solid(0, 3));
    d.selectBrush(Brush::solid(0xFFFFFF));
    d.selectFont(Font::points("Arial", 11));
    d.setTextColor(0);
    d.setBkMode(BkMode::Transparent);
    d.setTextAlign(TextAlign::Left);
    // One line of the 11 point font in pixels, the unit for vertical spacing: at 300 dpi 11 * 300
    // / 72 gives 46.
    L_ = pointsToPixels(11);
    d.rectangle(Rect{frame_.left, frame_.top, frame_.right + 1, frame_.bottom});
    // Takes the footer strip off the frame, so that from here on frame_.bottom is the line above
    // the footer.
    frame_.bottom -= 2 * L_;
    lineAcross(frame_.bottom);
    footer_ = frame_.bottom + L_ / 2;
    const int o = textWidth("O");
    d.textOut(frame_.left + o, footer_, left);
    d.setTextAlign(TextAlign::Right);
    d.textOut(frame_.right - o, footer_, right);
    d.setTextAlign(TextAlign::Left);
}

void TLogbookPrint::PrintDive(const TDiveRec& dive)
{
    const std::string left = key("DiveNr") + " " + std::to_string(dive.Number);
    const std::string right = fileName();
    switch (what_) {
    case TPrintDlg::TextOnly:
        PrintFrame(left, right);
        PrintDiveText(dive);
        break;
    case TPrintDlg::GraphOnly:
        PrintFrame(left, right);
        PrintDiveGraph(dive);
        break;
    // Text and graph take two frames per dive. As the count starts at 0 and grows by two, the text
    // lands in the upper frame and its graph below it on the same page.
    default:
        PrintFrame(left, right);
        PrintDiveText(dive);
        PrintFrame(left, right);
        PrintDiveGraph(dive);
        break;
    }
}

void TLogbookPrint::PrintDiveText(const TDiveRec& dive)
{
    DrawContext& d = dc();
    // Cuts a strip of four lines for the signature off the bottom before the scale is worked out,
    // so the data sheet is fitted into what remains. Without the data window only this strip is
    // printed.
    frame_.bottom -= 4 * L_;
    lineAcross(frame_.bottom);
    d.textOut(frame_.left + textWidth("O"), frame_.bottom + L_ / 2, key("Sig"));
    if (!DispDlg)
        return;
    const double sx = double(frame_.right - frame_.left) / TDispDlg::kPanelWidth;
    // Two lines are held back from the height, so a control at the very bottom of the panel still
    // has room for its text above the signature line.
    const double sy = double(frame_.bottom - frame_.top - 2 * L_) / TDispDlg::kPanelHeight;
    const QWidget* panel = DispDlg->control("Panel");
    if (!panel)
        return;
    // Only direct children of the panel are printed; a control nested in another one would not be
    // reached.
    for (const QObject* child : panel->children())
        if (const auto* control = qobject_cast<const QWidget*>(child))
            PrintDataControl(*control, dive, sx, sy);
}

// The data window supplies positions, captions and field tags, while the values come from the dive
// passed in, so dives that are not on screen print correctly. The order of the type tests matters:
// QLabel and QPlainTextEdit both derive from QFrame, so the QFrame test must stay last or they
// would be drawn as lines.
void TLogbookPrint::PrintDataControl(const QWidget& control, const TDiveRec& dive, double sx, double sy)
{
    DrawContext& d = dc();
    const int x = frame_.left + RoundLong(sx * control.x());
    const int y = frame_.top + RoundLong(sy * control.y());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        d.textOut(x, y, fromQString1252(label->text()));
    } else if (qobject_cast<const QLineEdit*>(&control)) {
        std::string text = TDispDlg::FieldText(dive, control.property("Tag").toInt());
        const int room = RoundLong(sx * control.width());
        // The room is the control's scaled width, but the text is measured in the printer font, so
        // it is cut from the end until it fits and does not run into the next field.
        while (!text.empty() && textWidth(text) > room)
            text.pop_back();
        d.textOut(x, y, text);
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) {
        // A hidden memo of the data window's width lays the notes out.
        QPlainTextEdit hidden;
        hidden.setFont(memo->font());
        hidden.resize(memo->size());
        hidden.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        hidden.ensurePolished();
        const std::vector<std::string> lines = memoLines(hidden, dive.Remarks);
        // Prints six lines at most, indexes 0 to 5, spaced 1.2 line heights apart; with L_ at 46
        // the sixth starts 276 pixels below the first. Longer notes end there.
        for (std::size_t i = 0; i < lines.size() && i <= 5; ++i)
            d.textOut(x, y + RoundLong(double(i) * 1.2 * L_), lines[i]);
    } else if (const auto* bevel = qobject_cast<const QFrame*>(&control)) {
        (void)bevel;
        // A frame taller than wide becomes a vertical line of its scaled height. Any other becomes
        // a horizontal line that runs on to the right edge of the print frame, whatever its own
        // width.
        if (control.width() < control.height()) {
            d.moveTo(x, y);
            d.lineTo(x, y + RoundLong(sy * control.height()));
        } else {
            d.moveTo(x, y);
            d.lineTo(frame_.right, y);
        }
    }
}

// Puts the header in a strip at the top and the curve in the rest. A dive without a profile still
// gets its frame and the dividing line, with both parts left empty.
void TLogbookPrint::PrintDiveGraph(const TDiveRec& dive)
{
    DrawContext& d = dc();
    d.selectFont(Font::points("Arial", 9));
    const int fontHeight = pointsToPixels(9);
    const int h = fontHeight / 2;
    if (dive.HasProfile()) {
        GraphSetup(dive, &d, true);
        // Selected again after GraphSetup has been given the canvas, so that the header does not
        // depend on the state it leaves behind.
        d.selectFont(Font::points("Arial", 9));
        d.setBkMode(BkMode::Transparent);
        d.setTextAlign(TextAlign::Left);
        d.textOut(frame_.left + textWidth("O"), frame_.top + h, TGraphDlg::DrawHeader(dive));
    }
    // From here the frame starts below the header strip; the graph is then inset by half a 9 point
    // line on every side.
    frame_.top += 2 * fontHeight;
    d.selectPen(Pen::solid(0, 3));
    lineAcross(frame_.top);
    const Rect graph{frame_.left + h, frame_.top + h, frame_.right - h, frame_.bottom - h};
    if (dive.HasProfile()) {
        DrawGraph(graph, false);
        // The canvas belongs to the print job, so the shared graph state must not keep pointing to
        // it once the graph is drawn.
        GraphState.Canvas = nullptr;
    }
}

void TLogbookPrint::StartSummaryFrame()
{
    PrintFrame(key("Summary"), fileName());
    currentRow_ = 1;
}

// The first frame and its headings are printed before the logbook is looked at, so a summary
// without any wanted dive still counts as one frame and is sent to the printer.
void TLogbookPrint::PrintSummary()
{
    StartSummaryFrame();
    PrintSummaryHeader();
    rowHeight_ = RoundLong(L_ * 1.2);
    // Has to follow PrintSummaryHeader, which lowers frame_.top by two lines. A 1417 pixel frame
    // at 300 dpi with L_ 46 leaves 1233 pixels after footer and headings; rows of 55 pixels give
    // 22, less one makes 21. The floor of 1 prevents a division by zero.
    rowsPerFrame_ = (frame_.bottom - frame_.top) / std::max(rowHeight_, 1) - 1;
    if (!Logbook)
        return;
    for (int i = 0; i < Logbook->Count(); ++i)
        if (wanted(i))
            PrintSummaryRow(*Logbook->Items(i));
}

// Column edges come from the widths of sample texts in the current font, with today's date
// standing for any date. Place and Site share what is left equally. The edges stay in columns_ for
// PrintSummaryRow.
void TLogbookPrint::PrintSummaryHeader()
{
    DrawContext& d = dc();
    auto& c = columns_;
    c[0] = frame_.left;
    c[1] = c[0] + textWidth("0000000");
    c[2] = c[1] + textWidth("0" + DayToText(platform::todayDayNumber(), false) + "0");
    c[3] = c[2] + textWidth("000:000");
    c[4] = c[3] + textWidth("000.0 m0");
    c[5] = c[4] + textWidth("000:000");
    c[6] = c[5] + (frame_.right - c[5]) / 2;
    // Drawn before frame_.top is lowered, so the column lines run through the headings as well as
    // the rows.
    for (int k = 1; k <= 6; ++k) {
        d.moveTo(c[static_cast<std::size_t>(k)], frame_.top);
        d.lineTo(c[static_cast<std::size_t>(k)], frame_.bottom);
    }
    const int y = frame_.top + L_ / 2;
    const int zero = textWidth("0");
    d.setTextAlign(TextAlign::Right);
    d.textOut(c[0] + textWidth("000000"), y, key("Nr"));
    d.setTextAlign(TextAlign::Left);
    const char* headings[] = {"Date", "Time", "Depth", "Duration", "Place", "Site"};
    for (int k = 1; k <= 6; ++k)
        d.textOut(c[static_cast<std::size_t>(k)] + zero, y, key(headings[k - 1]));
    frame_.top += 2 * L_;
    lineAcross(frame_.top);
}

void TLogbookPrint::PrintSummaryRow(const TDiveRec& dive)
{
    // A full frame is followed by a new one with its own headings; StartSummaryFrame puts
    // currentRow_ back to 1, so the row below is placed from the top again.
    if (currentRow_ > rowsPerFrame_) {
        StartSummaryFrame();
        PrintSummaryHeader();
    }
    DrawContext& d = dc();
    const auto& c = columns_;
    const int y = rowHeight_ * currentRow_ + frame_.top - L_ / 2;
    const int zero = textWidth("0");
    // Number and depth are set flush right so their digits line up; the alignment must be put back
    // to left for the texts that follow and for the next frame.
    d.setTextAlign(TextAlign::Right);
    d.textOut(c[0] + textWidth("000000"), y, std::to_string(dive.Number));
    d.textOut(c[3] + textWidth("000.0 m"), y, UnitValueToText(dive.MaxDepth, TUnit::Depth));
    d.setTextAlign(TextAlign::Left);
    d.textOut(c[1] + zero, y, DayToText(dive.Date, false));
    d.textOut(c[2] + zero, y, MinutesToText(dive.Time));
    d.textOut(c[4] + zero, y, MinutesToText(dive.DiveTime));
    d.textOut(c[5] + zero, y, FitText(PStrToText(dive.Location), c[6] - c[5]));
    d.textOut(c[6] + zero, y, FitText(PStrToText(dive.Site), frame_.right - c[6]));
    ++currentRow_;
}

std::string TLogbookPrint::FitText(const std::string& text, int width)
{
    // One zero's width is the gap after the column line where the text starts, the other keeps it
    // clear of the next line. A column of 300 pixels with a zero of 25 leaves 250.
    const int room = width - 2 * textWidth("0");
    if (room <= 0)
        return {};
    std::string out = text;
    while (!out.empty() && textWidth(out) > room)
        out.pop_back();
    return out;
}

void TLogbookPrint::PrintStatistics()
{
    if (!Statistic)
        return;
    // Compute must run before the caption and labels are read, since the sheet is printed from
    // what the dialog then holds.
    Statistic->Compute(extend_ == 0, marked_);
    PrintFrame(Statistic->caption(), fileName());
    const QWidget* pane = Statistic->control("InfoPane");
    if (!pane || pane->width() <= 0 || pane->height() <= 0)
        return;
    const double sx = double(frame_.right - frame_.left) / pane->width();
    const double sy = double(frame_.bottom - frame_.top) / pane->height();
    for (const QObject* child : pane->children())
        if (const auto* label = qobject_cast<const QLabel*>(child))
            PrintStatLabel(*label, sx, sy);
}

void TLogbookPrint::PrintStatLabel(const QWidget& control, double sx, double sy)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (!label)
        return;
    DrawContext& d = dc();
    const int y = frame_.top + RoundLong(sy * control.y());
    const std::string text = fromQString1252(label->text());
    // A right-aligned label is anchored at its scaled right edge, so columns of figures stay flush
    // although the printer font has other widths. Left alignment is restored because the other
    // labels rely on it.
    if (label->alignment() & Qt::AlignRight) {
        d.setTextAlign(TextAlign::Right);
        d.textOut(frame_.left + RoundLong(sx * (control.x() + control.width())), y, text);
        d.setTextAlign(TextAlign::Left);
    } else {
        d.textOut(frame_.left + RoundLong(sx * control.x()), y, text);
    }
}

// Order matters: the job must begin before its page size, offset and resolution are read, and it
// ends only after the run. Returns false when the job cannot begin or end, and also, without a
// message, when no frame was printed.
bool PrintLogbook(TPrintDlg& dialog, const std::vector<bool>& marked,
                  const std::function<void(const std::string& message)>& report)
{
    PageSetup setup = runPrintSettings().page;
    // Portrait is forced for this run, since the two frames are stacked one above the other.
    setup.orientation = QPageLayout::Portrait;
    DirectPrintJob job(runPrinter(), setup);
    job.setTitle("Kovena");
    std::string error;
    if (!job.begin(&error)) {
        if (report) {
            const PrintTarget& target = job.target();
            report(target.isNone() ? LangText(kForm, "NoPrinter")
                                   : fillPlaceholders(LangText(kForm, "PrintFailed"), {targetText(target), error}));
        }
        return false;
    }
    TPrinterGeometry page;
    page.W = job.pageSize().cx;
    page.H = job.pageSize().cy;
    page.OffsetX = job.printingOffset().x;
    page.OffsetY = job.printingOffset().y;
    page.DpiX = job.dpiX();
    page.DpiY = job.dpiY();
    // Raised only around Run, so the graph code can tell printing from drawing on screen.
    TGraphDlg::PrintRunning = true;
    TLogbookPrint run(job.canvas(), [&job] { job.newPage(); }, page, dialog.What(), dialog.Extend(), marked);
    run.Run();
    TGraphDlg::PrintRunning = false;
    if (run.Frames() == 0) {
        job.abort();  // nothing to print: no empty page
        return false;
    }
    if (!job.end(&error)) {
        if (report)
            report(fillPlaceholders(LangText(kForm, "PrintFailed"), {targetText(job.target()), error}));
        return false;
    }
    return true;
}
