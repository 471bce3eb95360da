// QZ_DumpLayout: a layout controller's state and pages written through an export context.
#include "QZ_VLayoutDump.h"

#include <initializer_list>

#include "QZ_ExportContext.h"
#include "QZ_VFrameDump.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_Variable.h"

// Writes one summary line from the layout's stored state, then has QZ_DumpFrameAt write each page
// in index order; it runs no layout pass itself.
void QZ_DumpLayout(const CQZ_VLayout& layout, CQZ_ExportContext& out)
{
    const bool complete = !layout.HasStateFlag(CQZ_VLayout::kIncomplete);
    // While a pass is incomplete, UpdateExtent stores only the partial extent, so the full one may
    // still date from an earlier complete layout.
    const CQZ_Point& extent = complete ? layout.GetExtent() : layout.GetPartialExtent();
    out.Write(L"layout pages=");
    out.WriteNumber(layout.GetPageCount());
    out.Write(complete ? L" complete=yes extent=" : L" complete=no extent=");
    QZ_WriteDumpNumber(out, extent.GetX());
    out.Write(L",");
    QZ_WriteDumpNumber(out, extent.GetY());
    if (!layout.GetResumePath().IsEmpty()) {
        out.Write(L" resume=");
        QZ_WriteDumpPath(out, layout.GetResumePath());
    }
    for (const wchar_t* name : {L"page-number", L"page-count"}) {
        // The cast only serves a lookup; a variable that isn't found is left out, not written as
        // zero.
        if (const CQZ_Variable* variable = const_cast<CQZ_VLayout&>(layout).GetVariables().Find(name)) {
            out.Write(L" ");
            out.Write(name);
            out.Write(L"=");
            QZ_WriteDumpNumber(out, static_cast<float>(variable->GetNumber()));
        }
    }
    const int32_t indent = out.GetIndentLevel();
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        // Set again for each page, so every one starts at the same depth whatever level the
        // previous dump left.
        out.SetIndentLevel(indent + 1);
        out.NewLine();
        QZ_DumpFrameAt(*layout.GetPage(i), indent + 1, out);
    }
    // Gives the caller its own level back before the closing line break, which is written even
    // with no pages.
    out.SetIndentLevel(indent);
    out.NewLine();
}
