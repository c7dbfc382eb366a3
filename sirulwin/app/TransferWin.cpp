#include "sirulwin/app/TransferWin.h"

#include "platform/ui/LanguagePack.h"
#include "sirulwin/app/ProgramState.h"

#include "ui_TTransferWin.h"

#include <QWidget>

#include <algorithm>

TTransferWin::TTransferWin()
    : Form(platform::designedForm<Ui::TTransferWin>()), Timer(400), sTimer(1000), link_(*this, TLinkVariant::Settings())
{
    // The outer frame has the size the installer centres; it cannot be resized.
    setBounds(QRect(SrDesk.TransferLeft, SrDesk.TransferTop, kWidth, kHeight));
    window()->setFixedSize(window()->size());
    Com.OnReceive = [this](TCate&, std::uint16_t) { ComReceive(); };
    Com.OnLineLost = [this](TCate&) { link_.LineLost(); };
    Com.Loaded();
    Timer.onTimer([this] { TimerTimer(); });
    sTimer.onTimer([this] { sTimerTimer(); });
}

TTransferWin::~TTransferWin()
{
    Timer.setEnabled(false);
    sTimer.setEnabled(false);
}

std::string TTransferWin::Text(std::string_view key) const
{
    return platform::LanguagePack::instance().text(name(), key);
}

bool TTransferWin::Connect() { return link_.Connect(SrDesk.PortSel, false, true); }

void TTransferWin::SendFrame(const std::vector<std::uint8_t>& frame) { link_.SendFrame(frame.data(), frame.size()); }

int TTransferWin::Run()
{
    if (link_.EndedWith() != 0) {
        ClosePort();
        return link_.EndedWith();
    }
    return showModal();
}

void TTransferWin::formShow() { setText("vTimeout", "60 s"); }

void TTransferWin::formClose(platform::CloseAction&)
{
    Timer.setEnabled(false);
    sTimer.setEnabled(false);
    ClosePort();
    const QRect place = bounds();
    SrDesk.TransferLeft = static_cast<std::int16_t>(std::clamp(place.left(), -32768, 32767));
    SrDesk.TransferTop = static_cast<std::int16_t>(std::clamp(place.top(), -32768, 32767));
}

// ---------------------------------------------------------------- handlers

void TTransferWin::ComReceive() { link_.ComReceive(); }

void TTransferWin::TimerTimer() { link_.TimerTimer(); }

void TTransferWin::sTimerTimer() { link_.CountdownTimer(); }

// ---------------------------------------------------------------- the link's host

bool TTransferWin::OpenPort(int n)
{
    Com.GetAndClearError();
    Com.SetPort(static_cast<TPort>(std::clamp(n, 0, 9)));
    return !Com.GetAndClearError() && Com.IsOpen();
}

void TTransferWin::ClosePort()
{
    Com.SetDtr(false);
    Com.SetPort(TPort::NoPort);
}

void TTransferWin::SetDtr(bool on) { Com.SetDtr(on); }

void TTransferWin::SetRts(bool on) { Com.SetRts(on); }

std::size_t TTransferWin::Read(std::uint8_t* buffer, std::size_t n)
{
    return Com.Read(buffer, static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)));
}

void TTransferWin::Write(std::uint8_t* buffer, std::size_t n)
{
    Com.Write(buffer, static_cast<std::uint16_t>(std::min<std::size_t>(n, 0xFFFF)));
}

void TTransferWin::WriteChar(std::uint8_t b) { Com.WriteChar(b); }

void TTransferWin::FlushInput() { Com.FlushInput(); }

void TTransferWin::ClearLineErrors() { Com.ClearLineErrors(); }

int TTransferWin::PortCount() { return TCate::PortCount(); }

void TTransferWin::Delay(int milliseconds) { ::Delay(milliseconds); }

void TTransferWin::RunMessages(int stepMs, const std::function<bool()>& done)
{
    while (!done())
        platform::waitWithEvents(stepMs, done);
}

void TTransferWin::StartBlockTimer(int milliseconds)
{
    Timer.setInterval(milliseconds);
    Timer.setEnabled(true);
}

void TTransferWin::StopBlockTimer() { Timer.setEnabled(false); }

bool TTransferWin::BlockTimerRunning() const { return Timer.isEnabled(); }

void TTransferWin::StartCountdown() { sTimer.setEnabled(true); }

void TTransferWin::StopCountdown() { sTimer.setEnabled(false); }

void TTransferWin::CloseDialog(int result)
{
    if (inModalRun())
        setModalResult(result);
}

void TTransferWin::ShowConnected(int port) { setText("ComPanel", Text("Connect") + std::to_string(port)); }

void TTransferWin::ShowCountdown(int seconds) { setText("vTimeout", std::to_string(seconds) + " s"); }
