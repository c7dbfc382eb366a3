// The *.log and *.add files of a KOVENWIN logbook.
#include "kovenwin/core/DiveCollection.h"

#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The fewest bytes a dive takes in a *.log: every fixed field, empty texts, no profile.
constexpr std::size_t kMinDiveBytes = 52;
// Save writes these two words into the four header bytes that readLogbook skips, so loading does
// not depend on their values.
constexpr std::uint16_t kHeaderWordA = 1500;
constexpr std::uint16_t kHeaderWordB = 250;

constexpr std::int32_t kCompanionMagic = 594;
constexpr std::int32_t kCompanionVersion = 110;
// Three 32-bit words: the magic, the version and the number of dives.
constexpr std::size_t kCompanionHeader = 12;
constexpr std::size_t kCompanionBlock = 850;  // the dive's bytes, then 300 reserved ones

// Returns false in every case, so a caller can report and leave in one statement. A caller that
// wants no details passes a null error.
bool fail(TLoadError* error, TLoadError::Kind kind, std::string message)
{
    if (error) {
        error->kind = kind;
        error->message = std::move(message);
    }
    return false;
}

std::string nameOf(const platform::LeReader& in)
{
    return in.path().empty() ? std::string("the file") : in.path();
}

bool damaged(TLoadError* error, const platform::LeReader& in, const std::string& reason)
{
    return fail(error, TLoadError::Kind::Damaged, "The logbook " + nameOf(in) + " is damaged: " + reason + ".");
}

// What was parsed is held here, apart from any collection, so that Load and Merge can still refuse
// it without having changed a logbook.
struct ReadLogbook {
    std::uint32_t identity = 0;
    std::vector<std::unique_ptr<TDiveRec>> dives;
};

// Every dive of a *.log, or false with the reason; nothing is kept from a refused file.
bool readLogbook(platform::LeReader& in, bool translate, ReadLogbook& out, TLoadError* error)
{
    // A file too short for its version word is reported as damaged; one with another version word
    // is reported as a wrong format.
    if (in.size() < 2)
        return damaged(error, in, "it ends inside its header");
    if (in.u16() != TDiveCollection::kVersion)
        return fail(error, TLoadError::Kind::InvalidFormat, "Invalid dataformat");
    const std::uint32_t identity = in.u32();
    const std::uint16_t count = in.u16();
    in.skip(4);  // header words, not used
    if (in.failed())
        return damaged(error, in, "it ends inside its header");
    if (count > TDiveCollection::kMaxDives)
        return damaged(error, in, "it counts " + std::to_string(count) + " dives, more than 32767");
    // Refuses an impossible count before memory is reserved or a dive is parsed: 1000 dives need
    // at least 52000 bytes. A field added to the dive block changes kMinDiveBytes too.
    if (static_cast<std::size_t>(count) * kMinDiveBytes > in.remaining())
        return damaged(error, in, "its " + std::to_string(count) + " dives cannot fit in its bytes");
    std::vector<std::unique_ptr<TDiveRec>> dives;
    dives.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::string reason;
        auto dive = TDiveRec::Load(in, translate, &reason);
        if (!dive)
            return damaged(error, in, "dive " + std::to_string(i + 1) + " of " + std::to_string(count) + ": " + reason);
        dives.push_back(std::move(dive));
    }
    // The output is filled only after the last dive has been read, so a failure halfway leaves it
    // as it was.
    out.identity = identity;
    out.dives = std::move(dives);
    return true;
}

