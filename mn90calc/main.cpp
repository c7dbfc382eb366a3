// mn90calc: MN90 decompression stops and repetitive group of one dive, of the whole
// table or of a list of depth/time pairs.

#include "Mn90.h"

int main(int argc, char **argv)
{
    return mn90_main(argc, argv);
}
