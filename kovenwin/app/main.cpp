// KOVENWIN, the logbook that replays the dive computer's model.
#include "kovenwin/app/KovenwinProgram.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    // Numbers are read and written with the C conventions, whatever the desktop's locale.
    std::setlocale(LC_NUMERIC, "C");
    std::vector<std::string> arguments(argv + 1, argv + argc);
    TKovenwinProgram program(std::move(arguments));
    return program.run();
}
