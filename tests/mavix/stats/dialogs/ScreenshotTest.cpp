// Pictures of the register dialogs with filled registers. They land in
// MAVIX_SCREENSHOT_DIR when that is set (the pictures of docs/screenshots are made so),
// otherwise in the test's temporary folder.
#include "RegisterDlgFixture.h"

#include <QDir>

#include <cstdlib>

namespace {

using namespace regfix;
using platform::DialogDriver;

class ScreenshotTest : public RegisterDlgTest {
protected:
    // Takes the picture of the dialog as it stands at the call, so the caller brings it into the
    // wanted state first. A picture that cannot be taken or written fails the test without
    // stopping it, and the remaining dialogs are still captured.
    void Save(DialogDriver& drv, const std::string& name)
    {
        const char* env = std::getenv("MAVIX_SCREENSHOT_DIR");
        const QString folder = env ? QString::fromLocal8Bit(env) : dir.path();
        QDir().mkpath(folder);
        // Pending layout and paint events run before the grab, otherwise the picture could show a
        // half-drawn window.
        QApplication::processEvents();
        const QImage shot = drv.grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder + "/" + QString::fromStdString(name) + ".png")) << name;
    }
};

TEST_F(ScreenshotTest, RegistersFilled)
{
    // The clock stands still at noon on 15 March 2024, so anything drawn from the current date
    // looks the same on every run.
    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 15, 12));
    theSettings.m_addressFile = Write("Amis.adr", File(100, std::vector<Address>{
        {"Anna", "Meier", "", "Rue Haute 3", "1000", "Bruxelles", "Belgique", "+32 2 511 00 00", "", "", "",
         "anna@example.org", "", "Monitrice au club"},
        {"Ren\x82", "Caille", "", "Quai du Port 12", "13002", "Marseille", "France", "04 91 00 00 00"},
        {"Jan", "Zimmermann", "", "Seestrasse 8", "8002", "Z\x81rich", "Suisse", "044 000 00 00"}}));
    {
        CAddressListDlg dlg;
        DialogDriver drv(dlg);
        Save(drv, "dlg-148");
        // The double click opens a modal dialog and does not return until it is closed. The
        // handler is therefore queued first, takes its picture from inside and ends the dialog
        // with button 2.
        script.handleModal([this](platform::Dialog& d) {
            DialogDriver details(d);
            Save(details, "dlg-149");
            details.click(2);
        });
        drv.doubleClick(CRegisterDlg::IDC_LIST, 0);
        drv.click(CRegisterDlg::IDC_QUIT);
    }

    // "Plong\xE9" is split from the "e" after it because a hex escape takes in every hex digit
    // that follows, and e is one.
    theSettings.m_trainingFile = Write("Cours.abn", File(110, std::vector<Training>{
        {"Niveau 1, piscine", Midnight(6, 1, 2024), Midnight(28, 1, 2024), 6, 10, 8, "Groupe du samedi"},
        {"Plong\xE9" "e de nuit", Midnight(2, 3, 2024), 0, 1, 2, 4},
        {"Nitrox confirm\xE9", Midnight(9, 3, 2024), Midnight(10, 3, 2024), 4, 0, 5}}));
    {
        CTrainingDlg dlg;
        DialogDriver drv(dlg);
        Save(drv, "dlg-183");
        drv.click(CRegisterDlg::IDC_QUIT);
    }

    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, std::vector<Item>{
        {0, "D\x82tendeur Apeks", "Anna", "Plong\x82" "e Shop 2021", "XTX 50", "A1234", "XTX 40", "B5678", "",
         3, 2023, 3, 2024, 640.0f, 85.0f, "", 1},
        {1, "Bouteille 12 l", "Anna", "", "Roth", "R99", "12 l acier", "", "", 1, 2022, 1, 2025, 320.0f, 40.0f, "", 1},
        {3, "Ordinateur", "Ren\x82", "", "Corvex", "C42", "", "", "", 0, 0, 0, 0, 450.0f, 0, "", 0},
        {99, "Lampe", "Ren\x82", "", "", "", "", "", "", 0, 0, 0, 0, 95.5f, 0, "", 0}}));
    {
        CInventoryDlg dlg;
        DialogDriver drv(dlg);
        Save(drv, "dlg-144");
        script.handleModal([this](platform::Dialog& d) {
            DialogDriver details(d);
            Save(details, "dlg-146");
            details.click(2);
        });
        // The row is chosen before the details button is pressed, where the address list used a
        // double click instead.
        drv.choose(CRegisterDlg::IDC_LIST, 0);
        drv.click(CRegisterDlg::IDC_DETAILS);
        // The second handler is queued once the details have closed, so each one meets its own
        // dialog. The costs are closed with button 1.
        script.handleModal([this](platform::Dialog& d) {
            DialogDriver costs(d);
            Save(costs, "dlg-147");
            costs.click(1);
        });
        drv.click(CInventoryDlg::IDC_COST);
        drv.click(CRegisterDlg::IDC_QUIT);
    }

    Write("Carnet.inf", File(100, std::vector<Certificate>{
        {"Brevetierung", "Niveau 1", Midnight(12, 6, 2018), "Marc Lefort", 180.0f},
        {"Sonderbrevet", "Nitrox", Midnight(3, 5, 2020), "Marc Lefort", 95.0f},
        {"Seminar", "Biologie marine", Midnight(20, 11, 2022), "A. Durand", 30.0f}},
        Owner("Ren\x82 Caille", "Club des Calanques")));
    {
        CCertificatesDlg dlg;
        DialogDriver drv(dlg);
        Save(drv, "dlg-150");
        drv.click(CRegisterDlg::IDC_QUIT);
    }

    // The line break inside the first trip's remark makes the picture show text on more than one
    // line.
    Write("Carnet.trp", TripFile({{Midnight(1, 8, 2023), Midnight(14, 8, 2023), 12, 24, "Mer Rouge, Egypte",
                                   "Croisi\xE8re au sud\r\nBrothers et Daedalus"},
                                  {Midnight(2, 2, 2024), Midnight(9, 2, 2024), 25, 31, "Malte et Gozo", ""}}));
    {
        // The count of 40 puts the dives of both trips, 12 to 24 and 25 to 31, inside the logbook.
        // The logbook is global, so the count goes back to 0 at the end of the block.
        theLogbook.m_diveCount = 40;
        CTripsDlg dlg;
        DialogDriver drv(dlg);
        drv.choose(CRegisterDlg::IDC_LIST, 0);
        Save(drv, "dlg-154");
        drv.click(CRegisterDlg::IDC_QUIT);
        theLogbook.m_diveCount = 0;
    }
    // Checked once after all five registers: a box that opened without a queued answer in any of
    // them would be listed here.
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

} // namespace
