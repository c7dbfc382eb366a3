#pragma once
// The three small windows that show, for the sample under the profile cursor, what the
// replayed dive computer knew: the loading of its compartments (TTissData), the averaged
// factor classes and the air consumption (TFaktData), and an imitation of its display
// (TDiveComp). They stay above the program's other windows, without border icons, on a
// client of 146 x 83, and read only the dive work buffer.

#include "kovenwin/core/Desktop.h"
#include "platform/ui/Form.h"

#include <cstddef>

// What the three windows share: their place from a desktop record and their state. A
// tool window cannot be minimised by every window manager; minimised, it is hidden and
// keeps the state 1 for the desktop record.
class TSimForm : public platform::Form {
public:
    static constexpr int kClientWidth = 146;
    static constexpr int kClientHeight = 83;

    TSimForm(const platform::FormTemplate& tmpl, std::size_t record);

    // The state kept for the desktop record: 0 normal, 1 minimised, 2 maximised.
    std::uint8_t SimState() const { return state_; }
    void SetSimState(std::uint8_t state);
    // Shown unless minimised.
    void ShowUnlessMinimised();
    // The record's Left, Top and state.
    void FormCreate();
    // The place into the record (only in the normal state) and the state; a window that
    // was neither shown nor minimised keeps its record.
    void SavePlacement() const;

private:
    std::size_t record_;
    std::uint8_t state_ = TWinRec::kNormal;
};

class TTissData : public TSimForm {
public:
    TTissData();
    ~TTissData() override;
    // The compartments' loading of sample n.
    void UpdateBars(int n);
};

class TFaktData : public TSimForm {
public:
    TFaktData();
    ~TFaktData() override;
    // The factor classes averaged around sample n and the consumption on the dial.
    void UpdateFactors(int n);
    // The pictures of the window.
    void FormPaint();
};

class TDiveComp : public TSimForm {
public:
    TDiveComp();
    ~TDiveComp() override;
    // The computer's display at sample n.
    void PaintDisplay(int n);
    void FormPaint();

private:
    void place(const char* name, int top);
};

extern TTissData* TissData;
extern TFaktData* FaktData;
extern TDiveComp* DiveComp;
