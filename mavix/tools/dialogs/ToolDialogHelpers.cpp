/*
 * Shared steps of the tool dialogs: a warning for a failed save, and the filling of combo boxes
 * from value lists. RefreshSiteCombo() builds on FillComboFromList() and goes through the global
 * theSitesOfPlace, so the site list belongs to whichever place was collected last.
 */
#include "mavix/tools/dialogs/ToolDialogHelpers.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/core/Logbook.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

void ShowSaveFailed(QWidget* parent, const std::string& path, const std::string& error)
{
    platform::showMessage(parent,
                          platform::fillPlaceholders(
                              "Le fichier %s n'a pas pu \xEAtre enregistr\xE9.\n%s",
                              {platform::systemTextTo1252(path), platform::systemTextTo1252(error)}),
                          platform::MessageButtons::Ok, platform::MessageIcon::Warning);
}

void FillComboFromList(platform::Dialog& dialog, int id, const CCountedStrings& list)
{
    platform::ComboBox combo(dialog.control(id));
    combo.resetContent();
    for (int i = 0; i < list.GetCount(); ++i)
        combo.addString(list.GetAt(i));
}

void RefreshSiteCombo(platform::Dialog& dialog, int placeId, int siteId, std::string& sitesPlace)
{
    const std::string place = dialog.itemText(placeId);
    // Leaving the place field unchanged costs nothing and keeps the current site entries.
    if (place == sitesPlace)
        return;
    sitesPlace = place;
    theLogbook.CollectSitesOfPlace(place);
    FillComboFromList(dialog, siteId, theSitesOfPlace);
}
