/*
 * Builds a logbook file from chosen dives of theLogbook and, where SelectionAddPath names one, its
 * companion *.add file. The log is put together in memory first; then it is either saved alone or
 * handed to CAddFile::CloseWith, which saves both. IsOpenLogbookFile lets a caller find out
 * beforehand that the target is the logbook now open, since WriteSelectionFile does not check this
 * itself.
 */
#include "mavix/tools/SelectionFile.h"

#include "mavix/core/AddFile.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"
#include "platform/base/Paths.h"

#include <QFileInfo>
#include <QString>

namespace {

// Stands in the header on its own and inside the word before it: three dives give the words 3, 23
// and 20.
constexpr std::uint16_t kHeaderWordB = 20;

std::string CompanionOf(const std::string& path)
{
    return platform::besideFile(path, platform::splitPath(path).name + ".add");
}

} // namespace

bool IsOpenLogbookFile(const std::string& path)
{
    const QString own = QFileInfo(QString::fromStdString(theLogbook.m_logbookPath)).canonicalFilePath();
    const QString chosen = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    // canonicalFilePath resolves links and relative parts but is empty for a file that does not
    // exist. Without the isEmpty test two missing files would count as the same one.
    return !own.isEmpty() && own == chosen;
}

std::string SelectionAddPath(const std::string& path)
{
    const std::string add = CompanionOf(path);
    if (theSettings.m_advanced != 0 || platform::fileExists(add))
        return add;
    return {};
}

bool WriteSelectionFile(const std::string& path, const std::vector<int>& dives,
                        std::string* error, std::string* failedPath)
{
    const int count = static_cast<int>(dives.size());
    platform::LeWriter log(path);
    // The 12 is the exact size of the header written next: 2 + 4 + 2 + 2 + 2 bytes.
    log.reserve(12 + dives.size() * 1900);
    log.u16(CLogbook::kVersion);
    log.u32(0);
    log.i16(static_cast<std::int16_t>(count));
    log.u16(static_cast<std::uint16_t>(count + kHeaderWordB));
    log.u16(kHeaderWordB);
    DiveRecord rec;
    for (int n : dives) {
        theLogbook.GetDive(rec, n);
        theLogbook.WriteDive(log, rec);
    }

    const std::string addPath = SelectionAddPath(path);
    if (addPath.empty()) {
        const bool saved = log.save(error);
        if (!saved && failedPath)
            *failedPath = path;
        return saved;
    }
    CAddFile add;
    add.OpenWrite(addPath, count);
    // Goes through the dives in the same order as the log did, so that the blocks of both files
    // line up.
    for (int n : dives) {
        theLogbook.GetDive(rec, n);
        add.WriteDive(rec);
    }
    bool addFailed = false;
    const bool saved = add.CloseWith(log, error, &addFailed);
    if (!saved && failedPath)
        *failedPath = addFailed ? addPath : path;
    return saved;
}
