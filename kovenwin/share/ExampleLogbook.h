#pragma once
// The example logbook of KOVENWIN, made from dive fields: typed dives and dives of dive
// computers with their raw profiles.

#include <memory>
#include <string>

class TDiveCollection;

std::unique_ptr<TDiveCollection> MakeExampleLogbook();
// Writes it to path (no companion file); false with a reason when that fails.
bool WriteExampleLogbook(const std::string& path, std::string* error = nullptr);
