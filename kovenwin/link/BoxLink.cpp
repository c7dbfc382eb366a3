/*
 * Drives the block protocol with the box through a few flags and two buffers. ComReceive puts
 * incoming bytes into block_; ReceiveBlock checks them, answers the box and appends the payload to
 * message_. Connect and SendAndWaitAck wait inside RunMessages while these handlers run and change
 * the fields their conditions look at. Connect comes first, then SendFrame or SendRequest;
 * RequestSent tells the identification from the reply that closes the dialog.
 */
#include "kovenwin/link/BoxLink.h"

#include "platform/base/Round.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxRead = 255;
constexpr char kIdentification[] = "IFV1.00";

} // namespace

TBoxLink::TBoxLink(TLinkHost& host, TLinkVariant variant)
    : host_(host), variant_(variant),
      message_(std::max<std::size_t>(variant.MessageBufferSize, 16), 0),
      block_(std::max<std::size_t>(variant.BlockBufferSize, kMaxPayload + 2), 0)
{
    message_[1] = kPresetLength >> 8;
}

void TBoxLink::StartTimer(int milliseconds)
{
    TimerExpired = false;
    host_.StartBlockTimer(milliseconds);
}

void TBoxLink::ResetBlock()
{
    blockFill_ = 0;
    // A zero-length block left from before can never pass the check.
    block_[1] = 0xAA;
}

void TBoxLink::ResetReceive()
{
    // Length() gives 2048 (bytes 00 08) until the first two payload bytes replace it, so the
    // length of the previous message has no say in the new one.
    MessageDone = false;
    messageFill_ = 0;
    message_[0] = kPresetLength & 0xFF;
    message_[1] = kPresetLength >> 8;
    Rejected = 0;
    host_.ShowGauge(0);
}

bool TBoxLink::BlockOk() const
{
    const std::size_t n = block_[0];
    // The fill test keeps stale bytes of an earlier block out of the sum. For n = 1 the bytes 01
    // 41 40 pass, as their XOR is 0; bytes past n + 2 are ignored.
    if (n > kMaxPayload || blockFill_ < n + 2)
        return false;
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < n + 2; ++i)
        x ^= block_[i];
    return x == 0;
}

bool TBoxLink::MessageOk() const
{
    const std::size_t l = Length();
    if (l + 3 > messageFill_)
        return false;
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < l + 2; ++i)
        x ^= message_[i];
    return x == message_[l + 2];
}

std::array<std::uint8_t, 9> TBoxLink::DiveRequest(int divesChoice, std::int32_t referenceStamp)
{
    // Only choice 0 sends the stamp. Choice 1 gives 07 05 00 55 and four zeros, and their XOR, 57,
    // is the last byte. The unsigned cast lets the shifts take the plain bits of a negative stamp.
    const auto stamp = static_cast<std::uint32_t>(divesChoice == 0 ? referenceStamp : 0);
    std::array<std::uint8_t, 9> r = {0x07,
                                     0x05,
                                     0x00,
                                     static_cast<std::uint8_t>(divesChoice == 2 ? 0x33 : 0x55),
                                     static_cast<std::uint8_t>(stamp),
                                     static_cast<std::uint8_t>(stamp >> 8),
                                     static_cast<std::uint8_t>(stamp >> 16),
                                     static_cast<std::uint8_t>(stamp >> 24),
                                     0};
    for (std::size_t i = 0; i < 8; ++i)
        r[8] ^= r[i];
    return r;
}

void TBoxLink::SendAndWaitAck(const std::uint8_t* frame, std::size_t length)
{
    Sending = true;
    // The component reverses the bytes it sends in place: it gets a copy.
    length = std::min(length, message_.size());
    // message_ serves as the send buffer, so a message received before is lost, and it must be
    // reset before the reply comes in, as SendFrame does.
    std::memcpy(message_.data(), frame, length);
    host_.Write(message_.data(), length);
    StartTimer(kAckMs);
    const int fired = timerFires_;
    host_.RunMessages(2, [this, fired] { return block_[0] == kAck || timerFires_ != fired || lineLost_; });
    host_.StopBlockTimer();
    Sending = false;
    // Set even when no acknowledgement came in time. From here on a complete message ends the
    // transfer.
    RequestSent = true;
}

