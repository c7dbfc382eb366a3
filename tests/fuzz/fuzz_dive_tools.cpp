// The dive tools over arbitrary dives and typed criteria: a logbook read from the bytes is
// exported in both modes and searched with criteria read from texts. The first byte picks
// the units, the next two give the length of the texts (one criterion a line); the rest is
// the *.log. Every table has its header line and one line per dive at least.
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/ExcelExport.h"
#include "mavix/tools/SearchCriteria.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    out.resize(13);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    theSettings.m_metric = data[0] & 1;
    std::size_t textSize = data[1] | (data[2] << 8);
    const char* bytes = reinterpret_cast<const char*>(data) + 3;
    std::size_t left = size - 3;
    textSize = std::min(textSize, left);
    const std::vector<std::string> t = lines(std::string(bytes, textSize));
    const std::string log(bytes + textSize, left - textSize);

    CriteriaTexts texts;
    std::string* typed[] = {&texts.dateFrom, &texts.dateTo, &texts.place, &texts.site,
                            &texts.partner, &texts.activityText, &texts.depthMin,
                            &texts.depthMax, &texts.timeMin, &texts.timeMax,
                            &texts.consumptionMin, &texts.consumptionMax, &texts.tankVolume};
    for (std::size_t i = 0; i < 13; ++i)
        *typed[i] = t[i];
    CLogbook::SearchCriteria criteria;
    if (CriteriaFromTexts(texts, criteria)) {
        CriteriaTexts shown;
        CriteriaToTexts(criteria, shown);
        CLogbook::SearchCriteria again;
        if (!CriteriaFromTexts(shown, again))
            std::abort();
    }

    theLogbook.Reset();
    platform::LeReader ar("", log);
    if (!theLogbook.Load(ar))
        return 0;
    FindMatchingDives(criteria, 0);
    FindMatchingDives(criteria, 1);
    const CExportFields fields;
    for (char separator : {'\t', ';'}) {
        const std::string table = ExportDiveTable(fields, -32768, 32767, (1u << 19) - 1, separator);
        if (std::count(table.begin(), table.end(), '\n') < theLogbook.m_diveCount + 1)
            std::abort();
        for (int n = 1; n <= std::min(theLogbook.m_diveCount, 4); ++n) {
            std::string profile;
            if (!ExportDiveProfile(fields, profile, theLogbook.GetDiveNumber(n), (1u << 20) - 1,
                                   separator, n & 1, n & 2 ? 1 : 0))
                std::abort();
            SelectionLine(n);
        }
    }
    return 0;
}
