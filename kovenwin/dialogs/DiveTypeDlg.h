#pragma once
// The dive-type dialog: four choices of two, each pair of bits of the dive-type word, and
// the text of a dive-type word made of the choices' captions.

#include "platform/ui/Form.h"

#include <cstdint>
#include <string>

class TDiveType : public platform::Form {
public:
    TDiveType();
    ~TDiveType() override;

    // The flag word; bits outside the four pairs (the first and repetitive marks) stay as
    // they are whatever is chosen.
    std::uint16_t Flags = 0;

    void SetFlags(std::uint16_t flags) { Flags = flags; }
    // Every group at "-", then each choice whose bit is set in Flags checked.
    void Prepare();
    // Flags := the bits of the checked choices (and the bits no group shows).
    void ReadFlags();
    std::string FlagsText() const { return FlagsText(Flags); }
    // The captions of the choices a flag word holds, in the order Nitrox/SCR, no-stop/
    // decompression, ascents, water, joined by ", ".
    std::string FlagsText(std::uint16_t flags) const;
    // Prepare, the dialog, and on OK ReadFlags; true on OK.
    bool Execute();
};

// The program's dive-type dialog (made when first needed).
extern TDiveType* DiveType;
TDiveType& DiveTypeDialog();
