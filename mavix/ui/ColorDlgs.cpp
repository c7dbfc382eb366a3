/*
 * Lets the user change three lists of colours held in the settings and see the result before
 * accepting it. Each dialog's constructor copies the current list into a working copy; the define,
 * default and open handlers change that copy and then ask for a repaint. The previews read the
 * working copy whenever they are painted, so no colour is cached in a dialog. The chosen radio
 * button lives in a static index, which the profile and table dialogs translate to a slot through
 * a table and the statistics dialog uses directly.
 */
#include "mavix/ui/ColorDlgs.h"

#include "mavix/draw/Chart.h"
#include "mavix/tools/NoDecoLimits.h"
#include "mavix/ui/UiHelper.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"

#include "ui_dlg133.h"
#include "ui_dlg135.h"
#include "ui_dlg137.h"

#include <algorithm>

namespace {

enum {
    IDC_RADIO_FIRST = 1024,
    IDC_PREVIEW = 1025,
    IDC_LANE_PREVIEW = 1141,
    IDC_PROFILE_DEFINE = 1020,
    IDC_PROFILE_SAVE = 1021,
    IDC_DEFAULT = 1022,
    IDC_PROFILE_OPEN = 1023,
    IDC_TABLE_DEFINE = 1032,
    IDC_STAT_DEFINE = 1044,
    IDC_STAT_DEFAULT = 1045,
    IDC_STAT_SAMPLE_FIRST = 1306,
};

const platform::DialogTemplate kTemplate133 = platform::formTemplate<Ui::Dlg133>(133);
const platform::DialogTemplate kTemplate135 = platform::formTemplate<Ui::Dlg135>(135);
const platform::DialogTemplate kTemplate137 = platform::formTemplate<Ui::Dlg137>(137);

// The colour as drawn: a foreign file's high byte is not a colour.
constexpr ColorRef Drawn(ColorRef c) { return c & 0x00FFFFFF; }

// Button position to colour slot: the second button edits slot 2 and the third slot 1, so a
// button's index must not be used as a slot directly.
const int kProfileSlots[8] = {0, 2, 1, 3, 6, 5, 4, 7};
const int kTableSlots[8] = {0, 1, 2, 3, 4, 5, 7, 6};

// Picks a colour for one slot of a working copy; true when one was chosen.
bool DefineColor(QWidget* parent, ColorRef& slot)
{
    // The picker works on its own copy of the colour; on cancel the slot keeps its full value,
    // high byte included.
    CGetColor picker(slot, 0, parent);
    if (picker.RunModal() != platform::kResultOk)
        return false;
    slot = picker.GetColor();
    return true;
}

platform::FileDialogOptions SchemeDialog(bool save)
{
    platform::FileDialogOptions o;
    o.save = save;
    o.defaultExt = "cst";
    o.initialName = "*.cst";
    o.overwritePrompt = true;
    return o;
}

} // namespace

// ---------------------------------------------------------------- colour picker

CGetColor::CGetColor(ColorRef initial, int /*flags*/, QWidget* parent)
    : m_color(initial), m_parent(parent)
{
}

int CGetColor::RunModal()
{
    // The system dialog gets the masked colour, 0x01FF0000 as 0x00FF0000, while m_color changes
    // only once a colour has been chosen.
    std::optional<platform::Color> chosen = platform::chooseColor(m_parent, Drawn(m_color));
    if (!chosen)
        return platform::kResultCancel;
    m_color = *chosen;
    return platform::kResultOk;
}

// ---------------------------------------------------------------- profile colours

int CProfileColorDlg::s_index = 0;

CProfileColorDlg::CProfileColorDlg(QWidget* parent) : platform::Dialog(kTemplate133, parent)
{
    // Starting again from the current colours drops whatever an earlier, cancelled dialog left in
    // the working copy.
    std::copy_n(theSettings.m_profileColors, 8, theSettings.m_profileColorsWork);
}

