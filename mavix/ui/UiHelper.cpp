/*
 * Gathers what several windows need for showing figures: numbers and times as text, statistic
 * bars, printed page headers and footers, file names, list selection and messages. Each bar exists
 * in two forms: one paints into a given context, the other registers a handler that calls the
 * first whenever the control is drawn. Both scale by width / maximum and clip through barLength.
 * Printing counts in tenths of a millimetre with y falling down the page. The constructor also
 * connects the string table and the message caption to the platform layer.
 */
#include "mavix/ui/UiHelper.h"

#include "mavix/core/AxisStep.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/FoldedCompare.h"
#include "mavix/core/StringTable.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Controls.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Its constructor does the platform setup, and the draw handlers keep a pointer to the helper they
// were registered through, so that helper must outlive the dialogs.
CUiHelper theUiHelper;

namespace {

// Indexed by the number of decimals; a maxDecimals above 4 would read past the end.
const char* const kDoubleFormats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f"};

std::string formatNumber(double value, int decimals, int maxDecimals)
{
    // A number of decimals outside the range gives an empty text, not a rounded number.
    if (decimals < 0 || decimals > maxDecimals)
        return "";
    // Large enough for the longest double: a sign, 309 digits, the point and 4 decimals make 315
    // characters.
    char buf[400];
    std::snprintf(buf, sizeof buf, kDoubleFormats[decimals], value);
    return buf;
}

// min(width, value × f truncated), never below 0.
int barLength(float value, float factor, int width)
{
    float scaled = value * factor;
    // Written as a negation so that NaN also ends here with length 0.
    if (!(scaled > 0.0f))
        return 0;
    // Compared as float before the conversion, since a value too large for int must not be cast.
    // With width 200 and maximum 80 the factor is 2.5, so 30 gives 75 pixels and 100 is clipped to
    // 200.
    if (scaled >= float(width))
        return width;
    return std::min(width, int(scaled));
}

void fill(platform::DrawContext& dc, int left, int top, int length, int bottom, ColorRef c)
{
    // Empty areas are skipped, which lets callers pass zero lengths freely. The mask drops the top
    // byte and keeps the three colour bytes.
    if (length > 0 && bottom > top)
        dc.fillRect(platform::Rect{left, top, left + length, bottom}, c & 0x00FFFFFF);
}

platform::Color backgroundOf(const QWidget* w)
{
    return w ? platform::fromQColor(w->palette().color(QPalette::Window)) : 0xFFFFFF;
}

} // namespace

CUiHelper::CUiHelper()
{
    // From here on the platform layer can load its texts from the program's string table.
    platform::setStringSource(&StringTable::Load);
    platform::setMessageCaption("Mavix");
}

CUiHelper::~CUiHelper() = default;

void CUiHelper::DdxDouble(platform::DataExchange& dx, int id, double value, int decimals) const
{
    // The value comes in by copy, so these functions only display; nothing typed in the control
    // finds its way back.
    dx.show(id, formatNumber(value, decimals, 4));
}

void CUiHelper::DdxFloat(platform::DataExchange& dx, int id, float value, int decimals) const
{
    // Floats are allowed at most 2 decimals, doubles 4; asking for 3 here shows an empty field.
    dx.show(id, formatNumber(double(value), decimals, 2));
}

void CUiHelper::DdxPercent(platform::DataExchange& dx, int id, float part, int decimals,
                           float total) const
{
    DdxFloat(dx, id, Percent(part, total), decimals);
}

float CUiHelper::Percent(float part, float total) const
{
    // An empty total counts as 0 percent and avoids the division by zero.
    if (total == 0.0f)
        return 0.0f;
    float hundred = part * 100.0f;
    return hundred / total;
}

void CUiHelper::DdxMinSec(platform::DataExchange& dx, int id, int seconds) const
{
    char buf[32];
    // Minutes are not carried into hours: 3725 seconds show as 62:05.
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    dx.show(id, buf);
}

