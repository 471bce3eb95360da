// CQZ_ActivationRecord: what a frame hands an element the user activated, and what the element gives back.
//
// An input's activation (_C_Activate.cpp, src/Core/Editor) leaves a form's visit-link request in the
// CQZ_ActivationRecord for its maker to queue; without a view the redraw rectangle stays. Form data: each field adds
// its pairs through the form encoder, the form writes "&" between fields, and a field that adds several pairs (a
// multiple select, an image button) separates them.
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
