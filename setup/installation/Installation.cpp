#include "setup/installation/Installation.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"

void FinishInstallation()
{
    // Found without regard to letter case, as setup placed it.
    platform::recoverFileSet({platform::besideProgram(kInstallationLead)});
}
