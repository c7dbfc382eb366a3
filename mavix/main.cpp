// Mavix, the dive logbook.
#include "mavix/app/MavixApp.h"
#include "mavix/MavixFrameParts.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    // Numbers are read and written with the C conventions, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");

    UseMavixMainWindow();
    if (!theApp.InitInstance()) {
        theApp.destroyWindows();
        theApp.ExitInstance();
        // Printing from the command line ends the program too.
        return theApp.printedFromCommandLine() ? 0 : 1;
    }
    return theApp.run();
}
