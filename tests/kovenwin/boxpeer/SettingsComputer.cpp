/*
 * Plays a dive computer as two byte maps, EEPROM and working memory, that command frames read and
 * change. answer() checks a frame from the outside in, the block first and the message second,
 * then does the command's work and returns a bare message, not yet put into a block. set() and
 * fields() translate between settings fields and their EEPROM bytes, so a test can load values,
 * let frames change them and read them back.
 */
#include "tests/kovenwin/boxpeer/SettingsComputer.h"

namespace boxpeer {

namespace {

// The addresses of the settings fields.
constexpr std::uint16_t kModel = 0x07BC, kOptions = 0x07D2, kReserve = 0x07DE, kBreath = 0x07EB, kPpo2 = 0x07D3,
                        kDivesLow = 0x07F3, kDivesHigh = 0x07F2, kLevel = 0x07F0, kFlag = 0x07F1,
                        kSerialLow = 0x07EF, kSerialMid = 0x07EE, kSerialHigh = 0x07ED, kTail = 0x07F4;

// An address never written reads as 0 and is not added to the map, as operator[] would do.
std::uint8_t at(const std::map<std::uint16_t, std::uint8_t>& m, std::uint16_t a)
{
    auto it = m.find(a);
    return it == m.end() ? 0 : it->second;
}

} // namespace

Bytes SettingsFields::bytes() const
{
    // Counts go low byte first: dives 123 gives 0x7B, 0x00, and serial 0x054321 gives 0x21, 0x43,
    // 0x05. These twelve bytes and the eight of the tail make the 20.
    Bytes b = {model,
               options,
               reserve,
               breath,
               ppo2Premix,
               static_cast<std::uint8_t>(dives & 0xFF),
               static_cast<std::uint8_t>(dives >> 8),
               batteryLevel,
               batteryFlag,
               static_cast<std::uint8_t>(serial & 0xFF),
               static_cast<std::uint8_t>(serial >> 8),
               static_cast<std::uint8_t>(serial >> 16)};
    for (std::uint8_t t : tail)
        b.push_back(t);
    return b;
}

SettingsFields SettingsFields::NitroxAtLimits()
{
    SettingsFields f;
    f.model = 0xF4;
    f.options = 0xD3;
    f.reserve = 100;
    f.breath = 25;
    f.ppo2Premix = 0xF0;
    return f;
}

SettingsFields SettingsFields::PlainAtOtherLimits()
{
    SettingsFields f;
    f.model = 0x01;
    f.options = 0x00;
    f.reserve = 30;
    f.breath = 97;
    f.ppo2Premix = 0x0F;
    f.batteryFlag = 1;
    return f;
}

Bytes CommandFrame(std::uint8_t command, const Bytes& data) { return Block(Message(command, data)); }

// Other EEPROM addresses and the working memory keep their bytes. In memory the dive count and the
// serial lie high byte first, the reverse of their order in bytes().
void SettingsComputer::set(const SettingsFields& f)
{
    eeprom[kModel] = f.model;
    eeprom[kOptions] = f.options;
    eeprom[kReserve] = f.reserve;
    eeprom[kBreath] = f.breath;
    eeprom[kPpo2] = f.ppo2Premix;
    eeprom[kDivesLow] = static_cast<std::uint8_t>(f.dives & 0xFF);
    eeprom[kDivesHigh] = static_cast<std::uint8_t>(f.dives >> 8);
    eeprom[kLevel] = f.batteryLevel;
    eeprom[kFlag] = f.batteryFlag;
    eeprom[kSerialLow] = static_cast<std::uint8_t>(f.serial & 0xFF);
    eeprom[kSerialMid] = static_cast<std::uint8_t>(f.serial >> 8);
    eeprom[kSerialHigh] = static_cast<std::uint8_t>(f.serial >> 16);
    for (std::size_t i = 0; i < f.tail.size(); ++i)
        eeprom[static_cast<std::uint16_t>(kTail + i)] = f.tail[i];
}

SettingsFields SettingsComputer::fields() const
{
    SettingsFields f;
    f.model = at(eeprom, kModel);
    f.options = at(eeprom, kOptions);
    f.reserve = at(eeprom, kReserve);
    f.breath = at(eeprom, kBreath);
    f.ppo2Premix = at(eeprom, kPpo2);
    f.dives = static_cast<std::uint16_t>(at(eeprom, kDivesLow) | at(eeprom, kDivesHigh) << 8);
    f.batteryLevel = at(eeprom, kLevel);
    f.batteryFlag = at(eeprom, kFlag);
    f.serial = at(eeprom, kSerialLow) | at(eeprom, kSerialMid) << 8 | std::uint32_t(at(eeprom, kSerialHigh)) << 16;
    for (std::size_t i = 0; i < f.tail.size(); ++i)
        f.tail[i] = at(eeprom, static_cast<std::uint16_t>(kTail + i));
    return f;
}

Bytes SettingsComputer::answer(const Bytes& frame)
{
    // Stored ahead of the checks, so a broken frame is recorded too.
    frames.push_back(frame);
    // The block: its length, its XOR; the message inside it: its length and XOR.
    if (frame.size() < 6 || frame[0] + 2u != frame.size())
        return {};
    // The XOR runs over the closing byte as well, so an intact block comes out as 0.
    std::uint8_t x = 0;
    for (std::uint8_t b : frame)
        x ^= b;
    if (x != 0)
        return {};
    const Bytes message(frame.begin() + 1, frame.end() - 1);
    // The length counts the command and its data, not its own two bytes or the XOR: a command
    // without data has length 1 in a message of 4 bytes, and so a frame of 6.
    const std::size_t l = message[0] | message[1] << 8;
    if (l + 3 != message.size())
        return {};
    std::uint8_t mx = 0;
    for (std::size_t i = 0; i + 1 < message.size(); ++i)
        mx ^= message[i];
    if (mx != message.back())
        return {};
    const std::uint8_t command = message[2];
    const Bytes data(message.begin() + 3, message.end() - 1);

    Bytes reply;
    // A set error code comes before the command: a Write then stores nothing and a Wake up is not
    // counted.
    if (errorCode) {
        reply = DeviceError(*errorCode);
    } else {
        Bytes out;
        if (command == kReadCommand) {
            // An incomplete triple at the end is dropped. Any space other than 0x02 reads the
            // working memory.
            for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
                const auto a = static_cast<std::uint16_t>(data[i + 1] | data[i + 2] << 8);
                out.push_back(at(data[i] == kEeprom ? eeprom : working, a));
            }
            // This can shorten the reply but never lengthen it; 0 leaves no data at all.
            if (readBytes >= 0 && static_cast<std::size_t>(readBytes) < out.size())
                out.resize(static_cast<std::size_t>(readBytes));
        } else if (command == kWriteCommand) {
            for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
                const auto a = static_cast<std::uint16_t>(data[i + 2] | data[i + 3] << 8);
                (data[i + 1] == kEeprom ? eeprom : working)[a] = data[i];
            }
        } else if (command == kWakeUpCommand) {
            ++wakeUps;
        }
        // The command's work is done by now, so replyCommand changes what the reply claims, not
        // what happened. A command of no known kind is echoed without data.
        reply = Message(replyCommand.value_or(command), out);
    }
    if (wrongXor)
        reply.back() ^= 0x40;
    return reply;
}

} // namespace boxpeer
