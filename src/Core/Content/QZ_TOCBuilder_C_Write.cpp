// CQZ_TOCBuilder: writing the table of contents into its element, as a generated page is saved.
#include "QZ_TOCBuilder.h"

#include "QZ_Content.h"
#include "QZ_ExportContext.h"
#include "QZ_SaveContext.h"

namespace {
// No link is collected or rewritten: the saver makes the links relative afterwards.
constexpr int32_t kGeneratedPageSaveMode = 5;
} // namespace

void CQZ_TOCBuilder::WriteTOC(CQZ_TOCRequest& request)
{
    if (!request.moElement || !request.moStream)
        return;
    CQZ_VThreadLockHold hold(mLock);
    CQZ_SaveContext save;
    save.SetMode(kGeneratedPageSaveMode);
    CQZ_ExportContext context;
    context.SetStream(request.moStream);
    context.SetSaveContext(&save);
    request.moElement->ExportStartTag(context);
    for (int32_t i = 0; i < mRoot.GetChildCount(); ++i) {
        request.mDepth = 0;
        WriteEntry(*mRoot.GetChildAt(i), 0, context, request.mListPages);
    }
    request.moElement->ExportEndTag(context);
}
