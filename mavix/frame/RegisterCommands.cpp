/*
 * Connects five menu commands to modal register dialogs. Certificates and trips open at once,
 * while the inventory, the address book and the training record first need a usable file. For
 * those, OpenRegister has ChooseRegisterFile settle the path in theSettings and opens the dialog
 * only on success. The dialogs are handed the frame but no path, so the setting has to be in place
 * before they are constructed.
 */
#include "mavix/frame/RegisterCommands.h"

#include "mavix/core/AppSettings.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "mavix/stats/AddressBook.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/dialogs/AddressDlgs.h"
#include "mavix/stats/dialogs/CertificatesDlg.h"
#include "mavix/stats/dialogs/InventoryDlgs.h"
#include "mavix/stats/dialogs/TrainingDlg.h"
#include "mavix/stats/dialogs/TripsDlg.h"
#include "platform/base/FileIo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"

#include <string>

namespace {

// The file of a register of its own: the setting's when it exists and is not refused,
// else one the user chooses (which may not exist yet: an empty register). A refused
// file is shown with its message and another one is asked for. The setting takes the
// chosen file; false when the user cancelled.
bool ChooseRegisterFile(CMainFrame& frame, std::string& setting, const char* extension,
                        const char* pattern, const RegisterFormat& format)
{
    // Works on a copy, so cancelling leaves the setting as it was, even after a refused file.
    std::string path = setting;
    bool ask = path.empty() || !platform::fileExists(path);
    for (;;) {
        if (ask) {
            platform::FileDialogOptions options;
            options.defaultExt = extension;
            options.initialName = pattern;
            options.mustExist = false;
            const std::optional<std::string> chosen = platform::runFileDialog(&frame, options);
            if (!chosen)
                return false;
            path = *chosen;
        }
        // The probe is loaded only for the verdict and then discarded. It is new on each pass, so
        // a refused file leaves no records behind for the next attempt.
        CRegister probe(format.recordSize);
        std::string header;
        std::string message;
        if (LoadRegisterFile(path, format, probe, header, message) != RegisterLoad::Refused) {
            setting = path;
            return true;
        }
        platform::showMessage(&frame, message, platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        // Without this the loop would load the same refused path again and repeat the message
        // endlessly.
        ask = true;
    }
}

template <class Dlg>
void OpenRegister(CMainFrame& frame, std::string& setting, const char* extension, const char* pattern,
                  const RegisterFormat& format)
{
    if (!ChooseRegisterFile(frame, setting, extension, pattern, format))
        return;
    Dlg dlg(&frame);
    dlg.runModal();
}

} // namespace

void InstallRegisterCommands(CMainFrame& frame)
{
    frame.onCommand(32784, [&frame] {
        CCertificatesDlg dlg(&frame);
        dlg.runModal();
    });
    frame.onCommand(32804, [&frame] {
        CTripsDlg dlg(&frame);
        dlg.m_goToDive = [](int n) {
            // theView is tested when a dive is picked, not when the command is installed, so a
            // missing view just means no jump.
            if (theView)
                theView->GoToDive(n);
        };
        dlg.runModal();
    });
    frame.onCommand(32785, [&frame] {
        OpenRegister<CInventoryDlg>(frame, theSettings.m_equipmentFile, "dat", "*.dat",
                                    CEquipmentInventory::kFormat);
    });
    frame.onCommand(32792, [&frame] {
        OpenRegister<CAddressListDlg>(frame, theSettings.m_addressFile, "adr", "*.adr", CAddressBook::kFormat);
    });
    frame.onCommand(32811, [&frame] {
        OpenRegister<CTrainingDlg>(frame, theSettings.m_trainingFile, "abn", "*.abn", CTrainingRecord::kFormat);
    });
}
