/*
 * Edits a 16-bit mask and a free text through twelve check boxes and an edit field. SetFlags loads
 * the values, Execute copies them into the controls, runs the dialog and copies them back on OK,
 * so a cancel leaves Mask and OtherText as they were. Text builds its list from the captions of
 * the boxes.
 */
#include "kovenwin/dialogs/ActivityDlg.h"

#include "ui_TActivity.h"

TActivity* Activity = nullptr;

TActivity::TActivity() : Form(platform::designedForm<Ui::TActivity>())
{
    Activity = this;
}

TActivity::~TActivity()
{
    // A newer instance may have taken over the global; then it must stay.
    if (Activity == this)
        Activity = nullptr;
}

void TActivity::Prepare()
{
    for (int k = 0; k < kCount; ++k)
        setChecked(BoxName(k), (Mask >> k) & 1);
    setText("eOther", OtherText);
}

void TActivity::ReadFlags()
{
    // Keeps Mask & 0xF000: 0x1003 with only CheckBox3 checked becomes 0x1004.
    std::uint16_t mask = Mask & static_cast<std::uint16_t>(~((1u << kCount) - 1));
    for (int k = 0; k < kCount; ++k)
        if (isChecked(BoxName(k)))
            mask |= static_cast<std::uint16_t>(1u << k);
    Mask = mask;
    OtherText = text("eOther");
}

std::string TActivity::Text(std::uint16_t mask, const std::string& other) const
{
    std::string text;
    auto add = [&text](const std::string& part) {
        if (!text.empty())
            text += ", ";
        text += part;
    };
    for (int k = 0; k < kCount; ++k)
        if ((mask >> k) & 1)
            add(this->text(BoxName(k)));
    if (!other.empty())
        add(other);
    return text;
}

bool TActivity::Execute()
{
    Prepare();
    if (showModal() != platform::kModalOk)
        return false;
    ReadFlags();
    return true;
}

TActivity& ActivityDialog()
{
    // The constructor stores the new object in Activity.
    if (!Activity)
        new TActivity;  // lives for the run, as the program's forms do
    return *Activity;
}
