// The five personal registers at their limit of 65535 records: loading each file and
// sorting the register by its key, each as a ratio to reading the file's bytes in the same
// run; and the address book opened in its dialog, one list row a record. Keys repeat, as
// names, kinds and dates do in real registers. Prints one line a figure.
#include "BenchSupport.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/stats/AddressBook.h"
#include "mavix/stats/Certificates.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/Trips.h"
#include "mavix/stats/dialogs/AddressDlgs.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/TestDriver.h"

#include <QApplication>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// File writes this count as a 16-bit word, and 65535 is the largest that fits (bytes FF FF); 65536
// would be stored as 0.
constexpr int kCount = CRegister::kMaxCount;
constexpr int kRepeats = 3;

// Copies at most size - 1 bytes and writes no terminator itself. It relies on File having zeroed
// the record, so the last byte of the field stays 0 and the text ends there. The field must lie
// wholly inside rec.
void Put(std::string& rec, std::size_t offset, std::size_t size, const std::string& text)
{
    std::memcpy(&rec[offset], text.data(), std::min(text.size(), size - 1));
}
// Stores v low byte first whatever the host's byte order: 86400 (0x00015180) becomes 80 51 01 00.
void U32(std::string& rec, std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        rec[offset + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// The bytes of a register file: the layout word (none for the trips), the count, the
// header, and the records made by make(i).
std::string File(int layout, std::size_t header, std::size_t size, const std::function<void(std::string&, int)>& make,
                 bool trips = false)
{
    std::string out;
    // The 6 covers the longer prefix, the trips' count and four fixed bytes; the other layouts
    // need 4 bytes before their header.
    out.reserve(6 + header + size * kCount);
    auto u16 = [&out](unsigned v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    if (trips) {
        u16(kCount);
        // The explicit length keeps the leading zero bytes; built from the bare literal, the
        // string would end at the first of them and be empty.
        out += std::string("\x00\x00\x00\x40", 4);
    } else {
        u16(unsigned(layout));
        u16(kCount);
        out.append(header, '\0');
    }
    std::string rec(size, '\0');
    for (int i = 0; i < kCount; ++i) {
        // make fills only some fields, and the buffer is reused. Without the clearing, "Nom 5"
        // written over "Nom 1999" would read "Nom 5999".
        std::fill(rec.begin(), rec.end(), '\0');
        make(rec, i);
        out += rec;
    }
    return out;
}

// One figure with its ratio to reading the file's bytes.
void Figure(const char* what, double seconds, double read)
{
    std::printf("  %-40s %8.4f s   ratio to reading the bytes %.2f\n", what, seconds, seconds / read);
}

// One register to measure: name serves as both the printed title and the file name in the scratch
// directory, so it must hold no slash. load reports success as a bool, and size is the record size
// that an empty CRegister is built with before each load.
struct Register {
    const char* name;
    std::string bytes;
    std::function<bool(const std::string& path, CRegister& reg)> load;
    std::function<void(CRegister& reg)> sort;
    std::size_t size;
};

} // namespace

int main(int argc, char** argv)
{
    // The process id keeps runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("bench-registers-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    // Comes after the QApplication, whose constructor takes the locale from the environment on
    // Unix; set earlier, it could be overridden and the figures printed with a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    platform::setCurrentProfile((dir / "Mavix.ini").string());

    // The fixed seed gives the same keys on every run, so figures stay comparable. All registers
    // draw from this one generator in turn, so reordering them or adding a draw changes the data
    // of those that follow.
    std::mt19937 random(65535);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const std::uint32_t day = 86400;
    const std::uint32_t first = 946681200;  // 1 January 2000, local midnight in Europe

    // Makes a loader for registers that need only their format. The format is captured by copy,
    // because the returned function outlives this call; the header and message are dropped, and
    // only the outcome counts.
    auto plain = [](const RegisterFormat& format) {
        return [format](const std::string& path, CRegister& reg) {
            std::string header;
            std::string message;
            return LoadRegisterFile(path, format, reg, header, message) == RegisterLoad::Loaded;
        };
    };
    std::vector<Register> registers;
    registers.push_back({"address book (*.adr)",
                         File(100, 0, CAddressBook::kRecordSize,
                              [&](std::string& r, int i) {
                                  Put(r, 0, 31, "Prenom " + std::to_string(i));
                                  Put(r, 31, 31, "Nom " + std::to_string(pick(2000)));
                                  Put(r, 135, 31, "Ville " + std::to_string(pick(300)));
                              }),
                         plain(CAddressBook::kFormat), &CAddressBook::Sort, CAddressBook::kRecordSize});
    // Dates fall on one of 5000 days from first, so about 13 records share each; the latest, first
    // + 4999 days, still fits in 32 bits.
    registers.push_back({"training record (*.abn)",
                         File(110, 0, CTrainingRecord::kRecordSize,
                              [&](std::string& r, int i) {
                                  Put(r, 0, 64, "Cours " + std::to_string(i));
                                  U32(r, 64, first + day * std::uint32_t(pick(5000)));
                                  U32(r, 72, std::uint32_t(pick(10)));
                              }),
                         plain(CTrainingRecord::kFormat), &CTrainingRecord::Sort, CTrainingRecord::kRecordSize});
    registers.push_back({"equipment inventory (*.dat)",
                         File(100, 0, CEquipmentInventory::kRecordSize,
                              [&](std::string& r, int) {
                                  // pick(8) must match the number of entries here.
                                  static const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 99};
                                  r[0] = char(kinds[pick(8)]);
                                  Put(r, 1, 61, "Article " + std::to_string(pick(500)));
                                  Put(r, 62, 21, "User " + std::to_string(pick(20)));
                              }),
                         plain(CEquipmentInventory::kFormat), &CEquipmentInventory::Sort,
                         CEquipmentInventory::kRecordSize});
    registers.push_back({"certificates (.inf)",
                         File(100, CCertificates::kFormat.headerSize, CCertificates::kRecordSize,
                              [&](std::string& r, int i) {
                                  Put(r, 16, 61, "Brevet " + std::to_string(i));
                                  U32(r, 77, first + day * std::uint32_t(pick(5000)));
                              }),
                         [](const std::string& path, CRegister& reg) {
                             CCertificates c;
                             std::string message;
                             const bool loaded = c.ReadFile(path, message) == RegisterLoad::Loaded;
                             reg = std::move(c.m_register);
                             return loaded;
                         },
                         &CCertificates::Sort, CCertificates::kRecordSize});
    registers.push_back({"trips (.trp)",
                         File(0, 0, CTrips::kRecordSize,
                              [&](std::string& r, int i) {
                                  U32(r, 0, first + day * std::uint32_t(pick(5000)));
                                  Put(r, 16, 61, "Voyage " + std::to_string(i));
                              },
                              true),
                         [](const std::string& path, CRegister& reg) {
                             std::string message;
                             return CTrips::Load(path, reg, message) == RegisterLoad::Loaded;
                         },
                         &CTrips::Sort, CTrips::kRecordSize});

    std::printf("registers of %d records, best of %d\n", kCount, kRepeats);
    for (const Register& r : registers) {
        const std::string path = (dir / r.name).string();
        if (!platform::writeFileAtomic(path, r.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        double read = 1e9, load = 1e9, sort = 1e9;
        for (int round = 0; round < kRepeats; ++round) {
            std::string bytes;
            read = std::min(read, Seconds([&] { platform::readWholeFile(path, bytes); }));
            // A fresh register each round, so the sort below starts from the file's order and not
            // from a register already sorted by the round before.
            CRegister reg(r.size);
            bool loaded = false;
            load = std::min(load, Seconds([&] { loaded = r.load(path, reg); }));
            // The count is checked as well as the outcome, so that a load giving fewer records is
            // never reported as a fast one.
            if (!loaded || reg.Count() != kCount) {
                std::fprintf(stderr, "%s did not load\n", r.name);
                return 1;
            }
            sort = std::min(sort, Seconds([&] { r.sort(reg); }));
        }
        std::printf("%s: reading its %zu bytes %.4f s\n", r.name, r.bytes.size(), read);
        Figure("load", load, read);
        Figure("sort", sort, read);
        // Compares pointers, not text: true only for the first entry, which must therefore remain
        // the address book.
        if (r.name == registers.front().name) {
            // The address book in its dialog: the list filled with every record.
            theSettings.m_addressFile = path;
            double open = 1e9;
            for (int round = 0; round < kRepeats; ++round) {
                CAddressListDlg dlg;
                // The dialog is constructed before the clock starts; the timed part is the
                // driver's construction on it and its destruction at the end of the lambda.
                open = std::min(open, Seconds([&] { platform::DialogDriver drv(dlg); }));
            }
            Figure("open in its dialog (65535 list rows)", open, read);
        }
    }
    // Lets go of the profile inside the scratch directory before that directory is deleted.
    platform::setCurrentProfile("");
    std::error_code ec;
    // The error_code form does not throw on a file system error, so a failed cleanup leaves the
    // measured result and the exit code 0 as they are.
    fs::remove_all(dir, ec);
    return 0;
}
