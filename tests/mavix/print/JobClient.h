#pragma once
// The main view's printing of thePrintJob, without the view: the job's kind on the page
// loop, for the tests of the printouts.

#include "mavix/print/PrintJob.h"
#include "platform/print/PageLoop.h"

struct JobClient : platform::PrintClient {
    bool preparePrinting(platform::PrintInfo& info) override
    {
        if (!thePrintJob.PreparePrinting(info) || !platform::doPreparePrinting(info)) {
            thePrintJob.Reset();
            return false;
        }
        return true;
    }
    void beginPrinting(platform::DrawContext&, platform::PrintInfo&) override { thePrintJob.BeginPrinting(); }
    void preparePage(platform::DrawContext& dc, platform::PrintInfo& info) override { thePrintJob.PrepareDC(dc, info); }
    void printPage(platform::DrawContext& dc, platform::PrintInfo& info) override { thePrintJob.PrintPage(dc, info); }
    void endPrinting(platform::PrintInfo&) override { thePrintJob.EndPrinting(); }
};
