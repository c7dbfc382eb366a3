#pragma once
// Small shared services of Mavix's windows: computed numbers into dialog controls,
// percentages, level bars, time texts, the page header and footer of every printout with
// the millimetre mapping, a compare for texts that begin with an umlaut, list-view
// selection after a refresh, and the user's names for computer types.

#include "mavix/core/AppSettings.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"

#include <string>
#include <vector>

class CUiHelper {
public:
    CUiHelper();
    virtual ~CUiHelper();

    // --- numbers into controls (written only; typed text is not read back) ---
    void DdxDouble(platform::DataExchange& dx, int id, double value, int decimals) const;
    void DdxFloat(platform::DataExchange& dx, int id, float value, int decimals) const;
    void DdxPercent(platform::DataExchange& dx, int id, float part, int decimals,
                    float total) const;
    float Percent(float part, float total) const;
    void DdxMinSec(platform::DataExchange& dx, int id, int seconds) const;
    // "%02d:%02d H:M"; a fraction above 0.4 counts as a whole minute.
    void FormatHoursMinutes(std::string& out, float minutes) const;
    // The value counted up to a multiple of step, at least step; unchanged for a step of
    // 0 or less.
    int RoundUpToStep(int value, int step) const;

    // --- level bars ---
    // Each draws on a context of the control's size whose background has just been
    // painted; nothing is drawn when the maximum is 0. Lengths below 0 are drawn as 0.
    void DrawBar(platform::DrawContext& dc, int width, int height, float value,
                 float maximum, ColorRef color) const;
    void DrawTotalBar(platform::DrawContext& dc, int width, int height, float a, float b,
                      float c, float maximum) const;
    void DrawBarWithTwoLanes(platform::DrawContext& dc, int width, int height, float main,
                             float s1, float s2, float maximum, ColorRef color) const;
    void DrawBarWithThreeLanes(platform::DrawContext& dc, int width, int height, float main,
                               float s1, float s2, float s3, float maximum,
                               ColorRef color) const;
    // The same on a static control of a dialog: the control shows the bar from now on
    // (repainted at once); with a maximum of 0 the control is left alone.
    void DrawBar(platform::Dialog& dialog, int id, float value, float maximum,
                 ColorRef color) const;
    void DrawTotalBar(platform::Dialog& dialog, int id, float a, float b, float c,
                      float maximum) const;
    void DrawBarWithTwoLanes(platform::Dialog& dialog, int id, float main, float s1, float s2,
                             float maximum, ColorRef color) const;
    void DrawBarWithThreeLanes(platform::Dialog& dialog, int id, float main, float s1,
                               float s2, float s3, float maximum, ColorRef color) const;

    // --- printing in the 0.1 mm mapping ---
    void MmToDevice(int* x, int* y, double xMm, double yMm) const;
    // Returns the first device y below the header.
    int PrintHeader(platform::DrawContext& dc, int pageWidthMm, const std::string& title,
                    const std::string& line1, const std::string& line2) const;
    // Returns the bottom position plus 10.
    int PrintFooter(platform::DrawContext& dc, int pageWidthMm, int bottomMm,
                    const std::string& logbookPath) const;
    void FormatPrintedOn(std::string& out, const std::string& logbookPath) const;
    void FormatFileName(std::string& out, const std::string& path) const;

    // --- texts (Windows-1252) ---
    void FoldFirstLetter(std::string& out, const std::string& text) const;
    int CompareFolded(const std::string& a, const std::string& b) const;

    // --- list views ---
    // Refreshes the dialog's controls from its members, then selects, focuses and shows
    // the item and gives the list the focus.
    void SelectListItem(platform::Dialog& dialog, int listId, int item) const;
    void DeselectListItem(platform::Dialog& dialog, int listId, int item) const;

    // The user's name for a computer type (section "Computertyp", key "CT%03d" of the
    // program's INI file) replaces the text when it differs: 1, else 0.
    int ComputerTypeName(std::string& text, int code) const;

private:
    struct Lane {
        float value;
        ColorRef color;
    };
    // The main bar over the lanes, the first lane highest.
    void DrawLanes(platform::DrawContext& dc, int width, int height, float main,
                   ColorRef color, const std::vector<Lane>& lanes, float maximum) const;
    void ShowOnControl(platform::Dialog& dialog, int id,
                       platform::Dialog::DrawHandler handler) const;
};

extern CUiHelper theUiHelper;

// A message box of Mavix by string number, placeholders filled from args.
platform::Answer MavixMessage(QWidget* parent, unsigned stringId,
                              platform::MessageButtons buttons = platform::MessageButtons::Ok,
                              platform::MessageIcon icon = platform::MessageIcon::Warning,
                              const std::vector<std::string>& args = {});
