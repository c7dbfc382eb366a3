/*
 * Receives a memory dump from a dive computer over a serial port, lists the dives that are new and
 * imports them on request. Four timers drive it: one polls the capture, one reports silence on the
 * line, and two refresh the display. A complete dump stops the timers, is decoded into m_data and
 * fills the list; from there the user accepts or cancels. A test file can stand in for the port
 * and takes the same decoding path.
 */
#include "mavix/tools/dialogs/TransferDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/SerialCaptureLine.h"
#include "mavix/ui/UiHelper.h"
#include "platform/base/FileIo.h"
#include "platform/ui/Controls.h"

#include "ui_dlg206.h"

#include <QPaintEvent>
#include <QPalette>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const platform::DialogTemplate kTemplate206 = platform::formTemplate<Ui::Dlg206>(206);

// Timers: reception, progress, silence, blinking.
constexpr int kReceptionTimer = 1;
constexpr int kProgressTimer = 2;
constexpr int kSilenceTimer = 3;
constexpr int kBlinkTimer = 4;

// The progress bar's full scale, in captured bytes; Refresh() caps the value at it.
constexpr int kProgressRange = 2080;
constexpr int kBatteryWarning = 20;  // percent

enum : int {
    kIdTest = 9,
    kIdStateText = 1046,
    kIdList = 1039,
    kIdAccept = 1070,
    kIdZero = 1118,
    kIdHundred = 1119,
    kIdConnection = 1421,
    kIdCom = 1422,
    kIdProgress = 1423,
    kIdError = 1424,
    kIdCable = 1425,
    kIdLineComputer = 1441,
    kIdLineAt = 1442,
    kIdLineBy = 1443,
    kIdFirstSetting = 1444,
    kIdBattery = 1447,
    kIdGroup = 1453,
};

enum : unsigned {
    kConnected = 62731,
    kConnecting = 62732,
    kComError = 62733,
    kWaiting = 62734,
    kTransferring = 62735,
    kInterface = 62737,
    kNotReady = 62739,
    kTransmissionError = 62740,
    kOtherComputer = 62774,
    kLastTransfer = 62779,
    kCurrentTransfer = 62780,
    kNoNewDive = 62781,
    kDropDives = 62782,
};

// A heading comes from the string table, or from text when title is 0.
struct Column {
    unsigned title;   // 0: the text below
    const char* text;
    int width;
};
const Column kColumns[] = {{62504, nullptr, 70}, {62473, nullptr, 120}, {62738, nullptr, 60},
                           {62608, nullptr, 60}, {62509, nullptr, 60},  {0, "dP", 60},
                           {62591, nullptr, 60}};

constexpr platform::Color kWhite = platform::rgb(255, 255, 255);
constexpr platform::Color kRed = platform::rgb(255, 0, 0);
constexpr platform::Color kDarkRed = platform::rgb(128, 0, 0);
constexpr platform::Color kGreen = platform::rgb(0, 128, 0);
constexpr platform::Color kBlack = platform::rgb(0, 0, 0);

} // namespace

// The port as the capture reads it, telling the dialog of every byte and round.
class CTransferDlg::PortLine final : public CSerialCaptureLine {
public:
    explicit PortLine(CTransferDlg& dlg) : CSerialCaptureLine(dlg.m_port), dlg_(dlg) {}

    // Sets the silence timer to 100 ms afresh with every byte, so that it runs from the latest
    // one.
    void ByteArrived() override { dlg_.setDialogTimer(kSilenceTimer, 100); }
    // Lets the display follow a capture while Poll() is still running and the progress timer gets
    // no turn.
    void Refresh() override { dlg_.Refresh(); }

private:
    CTransferDlg& dlg_;
};

CTransferDlg::CTransferDlg(QWidget* parent) : platform::Dialog(kTemplate206, parent)
{
    m_progress = controlAs<QProgressBar>(kIdProgress);
    m_comNumber = theSettings.m_comPort;
    onClicked(kIdAccept, [this] { OnAcceptDives(); });
    onClicked(kIdTest, [this] { OnLoadTestDump(); });
}

CTransferDlg::~CTransferDlg() { m_port.close(); }

