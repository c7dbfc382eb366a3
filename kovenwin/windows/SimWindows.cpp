/*
 * Fills three small tool windows from one sample of the dive work buffer: loading bars, averaged
 * factor bars with a consumption needle, and an imitation of a dive computer's display. The base
 * class ties each window to its record in Desktop.Windows; FormCreate reads the place and state,
 * SavePlacement writes them back. Each constructor publishes its window in a global pointer that
 * the destructor clears. The update methods take a sample number and return at once without a
 * DiveBuffer. Gauges, pictures and the needle are looked up by name and skipped when the form
 * lacks them.
 */
#include "kovenwin/windows/SimWindows.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveRec.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"
#include "kovenwin/model/ModelConstants.h"
#include "kovenwin/windows/Needle.h"
#include "kovenwin/windows/SimPictures.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/LanguagePack.h"

#include "ui_TDiveComp.h"
#include "ui_TFaktData.h"
#include "ui_TTissData.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <string>

using platform::rgb;

TTissData* TissData = nullptr;
TFaktData* FaktData = nullptr;
TDiveComp* DiveComp = nullptr;

namespace {

constexpr platform::Color kRed = rgb(255, 0, 0);
constexpr platform::Color kGreen = rgb(0, 128, 0);
constexpr platform::Color kMagenta = rgb(255, 0, 255);
constexpr platform::Color kMaroon = rgb(128, 0, 0);
constexpr platform::Color kBlue = rgb(0, 0, 255);
constexpr platform::Color kNeedleColor = 8421440;

bool haveBuffer() { return DiveBuffer != nullptr; }

// 0 also stands for a buffer with a single sample, so callers ask haveBuffer() to learn whether
// there is data.
int lastSample() { return DiveBuffer ? DiveBuffer->LastSample : 0; }

// Needs a DiveBuffer. Numbers outside the dive give the nearest end: with LastSample 500, -3 reads
// sample 0 and 620 reads sample 500.
const TSample& sampleAt(int n)
{
    return DiveBuffer->Samples[static_cast<std::size_t>(std::clamp(n, 0, lastSample()))];
}

platform::VerticalGauge* gauge(const platform::Form& form, const char* name)
{
    return form.controlAs<platform::VerticalGauge>(name);
}

void setPicture(platform::Form& form, const char* name, const QImage& image)
{
    if (auto* label = form.controlAs<QLabel>(name))
        label->setPixmap(QPixmap::fromImage(image));
}

// The consumption data of a dive are there: air used neither empty nor 0, a tank volume.
bool hasConsumption(const TDiveRec* dive)
{
    // The empty marker and 0 are tested separately for the air used. A null dive stops at the
    // first test.
    return dive && dive->AirUsed != TDiveRec::kEmpty && dive->AirUsed != 0 && dive->TankVolume != TDiveRec::kEmpty;
}

// A length in hundredths of a metre as the display shows it: the desktop's length unit,
// its decimals, no unit text; the empty value as "-".
std::string lengthText(double hundredths, bool empty)
{
    if (empty)
        return "-";
    const TUnitDef& def = UnitDef(TUnit::Depth);
    return RealToText(hundredths / def.Divisor + def.Offset, def.Decimals);
}

} // namespace

// ---------------------------------------------------------------- the three windows

TSimForm::TSimForm(const platform::FormTemplate& tmpl, std::size_t record) : Form(tmpl), record_(record)
{
    platform::LanguagePack::instance().switchForm(*this);
    QWidget* w = window();
    // CustomizeWindowHint drops the default title bar buttons and leaves the bare title.
    // setWindowFlags replaces the whole set of flags, so it stands before the stay-on-top call.
    w->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStayOnTop(true);
    w->setFixedSize(kClientWidth, kClientHeight);
}

