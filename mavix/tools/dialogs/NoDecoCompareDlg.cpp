/*
 * Draws the no-decompression limits of up to five tables as curves in one image. A click on a
 * switch leads to Redraw, which reads the boxes into s_shown and passes them to ChartImage. The
 * table index links kSwitches, s_shown, the colour slots and the cases in ChartImage, so an order
 * changed in one has to be changed in all of them. s_shown is static, so the choice outlives the
 * dialog.
 */
#include "mavix/tools/dialogs/NoDecoCompareDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/draw/Chart.h"
#include "mavix/ui/ColorDlgs.h"
#include "platform/gfx/PainterContext.h"

#include "ui_dlg134.h"

#include <QShowEvent>

#include <algorithm>

namespace {

const platform::DialogTemplate kTemplate134 = platform::formTemplate<Ui::Dlg134>(134);

// Slots of the chart's colours: one a table, then these.
enum { kColorBackground = 5, kColorText = 6, kColorLines = 7 };

constexpr int kSwitches[CNoDecoCompareDlg::kTables] = {
    CNoDecoCompareDlg::kIdDeco92Sea, CNoDecoCompareDlg::kIdDeco92Mountain,
    CNoDecoCompareDlg::kIdUsNavy, CNoDecoCompareDlg::kIdCorvexLow,
    CNoDecoCompareDlg::kIdCorvexHigh};

} // namespace

int CNoDecoCompareDlg::s_shown[kTables] = {1, 1, 1, 1, 1};

CNoDecoCompareDlg::CNoDecoCompareDlg(QWidget* parent) : platform::Dialog(kTemplate134, parent)
{
    for (int id : kSwitches)
        onClicked(id, [this] { Redraw(); });
    onClicked(kIdColor, [this] { OnColor(); });
}

void CNoDecoCompareDlg::exchange(platform::DataExchange& dx)
{
    for (int t = 0; t < kTables; ++t)
        dx.check(kSwitches[t], s_shown[t]);
}

void CNoDecoCompareDlg::showEvent(QShowEvent* event)
{
    platform::Dialog::showEvent(event);
    Redraw();
}

QImage CNoDecoCompareDlg::ChartImage(int width, int height, const int shown[kTables])
{
    const ColorRef* colors = theSettings.m_nullColors;
    QImage image = platform::makeBitmap(std::max(1, width), std::max(1, height),
                                        colors[kColorBackground]);
    platform::ImageContext dc(image);
    CChart chart(colors[kColorLines], colors[kColorText], 42, 24, image.width() - 60,
                 image.height() - 48);
    // The horizontal axis counts depth entries from 0, not metres. The vertical range of 200 with
    // a step of 20 makes ten divisions.
    chart.SetRanges(0, kNoDecoDepths - 1, 0, 200);
    chart.SetYStep(20);
    chart.DrawTableAxes(dc, kNoDecoDepths);
    double values[kNoDecoValues];
    for (int t = 0; t < kTables; ++t) {
        if (!shown[t])
            continue;
        // The count starts afresh for each table because the US Navy table has its own number of
        // depths. The buffer is shared, and the count keeps values left by an earlier table out of
        // the curve.
        int count = kNoDecoDepths;
        switch (t) {
        case 0: LoadDeco92Limits(values, 1); break;
        case 1: LoadDeco92Limits(values, 0); break;
        case 2: LoadUsNavyLimits(values); count = kNoDecoUsNavyDepths; break;
        case 3: LoadCorvexLimits(values, 1); break;
        default: LoadCorvexLimits(values, 0); break;
        }
        chart.DrawTableCurve(dc, colors[t], 2, values, count);
    }
    return image;
}

void CNoDecoCompareDlg::Redraw()
{
    // Must come first, or the chart would still show the switches as they were before the click.
    exchangeData(true);
    if (QWidget* chart = control(kIdChart))
        setControlImage(kIdChart, ChartImage(chart->width(), chart->height(), s_shown));
}

void CNoDecoCompareDlg::OnColor()
{
    CTableColorDlg dlg(this);
    // The colour dialog's result is in the work set and becomes current only on OK; after a cancel
    // the chart is redrawn with the old colours.
    if (dlg.runModal() == platform::kResultOk)
        std::copy_n(theSettings.m_nullColorsWork, CAppSettings::kNullColors,
                    theSettings.m_nullColors);
    Redraw();
}
