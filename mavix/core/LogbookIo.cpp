// The *.log file: reading, writing, and the document's entry points.
#include "mavix/core/LogbookIo.h"

#include "mavix/core/AddFile.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/Logbook.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Moves the whole logbook between memory and its *.log file, keeping the companion *.add in step.
// CLogbookIo is the thin outer layer: it settles interrupted saves and asks the view to paint,
// while CLogbook does the reading and writing on theLogbook. Loading fills local copies and
// replaces the members once everything has been read, so a refusal leaves the logbook untouched.
// ReadDive and WriteDive must handle the same fields in the same order and width, because the file
// carries no field names. A long profile lives in two pieces, the record and m_rawTails, which
// saving joins again.
CLogbookIo theLogbookIo;

namespace {

// The fewest bytes a dive takes in a *.log: every fixed field, empty texts, no profile.
constexpr std::size_t kMinDiveBytes = 52;

// Texts shown to the user are Windows-1252; paths and the system's error texts are its own
// (UTF-8) and are converted where they join them.
std::string shown(const std::string& systemText)
{
    return platform::systemTextTo1252(systemText);
}

// Expects reason in Windows-1252 already, since only the path is converted here. A caller that
// adds a system error text passes it through shown first.
std::string refusedText(const std::string& path, const std::string& reason)
{
    return "Le fichier " + shown(path) + " est refus\xE9: " + reason;
}

// Load, Save and LoadFromPath all derive the companion's name here. Save compares the result with
// m_addPath as plain text, so MakeCompanionPaths has to spell the same file the same way.
std::string companionAddPath(const std::string& logPath)
{
    return platform::besideFile(logPath, platform::splitPath(logPath).name + ".add");
}

void writeText(platform::LeWriter& ar, const char* text, std::size_t size)
{
    // strnlen stops at the array's size, so a text that fills its array without a terminating zero
    // is written in full and nothing beyond it is read.
    ar.countedText(std::string_view(text, strnlen(text, size)));
}

} // namespace

// Takes 2 + 4 + 2 + 2 + 2 = 12 bytes, in the order Load reads them. The count must already match
// the dives that follow, which Save ensures before calling.
void CLogbook::WriteHeader(platform::LeWriter& ar) const
{
    ar.u16(m_version);
    ar.u32(m_computerId);
    ar.i16(m_headerCount);
    ar.u16(m_headerWordA);
    ar.u16(m_headerWordB);
}

