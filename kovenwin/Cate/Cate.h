#pragma once
// TCate: the serial component of the interface-box programs. It owns one port, set by
// number (COM1 to COM9, through the COMn mapping), with its line settings, queue sizes,
// notification thresholds and watched line events, turns the port's notifications into
// handler calls, and sends and receives blocks of bytes. Every byte that passes through it
// has its bit order reversed: the interface box speaks in the reversed order, and the
// component hides it from its users.
//
// Notifications come from the event loop to the component's hidden window (a QObject),
// which dispatches them: line events first, then received input, then drained output.
// A form that builds the component in code calls Loaded once it has set the design-time
// properties; before that no port opens.

#include "platform/serial/SerialPort.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class CommNotifier;
}

enum class TPort : std::uint8_t { NoPort, Com1, Com2, Com3, Com4, Com5, Com6, Com7, Com8, Com9 };
enum class TBaudRate : std::uint8_t {
    ____110,
    ____300,
    ____600,
    ___1200,
    ___2400,
    ___4800,
    ___9600,
    __14400,
    __19200,
    __38400,
    __56000,
    _128000,
    _256000,
};
enum class TParity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class TDataBits : std::uint8_t { _4, _5, _6, _7, _8 };
enum class TStopBits : std::uint8_t { _1, _1_5, _2 };

// Line events in their member order.
enum class TCommEvent : std::uint8_t {
    BreakMask,
    CtsMask,
    CtssMask,
    DsrMask,
    ErrMask,
    PerrMask,
    RingMask,
    RingTEMask,
    RlsdMask,
    RlsdsMask,
    RxCharMask,
    RxFlagMask,
    TxEmptyMask,
};
constexpr int kCommEventCount = 13;

// A set of line events.
class TCommEvents {
public:
    constexpr TCommEvents() = default;
    constexpr TCommEvents(std::initializer_list<TCommEvent> events)
    {
        for (TCommEvent e : events)
            bits_ = static_cast<std::uint16_t>(bits_ | bit(e));
    }
    constexpr bool contains(TCommEvent e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const TCommEvents&) const = default;

private:
    static constexpr std::uint16_t bit(TCommEvent e) { return static_cast<std::uint16_t>(1u << static_cast<int>(e)); }
    std::uint16_t bits_ = 0;
};

// The event bit a member stands for in the port's event word.
std::uint16_t CommEventBit(TCommEvent event);

// The byte with its bit order reversed (bit 7 becomes bit 0 and so on).
std::uint8_t ReverseBits(std::uint8_t b);

// The status word of a comm notification.
constexpr std::uint16_t CN_RECEIVE = 1;
constexpr std::uint16_t CN_TRANSMIT = 2;
constexpr std::uint16_t CN_EVENT = 4;

class TCate {
public:
    using TCommEventHandler = std::function<void(TCate& sender, TCommEvents events)>;
    using TCountHandler = std::function<void(TCate& sender, std::uint16_t count)>;

    static constexpr std::uint16_t kMaxBufferSize = 8192;

    // The defaults of a new component; no port is open.
    TCate();
    // Closes the port when one is open.
    ~TCate();
    TCate(const TCate&) = delete;
    TCate& operator=(const TCate&) = delete;

    // The form has read the component: the design-time port, if any, opens.
    void Loaded();

    // --- properties ---
    TPort Port() const { return port_; }
    void SetPort(TPort p);
    TBaudRate BaudRate() const { return baudRate_; }
    void SetBaudRate(TBaudRate v);
    TParity Parity() const { return parity_; }
    void SetParity(TParity v);
    TDataBits DataBits() const { return dataBits_; }
    void SetDataBits(TDataBits v);
    TStopBits StopBits() const { return stopBits_; }
    void SetStopBits(TStopBits v);
    std::uint16_t WriteBufferSize() const { return writeBufferSize_; }
    void SetWriteBufferSize(std::uint16_t v);
    std::uint16_t ReadBufferSize() const { return readBufferSize_; }
    void SetReadBufferSize(std::uint16_t v);
    std::uint16_t RxFullCount() const { return rxFullCount_; }
    void SetRxFullCount(std::uint16_t v);
    std::uint16_t TxLowCount() const { return txLowCount_; }
    void SetTxLowCount(std::uint16_t v);
    TCommEvents Events() const { return events_; }
    void SetEvents(TCommEvents v);

    // --- handlers ---
    TCommEventHandler OnBreak, OnCts, OnCtss, OnDsr, OnErr, OnPErr, OnRing, OnRlsd, OnRlsds,
        OnRxChar, OnRxFlag, OnTxEmpty, OnRingTE;
    TCountHandler OnReceive;
    TCountHandler OnTransmit;
    // The line was lost while the port was open (a hang-up or a read error: a cable pulled
    // out, an adapter unplugged). The port stays open until it is set to NoPort.
    std::function<void(TCate& sender)> OnLineLost;

    // --- transfer ---
    // Reverses the n bytes in place (the caller's buffer holds them reversed afterwards)
    // and sends them; a refused write sets the error flag. Nothing happens without a port.
    void Write(std::uint8_t* buffer, std::uint16_t n);
    // Reads up to n bytes, each reversed; the number delivered (0 without a port).
    std::uint16_t Read(std::uint8_t* buffer, std::uint16_t n);
    // Sends the reversed byte at once.
    void WriteChar(std::uint8_t b);
    bool GetAndClearError();

    // --- the port's lines and queues ---
    void SetDtr(bool on);
    void SetRts(bool on);
    void FlushInput();
    // Reads the port's status, which clears its line errors.
    void ClearLineErrors();
    bool IsOpen() const { return deviceId_ >= 0; }
    bool LineLost() const;
    // The number of ports the driver offers (COM1 to COM<n>, at most 9).
    static int PortCount();

    // The hidden window's dispatch of one notification's status word.
    void WndProc(std::uint16_t status);

private:
    void openPort();
    void closePort();
    void applyLine();
    void applyThresholds();
    void applyEvents();
    std::uint16_t takeEventWord();
    void DoCommEvent();
    void DoReceive();
    void DoTransmit();
    TCommEventHandler& handler(TCommEvent event);

    TPort port_ = TPort::NoPort;
    TBaudRate baudRate_ = TBaudRate::___9600;
    TParity parity_ = TParity::None;
    TDataBits dataBits_ = TDataBits::_8;
    TStopBits stopBits_ = TStopBits::_1;
    std::uint16_t writeBufferSize_ = 2048;
    std::uint16_t readBufferSize_ = 2048;
    std::uint16_t rxFullCount_ = 1024;
    std::uint16_t txLowCount_ = 1024;
    TCommEvents events_;

    std::unique_ptr<QObject> window_;  // the hidden window
    platform::SerialPort serial_;
    platform::CommNotifier* notifier_ = nullptr;  // a child of the hidden window
    int deviceId_ = -1;
    bool loaded_ = false;
    bool error_ = false;
};
