// Writes KOVENWIN's example logbook: make_kovenwin_example <path of the *.LOG>
#include "kovenwin/share/ExampleLogbook.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <logbook.LOG>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!WriteExampleLogbook(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
