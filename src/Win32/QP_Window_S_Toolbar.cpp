// CQP_Window_S_Toolbar: making a toolbar from its stored description, writing the description back and closing it.
#include "QP_Window_S_Toolbar.h"

#include "QP_Window_S_Frame.h"

CQP_Window_S_Toolbar* CQP_Window_S_Toolbar::CreateToolbar(CQP_Window_S_Frame* frame,
                                                         const CQZ_VToolbarSpecification& specification)
{
    auto* toolbar = new CQP_Window_S_Toolbar(frame, specification);
    // What its creation does once it has a window: it shows, and says so in the store.
    toolbar->mSpecification.SetVisible(true);
    toolbar->SaveSpecification();
    frame->RegisterToolbar(specification.GetName().GetText(), toolbar);
    return toolbar;
}

CQP_Window_S_Toolbar::CQP_Window_S_Toolbar(CQP_Window_S_Frame* frame, const CQZ_VToolbarSpecification& specification)
    : moFrame(frame), mSpecification(specification), mRegisteredName(specification.GetName())
{
}

// Unregistering saves the store, so the cleared flag is stored; the object goes last.
void CQP_Window_S_Toolbar::Close()
{
    mSpecification.SetVisible(false);
    moFrame->WriteToolbarSpecification(mSpecification);
    moFrame->UnregisterToolbar(this);
    delete this;
}

void CQP_Window_S_Toolbar::SaveSpecification()
{
    moFrame->WriteToolbarSpecification(mSpecification);
}

void CQP_Window_S_Toolbar::UpdateStates(CQZ_VCommandRecord&) {}

int32_t CQP_Window_S_Toolbar::GetState(CQZ_VCommandRecord&)
{
    return 0;
}
