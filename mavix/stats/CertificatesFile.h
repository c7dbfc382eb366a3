#pragma once
// The certificates file (.inf beside the logbook) as the printouts read it: the owner lines
// of every page title, and the conversion of the file's older layout.
//
// Current layout: the layout word 100, the number of certificates, the diver's name and
// club (61 bytes each, NUL-terminated), then 177 bytes a certificate. Texts are in the
// DOS code page.
//
// Older layout: a file whose first word is not 100 and that holds at most 1396 bytes (one
// block, counted as padded with zeros): the owner's name in 70 bytes, then 34 date texts
// "d.m.y" of 11 bytes and 34 descriptions of 28 bytes. A longer file that does not begin
// with 100 is no certificates file: it gives empty owner lines and is left alone.
//
// The conversion is made in memory, so its owner lines serve even when the file cannot be
// rewritten; the file is replaced through a temporary file and a rename, or stays as it was.
//
// The certificates dialog derives from CCertificatesFile, so that the register and the
// page titles read one file through one reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The owner lines of the page titles: at most 60 characters each and a NUL.
struct OwnerHeader {
    char diverName[61] = {};
    char club[61] = {};
};

class CCertificatesFile {
public:
    static constexpr std::uint16_t kLayout = 100;
    static constexpr std::size_t kHeaderSize = 126;
    static constexpr std::size_t kRecordSize = 177;
    static constexpr std::size_t kLegacySize = 1396;
    static constexpr int kLegacySlots = 34;

    enum class Layout { Current, Legacy, Foreign };
    // What the bytes of a .inf hold.
    static Layout LayoutOf(std::string_view bytes);

    // The current file a legacy block becomes: one certificate for every slot with a
    // description, in slot order, dated from the slot's date text (0 when it has none),
    // the owner's name as diver name and an empty club.
    static std::string ConvertLegacy(std::string_view legacy);

    // The current layout of a file's bytes: the bytes themselves, or the conversion of a
    // legacy block, which replaces the file at path when it can (the file stays as it was
    // when it cannot; written says whether the file holds the current layout afterwards).
    // False, with current empty, for a foreign file.
    static bool ToCurrent(const std::string& path, std::string bytes, std::string& current,
                          bool* written = nullptr);

    // Converts a legacy file in place; nothing for a current, foreign or missing file.
    // currentBytes, when given, receives the current layout of the file's contents (the
    // converted bytes even when they could not be written; empty for a foreign or missing
    // file). True when the file holds the current layout afterwards.
    static bool ConvertOldFile(const std::string& path, std::string* currentBytes = nullptr);

    // The owner lines of current bytes, as they are stored (DOS code page); empty lines
    // when the bytes end before the header or before their last certificate.
    static OwnerHeader ReadOwnerHeader(std::string_view current);

    // The owner lines of the .inf at path as Windows text, a legacy file converted first;
    // empty lines for an empty path, a missing, unreadable, damaged or foreign file.
    static void GetOwnerHeader(const std::string& infPath, OwnerHeader& out);
    // The same for the .inf of the open logbook.
    static void GetOwnerHeader(OwnerHeader& out);
};