bool CTransferDlg::initDialog()
{
    if (m_progress)
        m_progress->setRange(0, kProgressRange);
    platform::ReportList list(control(kIdList));
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
        const Column& col = kColumns[c];
        list.insertColumn(c, col.title ? StringTable::Load(col.title) : col.text,
                          platform::ColumnAlign::Right, col.width);
    }
    enableItem(kIdAccept, false);
    setItemText(kIdGroup, StringTable::Load(kLastTransfer));

    // A port that is not there ends the dialog before anything is set up.
    std::string reason;
    // Two ways to fail: the port does not open, or it opens with a non-zero status. Either leaves
    // a text in reason, and an empty reason means the port can be used.
    if (!m_port.open(m_comNumber)) {
        reason = m_port.openReason();
    } else if (std::uint16_t status = m_port.status(); status != 0) {
        m_capture.m_status = status;
        reason = m_port.device() + ": la ligne signale une erreur.";
    }
    if (!reason.empty()) {
        // The port's number, then the device and what to do about it.
        platform::showMessage(this,
                              platform::fillPlaceholders(StringTable::Load(kNotReady),
                                                         {std::to_string(m_comNumber)}) +
                                  "\n" + reason,
                              platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        // Leaves before any timer is set and with m_initialised still false, so timerFired() does
        // nothing for this dialog.
        OnCancel();
        return true;
    }

    m_port.setLine(platform::LineSettings{19200, 8, 1, 'N', 0});
    m_capture.m_status = m_port.status();
    m_port.setModemLine(platform::ModemLine::Dtr, true);
    m_capture.m_status = m_port.status();
    m_port.setModemLine(platform::ModemLine::Rts, true);
    m_capture.m_status = m_port.status();
    // Done after the line settings and both modem lines, so that bytes received during the set-up
    // do not end up at the start of the capture.
    m_port.flushInput();

    // Reception is polled as often as the timer allows, the display is refreshed every 50 ms, and
    // the connection field blinks every 500 ms.
    setDialogTimer(kReceptionTimer, 1);
    setDialogTimer(kProgressTimer, 50);
    setDialogTimer(kSilenceTimer, 100);
    setDialogTimer(kBlinkTimer, 500);
    m_initialised = true;
    Refresh();
    return true;
}

// Works in one direction only: the fields show the state of the capture and of the decoded data,
// and nothing is read back from them.
void CTransferDlg::exchange(platform::DataExchange& dx)
{
    if (dx.fromControls())
        return;
    dx.show(kIdConnection, StringTable::Load(m_capture.m_flowing ? kConnected : kConnecting));
    dx.show(kIdCom, std::to_string(m_comNumber));
    dx.show(kIdError, m_capture.m_status != 0 ? StringTable::Load(kComError) : std::string());
    std::string state;
    // Once a dump has given a model, its name takes the place of the waiting or transferring text.
    if (m_modelShown != 0)
        ComputerTypeText(state, m_modelShown);
    else
        state = StringTable::Load(m_capture.m_capturing ? kTransferring : kWaiting);
    dx.show(kIdStateText, state);
    dx.show(kIdCable, StringTable::Load(kInterface));
    // Text i goes to control 1444 + i, so the ids of these fields must stay consecutive.
    for (int i = 0; i < CTransferData::kTexts; ++i)
        dx.show(kIdFirstSetting + i, m_data.m_texts[i]);
}

// Brings texts, colours and progress bar up to date in one call. It runs from the timers and from
// within a capture, so it has to stay quick.
void CTransferDlg::Refresh()
{
    exchangeData(false);
    UpdateColors();
    if (m_progress)
        m_progress->setValue(static_cast<int>(std::min<unsigned>(m_capture.m_capturedCount, kProgressRange)));
}

