/*
 * Edits four pairs of bits in a flag word, each pair shown as two choices and a "-" button for
 * neither. The kGroups table ties control names to bits and drives filling, reading and the text
 * alike. Execute changes Flags only on OK.
 */
#include "kovenwin/dialogs/DiveTypeDlg.h"

#include "ui_TDiveType.h"

TDiveType* DiveType = nullptr;

namespace {

struct Choice {
    const char* name;
    std::uint16_t bit;
};

// The two choices of each group, and its "-" button.
struct Group {
    const char* none;
    Choice first;
    Choice second;
};

// The order here is also the order of the words in FlagsText.
constexpr Group kGroups[] = {
    {"RB1", {"Nitrox", 0x100}, {"SCR", 0x200}},
    {"RB2", {"Nostop", 0x04}, {"Decomp", 0x08}},
    {"RB3", {"Square", 0x10}, {"Multil", 0x20}},
    {"RB4", {"Fresh", 0x40}, {"Sea", 0x80}},
};

// The union of the eight bits in kGroups; a changed table needs a changed mask, or ReadFlags would
// keep stale bits or lose foreign ones.
constexpr std::uint16_t kShownBits = 0x03FC;

} // namespace

TDiveType::TDiveType() : Form(platform::designedForm<Ui::TDiveType>())
{
    DiveType = this;
}

TDiveType::~TDiveType()
{
    if (DiveType == this)
        DiveType = nullptr;
}

void TDiveType::Prepare()
{
    for (const Group& g : kGroups) {
        // The "-" button comes first, so that a set bit can then move the choice away from it.
        setChecked(g.none, true);
        for (const Choice& c : {g.first, g.second}) {
            setEnabled(c.name, true);
            if (Flags & c.bit)
                setChecked(c.name, true);
        }
        setEnabled(g.none, true);
    }
}

void TDiveType::ReadFlags()
{
    // From 0x0145 the bit 0x0001 is kept; with Nitrox, Nostop and Sea checked the result is
    // 0x0185.
    std::uint16_t flags = Flags & static_cast<std::uint16_t>(~kShownBits);
    for (const Group& g : kGroups)
        for (const Choice& c : {g.first, g.second})
            if (isChecked(c.name))
                flags |= c.bit;
    Flags = flags;
}

std::string TDiveType::FlagsText(std::uint16_t flags) const
{
    std::string out;
    for (const Group& g : kGroups) {
        // A pair with neither bit or with both, such as 0x0C, matches no test below and adds
        // nothing to the text.
        const std::uint16_t pair = flags & (g.first.bit | g.second.bit);
        std::string part;
        // The text for 0x200 is fixed and does not follow the caption of its control.
        if (pair == g.first.bit)
            part = text(g.first.name);
        else if (pair == g.second.bit)
            part = g.second.bit == 0x200 ? std::string("SCR") : text(g.second.name);
        if (part.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += part;
    }
    return out;
}

bool TDiveType::Execute()
{
    Prepare();
    if (showModal() != platform::kModalOk)
        return false;
    ReadFlags();
    return true;
}

TDiveType& DiveTypeDialog()
{
    // The constructor enters the new object in DiveType.
    if (!DiveType)
        new TDiveType;  // lives for the run, as the program's forms do
    return *DiveType;
}
