// The links save contexts collect, as text a failed comparison prints readably.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QZ_Link.h"
#include "QZ_SaveContext.h"

class CQZ_DocumentContext;

// Each link in the order collected, as "kind written -> resolved".
inline std::vector<std::wstring> QZ_TestCollectedLinks(const CQZ_SaveContext& save)
{
    std::vector<std::wstring> links;
    for (int32_t i = 0; i < save.GetLinkCount(); ++i) {
        const CQZ_Link& link = *save.GetLinkAt(i);
        links.push_back(std::wstring(link.GetType().GetText()) + L" " + link.GetWrittenURL().GetText().GetText() +
                        L" -> " + link.GetURL().GetText().GetText());
    }
    return links;
}

using QZ_TestLinkSets = std::pair<std::vector<std::wstring>, std::vector<std::wstring>>;

// What a save collects: every link (the forgetting walk) and the links of the filter, from two walks or from one walk
// that fills the second context as the first's companion. The walk collects into the context it is given.
template <typename Walk>
QZ_TestLinkSets QZ_TestCollectEveryAndFiltered(Walk walk, int32_t filter, bool oneWalk,
                                               CQZ_DocumentContext* context = nullptr)
{
    CQZ_SaveContext every, filtered;
    for (CQZ_SaveContext* save : {&every, &filtered}) {
        save->SetMode(2);
        save->SetDocumentContext(context);
    }
    every.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    filtered.SetFilter(filter);
    if (oneWalk) {
        every.SetCompanion(&filtered);
        walk(every);
    } else {
        walk(every);
        walk(filtered);
    }
    return {QZ_TestCollectedLinks(every), QZ_TestCollectedLinks(filtered)};
}

// The filters a save's copied links are collected by.
constexpr int32_t kQZ_TestSaveFilters[] = {CQZ_SaveContext::kFilterRelativeLinks,
                                           CQZ_SaveContext::kFilterForgetResources,
                                           CQZ_SaveContext::kFilterSaveFileOnly};