void CUiHelper::FormatHoursMinutes(std::string& out, float minutes) const
{
    float whole = std::trunc(minutes);
    int m = int(whole);
    float fraction = minutes - whole;
    // A fraction above 0.4 counts as a full minute. The carry comes before the split into hours,
    // so 59.5 gives 01:00 and not 00:60, while 125.3 gives 02:05.
    if (fraction > 0.4f)
        ++m;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d H:M", m / 60, m % 60);
    out = buf;
}

int CUiHelper::RoundUpToStep(int value, int step) const
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::RoundUpToStep(value, step);
}

// ---------------------------------------------------------------- bars

void CUiHelper::DrawBar(platform::DrawContext& dc, int width, int height, float value,
                        float maximum, ColorRef color) const
{
    // Without a maximum there is no scale, so nothing is painted.
    if (maximum == 0.0f)
        return;
    float f = float(width) / maximum;
    fill(dc, 0, 0, barLength(value, f, width), height, color);
}

void CUiHelper::DrawTotalBar(platform::DrawContext& dc, int width, int height, float a,
                             float b, float c, float maximum) const
{
    if (maximum == 0.0f)
        return;
    const ColorRef* colors = theSettings.m_statColors;
    float f = float(width) / maximum;
    // Three bars are painted over each other from the left, longest first, so the order matters.
    // With a = 10, b = 20, c = 30, maximum 60 and width 120 they are 120, 100 and 60 long: c shows
    // at 0-60, b at 60-100 and a at 100-120.
    fill(dc, 0, 0, barLength(a + b + c, f, width), height, colors[0]);
    fill(dc, 0, 0, barLength(b + c, f, width), height, colors[1]);
    if (c != 0.0f)
        fill(dc, 0, 0, barLength(c, f, width), height, colors[2]);
}

void CUiHelper::DrawLanes(platform::DrawContext& dc, int width, int height, float main,
                          ColorRef color, const std::vector<Lane>& lanes, float maximum) const
{
    // The callers have already excluded a maximum of 0.
    float f = float(width) / maximum;
    // Each lane takes 3 pixels from the bottom. At height 20 with two lanes the main bar covers
    // 0-14 and the lanes 14-17 and 17-20. If the lanes need the whole height, the main bar
    // vanishes.
    int mainBottom = std::max(0, height - 3 * int(lanes.size()));
    fill(dc, 0, 0, barLength(main, f, width), mainBottom, color);
    int top = mainBottom;
    for (const Lane& lane : lanes) {
        fill(dc, 0, top, barLength(lane.value, f, width), top + 3, lane.color);
        top += 3;
    }
}

void CUiHelper::DrawBarWithTwoLanes(platform::DrawContext& dc, int width, int height,
                                    float main, float s1, float s2, float maximum,
                                    ColorRef color) const
{
    if (maximum == 0.0f)
        return;
    const ColorRef* colors = theSettings.m_statColors;
    std::vector<Lane> lanes;
    // A zero value gets no lane and leaves its height to the main bar; the other lane keeps its
    // own colour.
    if (s1 != 0.0f)
        lanes.push_back({s1, colors[0]});
    if (s2 != 0.0f)
        lanes.push_back({s2, colors[1]});
    DrawLanes(dc, width, height, main, color, lanes, maximum);
}

void CUiHelper::DrawBarWithThreeLanes(platform::DrawContext& dc, int width, int height,
                                      float main, float s1, float s2, float s3, float maximum,
                                      ColorRef color) const
{
    if (maximum == 0.0f)
        return;
    const ColorRef* colors = theSettings.m_statColors;
    std::vector<Lane> lanes;
    const float values[3] = {s1, s2, s3};
    // The colour follows the position of the value, not of the lane, so s3 has colors[2] even when
    // s2 is 0 and left out.
    for (int i = 0; i < 3; ++i)
        if (values[i] != 0.0f)
            lanes.push_back({values[i], colors[i]});
    // A single remaining lane is dropped and the main bar takes the full height; the version with
    // two lanes keeps a single one.
    if (lanes.size() < 2)
        lanes.clear();
    DrawLanes(dc, width, height, main, color, lanes, maximum);
}