void TBoxLink::SendFrame(const std::uint8_t* frame, std::size_t length)
{
    host_.Delay(2);
    SendAndWaitAck(frame, length);
    Receiving = false;
    ResetReceive();
    ResetBlock();
}

void TBoxLink::SendRequest(int divesChoice)
{
    const std::array<std::uint8_t, 9> request = DiveRequest(divesChoice, ReferenceStamp);
    SendFrame(request.data(), request.size());
}

bool TBoxLink::identified() const
{
    return messageFill_ >= 9 && std::memcmp(message_.data() + 2, kIdentification, 7) == 0;
}

bool TBoxLink::Connect(std::uint8_t& portSelection, bool raiseRts, bool open)
{
    Sending = false;
    Receiving = false;
    RequestSent = false;
    Connected = false;  // until this search finds the box
    endedWith_ = 0;
    const int count = host_.PortCount();
    const int chosen = portSelection >> 4;
    const bool everyPort = chosen == 0 || chosen > count;
    std::vector<int> ports;
    if (everyPort) {
        // With four ports and a low nibble of 3 the order is 3, 4, 0, 1, 2. Entry 0 is no port:
        // the loop below skips it and sets the low nibble to 1, which is what a full search
        // without success leaves there.
        const int low = portSelection & 0x0F;
        for (int i = low; i <= low + count; ++i)
            ports.push_back(i % (count + 1));
    } else {
        ports.push_back(chosen);
    }

    for (int port : ports) {
        const bool opened = port != 0 && (!open || host_.OpenPort(port));
        if (!opened) {
            if (everyPort)
                portSelection = static_cast<std::uint8_t>((portSelection & 0xF0) | 1);
            continue;
        }
        ResetBlock();
        ResetReceive();
        lineLost_ = false;
        if (open)
            host_.Delay(variant_.WaitBeforeDrop);
        host_.SetRts(false);
        host_.SetDtr(false);
        host_.Delay(open ? variant_.WaitAfterDrop : variant_.WaitAfterDropKept);
        Receiving = true;
        std::uint8_t waiting[kMaxRead];
        // Bytes still waiting from before go into a throwaway array, so that they are not taken
        // for the start of the identification.
        host_.Read(waiting, sizeof waiting);
        host_.ClearLineErrors();
        host_.SetDtr(true);
        if (raiseRts && variant_.RaiseRts)
            host_.SetRts(true);
        host_.ClearLineErrors();
        StartTimer(kIdentifyMs);
        const int fired = timerFires_;
        host_.RunMessages(2, [this, fired] { return timerFires_ != fired || MessageDone || lineLost_; });
        if (MessageDone && identified()) {
            TransmissionError = false;
            // ReceiveBlock started the timer again after the identification's last block; left
            // running, it would count the silence as a rejected block. With FirstBlockStops that
            // block also stopped the countdown and the dives choice, so both are turned on only
            // now.
            host_.StopBlockTimer();
            host_.StartCountdown();
            Connected = true;
            if (everyPort)
                portSelection = static_cast<std::uint8_t>((portSelection & 0xF0) | port);
            host_.ShowConnected(port);
            Countdown = kCountdownSeconds;
            host_.ShowCountdown(Countdown);
            host_.EnableDives(true);
            return true;
        }
        host_.SetDtr(false);
    }
    // No box: the last port tried is closed with DTR low.
    host_.StopBlockTimer();
    Receiving = false;
    host_.SetDtr(false);
    host_.ClosePort();
    return false;
}

