#pragma once
// A personal register held whole in memory, and the files that hold one.
//
// CRegister keeps fixed-size records in the very bytes they were read with: a field is
// rewritten only when its value changes, so an unchanged register saves to the bytes it
// came from (bytes after a text's NUL included). The count is 16 bits: a register holds at
// most 65535 records and refuses one more.
//
// Register files are a 16-bit layout word, a 16-bit count, an optional fixed header, then
// the records. A reader checks the whole file before it changes anything: a layout word
// that is not the register's, or a file that ends before its last record, is refused with
// a message; a file of 0 bytes is an empty register.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CRegister {
public:
    static constexpr int kMaxCount = 65535;

    explicit CRegister(std::size_t recordSize) : m_size(recordSize) {}

    std::size_t RecordSize() const { return m_size; }
    int Count() const { return m_count; }
    bool Contains(int i) const { return i >= 0 && i < m_count; }
    bool IsFull() const { return m_count >= kMaxCount; }
    char* At(int i) { return m_bytes.data() + std::size_t(i) * m_size; }
    const char* At(int i) const { return m_bytes.data() + std::size_t(i) * m_size; }
    std::string_view Record(int i) const { return {At(i), m_size}; }
    // Every record's bytes, in order.
    std::string_view Records() const { return {m_bytes.data(), std::size_t(m_count) * m_size}; }

    // Appends a record of these bytes (zeros where they are shorter); false when the
    // register is full.
    bool Append(std::string_view bytes = {});
    // Replaces record i's bytes.
    void Put(int i, std::string_view bytes);
    // Removes record i; the later ones move down.
    void Remove(int i);
    void Clear();
    // Takes count records from the bytes (count * RecordSize of them).
    void Assign(std::string_view records, int count);

    // The exchange sort of records first ... last - 1 (last -1: to the end): for k from
    // first on, every later record j takes place k when less(j, k). Records with equal keys
    // never swap with each other, yet the sort is not stable: B1, B2, A end as A, B2, B1.
    // less must be a strict weak order.
    using Less = std::function<bool(const char* a, const char* b)>;
    void ExchangeSort(const Less& less, int first = 0, int last = -1);

    int m_current = 0;    // 0-based; follows the list's selection
    int m_modified = 0;
    int m_printNext = 0;  // the next record to print
    int m_printMore = 0;  // another page follows

private:
    std::size_t m_size;
    int m_count = 0;
    std::vector<char> m_bytes;
};

// The order the exchange sort leaves n items in, from their ranks (equal keys, equal
// ranks): order[k] is the item that ends at place k. Found without running the sort,
// whose swaps grow with the square of the count.
std::vector<int> ExchangeSortOrder(std::vector<std::uint32_t> ranks);

// --- fields of a record ---

// The text of a field of size bytes: up to its NUL, or its first size - 1 bytes.
std::string FieldText(const char* record, std::size_t offset, std::size_t size);
// Writes the text (at most size - 1 bytes) and zeros to the end of the field, when it
// differs from the field's text; true when it wrote.
bool SetFieldText(char* record, std::size_t offset, std::size_t size, const std::string& text);
// Byte-order comparison of two text fields (as unsigned bytes, up to their NULs).
int CompareFieldText(const char* a, const char* b, std::size_t offset, std::size_t size);

std::uint32_t FieldU32(const char* record, std::size_t offset);
void SetFieldU32(char* record, std::size_t offset, std::uint32_t value);
std::int32_t FieldI32(const char* record, std::size_t offset);
void SetFieldI32(char* record, std::size_t offset, std::int32_t value);
std::int16_t FieldI16(const char* record, std::size_t offset);
void SetFieldI16(char* record, std::size_t offset, std::int16_t value);
float FieldF32(const char* record, std::size_t offset);
// Writes the float's bits (an unchanged value keeps its bytes).
void SetFieldF32(char* record, std::size_t offset, float value);

// --- dates of the registers: local midnights in seconds since 1970, unsigned ---

// 0 and 0xFFFFFFFF are no date.
inline bool IsRegisterDate(std::uint32_t t) { return t != 0 && t != 0xFFFFFFFFu; }
// The key the sorts compare: no date first.
inline std::uint32_t RegisterDateKey(std::uint32_t t) { return IsRegisterDate(t) ? t : 0; }
// "%02d.%02d.%04d"; "" for no date.
std::string FormatRegisterDate(std::uint32_t t);
// A typed "d.m.y"; 0 when it is none or lies outside what the field can carry.
std::uint32_t ParseRegisterDate(const std::string& text);
// Local midnight of today's date.
std::uint32_t RegisterToday();

// --- files ---

struct RegisterFormat {
    std::uint16_t layout = 0;      // the layout word
    std::size_t headerSize = 0;    // bytes between the count and the records
    std::size_t recordSize = 0;
};

enum class RegisterLoad { Loaded, Missing, Refused };

// The register in the bytes of a file: its header and records. False (with the reason,
// Windows-1252) when the bytes are refused; reg and header are then untouched. No bytes
// give an empty register (and a zero header).
bool ParseRegister(std::string_view bytes, const RegisterFormat& format, CRegister& reg,
                   std::string& header, std::string& reason);
// The bytes of a file of the register.
std::string BuildRegister(const RegisterFormat& format, std::string_view header, const CRegister& reg);
// Whether count records of recordSize fit into the bytes after offset; the reason when
// not ("le fichier se termine dans son 3e enregistrement.").
bool RecordsFit(std::size_t available, std::size_t count, std::size_t recordSize,
                std::string& reason);

// The message of a refused file: "Le fichier <path> est refusé: <reason>".
std::string RegisterRefusedText(const std::string& path, const std::string& reason);
// The message of a file that could not be written.
std::string RegisterNotSavedText(const std::string& path, const std::string& error);

// Reads the file at path and hands its bytes to take, which keeps what it reads or refuses
// the bytes with a reason. An empty path or a missing file is Missing; a file that cannot
// be read or that take refuses is Refused, with the message to show.
RegisterLoad ReadRegisterFile(const std::string& path,
                              const std::function<bool(std::string& bytes, std::string& reason)>& take,
                              std::string& message);
// Reads the file at path into reg (and header). An empty path or a missing file is
// Missing (reg untouched); a file that cannot be read or is refused is Refused, with the
// message to show.
RegisterLoad LoadRegisterFile(const std::string& path, const RegisterFormat& format, CRegister& reg,
                              std::string& header, std::string& message);
// Replaces the file whole; false with the message to show when it could not be written
// (the old file is then as it was).
bool SaveRegisterFile(const std::string& path, std::string_view bytes, std::string& message);
