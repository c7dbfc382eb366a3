#pragma once
// The statistics windows over small fixture logbooks: every box answered by script, print
// kind 7 run through the page loop into PDFs of a temporary folder, as the main view runs
// it, and a chart window opened alone when the launcher is not what a test is about.

#include "tests/mavix/stats/StatFixture.h"

#include "mavix/print/PrintJob.h"
#include "mavix/stats/dialogs/StatisticDlg.h"
#include "platform/print/PageLoop.h"
#include "tests/mavix/print/JobClient.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QImage>

#include <memory>
#include <string>

namespace stattest {

class StatDlgTest : public StatTest {
protected:
    void SetUp() override
    {
        StatTest::SetUp();
        theStatChartChoice = 0;
        thePrintJob.Reset();
        thePrintJob.m_sendCommand = [this](int) {
            result = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
        };
        platform::setDefaultPrinterStandIn("none");
    }
    void TearDown() override
    {
        thePrintJob.m_sendCommand = nullptr;
        thePrintJob.Reset();
        platform::setDefaultPrinterStandIn("");
        QApplication::processEvents();
        StatTest::TearDown();
    }

    std::string Pdf(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Opens the window of a chart alone at a corner.
    template <class Chart>
    platform::DialogDriver Open(Chart& chart, QPoint corner = QPoint(200, 100))
    {
        chart.m_placement = QRect(corner, QSize(10, 10));
        chart.Create();
        return platform::DialogDriver(*chart.Window());
    }

    // The colour of the pixel of a rendered control at a point (0x00BBGGRR).
    static ColorRef Pixel(platform::Dialog& dlg, int id, int x, int y)
    {
        const QImage image = dlg.renderControl(id);
        const QRgb p = image.pixel(x, y);
        return ColorRef(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    }

    platform::UiScript script;
    JobClient client;
    platform::PrintResult result;
};

} // namespace stattest