void CTransferDlg::UpdateColors()
{
    using Colors = std::pair<std::optional<platform::Color>, std::optional<platform::Color>>;
    // Gives a control its foreground and background. The background decides: without one, the
    // control returns to its default look and a foreground alone is ignored.
    auto paint = [this](int id, Colors colors) {
        QWidget* w = control(id);
        if (!w)
            return;
        // Only a change is applied: the colours are asked for at every round of a capture.
        const QString key = colors.second ? QString::number(*colors.second) + "/" +
                                                QString::number(colors.first.value_or(0))
                                          : QString();
        // The validity test tells a control never painted, which has no property, from one painted
        // with an empty key.
        if (w->property("transferColors").toString() == key && w->property("transferColors").isValid())
            return;
        w->setProperty("transferColors", key);
        // The former colours are removed first; otherwise a control going back to the default look
        // would keep them.
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
        if (colors.second)
            platform::setControlColors(w, colors.first, colors.second);
    };
    const Colors none{std::nullopt, std::nullopt};
    if (m_capture.m_flowing)
        paint(kIdConnection, {kWhite, kGreen});
    else
        paint(kIdConnection, {kWhite, m_blink ? kDarkRed : kRed});
    paint(kIdCom, {kWhite, kBlack});
    // A negative percentage means no battery value is known and leaves the field uncoloured. At 20
    // the field is green, at 19 red.
    if (m_data.m_batteryPercent >= 0)
        paint(kIdBattery, {kWhite, m_data.m_batteryPercent >= kBatteryWarning ? kGreen : kRed});
    else
        paint(kIdBattery, none);
    paint(kIdError, m_capture.m_status != 0 ? Colors{kWhite, kRed} : none);
    paint(kIdStateText, m_modelShown != 0 ? Colors{kRed, kBlack} : none);
}

void CTransferDlg::paintEvent(QPaintEvent* event)
{
    // Holds back the timer work until the dialog has been painted once, so that a capture cannot
    // begin before the user sees the window.
    m_painted = true;
    platform::Dialog::paintEvent(event);
}

void CTransferDlg::timerFired(int timerId)
{
    if (!m_initialised || !m_painted)
        return;
    switch (timerId) {
    case kBlinkTimer:
        // The phase changes only while no data flows; a running connection shows steady green.
        if (!m_capture.m_flowing)
            m_blink = !m_blink;
        Refresh();
        break;
    case kProgressTimer:
        Refresh();
        break;
    case kSilenceTimer:
        m_capture.OnSilence();
        Refresh();
        break;
    case kReceptionTimer:
        OnReception();
        break;
    default:
        platform::Dialog::timerFired(timerId);
        break;
    }
}

void CTransferDlg::OnReception()
{
    // Holds no state beyond references to the port and the dialog, so a new one can be made for
    // each poll; what a capture gathers is kept in m_capture.
    PortLine line(*this);
    switch (m_capture.Poll(line)) {
    case CTransferCapture::Outcome::Idle:
        break;
    case CTransferCapture::Outcome::Failed:
        // The message box runs its own event loop, in which timers go on firing. Without this
        // stop, Poll() would be entered again behind the message and could pile up further ones.
        stopDialogTimer(kReceptionTimer);
        Refresh();
        MavixMessage(this, kTransmissionError, platform::MessageButtons::Ok,
                     platform::MessageIcon::Warning);
        // The dialog may have been ended while the message was open; only a live one resumes
        // polling.
        if (!isEnded())
            setDialogTimer(kReceptionTimer, 1);
        break;
    case CTransferCapture::Outcome::Complete:
        Complete();
        break;
    }
}

void CTransferDlg::StopTimers()
{
    for (int id : {kReceptionTimer, kProgressTimer, kSilenceTimer, kBlinkTimer})
        stopDialogTimer(id);
}

// Moves the dialog from receiving to reviewing: the connection fields disappear, the timers stop
// and the dump is decoded.
void CTransferDlg::Complete()
{
    // Comes before the decoding, because FillNewDiveList() disables the button again when there is
    // nothing new.
    enableItem(kIdAccept, true);
    for (int id : {kIdZero, kIdHundred, kIdLineComputer, kIdLineAt, kIdLineBy, kIdConnection,
                   kIdProgress, kIdCom, kIdCable})
        showItem(id, false);
    // Stopped before the buffer is decoded, so that no further poll can write into it.
    StopTimers();
    m_capture.m_dumpTaken = true;
    if (DecodeDump())
        FillNewDiveList();
    m_capture.m_capturing = false;
}

