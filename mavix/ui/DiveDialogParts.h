#pragma once
// Pieces the dive dialogs share: the altitude list of the unit mode, combo boxes filled
// from a value list, the message for a typed value that does not fit its field, and the
// radio groups and check boxes taken back only when the user changed them.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class CCountedStrings;

namespace divedlg {

// A DOS text of a record as the interface shows it (Windows-1252).
std::string Ansi(const char* dosText);

// "" and the four altitude classes (strings 62456-62459, or 62460-62463 in imperial units).
void FillAltitudeList(platform::Dialog& dialog, int id);

// The entries of a value list as the combo box's list; what the box shows stays.
void FillFromValueList(platform::Dialog& dialog, int id, const CCountedStrings& list);

// "La valeur ´%s´ ne tient pas dans ce champ." naming the field's text (or the text
// given): the exchange fails, the focus on the field.
void RefuseValue(platform::DataExchange& dx, int id);
void RefuseValue(platform::DataExchange& dx, int id, const std::string& typed);

// A radio group written from its index and taken back only when the user moved it: value
// is the index shown; the result is the index now checked, or value when unchanged.
int ExchangeRadio(platform::DataExchange& dx, std::initializer_list<int> ids, int value);

// The same for a check box and a 0/1 value.
int ExchangeCheck(platform::DataExchange& dx, int id, int value);

// A drop-down list by index, taken back only when the user chose another entry.
int ExchangeIndex(platform::DataExchange& dx, int id, int value);

// Shows or hides a control together with the captions whose buddy it is.
void ShowWithCaption(platform::Dialog& dialog, int id, bool shown);

} // namespace divedlg
