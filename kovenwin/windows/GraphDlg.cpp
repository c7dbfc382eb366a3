#include "kovenwin/windows/GraphDlg.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/dialogs/DispDlg.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "kovenwin/graph/ProfileGraph.h"
#include "kovenwin/model/Model.h"
#include "kovenwin/res/WindowPlacement.h"
#include "kovenwin/windows/SimWindows.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"

#include "ui_TGraphDlg.h"

#include <QApplication>
#include <QPalette>

TGraphDlg* GraphDlg = nullptr;
std::function<void(const std::vector<TTableProblem>&)> TGraphDlg::ReportTableProblems;
bool TGraphDlg::PrintRunning = false;

namespace {

constexpr const char* kForm = "TGraphDlg";

std::string key(std::string_view k) { return LangText(kForm, k); }

TWinRec& placement() { return Desktop.Windows[TDesktopRec::kGraphWindow]; }

platform::Form* mdiFrame()
{
    platform::Form* main = platform::mainForm();
    return main && main->mdiArea() ? main : nullptr;
}

template <class F>
void eachSimWindow(F&& f)
{
    for (TSimForm* w : {static_cast<TSimForm*>(DiveComp), static_cast<TSimForm*>(TissData),
                        static_cast<TSimForm*>(FaktData)})
        if (w)
            f(*w);
}

} // namespace

TGraphDlg::TGraphDlg() : Form(platform::designedForm<Ui::TGraphDlg>())
{
    GraphDlg = this;
    SimWindowsHook = [](int n) {
        if (TissData)
            TissData->UpdateBars(n);
        if (FaktData)
            FaktData->UpdateFactors(n);
        if (DiveComp)
            DiveComp->PaintDisplay(n);
    };
    onPaint(name(), [this](platform::DrawContext& dc) { FormPaint(dc); });
    onMouse(name(), [this](MouseAct act, QPoint pos, Qt::MouseButtons) { FormMouse(act, pos); });
    onClick(name(), [this] { setFocus("Scroller"); });
    auto keys = [this](int k, Qt::KeyboardModifiers mods) { return CursorKey(k, mods); };
    onKeyDown(name(), keys);
    onKeyDown("Scroller", keys);
    FormCreate();
}

TGraphDlg::~TGraphDlg()
{
    if (GraphDlg == this)
        GraphDlg = nullptr;
    SimWindowsHook = nullptr;
}

void TGraphDlg::FormCreate()
{
    platform::LanguagePack::instance().switchForm(*this);
    if (platform::Form* frame = mdiFrame())
        makeMdiChild(*frame);
    RestoreWindowPlacement(*this, placement());
    FormResize();
}

void TGraphDlg::SavePlacement() const
{
    if (isShown())
        SaveWindowPlacement(*this, placement());
}

platform::Rect TGraphDlg::GraphRect() const
{
    const QWidget* w = window();
    const QWidget* panel = control("GrPanel");
    const int top = panel ? panel->height() : 0;
    return platform::Rect{10, top + 10, w->width() - 10, w->height() - 10};
}

void TGraphDlg::FormResize()
{
    QWidget* w = window();
    if (QWidget* panel = control("GrPanel"))
        panel->setGeometry(0, 0, w->width(), panel->height());
    if (QWidget* scroller = control("Scroller"))
        scroller->setGeometry(0, control("GrPanel") ? control("GrPanel")->height() : 0, w->width(), 0);
    if (isShown() && HasProfile) {
        if (windowState() == platform::WindowState::Minimized)
            eachSimWindow([](TSimForm& f) { f.hide(); });
        else
            eachSimWindow([](TSimForm& f) { f.ShowUnlessMinimised(); });
    }
    dirty_ = true;
    repaint(name());
}

// ---------------------------------------------------------------- the dive

void TGraphDlg::reportOnce(const std::vector<TTableProblem>& problems)
{
    std::vector<TTableProblem> fresh;
    for (const TTableProblem& p : problems)
        if (reported_.insert(p.File + "\n" + p.Reason).second)
            fresh.push_back(p);
    if (!fresh.empty() && ReportTableProblems)
        ReportTableProblems(fresh);
}

void TGraphDlg::ShowDive(TDiveRec* dive)
{
    if (dive && HasProfile) {
        setCaption(key("Title") + " " + std::to_string(dive->Number));
        const bool wasHidden = !isShown();
        if (platform::Form* frame = mdiFrame())
            makeMdiChild(*frame);
        if (wasHidden)
            RestoreWindowPlacement(*this, placement());
        show();
        eachSimWindow([](TSimForm& f) { f.ShowUnlessMinimised(); });
        ReplayIndex = -1;
        QImage& picture = this->picture(name());
        platform::ImageContext dc(picture);
        GraphSetup(*dive, &dc, false);
        GraphState.Canvas = nullptr;
        std::vector<TTableProblem> problems;
        if (!Model.ResetModel(*DiveBuffer, dive, &problems))
            reportOnce(problems);
        GraphState.Cursor = 0;
        setText("GrPanel", DrawHeader(*dive));
    } else {
        if (isShown() && windowState() != platform::WindowState::Minimized)
            SaveWindowPlacement(*this, placement());
        leaveMdiFrame();
        hide();
        eachSimWindow([](TSimForm& f) { f.hide(); });
    }
    dirty_ = true;
    repaint(name());
}

