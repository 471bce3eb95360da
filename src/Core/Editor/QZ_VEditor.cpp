// CQZ_VEditor: construction and destruction, addresses, embedding, the spell checker and the frame-set look-up.
#include "QZ_VEditor.h"

#include "QZ_DocumentContext.h"
#include "QZ_FrameItem.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_SpellChecker.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

namespace {

// The base's type name, which the thread is named after: no editor of the base class is ever shown.
constexpr wchar_t kBaseTypeName[] = L"<GetPrettyTypeName: should never been seen";

} // namespace

// mDelegateLent records where the delegate came from, and the destructor and ReplaceUIDelegate go
// by it when they decide whether to delete.
CQZ_VEditor::CQZ_VEditor(CQZ_UIDelegate* lentDelegate)
    : moUIDelegate(lentDelegate ? lentDelegate : new CQZ_UIDelegate), mDelegateLent(lentDelegate != nullptr)
{
    // GetBaseURL answers this while mBaseURL is empty, so a relative URL still has something to be
    // resolved against.
    mFallbackBaseURL.SetText(L"file://C:/");
    // During construction the base answers the type name, so every editor's thread bears it.
    mThread.SetName(GetPrettyTypeName());
    mThread.SetOwner(this);
    mThread.RunHere();
    mSpellCheckOn = QZ_GetBoolSetting(kQZ_KeySpellCheck);
}

// The order matters for the delegate: it is marked closed before the thread shuts down and deleted
// only afterwards, so it still exists during the shutdown.
CQZ_VEditor::~CQZ_VEditor()
{
    delete moSpellChecker;
    moSpellChecker = nullptr;
    CloseUIDelegate();
    mThread.Shutdown();
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->RemoveEditorFromList(this);
    // A lent delegate goes back to its lender undeleted, though already marked closed.
    if (!mDelegateLent)
        delete moUIDelegate;
    moUIDelegate = nullptr;
    delete mUndoChain;
}

const wchar_t* CQZ_VEditor::GetPrettyTypeName() const
{
    return kBaseTypeName;
}

void CQZ_VEditor::GetTitle(CQZ_String& title) const
{
    title = L"Should never be seen!";
}

CQZ_VEditor* CQZ_VEditor::FromContext(const CQZ_DocumentContext& context)
{
    // The cast gives null both for a context without an owner and for an owner that is no editor.
    return dynamic_cast<CQZ_VEditor*>(context.GetOwner());
}

const CQZ_URL& CQZ_VEditor::GetBaseURL()
{
    return mBaseURL.IsEmpty() ? GetFallbackBaseURL() : mBaseURL;
}

void CQZ_VEditor::ResolveURL(const CQZ_URL& url, CQZ_URL& result)
{
    const CQZ_URL& base = GetBaseURL();
    if (url.IsAbsolute()) {
        result = url;
        if (result.GetExtraText().IsEmpty())
            result.SetExtraText(base.GetExtraText());
        return;
    }
    result.Resolve(base, url);
}

CQZ_VEditor* CQZ_VEditor::GetOutermostEditor()
{
    CQZ_VEditor* editor = this;
    // Both conditions are needed: an editor with a parent that is not embedded is its own
    // outermost editor, and so is an embedded one without a parent.
    while (editor->mEmbedded && editor->moParentEditor)
        editor = editor->moParentEditor;
    return editor;
}

CQZ_VEditor* CQZ_VEditor::FindEnclosingEditorAt(const CQZ_URL& url)
{
    // The walk starts at the parent, so an editor does not match its own URL. With C embedded in B
    // and B in a top-level A, it compares B, then A, and stops.
    for (CQZ_VEditor* editor = mEmbedded ? moParentEditor : nullptr; editor;
         editor = editor->mEmbedded ? editor->moParentEditor : nullptr)
        if (editor->GetURL().IsSameLocation(url))
            return editor;
    return nullptr;
}

void CQZ_VEditor::DeleteSpellChecker()
{
    // This is the lock GetSpellChecker makes the checker under. It covers the pointer only: a
    // checker handed out earlier is invalid after this call.
    CQZ_VThreadLockHold hold(mMakeLock);
    delete moSpellChecker;
    moSpellChecker = nullptr;
}

// Layout asks from workers too, so the checker is made under a lock.
CQZ_SpellChecker* CQZ_VEditor::GetSpellChecker() const
{
    CQZ_VThreadLockHold hold(mMakeLock);
    if (!moSpellChecker) {
        moSpellChecker = new CQZ_SpellChecker;
        CQZ_SpellOptions& options = moSpellChecker->GetOptions();
        // Only the spelling bit of the first byte is changed; its other bits keep the values the
        // new checker came with.
        const uint8_t first = options.GetByte(0);
        options.SetByte(0, mSpellCheckOn ? static_cast<uint8_t>(first | CQZ_SpellOptions::kSpellCheck)
                                         : static_cast<uint8_t>(first & ~CQZ_SpellOptions::kSpellCheck));
    }
    return moSpellChecker;
}

void CQZ_VEditor::NotifyActivated()
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->SetActiveEditor(this);
}

void CQZ_VEditor::NotifyDeactivated()
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->SetActiveEditor(nullptr);
}

void CQZ_VEditor::ReplaceUIDelegate(CQZ_UIDelegate* delegate)
{
    // The new delegate must not be the one already owned, which is deleted here before the pointer
    // is replaced.
    if (!mDelegateLent)
        delete moUIDelegate;
    moUIDelegate = delegate;
    mDelegateLent = false;
}

void CQZ_VEditor::CloseUIDelegate()
{
    if (moUIDelegate)
        moUIDelegate->SetClosed(true);
}

CQZ_FrameItem* CQZ_VEditor::FindFrameForURL(const CQZ_URL& url)
{
    if (!moFrameSetRoot)
        return nullptr;
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    return moFrameSetRoot->FindFrameForURL(context, url);
}
