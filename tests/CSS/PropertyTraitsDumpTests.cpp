// Every trait of every property class, as the object made for its row answers it, against a recorded text.
//
// The text is written from the objects, never from the rows, so that it holds the classes' answers even
// where the rows and the classes are reshaped together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "TestDump.h"
#include "TestSupport.h"

namespace {

// The object of a row: the factory's for the parser's names, the classes themselves for the other two.
std::unique_ptr<CQZ_CSSProperty> MakeForRow(const QZ_CSSPropertyRow& row)
{
    if (row.mID == QZ_CSS_PROPERTY_NULL)
        return std::make_unique<CQZ_CSSProperty_S_PageBreak>();
    if (row.mID == QZ_CSS_PROPERTY_UNKNOWN)
        return std::make_unique<CQZ_CSSProperty_S_Unknown>(L"x-unknown");
    return std::unique_ptr<CQZ_CSSProperty>(QZ_CreateCSSProperty(row.mName, CQZ_URL()));
}

void AddTrait(CQZ_String& line, const wchar_t* name, bool on)
{
    line += L' ';
    line += name;
    line += on ? L"=1" : L"=0";
}

CQZ_String TraitLine(const CQZ_CSSProperty& property)
{
    CQZ_String line;
    line += CQZ_String(std::to_wstring(property.GetID()).c_str());
    line += L' ';
    line += property.GetName();
    line += L' ';
    for (const char* c = typeid(property).name(); *c; ++c) // the mangled name is ASCII
        line += static_cast<wchar_t>(*c);
    std::unique_ptr<CQZ_CSSProperty> copy(property.Clone());
    AddTrait(line, L"clone-same-class", typeid(*copy) == typeid(property) && copy->GetID() == property.GetID());
    AddTrait(line, L"rule", property.IsRuleAttribute());
    AddTrait(line, L"ext", property.IsExtension());
    AddTrait(line, L"pageflow", property.IsPageFlowProperty());
    AddTrait(line, L"reserved", property.IsReservedTrait());
    AddTrait(line, L"inh", property.IsInherited());
    AddTrait(line, L"frame", property.IsFrameProperty());
    AddTrait(line, L"cells", property.IsInheritedByCells());
    AddTrait(line, L"inline", property.IsInheritedByInline());
    AddTrait(line, L"column", property.IsInheritedFromColumn());
    AddTrait(line, L"split", property.IsKeptOnSplit());
    AddTrait(line, L"appl", property.IsApplicable());
    AddTrait(line, L"layout", property.AffectsLayout());
    AddTrait(line, L"color", property.IsInColorGroup());
    AddTrait(line, L"box", property.IsInBoxGroup());
    AddTrait(line, L"table", property.IsInTableGroup());
    AddTrait(line, L"text", property.IsInTextGroup());
    AddTrait(line, L"lay", property.IsInLayoutGroup());
    line += L" pass=";
    line += CQZ_String(std::to_wstring(property.GetICFPass()).c_str());
    return line;
}

TEST(CSSPropertyTraits, EveryClassAnswersAsRecorded)
{
    CQZ_String dump;
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
        const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
        SCOPED_TRACE(i);
        std::unique_ptr<CQZ_CSSProperty> property = MakeForRow(row);
        ASSERT_NE(nullptr, property);
        dump += TraitLine(*property);
        dump += L'\n';
    }
    QZ_DumpCase dumpCase;
    dumpCase.mName = "css-property-traits";
    dumpCase.mExpectedPath = QZ_TestDataPath(L"dumps/css-properties/traits.expected");
    QZ_ExpectDumpMatches(dumpCase, dump);
}

} // namespace
