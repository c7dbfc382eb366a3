#pragma once
// Messages the tool dialogs share.

#include "platform/ui/Dialog.h"

#include <string>

class QWidget;

// A typed value its field cannot hold: the message names the text, the exchange fails and
// the focus goes to the field.
void RefuseFieldText(platform::DataExchange& dx, int id, const std::string& text);

// A file that could not be written: the message names it and says why.
void ShowSaveFailed(QWidget* parent, const std::string& path, const std::string& error);

// Fills a combo box with the texts of a value list (the edit text stays).
class CCountedStrings;
void FillComboFromList(platform::Dialog& dialog, int id, const CCountedStrings& list);
