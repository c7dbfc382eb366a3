#pragma once
// Template 202: values written into every dive of a range of dive numbers. The values
// live for the program run (theFillValues) and are shown again at the next opening.

#include "mavix/core/DiveFields.h"
#include "mavix/tools/FillDives.h"
#include "platform/ui/Dialog.h"

#include <string>

class CFillDivesDlg : public platform::Dialog {
public:
    explicit CFillDivesDlg(QWidget* parent = nullptr);

    // "&Remplir": reads the values; without a range says so and stays open; otherwise
    // writes them into the dives of the range and closes.
    void ApplyToDives();
    // "&Reset": every value cleared and shown.
    void ResetValues();
    // The site list follows a changed place.
    void RefreshSites();

    CFillValues& m_values;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override { ApplyToDives(); }
    void closing() override;

private:
    void NumberField(platform::DataExchange& dx, int id, std::int16_t& value);
    void FormatNumber(int id, std::int16_t value, std::string& out) const;
    bool ParseNumber(int id, const std::string& text, std::int16_t& value) const;

    CDiveFields m_fields;
    bool m_firstExchange = true;
    std::string m_sitesPlace;  // the place the site list was filled for (Windows-1252)
};
