#pragma once
// Template 206: the download of a Corvex computer's dives over the serial port. The dialog
// opens the port of Transfer/Com, listens (nothing is ever sent), captures the dump on its
// 1-ms timer, shows the computer's settings and the dives newer than the logbook's newest,
// and imports them on request. The port closes when the dialog ends.

#include "mavix/tools/TransferCapture.h"
#include "mavix/tools/TransferData.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Dialog.h"

class QPaintEvent;
class QProgressBar;

class CTransferDlg : public platform::Dialog {
public:
    explicit CTransferDlg(QWidget* parent = nullptr);
    ~CTransferDlg() override;

    // The test dump, beside the program's current folder.
    static constexpr const char* kTestDumpName = "dump.dmp";

    void OnAcceptDives();
    void OnLoadTestDump();
    void OnCancel();

    // What the dialog holds, for its tests.
    const CTransferCapture& Capture() const { return m_capture; }
    const CTransferData& Data() const { return m_data; }
    const platform::SerialPort& Port() const { return m_port; }

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void cancelPressed() override { OnCancel(); }
    void closing() override;
    void timerFired(int timerId) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class PortLine;

    void Refresh();
    void UpdateColors();
    void OnReception();
    void Complete();
    bool DecodeDump();
    void FillNewDiveList();
    void StopTimers();

    QProgressBar* m_progress = nullptr;
    CTransferCapture m_capture;
    CTransferData m_data;
    int m_comNumber = 1;
    int m_modelShown = 0;
    bool m_blink = false;
    bool m_initialised = false;
    bool m_painted = false;
    platform::SerialPort m_port;
};