std::string TGraphDlg::DrawHeader(const TDiveRec& dive)
{
    const bool imperial = Desktop.Imperial();
    std::string h = key("Gas") + " ";
    if (dive.IsNitrox() || dive.IsScr()) {
        const int o2 = MixO2Percent;
        h += key("Nitrox") + " " +
             (imperial ? std::to_string(100 - o2) + "/" + std::to_string(o2)
                       : std::to_string(o2) + "/" + std::to_string(100 - o2));
    } else {
        h += key("Air");
    }
    h += "  -  " + key("MinTemp") + " " + UnitValueToText(dive.MinTemp, TUnit::Temperature);
    if (dive.AirUsed != TDiveRec::kEmpty && dive.AirUsed != 0 && dive.TankVolume != TDiveRec::kEmpty) {
        const std::string label = key(dive.IsNitrox() || dive.IsScr() ? "NOXCons" : "AirCons");
        const double c = DiveBuffer ? DiveBuffer->Consumption : 0;
        const double limit = std::max(ConsumptionSlope * (DiveBuffer ? DiveBuffer->MaxWorkClass : 0) + 8.0, c);
        if (imperial) {
            h += "  -  " + label + " " + StrReal(c / 28.3, 3, 2) + " cft/min";
            if (!dive.IsScr())
                h += " (" + key("max") + " " + StrReal(limit / 28.3, 3, 2) + ")";
        } else {
            h += "  -  " + label + " " + StrReal(c, 4, 1) + " l/min";
            if (!dive.IsScr())
                h += " (" + key("max") + " " + StrReal(limit, 3, 1) + ")";
        }
    }
    if (dive.Replayed) {
        if (dive.ReplaySummary & 0x80)
            h += "  -  " + key("Asc") + " " + std::to_string(dive.ReplaySummary & 127) + "'";
        else
            h += "  -  " + key("NZ") + " " + std::to_string(dive.ReplaySummary) + "'";
    }
    return h;
}

// ---------------------------------------------------------------- drawing

void TGraphDlg::redrawPicture()
{
    QImage& picture = this->picture(name());
    picture.fill(QApplication::palette().color(QPalette::Button));
    GraphFaceColor = platform::fromQColor(QApplication::palette().color(QPalette::Button));
    drawnSize_ = picture.size();
    dirty_ = false;
    GraphState.LaidOut = false;
    if (!HasProfile || !GraphState.Dive || !DiveBuffer)
        return;
    platform::ImageContext dc(picture);
    PrepareGraphCanvas(dc);
    GraphState.Canvas = &dc;
    DrawGraph(GraphRect(), false);
    GraphState.Canvas = nullptr;
}

const QImage& TGraphDlg::Picture()
{
    if (dirty_ || picture(name()).size() != drawnSize_)
        redrawPicture();
    return picture(name());
}

void TGraphDlg::FormPaint(platform::DrawContext& dc)
{
    if (dirty_ || picture(name()).size() != drawnSize_) {
        redrawPicture();
        dc.drawImage(0, 0, picture(name()));
    }
    if (HasProfile)
        DrawCursorLine(dc, GraphState.Cursor);
}

// ---------------------------------------------------------------- the cursor

void TGraphDlg::moveCursor(int sample)
{
    const int before = GraphState.Cursor;
    SetCursor(sample);
    if (GraphState.Cursor != before)
        repaint(name());
}

bool TGraphDlg::CursorKey(int k, Qt::KeyboardModifiers modifiers)
{
    if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Home && k != Qt::Key_End)
        return false;
    if (!HasProfile || !DiveBuffer)
        return true;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int step = mods == Qt::ControlModifier ? 3 : 1;
    const int cursor = GraphState.Cursor;
    if (k == Qt::Key_Left)
        moveCursor(cursor - step);
    else if (k == Qt::Key_Right)
        moveCursor(cursor + step);
    else if (k == Qt::Key_Home)
        moveCursor(0);
    else
        moveCursor(DiveBuffer->LastSample);
    UpdateSimWindows(GraphState.Cursor);
    return true;
}

void TGraphDlg::FormMouse(MouseAct act, QPoint pos)
{
    if (!HasProfile || !GraphState.LaidOut) {
        dragging_ = false;
        return;
    }
    if (act == MouseAct::Down) {
        moveCursor(SampleAtX(pos.x()));
        dragging_ = true;
    } else if (act == MouseAct::Move) {
        if (dragging_)
            moveCursor(SampleAtX(pos.x()));
        UpdateSimWindows(GraphState.Cursor);
    } else {
        dragging_ = false;
    }
}

// ---------------------------------------------------------------- the replay in idle time

bool TGraphDlg::ReplayIdle()
{
    if (!HasProfile || !CurrentDive || Model.ModelBusy || PrintRunning)
        return false;
    switch (AdvanceReplay(Model)) {
    case TReplayAdvance::Stepped:
        if (ReplayIndex > 0 && !dirty_ && picture(name()).size() == drawnSize_ && GraphState.LaidOut) {
            platform::ImageContext dc(picture(name()));
            DrawReplayedSegment(dc, ReplayIndex);
            repaint(name());
        }
        if (GraphState.Cursor == ReplayIndex)
            UpdateSimWindows(ReplayIndex);
        return true;
    case TReplayAdvance::Finished:
        if (CurrentDive->Replayed == 0) {
            CurrentDive->Replayed = 1;
            CurrentDive->ReplaySummary = ReplaySummary(*CurrentDive, *DiveBuffer, Model.DecoDive != 0);
            setText("GrPanel", DrawHeader(*CurrentDive));
            LogbookChanged = true;
            if (DispDlg)
                DispDlg->ShowDive(CurrentDive);
        }
        return false;
    case TReplayAdvance::Nothing:
        break;
    }
    return false;
}