bool CLogbook::ReadDive(platform::LeReader& ar, DiveRecord& rec, std::string* reason, std::string* rawTail)
{
    InitDive(rec);
    rec.kind = ar.u16();
    rec.date = ar.u32();
    rec.startTime = ar.i16();
    ar.countedText(rec.place, 60);
    ar.countedText(rec.site, 60);
    rec.altitudeClass = ar.u8();
    rec.surfaceInterval = ar.i16();
    rec.weather = ar.u8();
    rec.airTemperature = ar.i16();
    rec.suit = ar.u8();
    rec.tankVolume = ar.i16();
    rec.maxDepth = ar.i16();
    rec.diveTime = ar.i16();
    rec.waterTemperature = ar.i16();
    rec.pressureUsed = ar.i16();
    rec.diveTypeBits = ar.u16();
    rec.activityBits = ar.u16();
    ar.countedText(rec.activityText, 40);
    ar.countedText(rec.partners, 80);
    ar.countedText(rec.notes1, 255);
    rec.alarmBits = ar.u16();
    rec.diveNumber = ar.i16();
    rec.computerStamp = ar.u32();
    rec.computerType = ar.u8();
    rec.flags = ar.u8();
    ar.bytes(rec.reserved, sizeof rec.reserved);
    rec.rawLength = ar.i16();
    // These three are not in the file. They stay zero for a dive without a profile; otherwise
    // DecodeProfile computes them, leaving airConsumption at this zero when its inputs are
    // missing.
    rec.sampleCount = 0;
    rec.meanDepth = 0.0f;
    rec.airConsumption = 0.0f;
    // One test here stands for all the reads above, and it must come before rawLength is used to
    // choose a path.
    if (ar.failed()) {
        // The literal is split after the escape because a hex escape takes in every hex digit that
        // follows, and the next letter, e, is one.
        if (reason)
            *reason = "le fichier se termine au milieu d'une plong\xE9" "e.";
        return false;
    }
    // Returns with rawTail untouched, so a caller that reuses its string has to empty it between
    // dives.
    if (rec.rawLength == 0)
        return true;

    const bool gas = theComputerTypes.IsNitrox(rec.computerType) || theComputerTypes.IsOxygen(rec.computerType);
    // The stored length includes what precedes the profile bytes: 1 head byte and 8 header words
    // make 17, and the gas word makes 19.
    const int lowest = gas ? 19 : 17;
    if (rec.rawLength < lowest) {
        if (reason)
            *reason = "longueur de profil " + std::to_string(rec.rawLength) + " inf\xE9rieure \xE0 "
                + std::to_string(lowest) + ".";
        return false;
    }
    // The head, header and gas word are counted in rawLength and still unread at this point, so
    // the length compares directly with what remains.
    if (static_cast<std::size_t>(rec.rawLength) > ar.remaining()) {
        if (reason)
            *reason = "le fichier se termine au milieu d'un profil.";
        return false;
    }
    rec.rawHead = ar.u8();
    for (std::uint16_t& word : rec.rawHeader)
        word = ar.u16();
    if (gas)
        rec.gasWord = ar.u16();
    // The record holds the first 1600 raw bytes, the profile this program knows. A longer
    // profile (the other logbook program stores them) keeps its further bytes beside the
    // record, and they go back to the file with it.
    const int rawBytes = rec.rawLength - lowest;
    // With a gas word and a stored length of 1700, rawBytes is 1681, kept is 1600 and the tail
    // gets the other 81.
    const int kept = std::min(rawBytes, DiveRecord::kRawDataSize);
    ar.bytes(rec.rawData, static_cast<std::size_t>(kept));
    if (rawTail) {
        rawTail->assign(static_cast<std::size_t>(rawBytes - kept), '\0');
        ar.bytes(rawTail->data(), rawTail->size());
    } else {
        ar.skip(static_cast<std::size_t>(rawBytes - kept));
    }
    // From here rawLength describes what the record holds, 1619 in that case, not what the file
    // said. It and rawLayout must be set before DecodeProfile, which derives the number of stored
    // bytes from them.
    rec.rawLength = static_cast<std::int16_t>(lowest + kept);
    rec.rawLayout = gas ? DiveRecord::kLayoutGasWord : DiveRecord::kLayoutPlain;
    if (ar.failed()) {
        if (reason)
            *reason = "le fichier se termine au milieu d'un profil.";
        return false;
    }
    DecodeProfile(rec, theComputerTypes.IsOxygen(rec.computerType) != 0);
    return true;
}

