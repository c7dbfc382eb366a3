#pragma once
// The small windows of KOVENWIN's shell: the splash window shown while the program
// starts, the info box and the country options.

#include "platform/ui/Form.h"

#include <QImage>

#include <string>

// Borderless, above the other windows, centred on the screen, 480 x 300.
class TSplash : public platform::Form {
public:
    TSplash();
    void ShowPicture(const QImage& picture);
};

// Caption "Info", the version text and the program's picture.
class TAboutBox : public platform::Form {
public:
    TAboutBox();
    // The picture of the file (none when it cannot be read).
    void LoadPicture(const std::string& path);
};

// The language and the units of the program.
class TOptions : public platform::Form {
public:
    TOptions();
};

// The picture file beside the program ("KovenWin.BMP" in any letter case).
std::string ProgramPicturePath();
