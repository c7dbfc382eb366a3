// The capture of a dump fed bytes and silences under the download dialog's timers, then the
// decoding of what it took and the conversion of every dive into a logbook record with its
// profile. Byte 0: bit 0 clears the stored sum of a completed capture. Then steps: a byte
// with bit 7 set is a silence of (byte & 0x7F) x 20 ms; otherwise (byte & 0x3F) + 1 bytes
// follow, arriving together, and bit 6 spaces them one millisecond apart.
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/CorvexDump.h"
#include "mavix/tools/TransferCapture.h"
#include "mavix/tools/TransferData.h"
#include "platform/base/Clock.h"
#include "tests/mavix/tools/dumppeer/ScriptedLine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    platform::Clock::setFixed(1718460000);
    dumppeer::ScriptedLine line;
    std::size_t at = 1;
    // A minute of the line is plenty for a dump and its failures.
    while (at < size && line.LastArrival() - line.now < 60000) {
        const std::uint8_t step = data[at++];
        if (step & 0x80) {
            line.Arrive(line.LastArrival() + (step & 0x7F) * 20, {});
            continue;
        }
        const std::size_t n = std::min<std::size_t>((step & 0x3F) + 1, size - at);
        const std::vector<std::uint8_t> bytes(data + at, data + at + n);
        at += n;
        if (step & 0x40)
            line.Trickle(bytes, 1);
        else
            line.Arrive(line.LastArrival(), bytes);
    }

    static CTransferCapture capture;
    capture = CTransferCapture();
    const std::vector<dumppeer::TimerEvent> events =
        dumppeer::RunTimers(capture, line, line.LastArrival() + 3000);
    if (capture.m_capturedCount > CTransferCapture::kBufferSize)
        std::abort();
    if (events.empty() || events.back().outcome != CTransferCapture::Outcome::Complete)
        return 0;
    if (capture.m_capturedCount < CTransferCapture::kDumpBytes || !capture.m_dumpTaken)
        std::abort();

    if (data[0] & 1)
        capture.m_buffer[2048] = capture.m_buffer[2049] = 0;
    CCorvexDump dump;
    if (dump.Decode(capture.m_buffer) < 0)
        return 0;
    static DiveRecord rec;
    DumpDive dive;
    for (int i = 0; i < dump.GetCount(); ++i) {
        dump.GetDive(dive, i);
        CLogbook::InitDive(rec);
        CTransferData::ConvertDive(dive, rec);
        if (rec.rawLength < 0 || rec.rawLength > 17 + 2 + DiveRecord::kRawDataSize)
            std::abort();
        if (rec.rawLength != 0)
            theLogbook.DecodeProfile(rec, theComputerTypes.IsOxygen(rec.computerType) != 0);
        if (rec.sampleCount > DiveRecord::kMaxSamples)
            std::abort();
    }
    return 0;
}
