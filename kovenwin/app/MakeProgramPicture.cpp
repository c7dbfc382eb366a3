// Writes KOVENWIN's picture, KOVENWIN.BMP, to the file given.
#include "kovenwin/app/SpeedGlyphs.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

// The exit code is 2 for a wrong argument count, 1 for a failed write and 0 for success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_kovenwin_bmp FILE\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Needed because the picture contains text, and Qt's fonts require an application object.
    QGuiApplication app(argc, argv);
    if (!ProgramPicture().save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "make_kovenwin_bmp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
