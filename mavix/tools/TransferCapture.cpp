/*
 * Collects a dump byte by byte from a Line. Each round of Poll first judges the silence, then
 * drains the waiting bytes; outside a capture it returns to the timer after a limited number of
 * rounds, during one it stays until an outcome is reached.
 */
#include "mavix/tools/TransferCapture.h"

void CTransferCapture::Clear()
{
    m_capturing = false;
    m_byteCounter = 0;
    m_capturedCount = 0;
}

CTransferCapture::Outcome CTransferCapture::Poll(Line& line)
{
    for (int round = 0;; ++round) {
        const std::int64_t now = line.NowMs();
        // Keeps the silence from becoming negative if the clock reads lower than the stored time.
        if (now < m_lastByteTime)
            m_lastByteTime = now;
        if (now - m_lastByteTime > kSilenceMs)
            m_flowing = false;

        if (m_capturing && !m_flowing) {
            // A dump that is whole when the line falls silent is taken.
            if (m_capturedCount >= kDumpBytes) {
                m_capturing = false;
                m_dumpTaken = true;
                return Outcome::Complete;
            }
            Clear();
            return Outcome::Failed;
        }

        bool read = false;
        while (line.ByteWaiting()) {
            read = true;
            m_lastByteTime = line.NowMs();
            line.ByteArrived();
            const std::uint8_t b = line.ReadByte();
            if (m_byteCounter > kDumpBytes) {
                m_capturing = false;
                m_dumpTaken = true;
                return Outcome::Complete;
            }
            m_status = line.Status();
            // Before a capture only zero bytes count as a live line.
            if (m_capturing || b == 0x00)
                m_flowing = true;
            // The byte that starts the capture is itself stored and counted. While m_dumpTaken is
            // set no new capture begins; nothing here resets it.
            if (b == kSync && !m_dumpTaken)
                m_capturing = true;
            if (m_capturing) {
                if (m_capturedCount < kBufferSize)
                    m_buffer[m_capturedCount++] = b;
                ++m_byteCounter;
            }
        }
        line.Refresh();

        if (m_capturing) {
            if (!read)
                line.WaitForByte(1);
            continue;
        }
        if (!m_flowing || round >= kIdleRounds)
            return Outcome::Idle;
    }
}
