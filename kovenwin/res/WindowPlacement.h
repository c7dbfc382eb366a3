#pragma once
// The placement of a KOVENWIN window and its record in the desktop file: the bounds of its
// outer frame (right and bottom just past it) and its state.

#include "kovenwin/core/Desktop.h"

namespace platform {
class Form;
}

// Sets the form's bounds from the record, then its state.
void RestoreWindowPlacement(platform::Form& form, const TWinRec& rec);
// Stores the bounds only while the form is in the normal state; always stores the state.
void SaveWindowPlacement(const platform::Form& form, TWinRec& rec);