std::int32_t le32(const std::string& bytes, std::size_t at)
{
    // The step through unsigned char matters where char is signed: a byte of 0xFF would otherwise
    // widen to 0xFFFFFFFF and swamp the other three. The caller makes sure that four bytes are
    // there.
    const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return static_cast<std::int32_t>(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
}

// Gives each dive its block of the *.add; dives beyond the blocks there keep cleared ones.
bool readCompanion(const std::string& add, const std::string& name, std::vector<std::unique_ptr<TDiveRec>>& dives,
                   TLoadError* error)
{
    const auto refuse = [&] {
        return fail(error, TLoadError::Kind::Damaged, "The companion file " + name + " is damaged or foreign.");
    };
    if (add.size() < kCompanionHeader)
        return refuse();
    const std::int32_t count = le32(add, 8);
    if (le32(add, 0) != kCompanionMagic || le32(add, 4) != kCompanionVersion || count < 0)
        return refuse();
    const std::size_t needed = std::min<std::size_t>(dives.size(), static_cast<std::size_t>(count));
    // Only blocks that are both counted and wanted by a dive must be complete. With 10 dives and a
    // count of 8, the file needs 12 + 8 * 850 = 6812 bytes. Dividing the size avoids multiplying a
    // count taken from the file.
    if ((add.size() - kCompanionHeader) / kCompanionBlock < needed)
        return refuse();
    for (std::size_t i = 0; i < dives.size(); ++i) {
        // Blocks belong to dives by position: the third dive's block starts at 12 + 2 * 850 =
        // 1712.
        const std::size_t at = kCompanionHeader + i * kCompanionBlock;
        // The bytes present decide here, not the count. From the first dive without a full 550
        // bytes on, Companion stays empty, and CompanionBlock later supplies a cleared block.
        if (add.size() < at + TDiveRec::kCompanionBytes)
            break;
        dives[i]->Companion = add.substr(at, TDiveRec::kCompanionBytes);
    }
    return true;
}

bool isMarked(const std::vector<bool>* marked, std::size_t i)
{
    return !marked || (i < marked->size() && (*marked)[i]);
}

} // namespace

std::string TDiveCollection::CompanionPath(const std::string& logPath)
{
    return platform::besideFile(logPath, platform::splitPath(logPath).name + ".add");
}

std::unique_ptr<TDiveCollection> TDiveCollection::Load(platform::LeReader& log, const std::string* add, bool translate,
                                                       TLoadError* error)
{
    ReadLogbook read;
    if (!readLogbook(log, translate, read, error))
        return nullptr;
    // The blocks must be handed out while the dives are still in file order. After SortByDate the
    // positions would no longer match, and dives would get each other's blocks.
    if (add && !readCompanion(*add, log.path().empty() ? "beside the logbook" : CompanionPath(log.path()), read.dives, error))
        return nullptr;
    auto logbook = std::make_unique<TDiveCollection>();
    logbook->Identity = read.identity;
    logbook->dives_ = std::move(read.dives);
    // Remembered so that SaveToFile writes a companion again.
    logbook->HasCompanion = add != nullptr;
    logbook->SortByDate();
    return logbook;
}

namespace {

// The bytes of a logbook file and of the *.add beside it (when there is one).
bool readFiles(const std::string& path, bool withCompanion, platform::LeReader& log, std::string& add, bool& hasAdd,
               TLoadError* error)
{
    const std::string addPath = TDiveCollection::CompanionPath(path);
    std::string reason;
    // Recovery runs before either file is opened and covers both paths, even when the companion is
    // not wanted, because SaveToFile writes the two as one set.
    if (platform::recoverFileSet({path, addPath}, &reason) == platform::FileSetRecovery::Failed)
        return fail(error, TLoadError::Kind::Unreadable,
                    "The logbook " + path + " cannot be read: an interrupted save could not be finished (" + reason + ").");
    if (!log.open(path, &reason))
        return fail(error, TLoadError::Kind::Unreadable, "The logbook " + path + " cannot be read (" + reason + ").");
    // A missing companion is no error; the logbook then loads without one.
    hasAdd = withCompanion && platform::fileExists(addPath);
    if (hasAdd && !platform::readWholeFile(addPath, add, &reason))
        return fail(error, TLoadError::Kind::Unreadable, "The companion file " + addPath + " cannot be read (" + reason + ").");
    return true;
}

} // namespace

std::unique_ptr<TDiveCollection> TDiveCollection::LoadFromFile(const std::string& path, bool translate, TLoadError* error)
{
    platform::LeReader log;
    std::string add;
    bool hasAdd = false;
    if (!readFiles(path, true, log, add, hasAdd, error))
        return nullptr;
    return Load(log, hasAdd ? &add : nullptr, translate, error);
}