void TSimForm::FormCreate()
{
    // Only Left and Top are used, since the size is fixed. An unknown state counts as normal.
    // Nothing is shown here; that is left to ShowUnlessMinimised or SetSimState.
    const TWinRec& rec = Desktop.Windows[record_];
    const QRect outer = bounds();
    setBounds(QRect(rec.Left, rec.Top, outer.width(), outer.height()));
    state_ = rec.State <= TWinRec::kMaximised ? rec.State : TWinRec::kNormal;
}

void TSimForm::SetSimState(std::uint8_t state)
{
    state_ = state <= TWinRec::kMaximised ? state : TWinRec::kNormal;
    // Maximised has no size of its own: the window is just shown, and the state is kept for the
    // record.
    if (state_ == TWinRec::kMinimised)
        hide();
    else
        show();
}

void TSimForm::ShowUnlessMinimised()
{
    if (state_ != TWinRec::kMinimised)
        show();
}

void TSimForm::SavePlacement() const
{
    // A window that was not shown this run keeps its record as it was read.
    if (!isShown() && state_ == TWinRec::kNormal)
        return;
    TWinRec& rec = Desktop.Windows[record_];
    // Minimised or maximised, the record keeps the last normal place and only its state changes.
    if (state_ == TWinRec::kNormal) {
        const QRect r = bounds();
        // The record's fields are 16 bits wide. Clamping stores 40000 as 32767, where a plain cast
        // would wrap it to a negative place.
        auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
        rec.Left = clamp16(r.left());
        rec.Top = clamp16(r.top());
        // Left plus width is the edge just past the window; QRect::right() would give one less.
        rec.Right = clamp16(r.left() + r.width());
        rec.Bottom = clamp16(r.top() + r.height());
    }
    rec.State = state_;
}

// ---------------------------------------------------------------- tissues

TTissData::TTissData() : TSimForm(platform::designedForm<Ui::TTissData>(), TDesktopRec::kTissDataWindow)
{
    TissData = this;
    const platform::Color face = platform::fromQColor(QApplication::palette().color(QPalette::Button));
    for (int e = 0; e < 8; ++e)
        if (auto* g = gauge(*this, ("T" + std::to_string(e)).c_str()))
            g->setBackColor(face);
    FormCreate();
}

TTissData::~TTissData()
{
    // If a newer window has taken over the pointer, it must stay.
    if (TissData == this)
        TissData = nullptr;
}

void TTissData::UpdateBars(int n)
{
    if (!haveBuffer())
        return;
    const TSample& s = sampleAt(n);
    // Compartments count from 1 here, while the gauge names T0 to T7, the Loading index and the
    // mask bits count from 0.
    for (int e = 1; e <= 8; ++e) {
        platform::VerticalGauge* g = gauge(*this, ("T" + std::to_string(e - 1)).c_str());
        if (!g)
            continue;
        const int loading = s.Loading[static_cast<std::size_t>(e - 1)];
        if (loading <= 100) {
            // Bit e - 1 of the mask picks the colour: with mask 5 (binary 101), compartments 1 and
            // 3 are red and the others green.
            g->setForeColor((s.UptakeMask >> (e - 1)) & 1 ? kRed : kGreen);
            g->setProgress(loading);
        } else {
            // Above 100 the bar stays full and the colour alone tells of the excess: 130 shows as
            // 100 in magenta.
            g->setForeColor(kMagenta);
            g->setProgress(100);
        }
    }
}

// ---------------------------------------------------------------- factors

TFaktData::TFaktData() : TSimForm(platform::designedForm<Ui::TFaktData>(), TDesktopRec::kFaktDataWindow)
{
    FaktData = this;
    const platform::Color face = platform::fromQColor(QApplication::palette().color(QPalette::Button));
    const std::pair<const char*, platform::Color> bars[] = {{"BubbleBar", kMaroon}, {"TempBar", kBlue}, {"WorkBar", kRed}};
    for (const auto& [name, color] : bars)
        if (auto* g = gauge(*this, name)) {
            g->setForeColor(color);
            g->setBackColor(face);
        }
    if (auto* needle = controlAs<TNeedle>("AirCons")) {
        needle->SetColor(kNeedleColor);
        needle->SetMax(60);
        needle->SetRotation(TRot::A90);
        // The needle must lie above the dial pictures, or they could cover it.
        needle->raise();
    }
    FormPaint();
    FormCreate();
}