void CLogbook::WriteDive(platform::LeWriter& ar, const DiveRecord& rec) const
{
    ar.u16(rec.kind);
    ar.u32(rec.date);
    ar.i16(rec.startTime);
    writeText(ar, rec.place, sizeof rec.place);
    writeText(ar, rec.site, sizeof rec.site);
    ar.u8(rec.altitudeClass);
    ar.i16(rec.surfaceInterval);
    ar.u8(rec.weather);
    ar.i16(rec.airTemperature);
    ar.u8(rec.suit);
    ar.i16(rec.tankVolume);
    ar.i16(rec.maxDepth);
    ar.i16(rec.diveTime);
    ar.i16(rec.waterTemperature);
    ar.i16(rec.pressureUsed);
    ar.u16(rec.diveTypeBits);
    ar.u16(rec.activityBits);
    writeText(ar, rec.activityText, sizeof rec.activityText);
    writeText(ar, rec.partners, sizeof rec.partners);
    writeText(ar, rec.notes1, sizeof rec.notes1);
    ar.u16(rec.alarmBits);
    ar.i16(rec.diveNumber);
    ar.u32(rec.computerStamp);
    ar.u8(rec.computerType);
    ar.u8(rec.flags);
    ar.bytes(rec.reserved, sizeof rec.reserved);
    if (rec.rawLength == 0) {
        ar.i16(0);
        return;
    }
    // A length outside its limits (a producer's slip) is brought inside them, so that the
    // file stays readable: the length always matches the bytes that follow it.
    const bool gas = HasGasWord(rec);
    const int lowest = gas ? 19 : 17;
    // Without a gas word, a length of 5 becomes 17 and one of 2000 becomes 1617. Zero never gets
    // here, so a dive without a profile is not given an empty one.
    const int length = std::clamp<int>(rec.rawLength, lowest, lowest + DiveRecord::kRawDataSize);
    // Only a record whose 1600 bytes are all in use can have a tail, so shorter profiles skip the
    // lookup.
    const std::string* tail = length == lowest + DiveRecord::kRawDataSize ? RawTailOf(rec) : nullptr;
    // The tail counts in the stored length: 1619 in the record plus 81 beside it gives back 1700,
    // the value ReadDive started from.
    ar.i16(static_cast<std::int16_t>(length + (tail ? static_cast<int>(tail->size()) : 0)));
    ar.u8(rec.rawHead);
    for (std::uint16_t word : rec.rawHeader)
        ar.u16(word);
    if (gas)
        ar.u16(rec.gasWord);
    ar.bytes(rec.rawData, static_cast<std::size_t>(length - lowest));
    if (tail)
        ar.bytes(tail->data(), tail->size());
}

bool CLogbook::Load(platform::LeReader& ar)
{
    const std::string path = ar.path();
    // Shows the reason and yields false, so each check can return it directly. It promises an
    // unchanged logbook, so no refusal may follow the member assignments further down.
    auto refuse = [&](const std::string& reason) {
        Messages().ShowMessage(refusedText(path, reason));
        return false;
    };
    if (ar.failed())
        return refuse("lecture impossible.");

    const std::uint16_t version = ar.u16();
    const std::uint32_t computerId = ar.u32();
    const std::int16_t count = ar.i16();
    const std::uint16_t wordA = ar.u16();
    const std::uint16_t wordB = ar.u16();
    if (ar.failed())
        return refuse("le fichier est trop court pour un carnet de plong\xE9" "es.");
    if (version != kVersion)
        return refuse("ce n'est pas un carnet de plong\xE9" "es connu (version " + std::to_string(version) + ").");
    if (count < 0)
        return refuse("nombre de plong\xE9" "es n\xE9gatif (" + std::to_string(count) + ").");
    // A count of 100 needs at least 5200 bytes after the header. The test also keeps a wrong count
    // from reserving memory for dives that the file cannot hold.
    if (static_cast<std::size_t>(count) * kMinDiveBytes > ar.remaining())
        return refuse("le fichier se termine avant sa " + std::to_string(count) + "e plong\xE9" "e.");

    // The companion file, when there is one, must fit the logbook before anything is read.
    std::string addPath;
    bool addExisted = false;
    if (!path.empty()) {
        addPath = companionAddPath(path);
        if (platform::fileExists(addPath)) {
            addExisted = true;
            std::string error;
            if (!theAddFile.OpenRead(addPath, &error))
                return refuse("le fichier compagnon " + shown(addPath) + " ne peut pas \xEAtre lu.");
            if (!theAddFile.IsValidFor(count)) {
                // theAddFile is shared by loading and saving, so it must not stay open on a
                // refused file.
                theAddFile.Close();
                return refuse("le fichier compagnon " + shown(addPath) + " est endommag\xE9 ou \xE9tranger.");
            }
        }
    }

    // Each dive is read into one work record, which stays in the cache, and then copied
    // into the array once.
    std::vector<DiveRecord> dives;
    dives.reserve(static_cast<std::size_t>(count));
    const auto work = std::make_unique<DiveRecord>();
    RawTails tails;
    std::string tail;
    for (int i = 0; i < count; ++i) {
        std::string reason;
        if (!ReadDive(ar, *work, &reason, &tail)) {
            theAddFile.Close();
            return refuse("plong\xE9" "e " + std::to_string(i + 1) + ": " + reason);
        }
        // The companion is read in step with the logbook, one call per dive in file order. It has
        // to come before the copy below, or its values would be missing from the array.
        theAddFile.ReadDive(*work);
        dives.push_back(*work);
        // The key is built from the dive's own content, not its position, so inserting or moving
        // dives does not separate a profile from its tail. Two dives with the same key share one
        // entry, the later one.
        if (!tail.empty())
            tails[RawTailKey(*work)] = std::move(tail);
        // Needed after the move, which leaves the string in an unspecified state, and because
        // ReadDive does not touch it for a dive without a profile.
        tail.clear();
    }
    theAddFile.Close();

    // Nothing can be refused any more, so the new logbook takes the place of the old one from here
    // on.
    m_dives = std::move(dives);
    m_rawTails = std::move(tails);
    m_version = version;
    m_computerId = computerId;
    m_headerCount = count;
    m_headerWordA = wordA;
    m_headerWordB = wordB;
    m_diveCount = count;
    // The last dive becomes the current one; an empty logbook gives 0, meaning none.
    m_currentDive = count;
    m_modified = 0;
    m_logbookPath = path;
    // A reader without a path leaves no name to derive the companions from, so paths of the
    // previous logbook are dropped.
    if (path.empty()) {
        m_infPath.clear();
        m_prgPath.clear();
        m_trpPath.clear();
        m_addPath.clear();
    } else {
        MakeCompanionPaths();
    }
    m_addExisted = addExisted;
    m_hasFile = !path.empty();
    // Works from the members set above, so it has to follow them.
    AfterLoad();
    if (s_resetPrintRange)
        s_resetPrintRange();
    return true;
}

