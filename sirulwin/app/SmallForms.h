#pragma once
// The small windows of SIRULWIN: the language dialog, the serial port dialog, the
// information box and the splash screen.

#include "platform/ui/Form.h"
#include "platform/ui/FormApp.h"

#include <QImage>

#include <cstdint>

// "Language": the five languages in SR.DSK's order.
class TOptions : public platform::Form {
public:
    TOptions();
};

// "Serial Port": AUTO and COM1 up to the ports the driver offers (at most COM9).
class TComOpt : public platform::Form {
public:
    TComOpt();
    // Shows the port chosen in a port selection (its high nibble; AUTO beyond the list).
    void ShowPortSel(std::uint8_t portSel);
    // The entry chosen: 0 AUTO, n COMn.
    int Chosen() const;
};

// "Info": the picture and the version.
class TAboutBox : public platform::Form {
public:
    TAboutBox();
};

// Borderless, above the other windows, centred, 480 x 332, showing the picture Title;
// Timer1 closes it after 3 seconds.
class TSplashScreen : public platform::Form {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 332;

    explicit TSplashScreen(const QImage& picture);
    platform::RepeatTimer Timer1;
    void Timer1Timer();

protected:
    void formShow() override;
    void formClose(platform::CloseAction& action) override;
};