TFaktData::~TFaktData()
{
    if (FaktData == this)
        FaktData = nullptr;
}

void TFaktData::FormPaint()
{
    // All backgrounds are loaded here once; UpdateFactors then only switches which one is visible.
    setPicture(*this, "FaktBMP", FactorLegendPicture());
    setPicture(*this, "AirConsImg0", AirDialPicture(0));
    setPicture(*this, "AirConsImg1", AirDialPicture(1));
    setPicture(*this, "AirConsImg2", AirDialPicture(2));
}

void TFaktData::UpdateFactors(int n)
{
    if (!haveBuffer())
        return;
    const int last = lastSample();
    const int at = std::clamp(n, 0, last);
    // Sample n counts twice.
    int bubbles = 0, work = 0, cold = 0, count = 0;
    // Up to two neighbours on each side, cut off at the ends of the dive: at sample 0 only samples
    // 0 to 2 take part.
    for (int i = std::max(at - 2, 0); i <= std::min(at + 2, last); ++i) {
        const TSample& s = sampleAt(i);
        const int times = i == at ? 2 : 1;
        bubbles += times * s.BubbleClass();
        work += times * s.WorkClass();
        cold += times * s.ColdClass();
        ++count;
    }
    // One more than the samples read, because the middle one counts twice. Work classes 2, 2, 4,
    // 2, 2 add up to 16, divided by 6 gives 2.67, and the bar stands at 33.
    const double divisor = count + 1;
    const double workAverage = work / divisor;
    // The factor 12.5 stretches a class average of 8 to a full bar of 100.
    if (auto* g = gauge(*this, "BubbleBar"))
        g->setProgress(RoundLong(bubbles / divisor * 12.5));
    if (auto* g = gauge(*this, "WorkBar"))
        g->setProgress(RoundLong(workAverage * 12.5));
    if (auto* g = gauge(*this, "TempBar"))
        g->setProgress(RoundLong(cold / divisor * 12.5));

    // The needle rests at 0 without consumption data.
    int value = 0;
    if (hasConsumption(CurrentDive)) {
        const bool imperial = Desktop.Imperial();
        setVisible("AirConsImg0", false);
        setVisible("AirConsImg1", !imperial);
        setVisible("AirConsImg2", imperial);
        // The averages above clamp n to the dive, but past its last sample the needle drops to 0.
        if (n <= last) {
            // An IsScr() dive takes one fixed value from the buffer. Otherwise consumption rises
            // in a straight line with the averaged work, starting from 8 at no work. No conversion
            // is needed for the imperial dial, whose figures stand at the litre positions.
            const double c = CurrentDive->IsScr() ? DiveBuffer->Consumption : ConsumptionSlope * workAverage + 8.0;
            value = RoundLong(c);
        }
    } else {
        setVisible("AirConsImg0", true);
        setVisible("AirConsImg1", false);
        setVisible("AirConsImg2", false);
    }
    if (auto* needle = controlAs<TNeedle>("AirCons")) {
        needle->SetValue(value);
        needle->raise();
    }
}

// ---------------------------------------------------------------- the computer's display

TDiveComp::TDiveComp() : TSimForm(platform::designedForm<Ui::TDiveComp>(), TDesktopRec::kDiveCompWindow)
{
    DiveComp = this;
    FormPaint();
    FormCreate();
}

TDiveComp::~TDiveComp()
{
    if (DiveComp == this)
        DiveComp = nullptr;
}

void TDiveComp::FormPaint()
{
    for (const char* name : {"NostopImg", "DecoStopImg", "CNSImg", "AscImg", "mImg", "ftImg"})
        setPicture(*this, name, DisplaySignPicture(name));
}

void TDiveComp::place(const char* name, int top)
{
    // Only the height changes; the column comes from the form.
    if (QWidget* w = control(name))
        w->move(w->x(), top);
}