int CProfileColorDlg::SlotOfIndex(int index)
{
    // Index 1 gives slot 2; anything outside 0 to 7, such as -1 for no button, falls back to slot
    // 0.
    return index >= 0 && index < 8 ? kProfileSlots[index] : 0;
}

bool CProfileColorDlg::initDialog()
{
    onClicked(IDC_PROFILE_DEFINE, [this] { OnDefineColor(); });
    onClicked(IDC_DEFAULT, [this] { OnDefault(); });
    onClicked(IDC_PROFILE_OPEN, [this] { OnOpen(); });
    onClicked(IDC_PROFILE_SAVE, [this] { OnSave(); });
    // The callback looks the colours up at each paint, so after a change to the working copy
    // redraw() is enough to update both previews.
    onDraw(IDC_PREVIEW, [](platform::DrawContext& dc, int w, int h) {
        DrawProfilePreview(dc, w, h, theSettings.m_profileColorsWork);
    });
    onDraw(IDC_LANE_PREVIEW, [](platform::DrawContext& dc, int w, int h) {
        DrawLanePreview(dc, w, h, theSettings.m_profileColorsWork);
    });
    return platform::Dialog::initDialog();
}

void CProfileColorDlg::exchange(platform::DataExchange& dx)
{
    // The order of the ids must match kProfileSlots. The numbers have gaps because 1025 and 1032
    // belong to other controls, so a range cannot replace the list.
    dx.radio({1024, 1026, 1027, 1028, 1029, 1030, 1031, 1033}, s_index);
}

void CProfileColorDlg::OnDefineColor()
{
    // Brings the radio button checked now into s_index; without it the colour would go to the slot
    // of the button read last.
    exchangeData(true);
    if (s_index < 0)
        s_index = 0;
    if (DefineColor(this, theSettings.m_profileColorsWork[SlotOfIndex(s_index)]))
        redraw();
}

void CProfileColorDlg::OnDefault()
{
    // Replaces the working copy alone; the current colours stay as they are, so cancelling still
    // undoes this.
    std::copy_n(theSettings.m_profileColorsDefault, 8, theSettings.m_profileColorsWork);
    redraw();
}

void CProfileColorDlg::OnOpen()
{
    std::optional<std::string> path = platform::runFileDialog(this, SchemeDialog(false));
    if (!path)
        return;
    // A file that cannot be read changes nothing.
    if (LoadScheme(*path, theSettings.m_profileColorsWork))
        redraw();
}

