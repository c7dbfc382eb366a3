// SIRULWIN, the settings tool of the dive computer.
#include "sirulwin/app/SirulwinProgram.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    // Numbers are read and written with the C conventions, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    TSirulwinProgram program;
    return program.run();
}
