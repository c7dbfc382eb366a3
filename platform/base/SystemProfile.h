#pragma once
// The system profile: the settings file of the desktop that the 16-bit programs read their
// country settings from (section "Intl": the short date format and such) and that the
// installer writes its file association into. It is an INI file (IniProfile rules), by
// default "DiveSuite/system.ini" in the user's configuration folder ($XDG_CONFIG_HOME when
// it is an absolute path, else ~/.config).

#include <string>

namespace platform {

std::string systemProfilePath();

// Points the system profile at another file (tests, or a user with several desktops); an
// empty path returns to the default. Forgets the date formats read from the old file.
void setSystemProfilePath(const std::string& path);

} // namespace platform
