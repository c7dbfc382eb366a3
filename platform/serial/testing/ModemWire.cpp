/*
 * Wraps the termios transport so that DTR and RTS changes go to a ModemWire while the other calls
 * pass straight through. The wire installs a factory for such transports when it is made and
 * removes it when it goes. A change travels from setModemLine to changed, which records it under
 * the mutex and then calls the listeners with the mutex released.
 */
#include "platform/serial/testing/ModemWire.h"

namespace platform {

namespace {

// A termios transport whose modem lines go to the wire.
class WiredTransport final : public SerialTransport {
public:
    explicit WiredTransport(ModemWire& wire) : wire_(wire), inner_(makeTermiosTransport()) {}

    int open(const std::string& device) override
    {
        device_ = device;
        return inner_->open(device);
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool setLine(const LineSettings& settings) override { return inner_->setLine(settings); }
    bool setModemLine(ModemLine line, bool on) override
    {
        // A closed port tells the wire nothing. For an open one the inner transport is not asked,
        // since a pseudo-terminal would refuse.
        if (!inner_->isOpen())
            return false;
        wire_.changed(ModemWire::Change{device_, line, on});
        return true;
    }
    bool flushInput() override { return inner_->flushInput(); }
    ReadResult read(std::uint8_t* buffer, std::size_t size) override { return inner_->read(buffer, size); }
    bool waitReadable(int milliseconds) override { return inner_->waitReadable(milliseconds); }
    bool errorCounts(LineErrorCounts& counts) override { return inner_->errorCounts(counts); }
    bool write(const std::uint8_t* bytes, std::size_t size) override { return inner_->write(bytes, size); }
    bool writeImmediate(std::uint8_t byte) override { return inner_->writeImmediate(byte); }
    std::size_t inputWaiting() override { return inner_->inputWaiting(); }
    std::size_t outputWaiting() override { return inner_->outputWaiting(); }
    int descriptor() const override { return inner_->descriptor(); }

private:
    // Not owned: the wire must outlive the transports made for it, as its destructor only stops
    // new ones from being made.
    ModemWire& wire_;
    std::unique_ptr<SerialTransport> inner_;
    std::string device_;
};

} // namespace

ModemWire::ModemWire()
{
    setSerialTransportFactory([this] { return std::unique_ptr<SerialTransport>(new WiredTransport(*this)); });
}

ModemWire::~ModemWire() { setSerialTransportFactory({}); }

void ModemWire::listen(Listener listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.push_back(std::move(listener));
}

std::vector<ModemWire::Change> ModemWire::changes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, so the caller can go through it while other threads add changes.
    return changes_;
}

void ModemWire::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    changes_.clear();
}

void ModemWire::changed(const Change& change)
{
    // Listeners run from a copy with the mutex free, so they may call listen, changes or clear
    // without deadlock. The change is recorded first, so a listener already finds it in changes();
    // a listener added during the round hears only later changes.
    std::vector<Listener> listeners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changes_.push_back(change);
        listeners = listeners_;
    }
    for (const Listener& l : listeners)
        l(change);
}

} // namespace platform
