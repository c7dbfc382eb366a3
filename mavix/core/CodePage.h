#pragma once
// Conversion of texts between the DOS code page of the files and the Windows-1252 code page
// of the interface, by a table of 32 letter pairs. Bytes outside the table stay as they are.
// The two directions are not exact inverses: an apostrophe in a file shows as an acute
// accent, an acute accent typed in the interface is stored as an apostrophe, and a grave
// accent is stored as 0xEF.

#include <string>

class CCodePage {
public:
    virtual ~CCodePage() = default;

    // DOS to Windows-1252, in place, up to the terminating NUL.
    void ToAnsi(char* text) const;
    // Windows-1252 to DOS, in place, up to the terminating NUL.
    void ToOem(char* text) const;

    // The same over the whole string, in place.
    void ToAnsi(std::string& text) const;
    void ToOem(std::string& text) const;

    // The string-object forms (the whole string, of any length).
    void ToAnsiStr(std::string& text) const;
    void ToOemStr(std::string& text) const;

    // The converted byte alone.
    static unsigned char AnsiOf(unsigned char dosByte);
    static unsigned char OemOf(unsigned char ansiByte);
};

extern CCodePage theCodePage;