void CProfileColorDlg::OnSave()
{
    std::optional<std::string> path = platform::runFileDialog(this, SchemeDialog(true));
    if (!path)
        return;
    // The message text is in code page 1252, so the path and the reason are converted to it before
    // they are filled in.
    std::string error;
    if (!SaveScheme(*path, theSettings.m_profileColorsWork, &error))
        platform::showMessage(
            this,
            platform::fillPlaceholders("Le fichier %s n'a pas pu \xEAtre enregistr\xE9.\n%s",
                                       {platform::systemTextTo1252(*path), platform::systemTextTo1252(error)}),
            platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

bool CProfileColorDlg::LoadScheme(const std::string& path, ColorRef colors[8])
{
    std::string bytes;
    // The file is read completely before any slot is touched, which is why a failed read leaves
    // the colours intact. An empty file counts as read and sets no slot.
    if (!platform::readWholeFile(path, bytes))
        return false;
    DecodeScheme(bytes, colors);
    return true;
}

// A file of 10 bytes sets slots 0 and 1 and its last two bytes are ignored; one of 40 bytes sets
// eight slots and the rest is not looked at.
int CProfileColorDlg::DecodeScheme(std::string_view bytes, ColorRef colors[8])
{
    // Whole slots only, eight at most; the rest keep their values.
    const int count = int(std::min<size_t>(8, bytes.size() / 4));
    for (int i = 0; i < count; ++i) {
        // Unsigned bytes are needed here: where char is signed, a byte from 0x80 up would be
        // sign-extended and spill into the higher colour bytes.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
        // The bytes 10 20 30 00 (hexadecimal) become 0x00302010, whatever the byte order of the
        // machine.
        colors[i] = ColorRef(p[0]) | (ColorRef(p[1]) << 8) | (ColorRef(p[2]) << 16) |
                    (ColorRef(p[3]) << 24);
    }
    return count;
}

bool CProfileColorDlg::SaveScheme(const std::string& path, const ColorRef colors[8],
                                  std::string* error)
{
    std::string bytes;
    bytes.reserve(kSchemeBytes);
    // The mirror of DecodeScheme, low byte first. The high byte is written unmasked, so loading
    // and saving a scheme gives back the same values.
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(char((colors[i] >> (8 * b)) & 0xFF));
    return platform::writeFileAtomic(path, bytes, error);
}

void CProfileColorDlg::DrawProfilePreview(platform::DrawContext& dc, int width, int height,
                                          const ColorRef colors[8])
{
    dc.fillRect(platform::Rect{0, 0, width, height}, Drawn(colors[2]));
    // The chart keeps a margin for its labels: 26 on the left leaves 24 of the 50 on the right,
    // and 24 above leaves 24 of the 48 below.
    CChart chart(Drawn(colors[5]), Drawn(colors[4]), 26, 24, width - 50, height - 48);
    chart.SetRanges(0, 15, 0, 60);
    chart.SetYStep(10);
    chart.DrawProfileAxes(dc, 16, 1);
    chart.DrawLine(dc, Drawn(colors[3]), 2, 10, 0, 15, 0);
    chart.DrawLine(dc, Drawn(colors[0]), 3, 0, 0, 4, 45);
    chart.DrawLine(dc, Drawn(colors[0]), 3, 4, 45, 15, 45);
    // Lies exactly on the slot 0 line at 45, from 8 to 11, so it has to be drawn after that line
    // to be seen.
    chart.DrawLine(dc, Drawn(colors[6]), 3, 8, 45, 11, 45);
    chart.DrawLine(dc, Drawn(colors[1]), 2, 0, 0, 5, 52);
    chart.DrawLine(dc, Drawn(colors[1]), 2, 5, 52, 15, 52);
}

void CProfileColorDlg::DrawLanePreview(platform::DrawContext& dc, int width, int height,
                                       const ColorRef colors[8])
{
    dc.fillRect(platform::Rect{0, 0, width, height}, Drawn(colors[2]));
    // Same left edge, width and 0 to 15 range as the profile preview, so the two line up when
    // their controls are equally wide.
    CChart chart(Drawn(colors[5]), Drawn(colors[4]), 26, 4, width - 50, height - 8);
    chart.SetRanges(0, 15, 0, 60);
    chart.SetYStep(10);
    chart.DrawLaneLegend(dc, 1);
    chart.DrawLaneSegment(dc, Drawn(colors[6]), 3, 8, 11, 3);
    // Slot 7 appears in this preview alone; the profile preview shows the other seven.
    chart.DrawLaneSegment(dc, Drawn(colors[7]), 3, 0, 5, 4);
}

// ---------------------------------------------------------------- no-decompression colours

int CTableColorDlg::s_index = 0;

CTableColorDlg::CTableColorDlg(QWidget* parent) : platform::Dialog(kTemplate135, parent)
{
    std::copy_n(theSettings.m_nullColors, 8, theSettings.m_nullColorsWork);
}

int CTableColorDlg::SlotOfIndex(int index)
{
    // Only the last two buttons are crossed: index 6 gives slot 7 and index 7 gives slot 6.
    return index >= 0 && index < 8 ? kTableSlots[index] : 0;
}

bool CTableColorDlg::initDialog()
{
    onClicked(IDC_TABLE_DEFINE, [this] { OnDefineColor(); });
    onClicked(IDC_DEFAULT, [this] { OnDefault(); });
    onDraw(IDC_PREVIEW, [](platform::DrawContext& dc, int w, int h) {
        DrawPreview(dc, w, h, theSettings.m_nullColorsWork);
    });
    return platform::Dialog::initDialog();
}

void CTableColorDlg::exchange(platform::DataExchange& dx)
{
    dx.radio({1024, 1026, 1027, 1028, 1029, 1030, 1031, 1033}, s_index);
}

void CTableColorDlg::OnDefineColor()
{
    exchangeData(true);
    if (s_index < 0)
        s_index = 0;
    if (DefineColor(this, theSettings.m_nullColorsWork[SlotOfIndex(s_index)]))
        redraw();
}

void CTableColorDlg::OnDefault()
{
    std::copy_n(theSettings.m_nullColorsDefault, 8, theSettings.m_nullColorsWork);
    redraw();
}

void CTableColorDlg::DrawPreview(platform::DrawContext& dc, int width, int height,
                                 const ColorRef colors[8])
{
    // The roles differ from the profile list: the ground is slot 5 here, not 2, and the chart
    // takes slots 7 and 6.
    dc.fillRect(platform::Rect{0, 0, width, height}, Drawn(colors[5]));
    CChart chart(Drawn(colors[7]), Drawn(colors[6]), 48, 24, width - 60, height - 48);
    chart.SetRanges(0, 4, 0, 200);
    chart.SetYStep(20);
    chart.DrawTableAxes(dc, 5);
    // The first five depths of each table.
    double values[kNoDecoValues];
    // One buffer serves all five curves, so each must be drawn before the next load overwrites it.
    // The curves use slots 0 to 4 in this order.
    LoadDeco92Limits(values, 1);
    chart.DrawTableCurve(dc, Drawn(colors[0]), 2, values, 5);
    LoadDeco92Limits(values, 0);
    chart.DrawTableCurve(dc, Drawn(colors[1]), 2, values, 5);
    LoadUsNavyLimits(values);
    chart.DrawTableCurve(dc, Drawn(colors[2]), 2, values, 5);
    LoadCorvexLimits(values, 1);
    chart.DrawTableCurve(dc, Drawn(colors[3]), 2, values, 5);
    LoadCorvexLimits(values, 0);
    chart.DrawTableCurve(dc, Drawn(colors[4]), 2, values, 5);
}

// ---------------------------------------------------------------- statistics colours

int CStatColorDlg::s_index = 0;

CStatColorDlg::CStatColorDlg(QWidget* parent) : platform::Dialog(kTemplate137, parent)
{
    std::copy_n(theSettings.m_statColors, CAppSettings::kStatColors,
                theSettings.m_statColorsWork);
}

bool CStatColorDlg::initDialog()
{
    onClicked(IDC_STAT_DEFINE, [this] { OnDefineColor(); });
    onClicked(IDC_STAT_DEFAULT, [this] { OnDefault(); });
    bool r = platform::Dialog::initDialog();
    // These samples have no draw callback, so every change to the working copy must be followed by
    // ShowSamples.
    ShowSamples();
    return r;
}

void CStatColorDlg::exchange(platform::DataExchange& dx)
{
    dx.radio({1024, 1043, 1046, 1047, 1048}, s_index);
}

void CStatColorDlg::ShowSamples()
{
    // Relies on consecutive control ids: the bar of slot 2 is control 1308.
    for (int i = 0; i < CAppSettings::kStatColors; ++i)
        theUiHelper.DrawBar(*this, IDC_STAT_SAMPLE_FIRST + i, 10, 10,
                            theSettings.m_statColorsWork[i]);
}

void CStatColorDlg::OnDefineColor()
{
    exchangeData(true);
    // The index is the slot itself, with no SlotOfIndex to catch a bad value, so both ends are
    // checked before the array is used.
    if (s_index < 0 || s_index >= CAppSettings::kStatColors)
        s_index = 0;
    if (DefineColor(this, theSettings.m_statColorsWork[s_index]))
        ShowSamples();
}

void CStatColorDlg::OnDefault()
{
    std::copy_n(theSettings.m_statColorsDefault, CAppSettings::kStatColors,
                theSettings.m_statColorsWork);
    ShowSamples();
}