void CUiHelper::ShowOnControl(platform::Dialog& dialog, int id,
                              platform::Dialog::DrawHandler handler) const
{
    QWidget* w = dialog.control(id);
    if (!w)
        return;
    // The handler is registered before the repaint, so the bar appears at once. The background is
    // taken from the control's palette to blend with the dialog.
    dialog.onDraw(id, std::move(handler), backgroundOf(w));
    w->repaint();
}

void CUiHelper::DrawBar(platform::Dialog& dialog, int id, float value, float maximum,
                        ColorRef color) const
{
    if (maximum == 0.0f)
        return;
    // The figures are captured by value because the handler runs after this call has returned.
    // Width and height arrive with each drawing, so the bar fits the control's current size.
    ShowOnControl(dialog, id, [this, value, maximum, color](platform::DrawContext& dc, int w,
                                                            int h) {
        DrawBar(dc, w, h, value, maximum, color);
    });
}

void CUiHelper::DrawTotalBar(platform::Dialog& dialog, int id, float a, float b, float c,
                             float maximum) const
{
    if (maximum == 0.0f)
        return;
    ShowOnControl(dialog, id, [this, a, b, c, maximum](platform::DrawContext& dc, int w, int h) {
        DrawTotalBar(dc, w, h, a, b, c, maximum);
    });
}

void CUiHelper::DrawBarWithTwoLanes(platform::Dialog& dialog, int id, float main, float s1,
                                    float s2, float maximum, ColorRef color) const
{
    if (maximum == 0.0f)
        return;
    // Naming the same method inside the handler picks the overload that takes a DrawContext, so
    // this does not register itself again.
    ShowOnControl(dialog, id, [=, this](platform::DrawContext& dc, int w, int h) {
        DrawBarWithTwoLanes(dc, w, h, main, s1, s2, maximum, color);
    });
}

void CUiHelper::DrawBarWithThreeLanes(platform::Dialog& dialog, int id, float main, float s1,
                                      float s2, float s3, float maximum, ColorRef color) const
{
    if (maximum == 0.0f)
        return;
    ShowOnControl(dialog, id, [=, this](platform::DrawContext& dc, int w, int h) {
        DrawBarWithThreeLanes(dc, w, h, main, s1, s2, s3, maximum, color);
    });
}

// ---------------------------------------------------------------- printing

void CUiHelper::MmToDevice(int* x, int* y, double xMm, double yMm) const
{
    // Either pointer may be null when only one coordinate is wanted. Ten units make a millimetre
    // and y is negated: 105 mm across and 10 mm down become 1050 and -100.
    if (x)
        *x = int(std::lround(xMm * 10.0));
    if (y)
        *y = int(std::lround(yMm * -10.0));
}

int CUiHelper::PrintHeader(platform::DrawContext& dc, int pageWidthMm, const std::string& title,
                           const std::string& line1, const std::string& line2) const
{
    const platform::Font big = platform::Font::points("Times New Roman", 22);
    const platform::Font small = platform::Font::points("Times New Roman", 14);
    // The first selectFont returns the caller's font; it is kept for the end, while the later
    // switch to the small font discards its result.
    platform::Font oldFont = dc.selectFont(big);
    platform::TextAlign oldAlign = dc.setTextAlign(platform::TextAlign::Center);
    const int bigHeight = dc.textExtent("Ag").cy;

    int x = 0;
    int y = 0;
    // Text is centred on x, so half the page width puts it in the middle; the title starts 10 mm
    // below the top.
    MmToDevice(&x, &y, pageWidthMm / 2.0, 10);
    dc.textOut(x, y, title);
    // Moving down the page means subtracting.
    y -= bigHeight;

    dc.selectFont(small);
    const int smallHeight = dc.textExtent("Ag").cy;
    for (const std::string* line : {&line1, &line2}) {
        // An empty line takes no space, so the rule moves up accordingly.
        if (line->empty())
            continue;
        dc.textOut(x, y, *line);
        y -= smallHeight;
    }
    y -= smallHeight / 2;
    dc.moveTo(0, y);
    dc.lineTo(pageWidthMm * 10, y);

    dc.selectFont(oldFont);
    dc.setTextAlign(oldAlign);
    // The y where the page's content can begin, half a title line below the rule.
    return y - bigHeight / 2;
}

