#pragma once
// The example logbook of a first start: a few dives made from their fields, with
// profiles of the raw form a dive computer writes. Written through the logbook store.

#include <string>

// Builds the example dives into theLogbook (replacing what it held) and saves them to
// path (with the *.add beside it in the advanced mode). False, with a reason, when the
// save failed.
bool WriteExampleLogbook(const std::string& path, std::string* error = nullptr);
