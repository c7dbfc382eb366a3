#pragma once
// The activities dialog: twelve activities, one bit each, and a free text.

#include "platform/ui/Form.h"

#include <cstdint>
#include <string>

class TActivity : public platform::Form {
public:
    static constexpr int kCount = 12;

    TActivity();
    ~TActivity() override;

    // The mask; bits from 12 up, which no box shows, stay as they are.
    std::uint16_t Mask = 0;
    std::string OtherText;

    void SetFlags(std::uint16_t mask, std::string other)
    {
        Mask = mask;
        OtherText = std::move(other);
    }
    void Prepare();
    void ReadFlags();
    std::string Text() const { return Text(Mask, OtherText); }
    // The captions of the activities of a mask in bit order, then the other text when
    // there is one, joined by ", ".
    std::string Text(std::uint16_t mask, const std::string& other) const;
    bool Execute();

    // The check box of bit k.
    static std::string BoxName(int k) { return "CheckBox" + std::to_string(k + 1); }
};

extern TActivity* Activity;
TActivity& ActivityDialog();
