// Presko: one window, no files, no settings, no command line; it ends when the window closes.

#include "presko/Form1.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The user's locale reaches the number texts through QLocale; the C library keeps "C".
    std::setlocale(LC_NUMERIC, "C");

    presko::Form1 form;
    form.show();
    return app.exec();
}
