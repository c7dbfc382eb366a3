/*
 * Keeps one serial port and its settings in step. Each property setter stores its value first and
 * then passes it on, so a value set while the port is closed takes effect at the next opening.
 * Opening has a fixed order: the device, the line settings, the notifier, and then the event mask
 * and thresholds, which need the notifier. Notices come back through WndProc, which hands them on
 * as line events, received input and drained output. Failed openings, line settings and writes
 * share one error flag, which stays set until GetAndClearError reads it.
 */
#include "kovenwin/Cate/Cate.h"

#include "platform/serial/ComPorts.h"
#include "platform/serial/CommNotifier.h"

#include <algorithm>
#include <array>

namespace {

// Entry i is the four-bit value i mirrored: 1 (0001) gives 8 (1000), while 6 (0110) gives itself.
constexpr std::array<std::uint8_t, 16> kNibbleReversal = {0, 8, 4, 12, 2, 10, 6, 14,
                                                          1, 9, 5, 13, 3, 11, 7, 15};

// The event bits of the members, in member order.
constexpr std::array<std::uint16_t, kCommEventCount> kEventBits = {
    0x0040,  // BreakMask
    0x0008,  // CtsMask
    0x0400,  // CtssMask
    0x0010,  // DsrMask
    0x0080,  // ErrMask
    0x0200,  // PerrMask
    0x0100,  // RingMask
    0x2000,  // RingTEMask
    0x0020,  // RlsdMask
    0x1000,  // RlsdsMask
    0x0001,  // RxCharMask
    0x0002,  // RxFlagMask
    0x0004,  // TxEmptyMask
};

// Indexed by TBaudRate, so the order must follow the enum: ___9600 is member 6 and finds 9600.
constexpr std::array<int, 13> kBauds = {110,   300,   600,   1200,  2400,   4800,  9600,
                                        14400, 19200, 38400, 56000, 128000, 256000};
constexpr std::array<char, 5> kParities = {'N', 'O', 'E', 'M', 'S'};

} // namespace

std::uint16_t CommEventBit(TCommEvent event) { return kEventBits[static_cast<std::size_t>(event)]; }

std::uint8_t ReverseBits(std::uint8_t b)
{
    // The mirrored high nibble becomes the low one and the other way round: 0x12 gives 8 + 16 * 4
    // = 0x48.
    return static_cast<std::uint8_t>(kNibbleReversal[b >> 4] + 16 * kNibbleReversal[b & 0x0F]);
}

TCate::TCate() : window_(std::make_unique<QObject>()) {}

// The notifier must go while serial_ still exists. Left to the hidden window it would outlive
// serial_, because members are destroyed in reverse order.
TCate::~TCate() { closePort(); }

void TCate::Loaded()
{
    // Has to be set first, as SetPort merely stores the number while the flag is false.
    loaded_ = true;
    SetPort(port_);
}

// ---------------------------------------------------------------- the port

void TCate::SetPort(TPort p)
{
    port_ = p;
    if (!loaded_)
        return;
    // An open port is closed even when p is the same number, so SetPort(port_) restarts it. The
    // buffer size setters use this.
    if (IsOpen())
        closePort();
    if (p == TPort::NoPort)
        return;
    openPort();
}

void TCate::openPort()
{
    const int n = static_cast<int>(port_);
    // After a failed opening deviceId_ stays -1 and the component counts as closed, though port_
    // keeps the number asked for.
    if (!serial_.open(n)) {
        error_ = true;
        return;
    }
    // Com1 gives 0, the lowest value IsOpen accepts. It must be set before applyLine, which does
    // nothing on a closed port.
    deviceId_ = n - 1;
    applyLine();
    notifier_ = new platform::CommNotifier(
        serial_, [this](std::uint16_t notices) { WndProc(notices); },
        [this] {
            if (OnLineLost)
                OnLineLost(*this);
        },
        window_.get());
    applyEvents();
    applyThresholds();
}

