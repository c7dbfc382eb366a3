#pragma once
// The certificates register of the .inf beside the logbook: the owner lines and the
// certificates of 177 bytes, texts in the DOS code page, read and written whole through
// the reader of the page titles (a legacy file converted first).

#include "mavix/stats/CertificatesFile.h"
#include "mavix/stats/RegisterFile.h"

#include <array>
#include <string>
#include <vector>

class CCertificates : public CCertificatesFile {
public:
    static constexpr RegisterFormat kFormat{kLayout, kHeaderSize - 4, kRecordSize};

    struct Field {
        std::size_t offset;
        std::size_t size;
    };
    // The owner lines, in the header after the count.
    static constexpr Field kDiverName{0, 61}, kClub{61, 61};
    // A certificate.
    static constexpr Field kCategory{0, 16}, kDescription{16, 61}, kInstructor{81, 31},
        kRemarks{116, 61};
    static constexpr std::size_t kDate = 77, kCost = 112;

    // The owner lines as stored, and the certificates.
    std::string m_owner = std::string(kHeaderSize - 4, '\0');
    CRegister m_register{kRecordSize};

    // Reads the register from the .inf at path, converting a legacy file first. An empty
    // path or a missing file is Missing (an empty register and empty owner lines); a
    // foreign, damaged or unreadable file is Refused with its message, the register as it
    // was.
    RegisterLoad ReadFile(const std::string& path, std::string& message);
    // The register's bytes, and the file written whole.
    std::string FileBytes() const;
    bool WriteFile(const std::string& path, std::string& message) const;
    // The register of a file's bytes as ReadFile takes it (a legacy block converted in
    // memory); false with the reason when refused.
    static bool Parse(std::string_view bytes, CRegister& reg, std::string& owner, std::string& reason);

    // Texts as Windows text; a typed one stored in the DOS code page when it differs.
    std::string OwnerText(Field field) const;
    void SetOwnerText(Field field, const std::string& ansiText);
    static std::string Text(const char* rec, Field field);
    static void SetText(char* rec, Field field, const std::string& ansiText);

    // A new certificate: zeros, dated today.
    static void InitRecord(char* rec);
    // The list's columns: category, date, description.
    static std::vector<std::string> RowTexts(const char* rec);
    // The printed columns at 20 and 40 mm: date and description.
    static std::array<std::string, 2> PrintTexts(const char* rec);
    // The costs of every certificate added up.
    float TotalCost() const;
    // By the date; certificates without one first.
    static void Sort(CRegister& reg);
};
