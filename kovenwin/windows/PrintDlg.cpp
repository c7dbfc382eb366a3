/*
 * Lets the user choose what to print, which dives and on which printer. The choices are not stored
 * here: What and Extend read the radio groups when asked, and their item order must match TWhat
 * and the meaning of 0 and 1 in Extend.
 */
#include "kovenwin/windows/PrintDlg.h"

#include "platform/print/PageLoop.h"
#include "platform/print/Printer.h"
#include "platform/ui/LanguagePack.h"

#include "ui_TPrintDlg.h"

TPrintDlg* PrintDlg = nullptr;

TPrintDlg::TPrintDlg() : Form(platform::designedForm<Ui::TPrintDlg>())
{
    PrintDlg = this;
    onClick("PrinterSetup", [this] { PrinterSetupClick(); });
    for (const char* item : {"WhatText", "WhatGraph", "WhatBoth", "WhatSummary", "WhatStatistic"})
        onClick(item, [this] { WhatClick(); });
    FormCreate();
}

TPrintDlg::~TPrintDlg()
{
    // Clears the global only if it still points to this dialog.
    if (PrintDlg == this)
        PrintDlg = nullptr;
}

void TPrintDlg::FormCreate()
{
    platform::LanguagePack::instance().switchForm(*this);
    setText("PrinterName", platform::targetText(platform::runPrinter()));
}

void TPrintDlg::PrinterSetupClick()
{
    platform::runPrintSetup(window());
    setText("PrinterName", platform::targetText(platform::runPrinter()));
}

int TPrintDlg::What() const { return itemIndex("What"); }

int TPrintDlg::Extend() const { return itemIndex("Extend"); }