void TCate::closePort()
{
    if (notifier_) {
        notifier_->stop();
        // A handler may close the port from inside the notifier's own call.
        if (notifier_->inNotice())
            notifier_->deleteLater();
        else
            delete notifier_;
        // With the pointer cleared, applyEvents, applyThresholds and takeEventWord skip the
        // notifier until the next opening.
        notifier_ = nullptr;
    }
    serial_.close();
    deviceId_ = -1;
}

void TCate::applyLine()
{
    if (!IsOpen())
        return;
    // One and a half stop bits cannot be had: the line keeps what it had.
    if (stopBits_ == TStopBits::_1_5) {
        error_ = true;
        return;
    }
    platform::LineSettings s;
    s.baud = kBauds[static_cast<std::size_t>(baudRate_)];
    s.parity = kParities[static_cast<std::size_t>(parity_)];
    // The enum starts at four bits: _4 is 0 and gives 4, _8 is 4 and gives 8.
    s.dataBits = 4 + static_cast<int>(dataBits_);
    s.stopBits = stopBits_ == TStopBits::_2 ? 2 : 1;
    s.flowControl = 0;
    if (!serial_.setLine(s))
        error_ = true;
}

void TCate::applyThresholds()
{
    if (notifier_)
        notifier_->setThresholds(rxFullCount_, txLowCount_);
}

void TCate::applyEvents()
{
    if (!notifier_)
        return;
    // CtsMask and RxCharMask together give 0x0008 | 0x0001 = 0x0009. An empty set gives 0.
    std::uint16_t mask = 0;
    for (int i = 0; i < kCommEventCount; ++i)
        if (events_.contains(static_cast<TCommEvent>(i)))
            mask = static_cast<std::uint16_t>(mask | kEventBits[static_cast<std::size_t>(i)]);
    notifier_->setEventMask(mask);
}

std::uint16_t TCate::takeEventWord() { return notifier_ ? notifier_->takeEvents() : 0; }

// ---------------------------------------------------------------- properties

void TCate::SetBaudRate(TBaudRate v)
{
    baudRate_ = v;
    applyLine();
}

void TCate::SetParity(TParity v)
{
    parity_ = v;
    applyLine();
}

void TCate::SetDataBits(TDataBits v)
{
    dataBits_ = v;
    applyLine();
}

void TCate::SetStopBits(TStopBits v)
{
    stopBits_ = v;
    applyLine();
}

void TCate::SetWriteBufferSize(std::uint16_t v)
{
    writeBufferSize_ = std::min(v, kMaxBufferSize);
    SetPort(port_);
}

void TCate::SetReadBufferSize(std::uint16_t v)
{
    readBufferSize_ = std::min(v, kMaxBufferSize);
    SetPort(port_);
}

void TCate::SetRxFullCount(std::uint16_t v)
{
    rxFullCount_ = v;
    applyThresholds();
}

void TCate::SetTxLowCount(std::uint16_t v)
{
    txLowCount_ = v;
    applyThresholds();
}

void TCate::SetEvents(TCommEvents v)
{
    events_ = v;
    applyEvents();
}

// ---------------------------------------------------------------- transfer

void TCate::Write(std::uint8_t* buffer, std::uint16_t n)
{
    if (!IsOpen())
        return;
    for (std::uint16_t i = 0; i < n; ++i)
        buffer[i] = ReverseBits(buffer[i]);
    if (n > 0) {
        if (serial_.write(buffer, n)) {
            if (notifier_)
                notifier_->wrote();
        } else {
            error_ = true;
        }
    }
    // The word is taken and dropped, so no handler is called for the events in it.
    takeEventWord();
}

std::uint16_t TCate::Read(std::uint8_t* buffer, std::uint16_t n)
{
    if (!IsOpen())
        return 0;
    const auto got = static_cast<std::uint16_t>(serial_.read(buffer, n));
    for (std::uint16_t i = 0; i < got; ++i)
        buffer[i] = ReverseBits(buffer[i]);
    takeEventWord();
    return got;
}

