#pragma once
// Template 155: the search criteria of the program run, the dives that meet all or any of
// them, going to a listed dive and, in the selection-file form, a new logbook of the
// dives found. The search form (the advanced search) cannot create a file and closes
// after going to a dive.

#include "mavix/core/DiveFields.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>
#include <vector>

class CSelectionDlg : public platform::Dialog {
public:
    CSelectionDlg(QWidget* parent = nullptr, bool searchForm = false);

    // "C&hercher": lists the dives that meet the criteria. False when a criterion was
    // refused (the dialog said why).
    bool Search();
    // "&Créer": searches, asks for a file name and writes the selection logbook.
    void CreateSelectionFile();
    // "&Aller à" or a double click: the main view goes to the dive of the selected line.
    void GoToSelected();

    // Makes dive n (1-based) the current dive of the main view.
    std::function<void(int n)> m_goToDive;

    CDiveFields m_fields;
    std::string m_path;      // the file created
    int m_open = 0;          // the user wants the created file opened
    int m_searchForm = 0;
    int m_firstExchange = 1;
    int m_created = 0;
    std::string m_sitesPlace;  // the place the site list was filled for (Windows-1252)
    int m_hits = 0;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;
    void cancelPressed() override;
    void closing() override;

private:
    void RefreshSites();
    void Close(bool readValues);

    std::vector<int> m_lineDives;  // the dive of each line
};
