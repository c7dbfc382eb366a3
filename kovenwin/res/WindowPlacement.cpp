#include "kovenwin/res/WindowPlacement.h"

#include "platform/ui/Form.h"

#include <algorithm>

void RestoreWindowPlacement(platform::Form& form, const TWinRec& rec)
{
    int width = std::max(1, rec.Right - rec.Left);
    int height = std::max(1, rec.Bottom - rec.Top);
    form.setBounds(QRect(rec.Left, rec.Top, width, height));
    std::uint8_t state = rec.State <= TWinRec::kMaximised ? rec.State : TWinRec::kNormal;
    form.setWindowState(static_cast<platform::WindowState>(state));
}

void SaveWindowPlacement(const platform::Form& form, TWinRec& rec)
{
    platform::WindowState state = form.windowState();
    if (state == platform::WindowState::Normal) {
        QRect r = form.bounds();
        auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
        rec.Left = clamp16(r.left());
        rec.Top = clamp16(r.top());
        rec.Right = clamp16(r.left() + r.width());
        rec.Bottom = clamp16(r.top() + r.height());
    }
    rec.State = static_cast<std::uint8_t>(state);
}
