// Tests of the style query's kept declaration texts: each answer held to the declaration list's own search.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValueQuery.h"
#include "QZ_URL.h"
#include "QZ_VSelectionProperties.h"
#include "QZ_VStyleTextCache.h"

namespace {

// The ids a merge asks for: every row's, and the border parts that shorthands answer for.
std::vector<int32_t> AskedIDs()
{
    std::vector<int32_t> ids;
    for (int32_t row = 0; row < QZ_GetStyleEntryCount(); ++row)
        if (QZ_GetStyleEntryRow(row).mPropertyID)
            ids.push_back(QZ_GetStyleEntryRow(row).mPropertyID);
    for (int32_t id : {QZ_CSS_PROPERTY_BORDER_STYLE, QZ_CSS_PROPERTY_BORDER_WIDTH, QZ_CSS_PROPERTY_BORDER_TOP_WIDTH,
                       QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, QZ_CSS_PROPERTY_CELL_BORDER_TOP})
        ids.push_back(id);
    return ids;
}

} // namespace

// Lists borrow the rules' declarations, so one declaration sits in many lists at different places: every
// list must still get its own last answer, a shorthand declared after a side's own declaration answering
// for it, and a border's parts answered by the border with no text.
TEST(StyleTextCache, AnswersEveryAskedIDAsTheListsOwnSearchDoes)
{
    struct Declaration
    {
        const char* mKey;
        const wchar_t* mName;
        std::vector<const wchar_t*> mValues;
    } declarations[] = {
        {"red", L"color", {L"red"}},
        {"blue", L"color", {L"blue"}},
        {"border", L"border", {L"2px", L"dashed"}},
        {"border-left", L"border-left", {L"1px", L"solid"}},
        {"border-width", L"border-width", {L"3px"}},
        {"border-top-width", L"border-top-width", {L"5px"}},
        {"cell-border", L"cell-border", {L"1px", L"solid"}},
        {"cell-border-top", L"cell-border-top", {L"4px", L"double"}},
        {"font-size", L"font-size", {L"12pt"}},
        {"float", L"float", {L"left"}},
        {"family", L"font-family", {L"Times"}},
    };
    std::vector<std::unique_ptr<CQZ_CSSProperty>> owned;
    auto find = [&](const std::string& key) -> CQZ_CSSProperty* {
        for (size_t i = 0; i < std::size(declarations); ++i)
            if (key == declarations[i].mKey)
                return owned[i].get();
        return nullptr;
    };
    for (const Declaration& d : declarations) {
        owned.emplace_back(QZ_CreateCSSProperty(d.mName, CQZ_URL()));
        for (const wchar_t* value : d.mValues)
            owned.back()->AddValueText(value);
    }
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"red", "blue", "font-size"},
        {"blue", "font-size", "red"},
        {"border-left", "border"},
        {"border", "border-left"},
        {"border-top-width", "border", "float"},
        {"border", "border-top-width"},
        {"border-width", "border-top-width", "border-left"},
        {"border-top-width", "border-width"},
        {"cell-border-top", "cell-border", "family"},
        {"cell-border", "cell-border-top", "border", "red"},
    };
    CQZ_VStyleTextCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::vector<std::string>& keys : lists) {
            CQZ_CSSPropertyList list(false);
            std::string name;
            for (const std::string& key : keys) {
                list.AddProperty(find(key));
                name += key + " ";
            }
            SCOPED_TRACE(name);
            cache.Open(list);
            for (int32_t id : AskedIDs()) {
                SCOPED_TRACE(id);
                CQZ_CSSValueQuery query(nullptr, id);
                list.FindValueText(query);
                EXPECT_EQ(query.mText, cache.Get(id));
            }
        }
    }
}