void TDiveComp::PaintDisplay(int n)
{
    if (!haveBuffer())
        return;
    setVisible("DiveComputer", true);
    const bool oxygen = CurrentDive && (CurrentDive->IsFamilyF() || CurrentDive->IsFamilyA());
    // The layout: with the oxygen line, or without.
    const int tops[2][6] = {{8, 24, 32, 34, 56, 58}, {4, 16, 24, 26, 42, 44}};
    // The oxygen layout moves the rows up, for example Max from 56 to 42, to make room for the
    // line at 64.
    const int* t = tops[oxygen ? 1 : 0];
    for (const char* name : {"Depth", "Time"})
        place(name, t[0]);
    place("CNSImg", t[1]);
    for (const char* name : {"Asc", "oTox"})
        place(name, t[2]);
    place("AscImg", t[3]);
    for (const char* name : {"Max", "Level", "Deco", "mImg", "ftImg"})
        place(name, t[4]);
    for (const char* name : {"NostopImg", "DecoStopImg"})
        place(name, t[5]);
    for (const char* name : {"O2", "O2Label", "pO2Label"}) {
        place(name, 64);
        setVisible(name, oxygen);
    }
    setVisible("Line", oxygen);
    setVisible("CNSImg", oxygen);

    const TSample& s = sampleAt(n);
    // Three samples advance the shown time by one: n = 100 gives " 33:". n is not clamped to the
    // dive's end here, unlike the depth.
    std::string time = std::to_string(std::max(n, 0) / 3);
    // Pads to three characters. The size test keeps the unsigned subtraction from wrapping on
    // longer numbers.
    time.insert(0, time.size() < 3 ? 3 - time.size() : 0, ' ');
    setText("Time", time + ":");
    // A depth pressure of 1 counts as 10 metres, so 2.5 becomes 2500 hundredths, or 25 metres.
    setText("Depth", lengthText(s.DepthPressure() * 1000, false));
    setText("Max", lengthText(CurrentDive ? CurrentDive->MaxDepth : 0,
                              !CurrentDive || CurrentDive->MaxDepth == TDiveRec::kEmpty));

    // Clears the signs left by the previous paint, so each branch below turns on just its own.
    auto hideState = [this] {
        for (const char* name : {"NostopImg", "DecoStopImg", "AscImg", "mImg", "ftImg"})
            setVisible(name, false);
    };
    // The replay has not reached this sample, so its computed values are not shown; depth, time
    // and maximum depth are.
    if (ReplayIndex < n) {
        hideState();
        for (const char* name : {"Asc", "Level", "Deco"})
            setText(name, "");
        // Undoes the visibility set above for this paint; the next paint sets it again.
        for (const char* name : {"O2", "O2Label", "pO2Label"})
            setVisible(name, false);
        return;
    }
    if (s.CeilingLevel != 0) {
        hideState();
        setVisible("DecoStopImg", true);
        setVisible("AscImg", true);
        setVisible(Desktop.Imperial() ? "ftImg" : "mImg", true);
        setText("Asc", std::to_string(s.TotalAscentMinutes) + ":");
        // Levels above 10 use the label of level 10, which bounds the index.
        setText("Level", std::to_string(Model.LevelLabels[std::min<std::size_t>(s.CeilingLevel, 10)]));
        setText("Deco", std::to_string(s.FirstStopMinutes) + ":");
    } else {
        hideState();
        setVisible("NostopImg", true);
        setText("Asc", "");
        setText("Level", "");
        // The Deco field has two meanings: minutes at the first stop under a ceiling, remaining
        // no-stop minutes without one.
        setText("Deco", std::to_string(s.NoStopMinutes) + ":");
    }
    if (oxygen) {
        setText("oTox", std::to_string(s.OxDosePercent) + "%");
        setText("O2Label", StrReal(s.OxygenFraction * 100, 3, 0) + "%");
        setText("pO2Label", StrReal(s.OxygenPressure, 4, 2) + "bar");
    } else {
        setText("oTox", "");
    }
}
