#pragma once
// The transfer dialog of the interface-box programs: a form with the serial component Com,
// the block timer Timer and the one-second countdown timer sTimer, over which it runs the
// link to the box. The link's waits let window events run; its results close the dialog.
// The program's dialog derives from it with its form (a countdown label and the status
// panel ComPanel with the Connect text of its language) and its way of running the link,
// and shows progress or a dives choice where it has them.

#include "kovenwin/Cate/Cate.h"
#include "kovenwin/link/BoxLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormApp.h"

#include <string>
#include <string_view>

class TLinkDialog : public platform::Form, protected TLinkHost {
public:
    // countdownLabel: the label that shows the seconds left.
    TLinkDialog(const platform::FormTemplate& form, TLinkVariant variant, std::string countdownLabel);
    ~TLinkDialog() override;

    TCate Com;
    platform::RepeatTimer Timer;   // the block timer
    platform::RepeatTimer sTimer;  // the countdown, every second

    TBoxLink& Link() { return link_; }
    const TBoxLink& Link() const { return link_; }

    // Shows the dialog modally until the reply is in, the diver cancels, the countdown
    // ends or the link fails; the result. An exchange that ended before the dialog could
    // show (a cut cable) gives its result at once.
    int Run();
    // Drops DTR and closes the port.
    void ClosePort() override;

    // --- handlers ---
    void ComReceive();
    void TimerTimer();
    void sTimerTimer();

    // A text of this form's key in the current language.
    std::string Text(std::string_view key) const;

protected:
    // The countdown shows its 60 seconds.
    void formShow() override;
    // The timers stop and the port closes.
    void formClose(platform::CloseAction& action) override;

    // --- the link's host: the component, the waits, the timers, the dialog ---
    bool OpenPort(int n) override;
    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    std::size_t Read(std::uint8_t* buffer, std::size_t n) override;
    void Write(std::uint8_t* buffer, std::size_t n) override;
    void WriteChar(std::uint8_t b) override;
    void FlushInput() override;
    void ClearLineErrors() override;
    int PortCount() override;
    void Delay(int milliseconds) override;
    void RunMessages(int stepMs, const std::function<bool()>& done) override;
    void StartBlockTimer(int milliseconds) override;
    void StopBlockTimer() override;
    bool BlockTimerRunning() const override;
    void StartCountdown() override;
    void StopCountdown() override;
    void CloseDialog(int result) override;
    void ShowConnected(int port) override;
    void ShowCountdown(int seconds) override;
    // Nothing to show without a progress bar or a dives choice.
    void ShowGauge(int) override {}
    void EnableDives(bool) override {}

private:
    std::string countdownLabel_;
    TBoxLink link_;
};

// Waits until the monotonic clock has passed the milliseconds, letting no messages run.
void Delay(int milliseconds);
