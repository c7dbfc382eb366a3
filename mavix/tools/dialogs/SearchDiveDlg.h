#pragma once
// Template 152: the text and the field of the quick search, or an activity.

#include "platform/ui/Dialog.h"

#include <string>

class CSearchDiveDlg : public platform::Dialog {
public:
    // The activity choices 0-19 and their buttons: 0-11 the activity bits, 12-18 the
    // special activities 0-6, 19 "Autres" (a text in the activity text).
    static constexpr int kActivityChoices = 20;
    static constexpr int kOtherActivity = 19;
    static const int kActivityButtons[kActivityChoices];

    explicit CSearchDiveDlg(QWidget* parent = nullptr);

    // Refills the text combo from the value list of the chosen field, selecting the entry
    // equal to the text (else the first), and enables the buttons and the combo for it.
    void FillTextCombo();

    int m_field = 0;     // 0 place, 1 site, 2 partner, 3 activity
    int m_activity = 0;  // 0-19
    std::string m_text;  // Windows-1252

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void UpdateCombo();
};