int CUiHelper::PrintFooter(platform::DrawContext& dc, int pageWidthMm, int bottomMm,
                           const std::string& logbookPath) const
{
    platform::TextAlign oldAlign = dc.setTextAlign(platform::TextAlign::Left);
    platform::Font oldFont = dc.selectFont(platform::Font::points("Arial", 6));
    // Converts millimetres from the top into the negative y of the page.
    const int bottom = -10 * bottomMm;
    const int height = dc.textExtent("Ag").cy;

    // The rule runs 1 mm above the text. For 280 mm and a text height of 25 it lies at -2765 and
    // the text at -2775.
    dc.moveTo(0, bottom + height + 10);
    dc.lineTo(pageWidthMm * 10, bottom + height + 10);
    std::string text;
    FormatPrintedOn(text, logbookPath);
    dc.textOut(100, bottom + height, text);

    dc.selectFont(oldFont);
    dc.setTextAlign(oldAlign);
    return bottom + 10;
}

void CUiHelper::FormatPrintedOn(std::string& out, const std::string& logbookPath) const
{
    std::string today;
    theDateUtil.FormatToday(today);
    // A logbook without a path gets the date alone, without empty angle brackets.
    if (logbookPath.empty()) {
        out = "Ausgedruckt am: " + today;
        return;
    }
    std::string name;
    FormatFileName(name, logbookPath);
    out = "<" + name + "> Ausgedruckt am: " + today;
}

void CUiHelper::FormatFileName(std::string& out, const std::string& path) const
{
    platform::PathParts parts = platform::splitPath(path);
    std::string name = parts.name;
    std::string ext = parts.ext;
    // Only plain a-z and A-Z are converted, by arithmetic and independent of the locale; accented
    // letters stay as they are. The name "urlaub" becomes "Urlaub", and the letters "LOG" in an
    // extension become "log".
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = char(name[0] - 'a' + 'A');
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    out = name + ext;
}

// ---------------------------------------------------------------- texts

void CUiHelper::FoldFirstLetter(std::string& out, const std::string& text) const
{
    ::FoldFirstLetter(out, text);
}

int CUiHelper::CompareFolded(const std::string& a, const std::string& b) const
{
    // As with RoundUpToStep, the :: reaches the free function instead of recursing.
    return ::CompareFolded(a, b);
}

// ---------------------------------------------------------------- list views

void CUiHelper::SelectListItem(platform::Dialog& dialog, int listId, int item) const
{
    // The exchange comes first, so whatever it does to the list happens before the selection is
    // made.
    dialog.exchangeData(false);
    platform::ReportList list(dialog.control(listId));
    list.ensureVisible(item);
    list.selectItem(item);
    // The focus goes to the list so that the keyboard acts on the selected item.
    if (QWidget* w = dialog.control(listId))
        w->setFocus(Qt::OtherFocusReason);
}

void CUiHelper::DeselectListItem(platform::Dialog& dialog, int listId, int item) const
{
    dialog.exchangeData(false);
    platform::ReportList(dialog.control(listId)).deselectItem(item);
}

int CUiHelper::ComputerTypeName(std::string& text, int code) const
{
    char key[16];
    // The code is brought into 0-255 even when negative, as % keeps the sign in C++: -1 gives
    // CT255 and 261 gives CT005.
    std::snprintf(key, sizeof key, "CT%03d", ((code % 256) + 256) % 256);
    // The caller's text serves as the default, so getting it back means no other name was found;
    // the result is then 0 and text is unchanged. Callers must therefore fill text beforehand.
    std::string value = platform::IniProfile::current().getString("Computertyp", key, text);
    if (value == text)
        return 0;
    text = value;
    return 1;
}

platform::Answer MavixMessage(QWidget* parent, unsigned stringId,
                              platform::MessageButtons buttons, platform::MessageIcon icon,
                              const std::vector<std::string>& args)
{
    // The placeholders are filled after loading, so the wording and the place of the arguments
    // stay in the string table.
    return platform::showMessage(
        parent, platform::fillPlaceholders(StringTable::Load(stringId), args), buttons, icon);
}
