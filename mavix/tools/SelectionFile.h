#pragma once
// The selection logbook: a *.log holding only the dives a search found, in logbook order,
// behind the header version 161, computer id 0, count n, words n + 20 and 20; with its
// *.add in the advanced mode, or when an *.add already lies beside the chosen name (it is
// written anew then, so that its blocks belong to the new dives). Both files are written
// together: a failure leaves the old ones whole and nothing new.

#include <string>
#include <vector>

// Whether path names the open logbook's own file (the same file on disk).
bool IsOpenLogbookFile(const std::string& path);

// Writes the dives at the given positions (1-based) of theLogbook. False when the files
// could not be written; error says why and failedPath which file.
bool WriteSelectionFile(const std::string& path, const std::vector<int>& dives,
                        std::string* error = nullptr, std::string* failedPath = nullptr);

// The *.add of a selection logbook at path, as it is written (empty when none is).
std::string SelectionAddPath(const std::string& path);
