/*
 * Defines the shared state; Logbook is null until something assigns it.
 */
#include "kovenwin/core/Desktop.h"

#include "kovenwin/core/DiveCollection.h"

TDesktopRec Desktop;
std::unique_ptr<TDiveCollection> Logbook;
bool LogbookChanged = false;
TDiveRec* CurrentDive = nullptr;
