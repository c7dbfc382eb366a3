/*
 * Shows one tip at a time from a text file and remembers between runs where reading stopped. The
 * constructor opens the file, picks the start offset and reads the first tip; the button reads on
 * from the same stream, and the destructor stores the offset reached. ReadNextTip does the reading
 * and depends on nothing but the stream's position. The start-up choice is written when the dialog
 * is left with OK.
 */
#include "mavix/app/TipDlg.h"

#include "mavix/app/ArtWork.h"
#include "mavix/app/MavixApp.h"
#include "mavix/core/StringTable.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg104.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace {

enum : unsigned { IDS_DID_YOU_KNOW = 107, IDS_FILE_ABSENT = 108, IDS_FILE_CORRUPT = 109 };

constexpr const char* kSection = "Tip";
constexpr int kLineLength = 1000;  // a line is read in pieces of up to 999 characters

const platform::DialogTemplate kTemplate104 = platform::formTemplate<Ui::Dlg104>(104);

// The modification time as the standard date-time text, without its line end.
std::string timeStampOf(FILE* file)
{
    struct stat st {};
    if (fstat(fileno(file), &st) != 0)
        return {};
    char buf[64] = {};
    const std::time_t when = st.st_mtime;
    if (!ctime_r(&when, buf))
        return {};
    std::string text(buf);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

CTipDlg::CTipDlg(QWidget* parent) : Dialog(kTemplate104, parent)
{
    const platform::IniProfile ini = platform::IniProfile::current();
    // The INI value is the inverse of the check box: 0 or a missing key means checked, 1 means
    // unchecked. okPressed writes it back the same way round.
    m_bStartup = !ini.getInt(kSection, "StartUp", 0);
    const int filePos = ini.getInt(kSection, "FilePos", 0);

    m_pStream = std::fopen(theApp.m_tipsFile.c_str(), "r");
    if (!m_pStream) {
        m_strTip = StringTable::Load(IDS_FILE_ABSENT);
        return;
    }
    const std::string stamp = timeStampOf(m_pStream);
    long start = filePos;
    // An offset saved for an earlier state of the file could land in the middle of a line, so a
    // changed time stamp sends reading back to offset 0.
    if (stamp != ini.getString(kSection, "TimeStamp")) {
        ini.writeString(kSection, "TimeStamp", stamp);
        start = 0;
    }
    if (std::fseek(m_pStream, start, SEEK_SET) != 0) {
        platform::showMessage(nullptr, StringTable::Load(IDS_FILE_CORRUPT));
        return;
    }
    GetNextTipString(m_strTip);
}

CTipDlg::~CTipDlg()
{
    if (m_pStream) {
        // Runs however the dialog was closed. A failed ftell gives -1, which is stored as 0, the
        // start of the file.
        const long pos = std::ftell(m_pStream);
        platform::IniProfile::current().writeInt(kSection, "FilePos", pos < 0 ? 0 : static_cast<int>(pos));
        std::fclose(m_pStream);
        m_pStream = nullptr;
    }
}

bool ReadNextTip(FILE* file, std::string& text)
{
    text.clear();
    if (!file)
        return true;
    char line[kLineLength];
    // One full pass over the file at most: a file without a tip gives an empty one.
    bool wrapped = false;
    for (;;) {
        if (!std::fgets(line, sizeof line, file)) {
            if (wrapped)
                return true;
            // A successful fseek also clears the end-of-file state, so fgets can read again.
            if (std::fseek(file, 0, SEEK_SET) != 0)
                return false;
            wrapped = true;
            continue;
        }
        // The test applies to each piece fgets returns, not to each line of the file. A line of
        // 1500 characters gives a tip of 999 characters, and the next call starts with the
        // remaining 501.
        const char first = line[0];
        // A carriage return begins an empty line of a file written with CR LF.
        if (first == '\t' || first == '\n' || first == '\r' || first == ' ' || first == ';')
            continue;
        text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return true;
    }
}

void CTipDlg::GetNextTipString(std::string& text)
{
    if (!ReadNextTip(m_pStream, text))
        platform::showMessage(this, StringTable::Load(IDS_FILE_CORRUPT));
}

void CTipDlg::OnNextTip()
{
    GetNextTipString(m_strTip);
    exchangeData(false);
}

bool CTipDlg::initDialog()
{
    onClicked(kIdNext, [this] { OnNextTip(); });
    onDraw(kIdFrame, [this](platform::DrawContext& dc, int w, int h) { DrawHeader(dc, w, h); },
           0xFFFFFF);
    platform::setControlColors(control(kIdTip), std::nullopt, platform::Color(0xFFFFFF));
    // Without a stream ReadNextTip would return an empty text and wipe the message that the file
    // is absent.
    if (!m_pStream)
        enableItem(kIdNext, false);
    return Dialog::initDialog();
}

void CTipDlg::exchange(platform::DataExchange& dx)
{
    dx.check(kIdStartup, m_bStartup);
    dx.show(kIdTip, m_strTip);
}

void CTipDlg::okPressed()
{
    // Brings the check box into m_bStartup before it is written; if the exchange fails, the dialog
    // stays open and nothing is stored.
    if (!exchangeData(true))
        return;
    platform::IniProfile::current().writeInt(kSection, "StartUp", m_bStartup ? 0 : 1);
    endDialog(platform::kResultOk);
}

void CTipDlg::DrawHeader(platform::DrawContext& dc, int width, int height)
{
    dc.fillRect(platform::Rect{0, 0, width, height}, 0xFFFFFF);
    const QImage bulb = LoadMavixBitmap(103);
    dc.drawImage(0, 0, bulb);
    dc.selectFont(platform::Font::cell("Liberation Sans", 18, 0, 700));
    dc.setBkMode(platform::BkMode::Transparent);
    dc.setTextColor(0x000000);
    const std::string text = StringTable::Load(IDS_DID_YOU_KNOW);
    const platform::Size extent = dc.textExtent(text);
    // Centres the text vertically: with a height of 48 and a text 20 high it starts at 14.
    dc.textOut(bulb.width() + 8, (height - extent.cy) / 2, text);
}
