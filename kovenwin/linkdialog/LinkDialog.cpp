/*
 * Puts the link on a real form: component and timer events go into link_, and the link's host
 * calls come back as calls on Com, Timer, sTimer and the labels. The constructor wires the events,
 * Run shows the dialog, and the link's result reaches it through CloseDialog. Closing stops both
 * timers and closes the port, which also ends a wait still running in RunMessages.
 */
#include "kovenwin/linkdialog/LinkDialog.h"

#include "platform/base/Clock.h"
#include "platform/ui/LanguagePack.h"

#include <algorithm>
#include <chrono>
#include <thread>

void Delay(int milliseconds)
{
    // The end is fixed once and the remainder computed anew, so a sleep that ends early by this
    // clock is followed by another. Zero or less returns at once.
    const std::int64_t end = platform::monotonicMilliseconds() + milliseconds;
    for (std::int64_t left = milliseconds; left > 0; left = end - platform::monotonicMilliseconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

TLinkDialog::TLinkDialog(const platform::FormTemplate& form, TLinkVariant variant, std::string countdownLabel)
    : Form(form), Timer(400), sTimer(1000), countdownLabel_(std::move(countdownLabel)), link_(*this, variant)
{
    Com.OnReceive = [this](TCate&, std::uint16_t) { ComReceive(); };
    Com.OnLineLost = [this](TCate&) { link_.LineLost(); };
    Com.Loaded();
    Timer.onTimer([this] { TimerTimer(); });
    sTimer.onTimer([this] { sTimerTimer(); });
}

TLinkDialog::~TLinkDialog()
{
    // link_ is declared last and so destroyed before the timers, whose callbacks lead to it; they
    // must be off by then.
    Timer.setEnabled(false);
    sTimer.setEnabled(false);
}

std::string TLinkDialog::Text(std::string_view key) const
{
    return platform::LanguagePack::instance().text(name(), key);
}

int TLinkDialog::Run()
{
    if (link_.EndedWith() != 0) {
        // formClose does not run on this path, so the port is closed here.
        ClosePort();
        return link_.EndedWith();
    }
    return showModal();
}

void TLinkDialog::formShow() { setText(countdownLabel_, "60 s"); }

void TLinkDialog::formClose(platform::CloseAction&)
{
    Timer.setEnabled(false);
    sTimer.setEnabled(false);
    ClosePort();
}

void TLinkDialog::ClosePort()
{
    Com.SetDtr(false);
    Com.SetPort(TPort::NoPort);
}

// ---------------------------------------------------------------- handlers

void TLinkDialog::ComReceive() { link_.ComReceive(); }

void TLinkDialog::TimerTimer() { link_.TimerTimer(); }

void TLinkDialog::sTimerTimer() { link_.CountdownTimer(); }

// ---------------------------------------------------------------- the link's host

bool TLinkDialog::OpenPort(int n)
{
    // Drops an error left from earlier, so that the second call speaks only of this SetPort.
    Com.GetAndClearError();
    Com.SetPort(static_cast<TPort>(std::clamp(n, 0, 9)));
    return !Com.GetAndClearError() && Com.IsOpen();
}

void TLinkDialog::SetDtr(bool on) { Com.SetDtr(on); }

void TLinkDialog::SetRts(bool on) { Com.SetRts(on); }

std::size_t TLinkDialog::Read(std::uint8_t* buffer, std::size_t n)
{
    // The component counts in 16 bits: without the limit 65536 would become 0.
    return Com.Read(buffer, static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)));
}

void TLinkDialog::Write(std::uint8_t* buffer, std::size_t n)
{
    Com.Write(buffer, static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)));
}

void TLinkDialog::WriteChar(std::uint8_t b) { Com.WriteChar(b); }

void TLinkDialog::FlushInput() { Com.FlushInput(); }

void TLinkDialog::ClearLineErrors() { Com.ClearLineErrors(); }

int TLinkDialog::PortCount() { return TCate::PortCount(); }

// The :: picks the free function; without it this method would call itself without end.
void TLinkDialog::Delay(int milliseconds) { ::Delay(milliseconds); }

void TLinkDialog::RunMessages(int stepMs, const std::function<bool()>& done)
{
    // A dialog closed meanwhile (Cancel while the box is asked again) closed the port too:
    // nothing more can come.
    while (!done() && Com.IsOpen())
        platform::waitWithEvents(stepMs, done);
}

void TLinkDialog::StartBlockTimer(int milliseconds)
{
    Timer.setInterval(milliseconds);
    Timer.setEnabled(true);
}

void TLinkDialog::StopBlockTimer() { Timer.setEnabled(false); }

bool TLinkDialog::BlockTimerRunning() const { return Timer.isEnabled(); }

void TLinkDialog::StartCountdown() { sTimer.setEnabled(true); }

void TLinkDialog::StopCountdown() { sTimer.setEnabled(false); }

void TLinkDialog::CloseDialog(int result)
{
    // Outside the modal run the result is dropped here, and Run takes it from EndedWith() instead.
    if (inModalRun())
        setModalResult(result);
}

void TLinkDialog::ShowConnected(int port) { setText("ComPanel", Text("Connect") + std::to_string(port)); }

void TLinkDialog::ShowCountdown(int seconds) { setText(countdownLabel_, std::to_string(seconds) + " s"); }