void TCate::WriteChar(std::uint8_t b)
{
    if (!IsOpen())
        return;
    // Unlike Write, this reverses a copy, so the caller's byte stays as it was.
    if (serial_.writeImmediate(ReverseBits(b))) {
        if (notifier_)
            notifier_->wrote();
    } else {
        error_ = true;
    }
}

bool TCate::GetAndClearError()
{
    const bool was = error_;
    error_ = false;
    return was;
}

void TCate::SetDtr(bool on)
{
    if (IsOpen())
        serial_.setModemLine(platform::ModemLine::Dtr, on);
}

void TCate::SetRts(bool on)
{
    if (IsOpen())
        serial_.setModemLine(platform::ModemLine::Rts, on);
}

void TCate::FlushInput()
{
    if (IsOpen())
        serial_.flushInput();
}

void TCate::ClearLineErrors()
{
    if (IsOpen())
        serial_.status();
}

bool TCate::LineLost() const { return IsOpen() && serial_.lineLost(); }

int TCate::PortCount() { return std::min(platform::comPortCount(), platform::kMaxComPorts); }

// ---------------------------------------------------------------- notifications

void TCate::WndProc(std::uint16_t status)
{
    // The bits are tested one by one: status 5 runs the event and the receive step. A handler may
    // close the port, so the later steps check IsOpen again.
    if ((status & CN_EVENT) != 0)
        DoCommEvent();
    if ((status & CN_RECEIVE) != 0)
        DoReceive();
    if ((status & CN_TRANSMIT) != 0)
        DoTransmit();
}

TCate::TCommEventHandler& TCate::handler(TCommEvent event)
{
    switch (event) {
    case TCommEvent::BreakMask: return OnBreak;
    case TCommEvent::CtsMask: return OnCts;
    case TCommEvent::CtssMask: return OnCtss;
    case TCommEvent::DsrMask: return OnDsr;
    case TCommEvent::ErrMask: return OnErr;
    case TCommEvent::PerrMask: return OnPErr;
    case TCommEvent::RingMask: return OnRing;
    case TCommEvent::RingTEMask: return OnRingTE;
    case TCommEvent::RlsdMask: return OnRlsd;
    case TCommEvent::RlsdsMask: return OnRlsds;
    case TCommEvent::RxCharMask: return OnRxChar;
    case TCommEvent::RxFlagMask: return OnRxFlag;
    case TCommEvent::TxEmptyMask: return OnTxEmpty;
    }
    // Reached only by a value outside the enum; a reference has to be returned in that case too.
    return OnBreak;
}

void TCate::DoCommEvent()
{
    // Taken once, so the whole loop tests the same word. events_ is read anew on each turn, so a
    // handler that calls SetEvents affects the events after its own.
    const std::uint16_t word = takeEventWord();
    for (int i = 0; i < kCommEventCount; ++i) {
        const auto e = static_cast<TCommEvent>(i);
        if (events_.contains(e) && (word & CommEventBit(e)) != 0) {
            const TCommEventHandler& h = handler(e);
            if (h)
                h(*this, events_);
        }
    }
}

void TCate::DoReceive()
{
    if (!IsOpen() || !OnReceive)
        return;
    serial_.status();
    // The count is capped to fit 16 bits: 70000 waiting bytes are reported as 65535.
    OnReceive(*this, static_cast<std::uint16_t>(std::min<std::size_t>(serial_.inputCount(), 0xFFFF)));
    // The handler may have closed the port.
    if (IsOpen())
        serial_.status();
}

void TCate::DoTransmit()
{
    if (!IsOpen() || !OnTransmit)
        return;
    serial_.status();
    OnTransmit(*this, static_cast<std::uint16_t>(std::min<std::size_t>(serial_.outputCount(), 0xFFFF)));
}
