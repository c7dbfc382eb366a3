#pragma once
// The interface box played on the master side of a pseudo-terminal, in a thread of its
// own, by the link's rules:
// - it identifies itself when told (the test's cue) or when the program raises DTR on its
//   device (through a ModemWire, since a pseudo-terminal has no modem lines), and falls
//   silent when DTR drops;
// - it answers every dive request with 0x06 (unless told not to) and keeps the requests;
// - it sends a reply when told, block by block, each after the program's answer to the one
//   before, repeating a block on 0x15.
// On demand a reply is delivered in pieces with pauses, with units the program must
// reject first (noise, a corrupt copy, a short piece), or it stops (silence) or the cable
// is cut after some blocks. Every unit it sends gets exactly one answer from the program,
// so what it does does not hang on timing beyond the protocol's own time limits.
//
// What it saw has the bit reversal of the line undone. SIRULWIN's tests can teach it more
// commands through onRequest, or let it serve the settings program's command frames
// (blocks of any length) from a dive computer's memory (serveSettings); it then answers a
// frame with 0x06 and sends the computer's reply once the program has read that answer,
// or, when told to hold replies, once the test releases it (the program then waits for
// the reply for certain, whatever the timing of the line).

#include "tests/kovenwin/boxpeer/BoxFrames.h"
#include "tests/kovenwin/boxpeer/SettingsComputer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class ModemWire;
class PtyPair;
}

namespace boxpeer {

// How a reply goes out.
struct Delivery {
    std::size_t payload = 128;  // bytes a block
    std::size_t piece = 0;      // each unit written in pieces of this many bytes (0: whole)
    int pieceGapMs = 0;         // pause between pieces
    // Units sent before a block, each to be rejected once: by block index, the number of
    // corrupt copies (the block XOR changed), a short first piece of so many bytes, noise.
    std::map<int, int> corrupt;
    std::map<int, std::size_t> shortFirst;
    std::map<int, Bytes> noiseBefore;
    int silentAfter = -1;  // sends no block after this many were accepted
    int cutAfter = -1;     // closes the master once this many blocks were accepted
};

class BoxPeer {
public:
    explicit BoxPeer(platform::PtyPair& pty);
    ~BoxPeer();
    BoxPeer(const BoxPeer&) = delete;
    BoxPeer& operator=(const BoxPeer&) = delete;

    // Identifies itself when DTR rises on its device, and falls silent when it drops.
    void attach(platform::ModemWire& wire);
    const std::string& device() const { return device_; }
    // The test's cue: the identification goes out now.
    void identify();
    void setAckRequests(bool ack);
    // A request's answer other than the acknowledgement (SIRULWIN's commands): given the
    // request, the message to reply with at once; an empty one sends nothing.
    void onRequest(std::function<Bytes(const Bytes& request)> answer);
    // Sends the reply now.
    void reply(const Bytes& message, Delivery how = {});
    // Serves command frames from the computer, its replies going out as delivered.
    void serveSettings(SettingsComputer computer, Delivery how = {}, bool holdReplies = false);
    // The held reply to a frame goes out (now, or as soon as it is there).
    void releaseReply();
    void setSettingsDelivery(Delivery how);
    // The computer as it stands (a copy), and a change made to it.
    SettingsComputer settings() const;
    void changeSettings(const std::function<void(SettingsComputer&)>& change);

    // --- what it saw ---
    std::vector<Bytes> requests() const;
    // The program's answers to the units it sent, in order (0x06 or 0x15).
    std::vector<std::uint8_t> answers() const;
    // Bytes that came while no answer was awaited and that were no request.
    std::vector<std::uint8_t> strays() const;
    int identifications() const;
    // The times DTR dropped and the box reset, the bytes sent before it handled.
    int resets() const;
    // The reply's last block was accepted, or it stopped (silence, a cut cable).
    bool replyEnded() const;
    int blocksAccepted() const;

private:
    struct Unit {
        Bytes bytes;
        bool isBlock = false;  // an answer 0x06 to it moves the reply on
    };
    void run();
    void handle(std::uint8_t b);
    void sendNext();
    void write(const Bytes& bytes, std::size_t piece, int gapMs);
    void startReply(const Bytes& message, const Delivery& how);

    platform::PtyPair& pty_;
    std::string device_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    bool stop_ = false;

    // Commands from the test's thread.
    int identifyRequests_ = 0;
    bool dtrDropped_ = false;
    bool replyRequested_ = false;
    Bytes replyMessage_;
    Delivery delivery_;
    bool ackRequests_ = true;
    std::function<Bytes(const Bytes&)> answer_;
    std::optional<SettingsComputer> settings_;
    Delivery settingsDelivery_;
    bool holdReplies_ = false;
    int releases_ = 0;
    std::optional<Bytes> heldReply_;

    // The box's state (the thread's).
    std::deque<Unit> pending_;  // units of the reply still to go, the current one first
    bool awaiting_ = false;
    bool replyActive_ = false;
    Unit current_;
    std::vector<Bytes> blocks_;
    int nextBlock_ = 0;
    Bytes request_;

    // What it saw.
    std::vector<Bytes> requests_;
    std::vector<std::uint8_t> answers_;
    std::vector<std::uint8_t> strays_;
    int identifications_ = 0;
    int resets_ = 0;
    int accepted_ = 0;
    bool replyEnded_ = false;
};

} // namespace boxpeer