// Decodes the capture buffer in place through a span of the full dump size. On failure it reports
// the error and ends the dialog itself, so a caller only has to skip its next step.
bool CTransferDlg::DecodeDump()
{
    if (!m_data.DecodeDump(std::span<std::uint8_t>(m_capture.m_buffer, CCorvexDump::kDumpSize))) {
        MavixMessage(this, kTransmissionError, platform::MessageButtons::Ok,
                     platform::MessageIcon::Warning);
        endDialog(platform::kResultCancel);
        return false;
    }
    setItemText(kIdGroup, StringTable::Load(kCurrentTransfer));
    return true;
}

// Shows what the decoded dump adds to the logbook. Needs a successful DecodeDump(), since m_found
// and the rows come from m_data.
void CTransferDlg::FillNewDiveList()
{
    if (!m_data.m_found) {
        enableItem(kIdAccept, false);
        Refresh();
        MavixMessage(this, kNoNewDive, platform::MessageButtons::Ok,
                     platform::MessageIcon::Information);
        return;
    }
    DumpDive first;
    // The model is read from dive 0 of the dump; if that dive cannot be read, the state text stays
    // as it was.
    if (m_data.Dump().GetDive(first, 0))
        m_modelShown = first.modelCode;
    platform::ReportList list(control(kIdList));
    list.deleteAllItems();
    const std::vector<CTransferData::Row> rows = m_data.NewDiveRows();
    for (const CTransferData::Row& row : rows) {
        // The first text creates the row and the others are set on the index returned, so the
        // columns follow the order within Row.
        const int r = list.insertItem(list.itemCount(), row[0]);
        for (int c = 1; c < static_cast<int>(row.size()); ++c)
            list.setItemText(r, c, row[static_cast<std::size_t>(c)]);
    }
    // Selects the last row; the check avoids index -1 when there are no rows.
    if (!rows.empty())
        theUiHelper.SelectListItem(*this, kIdList, static_cast<int>(rows.size()) - 1);
    Refresh();
}

void CTransferDlg::OnAcceptDives()
{
    // The question comes up only when the dump's serial differs from the logbook's computer and
    // the logbook already holds dives. An empty logbook takes dives from any computer unasked.
    if (m_data.m_serial != theLogbook.GetComputerId() && theLogbook.m_diveCount > 0 &&
        MavixMessage(this, kOtherComputer, platform::MessageButtons::YesNo,
                     platform::MessageIcon::Question) != platform::Answer::Yes)
        return;
    // Disabled before the import, so that a second click cannot start it again.
    enableItem(kIdAccept, false);
    m_data.ImportNewDives();
    // An import ends with the same result as a cancel, so the result code does not say whether
    // dives were added.
    endDialog(platform::kResultCancel);
}

void CTransferDlg::OnLoadTestDump()
{
    // Without the test file the button does nothing, and a running reception goes on undisturbed.
    if (!platform::fileExists(kTestDumpName))
        return;
    // The buffer is shared with the capture, so polling has to end before the file is read into
    // it.
    StopTimers();
    // A shorter file leaves the rest of the dump zero.
    std::memset(m_capture.m_buffer, 0, CCorvexDump::kDumpSize);
    if (std::FILE* file = std::fopen(kTestDumpName, "rb")) {
        const std::size_t read = std::fread(m_capture.m_buffer, 1, CCorvexDump::kDumpSize, file);
        static_cast<void>(read);
        std::fclose(file);
    }
    m_capture.m_dumpTaken = true;
    if (DecodeDump())
        FillNewDiveList();
    m_capture.m_capturing = false;
    enableItem(kIdAccept, true);
}

void CTransferDlg::OnCancel()
{
    // Asks only when new dives were found and have not been accepted; any answer but yes keeps the
    // dialog open with its list.
    if (m_data.m_found && !m_data.m_accepted &&
        MavixMessage(this, kDropDives, platform::MessageButtons::YesNo,
                     platform::MessageIcon::Question) != platform::Answer::Yes)
        return;
    endDialog(platform::kResultCancel);
}

// Frees the port as soon as the dialog closes, even if the object lives on; the destructor covers
// a dialog that is destroyed without closing.
void CTransferDlg::closing() { m_port.close(); }
