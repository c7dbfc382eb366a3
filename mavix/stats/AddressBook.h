#pragma once
// The address book (*.adr): contacts of 494 bytes, texts in the DOS code page. The list
// shows and prints post code, city and street in the order of the interface language.

#include "mavix/stats/RegisterFile.h"

#include <array>
#include <string>
#include <vector>

class CAddressBook {
public:
    static constexpr std::size_t kRecordSize = 494;
    static constexpr RegisterFormat kFormat{100, 0, kRecordSize};

    struct Field {
        std::size_t offset;
        std::size_t size;
    };
    enum FieldIndex {
        kFirstName, kName, kTitle, kStreet, kPostCode, kCity, kCountry, kPhone1, kPhone2,
        kFax, kMobile, kEmail, kHomePage, kRemarks, kFields
    };
    static constexpr std::array<Field, kFields> kFieldTable{{
        {0, 31}, {31, 31}, {62, 31}, {93, 31}, {124, 11}, {135, 31}, {166, 31}, {197, 21},
        {218, 21}, {239, 21}, {260, 21}, {281, 51}, {332, 81}, {413, 81}}};

    // A field's text as Windows text, and a typed one stored in the DOS code page (only
    // when it differs from what the field holds).
    static std::string Text(const char* rec, FieldIndex field);
    static void SetText(char* rec, FieldIndex field, const std::string& ansiText);

    // Whether the interface language (string 62764) asks for the English order.
    static bool IsEnglish(const std::string& language) { return language == "English"; }

    // The list's columns: "name, first name", the address line, phone 1.
    static std::vector<std::string> RowTexts(const char* rec, bool english);
    // Street, city, post code (English) or post code city, street.
    static std::string AddressLine(const char* rec, bool english);
    // The name the delete question shows: "first name name".
    static std::string DeleteName(const char* rec);
    // The printed columns at 16, 76 and 136 mm.
    static std::array<std::string, 3> PrintTexts(const char* rec, bool english);

    // By the name as stored, byte by byte.
    static void Sort(CRegister& reg);
};
