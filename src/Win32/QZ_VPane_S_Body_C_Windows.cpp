// CQZ_VPane_S_Body: its text edit frame: making it through the editor's window manager, its handle, size and views, and letting it go.
#include "QZ_VPane_S_Body.h"

#include "QP_WindowManager.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView_S_Editor.h"

namespace {

// Holds a window object in the application's deferred deletion until the message being handled is done.
class CDeferredWindow : public CQZ_Object
{
public:
    explicit CDeferredWindow(CQP_Window* window) : moWindow(window) {}
    ~CDeferredWindow() override { delete moWindow; }
    CDeferredWindow(const CDeferredWindow&) = delete;
    CDeferredWindow& operator=(const CDeferredWindow&) = delete;

private:
    CQP_Window* moWindow;
};

} // namespace

bool CQZ_VPane_S_Body::CreateWindow()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    auto* manager = editor ? dynamic_cast<CQP_WindowManager*>(editor->GetWindowManager()) : nullptr;
    if (moWindow || !manager)
        return moWindow != nullptr;
    // The frame holds its pane from its making: a window object's owner is another window object.
    moWindow = manager->CreateTextEditFrame(this);
    if (!moWindow)
        return false;
    moWindow->Layout();
    return true;
}

void CQZ_VPane_S_Body::DestroyWindow()
{
    CQP_Window_S_EditFrame_S_Text* window = moWindow;
    moWindow = nullptr;
    delete window;
}

void CQZ_VPane_S_Body::DeferWindowDeletion()
{
    CQP_Window_S_EditFrame_S_Text* window = moWindow;
    moWindow = nullptr;
    if (!window)
        return;
    window->SetPane(nullptr);
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->DeleteLater(new CDeferredWindow(window));
    else
        delete window;
}

HWND__* CQZ_VPane_S_Body::GetHWND() const
{
    return moWindow ? moWindow->GetWindow() : nullptr;
}

void CQZ_VPane_S_Body::Repaint()
{
    if (moWindow)
        moWindow->RefreshViews();
}

CQZ_Point CQZ_VPane_S_Body::GetViewSize() const
{
    float width = 0.0f;
    float height = 0.0f;
    if (moWindow)
        moWindow->GetViewSize(width, height);
    return CQZ_Point(width, height);
}

void CQZ_VPane_S_Body::AttachWindowViews(CQZ_VLayout& layout)
{
    for (int32_t i = 0; moWindow && i < moWindow->GetViewCount(); ++i) {
        CQP_Window_S_EditView_S_Document* window = moWindow->GetView(i);
        CQZ_VView* view = window->GetView();
        if (!view || view->GetLayout() == &layout)
            continue;
        layout.AddView(view);
        view->AttachLayout(&layout);
        const CQZ_Point size = CQP_Window_S_EditView_S_Document::GetDocumentSizeOf(layout);
        window->SetDocumentSize(size.GetX(), size.GetY());
    }
}
