#pragma once
// The one definition of the suite's logbook file type as the desktop knows it: files named
// *.log that begin with the version word 161 (the bytes A1 00). Every program that makes
// the type known (Mavix's registration, the installer's program item for KOVENWIN) takes
// its MIME package from here, so that the package reads the same whoever wrote it.

#include "platform/ui/SdiFileType.h"

namespace platform {

// The MIME fields (type, comment, name pattern, first bytes); the program's own fields are
// left empty for the caller.
SdiFileType logbookFileType();

} // namespace platform
