// Tab stop records: the NTB column map and the RUL ruler, written as "text-tab-stops".
#include <gtest/gtest.h>

#include "RecordTestSupport.h"

namespace {

// Checks how tab stop records turn into the paragraph's "text-tab-stops" value. Each case puts its
// records before a single "a" and compares the whole body, with the expected stops wrapped in the
// one paragraph they belong to. A plain left stop is written as a bare position, and other stops
// as a "tab-stop(...)" with their leader, position and kind.
std::wstring Stops(const std::wstring& values)
{
    return kQZ_FirstParagraph + L" style=\"text-tab-stops: " + values + L"; \"><span>a</span>" + kQZ_BodyEnd;
}

// An NTB record: the column map's first field (the rest 0), the kind fields, then any further fields.
std::string Ntb(const std::string& map, const std::vector<std::string>& kinds, const std::vector<std::string>& rest = {})
{
    std::vector<std::string> fields(32, "0");
    fields[0] = map;
    std::vector<std::string> kindFields(20, "");
    // At most 20 kinds fit, because the vector is not grown here; the fields after them depend on
    // that fixed width.
    for (size_t i = 0; i < kinds.size(); ++i)
        kindFields[i] = kinds[i];
    fields.insert(fields.end(), kindFields.begin(), kindFields.end());
    fields.insert(fields.end(), rest.begin(), rest.end());
    return QZ_Rec("NTB", fields);
}

// After the margin flag and the count come all positions, then all kinds, then all leaders. 1440
// gives 72pt, and 2880 with R and "." gives tab-stop(dotted,144pt,right).
const std::string kRuler = QZ_Rec("RUL", {"0", "2", "1440", "2880", "L", "R", " ", "."});

} // namespace

TEST(ConverterTabStopRecords, RulersAndColumnMaps)
{
    // The leaders are hexadecimal character codes, one field per stop: "2e" gives dotted and "5f"
    // underlined. The count and the positions follow; measured from the page, 2000 gives 100 - 70
    // = 30pt and 3000 gives 150 - 70 = 80pt.
    std::vector<std::string> leadersAndPositions(40, "0");
    leadersAndPositions[0] = "2e";
    leadersAndPositions[1] = "5f";
    leadersAndPositions.push_back("2");
    leadersAndPositions.push_back("2000");
    leadersAndPositions.push_back("3000");
    // Map fields are hexadecimal: "7" sets three bits for three stops, and "301" keeps 01, a
    // single stop. The BBT and EBT pair in the empty map case keeps NTB from standing right after
    // RUL, where it would be ignored whatever its map held; the pair is also why that span has a
    // medium weight.
    QZ_ExpectBodies({
        {"RUL with kinds and leaders", kRuler + "a", Stops(L"72pt tab-stop(dotted,144pt,right) ")},
        {"NTB right after RUL does nothing", kRuler + Ntb("7", {"01", "2"}) + "a",
         Stops(L"72pt tab-stop(dotted,144pt,right) ")},
        {"NTB with three stops and no positions", Ntb("7", {"01", "2"}) + "a",
         Stops(L"0pt tab-stop(48pt,center) tab-stop(96pt,right) ")},
        {"NTB counts only the low 8 bits of each map field", Ntb("301", {"3"}) + "a",
         Stops(L"tab-stop(0pt,decimal) ")},
        {"NTB with leaders and positions from the page in document 42",
         QZ_Rec("DID", {"42"}) + Ntb("3", {"30"}, leadersAndPositions) + "a",
         Stops(L"tab-stop(dotted,30pt,decimal) tab-stop(underlined,80pt) ")},
        {"each stop is judged alone", QZ_Rec("RUL", {"0", "2", "1000", "2000", "L", "L", " ", "-"}) + "a",
         Stops(L"50pt tab-stop(dashed,100pt) ")},
        {"a kind of its own adds no stop", QZ_Rec("RUL", {"0", "3", "720", "1440", "2160", "X", "L", "N"}) + "a",
         Stops(L"72pt tab-stop(108pt,left) ")},
        {"RUL relative to the page margin is signed", QZ_Rec("RUL", {"1", "1", "1200"}) + "a", Stops(L"-10pt ")},
        {"an empty map keeps the stops there are", kRuler + QZ_Rec("BBT") + Ntb("0", {"0"}) + QZ_Rec("EBT") + "a",
         kQZ_FirstParagraph + L" style=\"text-tab-stops: 72pt tab-stop(dotted,144pt,right) ; \">"
                              L"<span style=\"font-weight: medium ; \">a</span>" + kQZ_BodyEnd},
        {"RUL with no stops changes nothing", kRuler + QZ_Rec("RUL", {"0", "0"}) + "a",
         Stops(L"72pt tab-stop(dotted,144pt,right) ")},
    });
}
