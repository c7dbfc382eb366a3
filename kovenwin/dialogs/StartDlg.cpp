/*
 * Asks for the number of the first dive and checks that the whole run of numbers fits. The
 * constructor registers Ask with TDiveCollection; Ask shows the form, OkBtnClick leaves the result
 * in Number_ or sets Invalid, and formCloseQuery refuses to close on Invalid.
 */
#include "kovenwin/dialogs/StartDlg.h"

#include "kovenwin/core/DiveCollection.h"
#include "platform/ui/Messages.h"

#include "ui_TStartDlg.h"

#include <climits>

TStartDlg* StartDlg = nullptr;

namespace {

// A whole number: blanks around it, a sign, digits and nothing else.
bool wholeNumber(const std::string& text, long long& value)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(' ');
    std::string s = text.substr(first, last - first + 1);
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Capping at each digit keeps a long input from overflowing, yet leaves it far too large to be
    // accepted.
    long long v = 0;
    for (char c : s)
        v = std::min(v * 10 + (c - '0'), 1000000000000LL);
    value = negative ? -v : v;
    return true;
}

} // namespace

TStartDlg::TStartDlg() : Form(platform::designedForm<Ui::TStartDlg>())
{
    StartDlg = this;
    onClick("OkBtn", [this] { OkBtnClick(); });
    TDiveCollection::SetStartNumberAsker([this](int& n, int count) { return Ask(n, count); });
}

TStartDlg::~TStartDlg()
{
    // The registered function captures this object, so it must go with it, unless a newer dialog
    // has replaced both.
    if (StartDlg == this) {
        StartDlg = nullptr;
        TDiveCollection::SetStartNumberAsker(nullptr);
    }
}

bool TStartDlg::Ask(int& n, int count)
{
    // At least 1, so that the last number, n + Count_ - 1, never falls below n.
    Count_ = std::max(count, 1);
    Invalid = false;
    setText("Nr", std::to_string(n));
    if (showModal() == platform::kModalOk) {
        n = Number_;
        return true;
    }
    n = 1;
    return false;
}

void TStartDlg::OkBtnClick()
{
    Invalid = false;
    long long n = 1;
    if (!wholeNumber(text("Nr"), n))
        n = 1;
    // The last dive's number must stay a number (32767 means none).
    if (n < SHRT_MIN || n + Count_ - 1 > TDiveCollection::kMaxNumber) {
        // With 10 dives, 32757 passes because the last gets 32766; 32758 is refused.
        Invalid = true;
        return;
    }
    Number_ = static_cast<int>(n);
}

bool TStartDlg::formCloseQuery()
{
    const bool allowed = !Invalid || modalResult() != platform::kModalOk;
    if (!allowed)
        platform::beep();
    Invalid = false;
    return allowed;
}