bool CLogbook::Save(platform::LeWriter& ar)
{
    const std::string path = ar.path();
    // The header count decides how many dives are written, and it may be lower than the array
    // size: after Reset the array has one cleared record while the count is 0. The clamp keeps the
    // loops inside the array and the header true to the dives.
    const int count = std::clamp<int>(m_headerCount, 0, static_cast<int>(m_dives.size()));
    m_headerCount = static_cast<std::int16_t>(count);

    // From now on every profile keeps the layout it is written with.
    for (int i = 0; i < count; ++i) {
        DiveRecord& rec = m_dives[static_cast<std::size_t>(i)];
        // Until now such a profile followed the computer-type table. Without pinning the layout, a
        // later change in the table would shift where its bytes are taken to begin.
        if (rec.rawLength != 0 && rec.rawLayout == DiveRecord::kLayoutFromTable)
            rec.rawLayout = HasGasWord(rec) ? DiveRecord::kLayoutGasWord : DiveRecord::kLayoutPlain;
    }

    ar.clear();
    ar.reserve(12 + static_cast<std::size_t>(count) * 1900);
    WriteHeader(ar);
    for (int i = 0; i < count; ++i)
        WriteDive(ar, m_dives[static_cast<std::size_t>(i)]);

    // The simple mode never creates an *.add, but keeps one that came with the logbook in
    // step with its dives.
    const std::string addPath = companionAddPath(path);
    // In the simple mode the path test matters when saving under another name: the *.add that was
    // loaded belongs to the old path, so none is written beside the new file.
    const bool writeAdd = theSettings.m_advanced != 0 || (m_addExisted && addPath == m_addPath);

    // The *.log and its *.add are replaced together: when either cannot be written, both
    // old files stay as they were, still in step.
    std::string error;
    bool addFailed = false;
    bool saved;
    if (writeAdd) {
        // The companion is prepared for exactly count dives, in the same order as the *.log,
        // because loading pairs the two by position. CloseWith then saves both.
        theAddFile.OpenWrite(addPath, count);
        for (int i = 0; i < count; ++i)
            theAddFile.WriteDive(m_dives[static_cast<std::size_t>(i)]);
        saved = theAddFile.CloseWith(ar, &error, &addFailed);
    } else {
        saved = ar.save(&error);
    }
    // Returning before the assignments below keeps the old path and the modified flag, so the user
    // can try again. addFailed only selects which file the message names.
    if (!saved) {
        if (addFailed)
            Messages().ShowMessage("Le fichier compagnon " + shown(addPath) + " n'a pas pu \xEAtre enregistr\xE9: "
                                   + shown(error) + "\nLe carnet et son fichier compagnon restent tels qu'ils \xE9taient.");
        else
            Messages().ShowMessage("Le carnet " + shown(path) + " n'a pas pu \xEAtre enregistr\xE9: " + shown(error)
                                   + (writeAdd ? "\nLe carnet et son fichier compagnon restent tels qu'ils \xE9taient."
                                               : "\nLe fichier reste tel qu'il \xE9tait."));
        return false;
    }
    // The logbook takes on the new name only after a successful save. MakeCompanionPaths works
    // from m_logbookPath, so the path is set first.
    m_logbookPath = path;
    MakeCompanionPaths();
    m_addExisted = writeAdd;
    m_hasFile = true;
    m_modified = 0;
    return true;
}

