#pragma once
// The drawing of a dive's profile graph on any drawing context and rectangle: time and
// depth scales, the computer's warning flags in four rows under the profile, the oxygen
// curve of SCR dives, the maximum operating depth of nitrox dives, the profile coloured by
// the progress of the model replay, and the cursor. The profile window draws it on screen,
// printing on paper.
//
// The graph draws the dive work buffer (DiveBuffer), which GraphSetup fills for the dive.

#include "kovenwin/core/DiveBuffer.h"
#include "platform/gfx/DrawContext.h"

#include <array>
#include <cstdint>
#include <functional>

class TDiveRec;

struct TGraphState {
    int MinuteSpan = 0;   // whole minutes of the dive + 1
    int DepthSpan = 0;    // deepest depth in display units + 1
    std::uint8_t ShowFlagRows = 1;
    std::array<int, 4> RowY{};
    int RowHeight = 0;
    int MinuteIntervals = 0, DepthIntervals = 0, MinuteStep = 0, DepthStep = 0;
    double XScale = 0, YScale = 0;  // pixels a minute, pixels a depth unit
    double UnitFactor = 10.0;       // depth units a bar of depth pressure
    int LeftMargin = 0, GraphWidth = 0, GraphBottom = 0, Width = 0, Height = 0, DepthHeight = 0;
    int Cursor = 0;       // the sample under the cursor
    int LabelWidth = 0;   // width of "0000'"
    platform::DrawContext* Canvas = nullptr;
    platform::Point Origin;
    int Right = 0, Bottom = 0;
    std::uint8_t Printing = 0;
    int FlagArea = 0;
    const TDiveRec* Dive = nullptr;
    // The last layout had room for a graph (nothing is drawn and the mouse is ignored
    // without).
    bool LaidOut = false;
};

extern TGraphState GraphState;

// Colours of the graph.
namespace graphcolors {
constexpr platform::Color kCyan = platform::rgb(0, 255, 255);
constexpr platform::Color kMagenta = platform::rgb(255, 0, 255);
constexpr platform::Color kBlue = platform::rgb(0, 0, 255);
constexpr platform::Color kGreen = platform::rgb(0, 128, 0);
constexpr platform::Color kGrey = platform::rgb(128, 128, 128);
constexpr platform::Color kWhite = platform::rgb(255, 255, 255);
constexpr platform::Color kBlack = platform::rgb(0, 0, 0);
} // namespace graphcolors

// The background of the graph on screen (the forms' button face).
extern platform::Color GraphFaceColor;

// Remembers the dive, the canvas and whether it is for the printer, fills the work buffer
// for the dive and prepares the canvas (brush, font, label width).
void GraphSetup(const TDiveRec& dive, platform::DrawContext* canvas, bool printing);
// The canvas settings of GraphSetup on another canvas (a new picture of the same graph).
void PrepareGraphCanvas(platform::DrawContext& canvas);
// Lays out and draws the whole graph into the rectangle of the canvas, with the cursor
// line when asked. False when the rectangle has no room for a graph.
bool DrawGraph(const platform::Rect& rect, bool withCursor);
// Moves the cursor to a sample (ignored outside 0 .. LastSample); on a canvas in use the
// old line is erased and the new one drawn, both in exclusive-or.
void SetCursor(int sample);
// The cursor line at a sample, in exclusive-or, on a canvas (drawing it twice erases it).
void DrawCursorLine(platform::DrawContext& dc, int sample);
// The segment of the profile that the replay has just computed (from sample index - 1
// to sample index), thicker, in white or, after a warning sample, magenta.
void DrawReplayedSegment(platform::DrawContext& dc, int index);
// The sample under a point of the canvas (horizontally), or -1 when the graph is not
// laid out.
int SampleAtX(int x);

// Coordinates of the last layout, offset by the rectangle's origin.
int GraphX(double minutes);
int GraphY(double depthUnits);
int GraphYOfFraction(double fraction);

// What the cursor's sample means to the simulation windows; set by them.
extern std::function<void(int sample)> SimWindowsHook;
// The simulation windows show the sample, when a dive is selected.
void UpdateSimWindows(int sample);

// Which step of a choice the layout takes (exposed for the tests).
int ChooseMinuteStep(int minuteSpan, int graphWidth, int labelWidth);
// The depth step and interval count.
std::pair<int, int> ChooseDepthScale(int depthSpan, int graphBottom, int labelWidth);
