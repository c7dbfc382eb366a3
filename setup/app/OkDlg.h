#pragma once
// The installer's closing window after an installation that went well: white, centred, a
// large "successful", where to read more, a picture and OK.

#include "platform/ui/Form.h"

#include <string>

class TOkDlg : public platform::Form {
public:
    TOkDlg();
    // Takes the caption and the two labels, and the program's picture from the folder
    // (none when it has none), and runs modal; the modal result.
    int ShowResult(const std::string& caption, const std::string& success, const std::string& readme,
                   const std::string& folder);
};
