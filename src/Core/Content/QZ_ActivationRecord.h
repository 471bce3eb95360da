// CQZ_ActivationRecord: what a frame hands an element the user activated, and what the element gives back.
#pragma once

#include <memory>

#include "QZ_Object.h"
#include "QZ_Rect.h"

class CQZ_DocumentContext;
class CQZ_VView;

// The element may enlarge the redraw rectangle. Without a view (tests, commands) it stays as it was.
// A request the activation makes (a form's submission) is left here for the maker to queue.
class CQZ_ActivationRecord
{
public:
    explicit CQZ_ActivationRecord(CQZ_DocumentContext* context, CQZ_VView* view = nullptr)
        : moDocumentContext(context), moView(view)
    {
    }

    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    CQZ_VView* GetView() const { return moView; }
    CQZ_Rect& GetRedrawRect() { return mRedrawRect; }
    CQZ_Object* GetRequest() const { return mRequest.get(); }
    void SetRequest(CQZ_Object* request) { mRequest.reset(request); }
    CQZ_Object* TakeRequest() { return mRequest.release(); }

private:
    CQZ_DocumentContext* moDocumentContext;
    CQZ_VView* moView;
    CQZ_Rect mRedrawRect;
    std::unique_ptr<CQZ_Object> mRequest;
};
