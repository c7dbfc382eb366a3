#pragma once
// Modem lines for pseudo-terminals, which have none. While a ModemWire lives, every new port
// opens through termios as usual, and its DTR and RTS changes succeed and are told, with
// the device they were asked of, to the wire's listeners: a peer played on the master side
// can so answer the program's line changes (an interface box that speaks when DTR rises).
// The changes are kept in order too.
//
// Listeners are called on the thread that changed the line, while the change is made.

#include "platform/serial/SerialTransport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class ModemWire {
public:
    struct Change {
        std::string device;
        ModemLine line = ModemLine::Dtr;
        bool on = false;

        bool operator==(const Change&) const = default;
    };
    using Listener = std::function<void(const Change&)>;

    ModemWire();
    ~ModemWire();
    ModemWire(const ModemWire&) = delete;
    ModemWire& operator=(const ModemWire&) = delete;

    void listen(Listener listener);
    std::vector<Change> changes() const;
    void clear();

    // Used by the wired transports.
    void changed(const Change& change);

private:
    mutable std::mutex mutex_;
    std::vector<Listener> listeners_;
    std::vector<Change> changes_;
};

} // namespace platform
