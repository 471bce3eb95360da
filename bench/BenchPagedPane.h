// CQZ_BenchPagedPane: a body in a page-layout pane on a 615 by 815 view, as the layout benches lay it out.
#pragma once

#include <memory>

#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"

class CQZ_BenchPagedPane
{
public:
    // The pane does not own the body, which must outlive it.
    explicit CQZ_BenchPagedPane(CQZ_Content_S_Block* body)
        : mEditor(&mDelegate), mContext(nullptr, &mDelegate)
    {
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, body, &mView));
        Layout().SetViewSize(CQZ_Point(615, 815));
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    CQZ_VView& View() { return mView; }
    CQZ_DocumentContext& Context() { return mContext; }

    // A full layout in the foreground.
    void LayoutAll()
    {
        CQZ_LayoutUpdate full;
        full.SetCode(CQZ_LayoutUpdate::kFullLayout);
        full.SetDocumentContext(&mContext);
        Layout().Update(full);
    }

private:
    CQZ_UIDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
};
