#pragma once
// What the tool dialogs share: their messages and their value-list combo boxes (the
// refusal of a value its field cannot hold is divedlg::RefuseValue of mavix/ui).

#include "platform/ui/Dialog.h"

#include <string>

class QWidget;

// A file that could not be written: the message names it and says why.
void ShowSaveFailed(QWidget* parent, const std::string& path, const std::string& error);

class CCountedStrings;

// Fills a combo box with the texts of a value list (the edit text stays).
void FillComboFromList(platform::Dialog& dialog, int id, const CCountedStrings& list);

// When the place in its combo box differs from the place the site combo box was filled
// for (sitesPlace, Windows-1252), collects the sites of the new place into
// theSitesOfPlace and fills the site combo box from it.
void RefreshSiteCombo(platform::Dialog& dialog, int placeId, int siteId, std::string& sitesPlace);