// Works in two passes: the first decides which dives to take, the second moves them in. A logbook
// that would grow too large is thus refused before anything has changed. The new dives go to the
// end in file order, with no sorting here.
bool TDiveCollection::Merge(platform::LeReader& log, bool translate, TLoadError* error)
{
    ReadLogbook read;
    if (!readLogbook(log, translate, read, error))
        return false;
    // Which dives AddNew takes, worked out before any is added.
    std::unordered_set<std::int32_t> stamps;
    for (const auto& dive : dives_)
        stamps.insert(dive->Stamp);
    std::vector<bool> taken(read.dives.size(), false);
    std::size_t added = 0;
    for (std::size_t i = 0; i < read.dives.size(); ++i) {
        const TDiveRec& dive = *read.dives[i];
        // A typed dive has stamp 0 and so nothing to be recognised by; it is taken without these
        // tests.
        if (dive.IsFromComputer() && (stamps.count(dive.Stamp) || !IsNewerDive(dive, 0)))
            continue;
        // Stamps of dives just taken count as well, so a computer dive that appears twice in the
        // imported file is added once.
        stamps.insert(dive.Stamp);
        taken[i] = true;
        ++added;
    }
    // readLogbook refuses a count above this limit, so a larger logbook could be saved but not
    // loaded again.
    if (dives_.size() + added > static_cast<std::size_t>(kMaxDives))
        return fail(error, TLoadError::Kind::TooManyDives,
                    "Importing " + std::to_string(added) + " dives would bring the logbook past 32767 dives; nothing was imported.");
    for (std::size_t i = 0; i < read.dives.size(); ++i) {
        if (!taken[i])
            continue;
        auto& dive = read.dives[i];
        // The number from the imported file is dropped. Each dive is numbered after the previous
        // one has been appended, so NextDiveNumber sees it.
        dive->Number = NextDiveNumber();
        dive->Companion.clear();
        dives_.push_back(std::move(dive));
    }
    return true;
}

bool TDiveCollection::MergeFile(const std::string& path, bool translate, TLoadError* error)
{
    platform::LeReader log;
    std::string add;
    bool hasAdd = false;
    // The companion of an imported file is not read, so its dives arrive with cleared blocks.
    if (!readFiles(path, false, log, add, hasAdd, error))
        return false;
    return Merge(log, translate, error);
}

void TDiveCollection::Save(platform::LeWriter& log, platform::LeWriter* add, const std::vector<bool>* marked,
                           bool translate) const
{
    // The count stands in the header ahead of the dives, so the marked rows are counted in a pass
    // of their own. It must use the same test as the writing loop below, or the header would
    // disagree with the dives.
    std::size_t count = 0;
    for (std::size_t i = 0; i < dives_.size(); ++i)
        count += isMarked(marked, i) ? 1 : 0;
    // 12 is the size of the header: 2 + 4 + 2 + 2 + 2 bytes. The 96 bytes for each dive are only
    // an estimate for the reservation.
    log.reserve(log.buffer().size() + 12 + count * 96);
    log.u16(kVersion);
    log.u32(Identity);
    log.u16(static_cast<std::uint16_t>(count));
    log.u16(kHeaderWordA);
    log.u16(kHeaderWordB);
    if (add) {
        add->reserve(add->buffer().size() + kCompanionHeader + count * kCompanionBlock);
        add->i32(kCompanionMagic);
        add->i32(kCompanionVersion);
        add->i32(static_cast<std::int32_t>(count));
    }
    for (std::size_t i = 0; i < dives_.size(); ++i) {
        if (!isMarked(marked, i))
            continue;
        dives_[i]->Save(log, translate);
        // Both files are written in the same loop, which keeps block i of the companion with dive
        // i of the logbook.
        if (add) {
            const std::string block = dives_[i]->CompanionBlock();
            add->bytes(block.data(), block.size());
            add->zeros(kCompanionBlock - TDiveRec::kCompanionBytes);
        }
    }
}

bool TDiveCollection::SaveToFile(const std::string& path, const std::vector<bool>* marked, bool translate,
                                 std::string* error)
{
    const std::string addPath = CompanionPath(path);
    // A companion already beside the target is rewritten too, so that it never describes
    // other dives than the logbook next to it.
    const bool withAdd = HasCompanion || platform::fileExists(addPath);
    platform::LeWriter log(path);
    platform::LeWriter add(addPath);
    // Both files are first built in memory, and the disk is touched only when both are complete.
    Save(log, withAdd ? &add : nullptr, marked, translate);
    std::vector<platform::FileBytes> files{{path, log.buffer()}};
    if (withAdd)
        files.push_back({addPath, add.buffer()});
    if (!platform::writeFilesAtomic(files, error))
        return false;
    // Saving only marked dives leaves the flag alone, since it describes the whole logbook. A
    // failed save has already returned without changing it.
    if (!marked)
        HasCompanion = withAdd;
    return true;
}
