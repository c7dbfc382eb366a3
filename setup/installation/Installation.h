#pragma once
// The installation of KOVENWIN and SIRULWIN: setup puts the files of the program folder in
// place as one set (platform::writeFilesAtomic) led by the first file it installs, so that
// an installation stopped midway leaves the whole earlier one or the whole new one. Each
// installed program runs FinishInstallation before it reads any file of its folder.

// The first file of an installation, as setup names it.
constexpr const char* kInstallationLead = "KOVENWIN.EXE";

// Finishes or undoes an interrupted installation of the program folder.
void FinishInstallation();
