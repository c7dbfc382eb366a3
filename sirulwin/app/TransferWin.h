#pragma once
// The transfer dialog of the settings program: it finds the interface box on the ports
// of SR.DSK's selection, sends one command frame and waits for the computer's reply while
// a countdown of 60 seconds runs to the end of the exchange. It lives for the whole run
// and keeps its place in SR.DSK.

#include "kovenwin/Cate/Cate.h"
#include "kovenwin/link/BoxLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormApp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTransferWin : public platform::Form, private TLinkHost {
public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 171;

    // Takes its place from SrDesk.
    TTransferWin();
    ~TTransferWin() override;

    TCate Com;
    platform::RepeatTimer Timer;   // the block timer
    platform::RepeatTimer sTimer;  // the countdown, every second

    TBoxLink& Link() { return link_; }
    const TBoxLink& Link() const { return link_; }

    // Finds the box from SrDesk's port selection, setting each port tried on the
    // component; the port it answered on goes to the selection's low nibble.
    bool Connect();
    // The frame sent and acknowledged, the reply then awaited afresh.
    void SendFrame(const std::vector<std::uint8_t>& frame);
    // Shows the dialog modally until the reply is in, the diver cancels, the countdown
    // ends or the link fails; the result. An exchange that ended before the dialog could
    // show (a cut cable) gives its result at once.
    int Run();

    // --- handlers ---
    void ComReceive();
    void TimerTimer();
    void sTimerTimer();

    // A text of this form's key in the current language.
    std::string Text(std::string_view key) const;

protected:
    void formShow() override;
    void formClose(platform::CloseAction& action) override;

private:
    // --- the link's host ---
    bool OpenPort(int n) override;
    void ClosePort() override;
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
    void ShowGauge(int) override {}
    void ShowConnected(int port) override;
    void ShowCountdown(int seconds) override;
    void EnableDives(bool) override {}

    TBoxLink link_;
};
