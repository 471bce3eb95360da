// CQZ_Content_S_Block_S_Form: the form block, which collects, submits and resets its fields.
#pragma once

#include <cstdint>

#include "QZ_BlockKind.h"
#include "QZ_ObjectArray.h"

class CQZ_DocumentContext;
class CQZ_Content_S_Element_S_FormField;
class CQZ_VEvent_S_VisitLink;

// Forms do not nest. Without a view or a layout (tests, commands) no frame is asked: the fields'
// current states are what is sent.
class CQZ_Content_S_Block_S_Form : public TQZ_BlockKind<CQZ_Content_S_Block_S_Form, kTypeForm>
{
public:
    bool CanContain(int32_t type) override;

    // The request to queue on the editor's thread, or null after a failure shown through the
    // context's UI delegate; the caller owns it.
    CQZ_VEvent_S_VisitLink* Submit(CQZ_DocumentContext& context);
    void Reset(CQZ_DocumentContext& context);
    // Every field inside, in document order.
    void CollectFields(TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField>& list, CQZ_DocumentContext* context);

    static constexpr const wchar_t* kNoActionMessage = L"Form has no 'action' - can't submit.\n";
    static constexpr const wchar_t* kNoHTTPMessage =
        L"Could not compute a http address for the cgi script.\nTry setting the BASE tag or use an abslute action.";
};
