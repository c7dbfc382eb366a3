#pragma once
// The no-decompression comparison (template 134, "Dans la courbeenvergleich"): the
// no-decompression limits of five tables over depth in one chart, each shown while its
// check box is set. The five switches are kept for the run.

#include "mavix/tools/NoDecoLimits.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"

#include <QImage>

class CNoDecoCompareDlg : public platform::Dialog {
public:
    enum {
        kIdQuit = 1,
        kIdColor = 1031,
        kIdChart = 1030,
        kIdDeco92Sea = 1025,
        kIdDeco92Mountain = 1026,
        kIdUsNavy = 1027,
        kIdCorvexLow = 1028,
        kIdCorvexHigh = 1029
    };
    enum { kTables = 5 };

    explicit CNoDecoCompareDlg(QWidget* parent = nullptr);

    // The limits of the tables, as the colour dialog of the chart previews them too.
    static void LoadDeco92Limits(double values[kNoDecoValues], int seaLevel)
    {
        ::LoadDeco92Limits(values, seaLevel);
    }
    static void LoadCorvexLimits(double values[kNoDecoValues], int lowAltitude)
    {
        ::LoadCorvexLimits(values, lowAltitude);
    }
    static void LoadUsNavyLimits(double values[kNoDecoValues]) { ::LoadUsNavyLimits(values); }

    // The chart for a control of this size with the tables whose switch is set.
    static QImage ChartImage(int width, int height, const int shown[kTables]);
    // Reads the switches and draws the chart.
    void Redraw();

    // Which tables are shown, in the order of their check boxes; all at the start.
    static int s_shown[kTables];

protected:
    void exchange(platform::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnColor();
};
