#include "kovenwin/app/TransferWin.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/base/Clock.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/Messages.h"

#include "ui_TComOpt.h"
#include "ui_TTransferWin.h"

#include <QProgressBar>

#include <algorithm>
#include <thread>

void Delay(int milliseconds)
{
    const std::int64_t end = platform::monotonicMilliseconds() + milliseconds;
    for (std::int64_t left = milliseconds; left > 0; left = end - platform::monotonicMilliseconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

TTransferWin::TTransferWin() : Form(platform::designedForm<Ui::TTransferWin>()), Timer(400), sTimer(1000), link_(*this)
{
    Com.OnReceive = [this](TCate&, std::uint16_t) { ComReceive(); };
    Com.OnLineLost = [this](TCate&) { link_.LineLost(); };
    Com.Loaded();
    Timer.onTimer([this] { TimerTimer(); });
    sTimer.onTimer([this] { sTimerTimer(); });
    for (const char* item : {"DivesNewer", "DivesAll"})
        onClick(item, [this] {
            if (itemIndex("Dives") != divesShown_)
                DivesClick();
        });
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

bool TTransferWin::Connect(std::uint8_t& portSelection, bool open)
{
    return link_.Connect(portSelection, Desktop.RtsLine != 0, open);
}

void TTransferWin::SendRequest()
{
    divesShown_ = std::max(0, itemIndex("Dives"));
    link_.SendRequest(divesShown_);
}

int TTransferWin::Run()
{
    if (link_.EndedWith() != 0) {
        ClosePort();
        return link_.EndedWith();
    }
    return showModal();
}

void TTransferWin::formShow() { setText("vTimeOut", "60 s"); }

void TTransferWin::formClose(platform::CloseAction&)
{
    Timer.setEnabled(false);
    sTimer.setEnabled(false);
    ClosePort();
}

void TTransferWin::ClosePort()
{
    Com.SetDtr(false);
    Com.SetPort(TPort::NoPort);
}

// ---------------------------------------------------------------- handlers

void TTransferWin::ComReceive() { link_.ComReceive(); }

void TTransferWin::TimerTimer() { link_.TimerTimer(); }

void TTransferWin::sTimerTimer() { link_.CountdownTimer(); }

void TTransferWin::DivesClick()
{
    // The search lets events run: the choice waits until the box answered again.
    setEnabled("Dives", false);
    link_.Connected = false;
    Connect(Desktop.PortSel, false);
    SendRequest();
    Desktop.DivesChoice = static_cast<std::uint8_t>(divesShown_);
}

// ---------------------------------------------------------------- decoding

TDecodeOutcome TTransferWin::DecodeDump(platform::MessageTranslator& info, platform::MessageTranslator& warn)
{
    TDecodeQuestions ask;
    ask.NotSupported = [&] {
        platform::TranslatedBoxes boxes(info);
        platform::showMessage(window(), "Dive computer not supported by this Kovena version!",
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
    };
    ask.AcceptOtherComputer = [&] {
        platform::TranslatedBoxes boxes(warn);
        return platform::showMessage(window(), Text("DCChanged"), platform::MessageButtons::YesNo,
                                     platform::MessageIcon::Information) == platform::Answer::Yes;
    };
    return DecodeDiveReply(link_.Message(), link_.MessageFill(), link_.ReferenceStamp, *Logbook, ask);
}

// ---------------------------------------------------------------- the link's host

bool TTransferWin::OpenPort(int n)
{
    Com.GetAndClearError();
    Com.SetPort(static_cast<TPort>(std::clamp(n, 0, 9)));
    return !Com.GetAndClearError() && Com.IsOpen();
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
    // A dialog closed meanwhile (Cancel while the box is asked again) closed the port too:
    // nothing more can come.
    while (!done() && Com.IsOpen())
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

void TTransferWin::ShowGauge(int percent)
{
    if (auto* gauge = controlAs<QProgressBar>("Gauge"))
        gauge->setValue(percent);
}

void TTransferWin::ShowConnected(int port) { setText("ComPanel", Text("Connect") + std::to_string(port)); }

void TTransferWin::ShowCountdown(int seconds) { setText("vTimeOut", std::to_string(seconds) + " s"); }

void TTransferWin::EnableDives(bool enabled) { setEnabled("Dives", enabled); }

// ---------------------------------------------------------------- the interface dialog

TComOpt::TComOpt() : Form(platform::designedForm<Ui::TComOpt>())
{
    setVisible("AppleTalk", false);
    addItem("ComPort", "AUTO");
    const int count = std::min(TCate::PortCount(), 9);
    for (int n = 1; n <= count; ++n)
        addItem("ComPort", "COM" + std::to_string(n));
    const int chosen = Desktop.PortSel >> 4;
    setItemIndex("ComPort", chosen <= count ? chosen : 0);
    setChecked("AppleTalk", Desktop.RtsLine != 0);
}
