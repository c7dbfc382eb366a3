#pragma once
// The transfer dialog: it finds the interface box, sends the dive request, receives the
// reply in blocks while its progress bar moves and a countdown runs until the first block,
// and decodes the reply into the logbook. It lives for the whole run; each transfer reuses
// it. The interface dialog chooses the port the search uses.

#include "kovenwin/Cate/Cate.h"
#include "kovenwin/core/DiveDump.h"
#include "kovenwin/link/BoxLink.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/MessageTranslator.h"

#include <cstdint>

class TTransferWin : public platform::Form, private TLinkHost {
public:
    TTransferWin();
    ~TTransferWin() override;

    TCate Com;
    platform::RepeatTimer Timer;   // the block timer
    platform::RepeatTimer sTimer;  // the countdown, every second

    TBoxLink& Link() { return link_; }
    const TBoxLink& Link() const { return link_; }

    // Finds the box from the port selection (PortSel of the desktop), opening ports or on
    // the port that is open; RTS follows the desktop's RtsLine.
    bool Connect(std::uint8_t& portSelection, bool open);
    // The dive request of the Dives choice.
    void SendRequest();
    // Shows the dialog modally until the reply is in, the diver cancels, the countdown
    // ends or the transfer fails; the result. A transfer that ended before the dialog
    // could show (a cut cable) gives its result at once.
    int Run();
    // Drops DTR and closes the port.
    void ClosePort() override;
    // Decodes the complete reply into the logbook, with the boxes it shows through the
    // translators given.
    TDecodeOutcome DecodeDump(platform::MessageTranslator& info, platform::MessageTranslator& warn);

    // --- handlers ---
    void ComReceive();
    void TimerTimer();
    void sTimerTimer();
    void DivesClick();

    // A text of this form's key set in the current language.
    std::string Text(std::string_view key) const;

protected:
    void formShow() override;
    void formClose(platform::CloseAction& action) override;

private:
    // --- the link's host ---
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
    void ShowGauge(int percent) override;
    void ShowConnected(int port) override;
    void ShowCountdown(int seconds) override;
    void EnableDives(bool enabled) override;

    TBoxLink link_;
    int divesShown_ = 0;
};

// The interface dialog: "AUTO" and the ports the driver offers (at most COM9), and the
// hidden box that raises RTS.
class TComOpt : public platform::Form {
public:
    TComOpt();
};

// Waits until the monotonic clock has passed the milliseconds, letting no messages run.
void Delay(int milliseconds);
