#pragma once
// The register dialogs run offscreen in a temporary folder: a private INI profile, the
// register files built from their fields (RegisterFixtures.h), the logbook's companion
// paths for the certificates and trips, every box answered by a script, and the print job
// printing into PDFs there as the main view would.

#include "tests/mavix/print/PrintFixture.h"
#include "tests/mavix/stats/RegisterFixtures.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/stats/dialogs/AddressDlgs.h"
#include "mavix/stats/dialogs/CertificatesDlg.h"
#include "mavix/stats/dialogs/InventoryDlgs.h"
#include "mavix/stats/dialogs/TrainingDlg.h"
#include "mavix/stats/dialogs/TripsDlg.h"
#include "platform/base/Clock.h"
#include "platform/base/FileIo.h"
#include "platform/print/PageLoop.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RegisterDlgTest : public ::testing::Test {
public:
    std::string path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(path("Mavix.ini"));
        theSettings = CAppSettings();
        theLogbook.Reset();
        theLogbook.m_logbookPath = path("Carnet.log");
        theLogbook.MakeCompanionPaths();
        thePrintJob.Reset();
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
        // The print command runs the page loop at once, into the PDF the test names.
        thePrintJob.m_postCommand = [this](int) {
            if (!pdf.empty())
                script.answerPrint({pdf, "", 0, 0});
            lastPrint = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
        };
    }
    void TearDown() override
    {
        thePrintJob.m_postCommand = nullptr;
        thePrintJob.Reset();
        platform::Clock::clearFixed();
        platform::setDefaultPrinterStandIn("");
        theLogbook.Reset();
        platform::setCurrentProfile("");
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string p = path(name);
        EXPECT_TRUE(platform::writeFileAtomic(p, bytes));
        return p;
    }
    static std::string Read(const std::string& p)
    {
        std::string b;
        platform::readWholeFile(p, b);
        return b;
    }
    // Every row of the list, one text a row: the column's text.
    static std::vector<std::string> Column(platform::DialogDriver& drv, int column)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < drv.count(CRegisterDlg::IDC_LIST); ++r)
            texts.push_back(drv.itemText(CRegisterDlg::IDC_LIST, r, column));
        return texts;
    }
    // Prints the open dialog through its print button into a PDF of that name.
    std::string PrintTo(platform::DialogDriver& drv, const std::string& name, int button = CRegisterDlg::IDC_PRINT)
    {
        pdf = path(name);
        drv.click(button);
        pdf.clear();
        return path(name);
    }

    QTemporaryDir dir;
    platform::UiScript script;
    JobClient client;
    std::string pdf;
    platform::PrintResult lastPrint;
};
