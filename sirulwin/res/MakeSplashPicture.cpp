// Writes SIRULWIN's splash picture, SIRULWIN.BMP, to the file given.
#include "sirulwin/res/SirulPictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sirulwin_bmp FILE\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Drawing text needs a QGuiApplication, so it is created before SplashPicture runs. It reads
    // the platform variable in its constructor, and the 0 given to setenv keeps a value the user
    // has already set.
    QGuiApplication app(argc, argv);
    if (!SplashPicture().convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "make_sirulwin_bmp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
