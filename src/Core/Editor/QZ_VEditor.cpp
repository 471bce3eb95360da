// The editor: its base URL and the look-up of frames in its document's frame set.
#include "QZ_VEditor.h"

#include "QZ_DocumentContext.h"
#include "QZ_FrameItem.h"

CQZ_VEditor::CQZ_VEditor(CQZ_UIDelegate* delegate) : moUIDelegate(delegate)
{
    mThread.SetOwner(this);
}

CQZ_VEditor::~CQZ_VEditor()
{
    mThread.Shutdown();
}

const CQZ_URL& CQZ_VEditor::GetBaseURL()
{
    return mURL.IsEmpty() ? GetFallbackBaseURL() : mURL;
}

CQZ_FrameItem* CQZ_VEditor::FindFrameForURL(const CQZ_URL& url)
{
    if (!moFrameSetRoot)
        return nullptr;
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    return moFrameSetRoot->FindFrameForURL(context, url);
}
