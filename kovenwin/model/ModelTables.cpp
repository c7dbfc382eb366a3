/*
 * Loads the model's table files into memory and decodes six-byte reals from the kept bytes on
 * request. Read finds and reads a file, then hands its content to Take, which checks the length
 * and stores it; the decoding methods work on those stored bytes through RealAt. A refusal leaves
 * the file's bytes empty, which is what Has tests. Decoding without a stored file gives zeros, so
 * callers have to check for a refusal first.
 */
#include "kovenwin/model/ModelTables.h"

#include "platform/base/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

Real48 RealAt(std::string_view bytes, std::size_t offset)
{
    // The offset is compared first because the subtraction is unsigned and would wrap to a huge
    // count for an offset past the end.
    if (offset > bytes.size() || bytes.size() - offset < Real48::kSize)
        return Real48();
    return Real48::fromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset));
}

namespace {

TParamRecord recordAt(std::string_view bytes, int record, std::size_t records)
{
    TParamRecord r{};
    if (record < 0 || static_cast<std::size_t>(record) >= records)
        return r;
    const std::size_t base = static_cast<std::size_t>(record) * kParamRecordBytes;
    for (int e = 1; e <= kCompartments; ++e) {
        // A compartment takes 18 bytes: rate, A, B. Record 2, compartment 3 starts at 2 * 144 + 2
        // * 18 = 324, with A at 330 and B at 336.
        const std::size_t at = base + static_cast<std::size_t>(e - 1) * 3 * Real48::kSize;
        r[static_cast<std::size_t>(e)] = {RealAt(bytes, at), RealAt(bytes, at + Real48::kSize),
                                          RealAt(bytes, at + 2 * Real48::kSize)};
    }
    return r;
}

} // namespace

const std::string& TTableFiles::bytes(const TTableFile& file) const
{
    return const_cast<TTableFiles*>(this)->bytes(file);
}

std::string& TTableFiles::bytes(const TTableFile& file)
{
    // Files are told apart by the address of their descriptor, not by its name, so callers must
    // pass the shared constants themselves; a copy of one would select the last string.
    if (&file == &kAscFile)
        return asc_;
    if (&file == &kEpsFile)
        return eps_;
    if (&file == &kRealFile)
        return real_;
    if (&file == &kFiktFile)
        return fikt_;
    return dotox_;
}

bool TTableFiles::Take(const TTableFile& file, std::string content, TTableProblem* problem)
{
    std::string& kept = bytes(file);
    // Cleared before the length check, so that a refused file cannot leave the bytes of an earlier
    // one in use.
    kept.clear();
    if (content.size() < file.Bytes) {
        if (problem)
            *problem = {file.Name,
                        "it holds " + std::to_string(content.size()) + " bytes, " + std::to_string(file.Bytes) +
                            " are needed",
                        TTableProblem::TKind::Short, std::to_string(content.size())};
        return false;
    }
    // Surplus bytes are dropped, so a kept file has exactly the length its descriptor gives.
    content.resize(file.Bytes);
    kept = std::move(content);
    return true;
}

bool TTableFiles::Read(const std::string& folder, const TTableFile& file, TTableProblem* problem)
{
    bytes(file).clear();
    const std::optional<std::string> path = platform::findFileNoCase(folder, file.Name);
    if (!path) {
        if (problem)
            *problem = {file.Name, "it is missing", TTableProblem::TKind::Missing, {}};
        return false;
    }
    // Only the bytes the model reads are read: what follows them is ignored.
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) {
        const std::string why = std::strerror(errno);
        if (problem)
            *problem = {file.Name, "it cannot be opened: " + why, TTableProblem::TKind::Unreadable, why};
        return false;
    }
    std::string content(file.Bytes, '\0');
    const std::size_t got = std::fread(content.data(), 1, content.size(), f);
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int why = errno;
    std::fclose(f);
    if (failed) {
        if (problem)
            *problem = {file.Name, std::string("it cannot be read: ") + std::strerror(why),
                        TTableProblem::TKind::Unreadable, std::strerror(why)};
        return false;
    }
    // Cut to what was really read, so that Take refuses a short file and reports its true length.
    content.resize(got);
    return Take(file, std::move(content), problem);
}

void TTableFiles::Forget(const TTableFile& file) { bytes(file).clear(); }

std::array<TAscentEntry, kAscentEntries> TTableFiles::AscentTable() const
{
    std::array<TAscentEntry, kAscentEntries> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = {RealAt(asc_, 12 * i), RealAt(asc_, 12 * i + 6)};
    return t;
}

std::array<std::array<Real48, 8>, kCompartments + 1> TTableFiles::BubbleWeights() const
{
    std::array<std::array<Real48, 8>, kCompartments + 1> w{};
    // Compartment 2, class 3 is value 8 + 3 = 11, at byte 66.
    for (std::size_t p = 1; p <= kCompartments; ++p)
        for (std::size_t c = 0; c < 8; ++c)
            w[p][c] = RealAt(eps_, ((p - 1) * 8 + c) * Real48::kSize);
    return w;
}

TParamRecord TTableFiles::RealRecord(int record) const { return recordAt(real_, record, kRealRecords); }

TParamRecord TTableFiles::FiktRecord(int record) const { return recordAt(fikt_, record, kFiktRecords); }

std::array<Real48, kOxToxEntries> TTableFiles::OxToxTable() const
{
    std::array<Real48, kOxToxEntries> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = RealAt(dotox_, i * Real48::kSize);
    return t;
}
