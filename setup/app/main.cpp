// setup, the installer of KOVENWIN and SIRULWIN from the folder it lies in.
#include "setup/app/SetupProgram.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    // Numbers are read and written with the C conventions, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    TSetupProgram program;
    return program.run();
}
