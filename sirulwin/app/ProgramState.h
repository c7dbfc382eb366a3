#pragma once
// What SIRULWIN's windows share for the run: the desktop record of SR.DSK, and the files
// it keeps in its folder.

#include "sirulwin/core/SrDesk.h"

#include <string>

// The record read at start and written at the end; the transfer dialog keeps its place
// and the port the box last answered on in it.
extern TSrDeskRec SrDesk;

// The path of a file of the program folder (the folder SIRULWIN's files live in, where the
// installer's item starts it): the file of that name in any letter case, or the name as
// spelled for creating it.
std::string ProgramFile(const std::string& name);

// Whether the file can be opened for reading.
bool CanOpenFile(const std::string& path);
