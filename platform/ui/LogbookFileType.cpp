#include "platform/ui/LogbookFileType.h"

namespace platform {

SdiFileType logbookFileType()
{
    SdiFileType type;
    type.mimeType = "application/x-mavix-logbook";
    type.mimeComment = "Mavix Document";
    type.glob = "*.log";
    // Plain-text logs share the name pattern; a logbook's version word tells them apart.
    type.magicType = "little16";
    type.magicValue = "161";
    type.magicPriority = 80;
    return type;
}

} // namespace platform
