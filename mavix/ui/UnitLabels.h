#pragma once
// The unit captions beside the dive fields: one control, its metric and its imperial text.

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "platform/ui/Dialog.h"

#include <span>

struct UnitLabel {
    int id;
    unsigned metric;    // string number shown in metric units
    unsigned imperial;  // string number shown in imperial units
};

// Writes each label's text for the units in force.
inline void SetUnitLabelsOf(platform::Dialog& dialog, std::span<const UnitLabel> labels)
{
    const bool metric = theSettings.m_metric != 0;
    for (const UnitLabel& label : labels)
        dialog.setItemText(label.id, StringTable::Load(metric ? label.metric : label.imperial));
}
