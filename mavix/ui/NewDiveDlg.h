#pragma once
// The defaults new dives receive (template 215): whether to use them, altitude class,
// suit, suit model, tank volume, tank material, weights and the three dive-type states.
// Copied from the settings section "Default" when made, written back on OK.

#include "mavix/core/DiveFields.h"
#include "platform/ui/Dialog.h"

#include <string>

class CNewDiveDlg : public platform::Dialog {
public:
    explicit CNewDiveDlg(QWidget* parent = nullptr);

    int m_use = 0;
    int m_level = 0;
    int m_suitType = 0;
    std::string m_suitModel;  // DOS code page
    int m_tankVolume = 0;     // hundredths of a litre, 0 = none
    int m_tankMaterial = 0;
    int m_weights = 0;        // hundredths of a kilogram, 0 = none
    int m_diveType = 0;       // dive-type bits 2-7

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;

private:
    // A tank volume or weights field: 0 shows empty, an empty entry stores 0.
    void ExchangeAmount(platform::DataExchange& dx, int id, int& value,
                        void (CDiveFields::*format)(std::string&, int) const,
                        bool (CDiveFields::*parse)(const std::string&, int&) const);

    CDiveFields m_fields;
};
