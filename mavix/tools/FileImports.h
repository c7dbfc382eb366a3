#pragma once
// Dives imported from other makers' files: Citizen *.wgm files and Mares Guardian text
// exports. Each import is built on the stack by its command: ChooseFile lets the user pick
// the file, ReadFile reads it, builds the dive, fills its samples directly, writes its raw
// rows and hands it to CLogbook::EditAndInsertDive, which inserts it when the user
// confirms the dive edit dialog. BuildFromBytes / BuildFromText build the dive from the
// file's bytes alone, without a window.
//
// An imported profile keeps to the record's limits: a Citizen file gives at most 634
// depth values and 210 minutes of rows, a Mares file at most 211 points; the rest is cut
// and ReadFile says so (and at which minute) before the edit dialog opens. The dive time
// stays the file's.

#include "mavix/core/DiveRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The two values between a and b at one third and two thirds of the way (truncated).
void SplitMinuteInThirds(int& first, int& second, int a, int b);

// What both imports share: the depth values, the record under construction and its build.
class CFileImport {
public:
    virtual ~CFileImport() = default;

    // Raw head, header words 2926 ... 2933, prefix and m + 1 rows from the samples, raw
    // length 7m + 17 (for the record's layout: overhead + group * m); the raw area beyond
    // the stored bytes is cleared.
    void BuildRawRows();
    // Mean depth in metres of samples 0 ... n - 1 (n values in the list); 0 without any.
    float MeanDepth() const;

    const DiveRecord& Dive() const { return m_dive; }
    // The minute at which the profile was cut, or -1 when it fits.
    int CutMinute() const { return m_cutMinute; }

    // Depth values in decimetres, the final 0 included.
    std::vector<int> m_values;
    // Minutes of rows (m).
    int m_rowMinutes = 0;
    int m_cutMinute = -1;
    DiveRecord m_dive{};

protected:
    // InitDive, new-dive defaults, flags 1, computer type Import/Typ; then the caller's
    // fields; then FinishRecord.
    void StartRecord();
    // Samples from the value list, profile maximum depth, raw rows and mean depth.
    void FinishRecord();
    // Shows the cut message when the profile was cut, then opens the dive edit dialog.
    void EditAndInsert();
};

class CCitizenImport : public CFileImport {
public:
    // At most this many values are kept (and 210 minutes of rows).
    static constexpr int kMaxValues = 634;
    static constexpr int kMaxRowMinutes = 210;

    enum class Result { Built, WrongFormat };

    // The file-open dialog for *.wgm files; 1 with the path set when the chosen file
    // exists, 0 when cancelled or when it does not ("Fichier intouvable", 62523). Defined
    // with the dialogs of the tools, as it shows a window.
    int ChooseFile(std::string& path);
    // Reads the file and imports its dive: 1 when read, 0 on a file error ("Erreur à
    // l'ouverture" 62524, "Mauvais format" 62525), where nothing is inserted.
    int ReadFile(const std::string& path);
    // Builds the dive from the file's bytes; WrongFormat when byte 0 is neither 'M' nor
    // 'F'. Fields beyond the end of the bytes read as empty.
    Result BuildFromBytes(std::string_view bytes);

    // The fields as read.
    std::uint32_t m_date = DiveRecord::kNoDate;
    int m_startMinute = 0;
    int m_endMinute = 0;
    int m_surfaceInterval = 0;
    int m_diveTime = 0;
    long long m_duration = 0;
    std::string m_firstName;
    std::string m_secondName;
    std::string m_weatherText;
    int m_weather = 0;
    std::string m_comment;
    int m_airTemperature = 0;    // hundredths of a degree C
    int m_waterTemperature = 0;  // hundredths of a degree C
    int m_maxDepth = 0;          // centimetres
};

class CMaresImport : public CFileImport {
public:
    static constexpr int kMaxPoints = 211;

    // The file-open dialog for *.txt files, as CCitizenImport::ChooseFile.
    int ChooseFile(std::string& path);
    // Reads the file and imports its dive: 1 when read, 0 when it cannot be read ("Erreur
    // à l'ouverture" 62524). A file without its sections gives the empty dive.
    int ReadFile(const std::string& path);
    // Builds the dive from the text of the file.
    void BuildFromText(const std::string& text);

    std::uint32_t m_date = DiveRecord::kNoDate;
    int m_startMinute = 0;
    int m_waterTemperature = 0;  // hundredths of a degree C
    int m_points = 0;            // number of points read (m)
    int m_diveTime = 0;
    int m_maxDepth = 0;          // centimetres
};