void CLogbookIo::New()
{
    theLogbook.Reset();
    if (CLogbookObserver* view = theLogbook.Observer())
        view->PostViewPaint();
}

bool CLogbookIo::Save(platform::LeWriter& ar)
{
    const bool saved = theLogbook.Save(ar);
    // The paint is requested after a failed save too, and skipped when no window is attached.
    if (CLogbookObserver* view = theLogbook.Observer())
        view->PostViewPaint();
    return saved;
}

bool CLogbookIo::SaveToPath(const std::string& path)
{
    platform::LeWriter ar(path);
    return Save(ar);
}

bool CLogbookIo::Load(platform::LeReader& ar)
{
    return theLogbook.Load(ar);
}

bool CLogbookIo::LoadFromPath(const std::string& path)
{
    // A save of this logbook that was interrupted (the program killed, the power lost) is
    // finished, or undone, before anything is read, so that the pair read is in step.
    std::string error;
    const platform::FileSetRecovery recovery =
        platform::recoverFileSet({path, companionAddPath(path)}, &error);
    if (recovery == platform::FileSetRecovery::Failed) {
        theLogbook.Messages().ShowMessage(refusedText(
            path, "sa derni\xE8re sauvegarde a \xE9t\xE9 interrompue et ne peut \xEAtre ni achev\xE9" "e ni "
                  "annul\xE9" "e (" + shown(error) + ")."));
        return false;
    }
    // Checked after the recovery, which can change the files on disk. A missing file is answered
    // with false and no message, unlike an unreadable one.
    if (!platform::fileExists(path))
        return false;
    platform::LeReader ar;
    if (!ar.open(path, &error)) {
        theLogbook.Messages().ShowMessage(refusedText(path, "lecture impossible (" + shown(error) + ")."));
        return false;
    }
    if (!Load(ar))
        return false;
    // Told only once the load has succeeded, so that a refused file does not also produce this
    // message. A save that the recovery completed is not mentioned.
    if (recovery == platform::FileSetRecovery::RolledBack)
        theLogbook.Messages().ShowMessage("La derni\xE8re sauvegarde de " + shown(path)
                                          + " a \xE9t\xE9 interrompue et n'a pas eu lieu: le carnet est tel "
                                            "qu'il \xE9tait avant elle.");
    return true;
}

bool CLogbookIo::Reopen()
{
    // An untitled logbook has no file to read again.
    if (!theLogbook.m_hasFile)
        return false;
    // A copy, not a reference: both loading and Reset assign m_logbookPath while the path is still
    // in use.
    const std::string path = theLogbook.m_logbookPath;
    bool loaded = false;
    if (platform::fileExists(path))
        loaded = LoadFromPath(path);
    else
        theLogbook.Reset();
    if (CLogbookObserver* view = theLogbook.Observer())
        view->PostViewPaint();
    return loaded;
}