void TBoxLink::ComReceive()
{
    const std::size_t room = block_.size() - blockFill_;
    const std::size_t want = std::min(kMaxRead, room);
    const std::size_t first = blockFill_;
    const std::size_t got = want > 0 ? std::min(want, host_.Read(block_.data() + blockFill_, want)) : 0;
    blockFill_ += got;
    Receiving = true;
    if (Sending) {
        // An acknowledgement counts only as the first byte of a read.
        if (got > 0 && block_[first] == kAck)
            block_[0] = kAck;
        return;
    }
    if (blockFill_ == 0)
        return;
    // A block has begun: it has its time limit.
    if (!host_.BlockTimerRunning())
        StartTimer(kBlockMs);
    // A count above 128 can never become a good block, so it is rejected now and not at the time
    // limit. A count of 5 waits for 7 bytes.
    if (block_[0] > kMaxPayload || blockFill_ >= block_[0] + 2u)
        ReceiveBlock();
}

void TBoxLink::ReceiveBlock()
{
    // TimerTimer comes here too: a block unfinished at its time limit fails the check and is
    // rejected like a damaged one.
    if (BlockOk()) {
        host_.WriteChar(kAck);
        const std::size_t n = block_[0];
        for (std::size_t i = 0; i < n; ++i) {
            if (messageFill_ >= 2 && messageFill_ >= Length() + 3u)
                break;  // the rest of the last block is not the message's
            message_[messageFill_++] = block_[1 + i];
            // The length is tested as soon as its second byte is in, which keeps the writes that
            // follow inside message_. A buffer of 1024 takes L up to 1021.
            if (messageFill_ == 2 && Length() + 3u > message_.size()) {
                TransmissionError = true;
                host_.StopBlockTimer();
                end(kTransmissionError);
                ResetBlock();
                return;
            }
        }
        MessageDone = messageFill_ >= Length() + 3u;
        if (variant_.FirstBlockStops) {
            host_.StopCountdown();
            host_.EnableDives(false);
        }
        if (MessageDone && RequestSent) {
            host_.StopBlockTimer();
            end(kMessageDone);
            return;
        }
        if (Connected) {
            // The fill counts the length word and the XOR, L does not: 12 bytes of a message with
            // L = 10 give 120, cut to 100.
            const std::uint16_t l = Length();
            const int percent =
                l == 0 ? 0 : std::min(100, platform::roundHalfEvenToInt(static_cast<double>(messageFill_) / l * 100));
            host_.ShowGauge(percent);
        }
        Rejected = 0;
    } else {
        // What came of the broken block goes before the box is asked to repeat it, so
        // that no byte of the repeat is thrown away with it.
        ++Rejected;
        host_.FlushInput();
        if (variant_.ClearErrorsOnReject)
            host_.ClearLineErrors();
        host_.WriteChar(kNak);
        // A good block clears the count, so the fifth rejection in a row gives up. Silence gets
        // there too: each expiry after 400 ms rejects again, about two seconds in all.
        if (Rejected > 4) {
            host_.StopBlockTimer();
            end(kTransmissionError);
            TransmissionError = true;
            return;
        }
    }
    ResetBlock();
    StartTimer(kBlockMs);
}

void TBoxLink::TimerTimer()
{
    ++timerFires_;
    TimerExpired = true;
    if (Receiving)
        ReceiveBlock();
}

void TBoxLink::CountdownTimer()
{
    if (Countdown > 0)
        --Countdown;
    host_.ShowCountdown(Countdown);
    if (Countdown == 0)
        end(kCountdownEnded);
}

void TBoxLink::LineLost()
{
    // The flag ends a wait in Connect or SendAndWaitAck. Before the box is found that is enough,
    // and Connect goes on to its next port.
    lineLost_ = true;
    if (!Connected)
        return;
    TransmissionError = true;
    host_.StopBlockTimer();
    host_.StopCountdown();
    end(kTransmissionError);
}

void TBoxLink::end(int result)
{
    // A failure during the search is not kept, since Connect may still find the box on another
    // port.
    if (Connected)
        endedWith_ = result;
    host_.CloseDialog(result);
}
