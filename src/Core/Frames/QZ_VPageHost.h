// CQZ_VPageHost: what a page asks of the layout controller that made it.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_CSSComputedStyle;
class CQZ_Content;
class CQZ_VFrame_S_Box_S_Page;
class CQZ_VFrameContext;

// The layout controller (src/Core/Views) implements it and hands itself to each page it appends.
class CQZ_VPageHost : public CQZ_Exportable
{
public:
    // The page's place among the controller's pages, -1 when it holds no such page.
    virtual int32_t GetPageIndex(const CQZ_VFrame_S_Box_S_Page* page) const = 0;
    // The page just before it, null for the first or a page the controller does not hold.
    virtual CQZ_VFrame_S_Box_S_Page* GetPageBefore(const CQZ_VFrame_S_Box_S_Page* page) const = 0;
    // The computed style of the document's html element, null without one; an unpaged page draws its background.
    virtual CQZ_CSSComputedStyle* GetHTMLStyle(CQZ_VFrameContext& context) const = 0;
    // The content whose children the pages lay out (not owned), the same for every page.
    virtual CQZ_Content* GetContentRoot() const = 0;
};
