// CQZ_VEditor_S_Document: construction, the document, the title, the view settings, the delegate and the variables.
#include "QZ_VEditor_S_Document.h"

#include <cwchar>

#include "QZ_DateTime.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_UIDelegate_S_Window.h"
#include "QZ_VApplication.h"
#include "QZ_Variable.h"

namespace {

// One view setting and the bit of the editor's byte it is copied into.
struct SQZ_ViewSettingRow
{
    // Name under which the setting is looked up; its value is read as a yes or no.
    const wchar_t* mKey;
    // A pointer to member, so that one table can reach four different option bytes; it names no
    // editor until it is applied to one with this->*.
    uint8_t CQZ_VEditor_S_Document::*mByte;
    // A mask, not a bit number: it is set or cleared as it stands, without shifting.
    uint8_t mBit;
};

} // namespace

// No document exists yet: until CreateDocument or SetDocument runs, the editor counts as empty,
// blank and clean.
CQZ_VEditor_S_Document::CQZ_VEditor_S_Document(CQZ_UIDelegate* lentDelegate) : CQZ_VEditor(lentDelegate) {}

CQZ_VEditor_S_Document::~CQZ_VEditor_S_Document()
{
    // Workers (a background layout among them) read the document and the panes' layouts: they end
    // before either goes. The base's destructor would stop them only after this one has run.
    GetThread().Shutdown();
    // Deletes the document only if the editor owns it; a lent one is merely forgotten.
    SetDocument(nullptr);
    DestroyWindowManager();
    delete moVariables;
    delete moPresetVariables;
}

CQZ_VEditor_S_Document* CQZ_VEditor_S_Document::FromContext(const CQZ_DocumentContext& context)
{
    CQZ_VEditor* editor = CQZ_VEditor::FromContext(context);
    // The kind is compared before the cast, because static_cast itself checks nothing; an editor
    // of another kind gives null, as does a context without an editor.
    return editor && editor->GetKind() == kDocumentEditor ? static_cast<CQZ_VEditor_S_Document*>(editor) : nullptr;
}

void CQZ_VEditor_S_Document::CreateDocument()
{
    // Releases an owned predecessor first; assigning the pointer directly would leak it.
    SetDocument(nullptr);
    moDocument = new CQZ_HTMLDocument;
    moDocument->SetEditor(this);
    // Must follow SetDocument, which clears the flag. Without it the new document would count as
    // lent and never be deleted here.
    mOwnsDocument = true;
}

void CQZ_VEditor_S_Document::SetDocument(CQZ_HTMLDocument* document)
{
    // A lent document is neither deleted nor told that the editor lets it go.
    if (moDocument && mOwnsDocument) {
        moDocument->ClearEditor();
        delete moDocument;
    }
    moDocument = document;
    // Whatever comes in here counts as lent; CreateDocument sets the flag itself afterwards.
    mOwnsDocument = false;
}

void CQZ_VEditor_S_Document::GetTitle(CQZ_String& title) const
{
    // The templates are tested first, so a stored title never replaces "Untitled"; the URL
    // supplies a title only when the stored text is empty.
    const CQZ_URL& url = GetURL();
    if (url.IsDocumentTemplate())
        title = L"Untitled";
    else if (url.IsStyleSheetTemplate())
        title = L"Untitled Style Sheet";
    else if (!GetTitleText().IsEmpty())
        title = GetTitleText();
    else
        url.GetTitle(title);
    // The mark follows whichever title was chosen: a modified style-sheet template reads "Untitled
    // Style Sheet *".
    if (moDocument && moDocument->IsModified())
        title += L" *";
}

bool CQZ_VEditor_S_Document::IsEmpty() const
{
    return !moDocument || moDocument->GetContentCount() == 0;
}

bool CQZ_VEditor_S_Document::IsBlank() const
{
    // Asks the document itself, whereas IsEmpty counts its contents, so the two answers need not
    // agree.
    return !moDocument || moDocument->IsEmpty();
}

bool CQZ_VEditor_S_Document::IsClean() const
{
    return !moDocument || !moDocument->IsModified();
}

void CQZ_VEditor_S_Document::SetModified(bool modified)
{
    // Without a document the request is dropped, not remembered for a later one.
    if (moDocument)
        moDocument->SetModified(modified);
}

bool CQZ_VEditor_S_Document::IsStyleSheetDocument() const
{
    return GetURL().IsStyleSheet() || GetURL().IsStyleSheetTemplate();
}

void CQZ_VEditor_S_Document::SetBrowserMode(bool on)
{
    // Changes the bit alone; no pane and no document is told from here.
    mFrameOptions = on ? (mFrameOptions | kBrowserMode) : (mFrameOptions & ~kBrowserMode);
}

void CQZ_VEditor_S_Document::LoadViewSettings()
{
    using Self = CQZ_VEditor_S_Document;
    // Built once and shared by all editors of this class, so a row that depends on one editor's
    // state must stay out of it.
    static const SQZ_ViewSettingRow kRows[] = {
        {kQZ_KeyAutoloadSourceWindow, &Self::mFrameOptions, kAutoloadSource},
        {kQZ_KeyShowLayoutGrid, &Self::mDisplayOptions, kShowLayoutGrid},
        {kQZ_KeyUseLayoutGrid, &Self::mDisplayOptions, kUseLayoutGrid},
        {kQZ_KeyShowHotzones, &Self::mFrameDisplay, kShowHotzones},
        {kQZ_KeyShowPageFrames, &Self::mFrameDisplay, kShowPageFrames},
        {kQZ_KeyShowPageLayoutFrames, &Self::mFrameDisplay, kShowPageLayoutFrames},
        {kQZ_KeyShowBlockFrames, &Self::mFrameDisplay, kShowBlockFrames},
        {kQZ_KeyShowStaticFrames, &Self::mFrameDisplay, kShowStaticFrames},
        {kQZ_KeyShowNonBorderedCells, &Self::mFrameDisplay, kShowNonBorderedCells},
        {kQZ_KeyShowHiddenFrames, &Self::mDisplayOptions, kShowHiddenFrames},
        {kQZ_KeyShowFeatureButtons, &Self::mFrameDisplay, kShowFeatureButtons},
        {kQZ_KeyShowVariables, &Self::mDisplayOptions, kShowVariables},
        {kQZ_KeyShowTargets, &Self::mDisplayOptions, kShowTargets},
        {kQZ_KeyShowHiddenOnScreenText, &Self::mLayoutOptions, kShowHiddenOnScreenText},
        {kQZ_KeyHideHiddenOnPrinterText, &Self::mLayoutOptions, kHideHiddenOnPrinterText},
        {kQZ_KeyPageLayout, &Self::mLayoutOptions, kPageLayout},
        {kQZ_KeyUseFixedPageWidth, &Self::mLayoutOptions, kUseFixedPageWidth},
        {kQZ_KeyEnableElementPositioning, &Self::mLayoutOptions, kEnableElementPositioning},
        {kQZ_KeyEnableMarginCollapsing, &Self::mLayoutOptions, kEnableMarginCollapsing},
    };
    // Chosen anew at each call, since the key differs between read-only and other editors.
    const SQZ_ViewSettingRow showSpace = {IsReadOnly() ? kQZ_KeyReadOnlyShowSpace : kQZ_KeyShowSpace,
                                          &Self::mFrameDisplay, kShowSpace};
    const SQZ_ViewSettingRow glyphs = {kQZ_KeyShowGlyphsForPositionedObjects, &Self::mLayoutOptions,
                                       kShowGlyphsForPositionedObjects};
    // Touches only the row's bit. The frame options start as 12 (both scroll bars); with autoload,
    // bit 2, a true setting gives 14 and a false one leaves 12.
    auto copy = [this](const SQZ_ViewSettingRow& row) {
        uint8_t& byte = this->*row.mByte;
        byte = QZ_GetBoolSetting(row.mKey) ? (byte | row.mBit) : (byte & ~row.mBit);
    };
    for (const SQZ_ViewSettingRow& row : kRows)
        copy(row);
    copy(showSpace);
    // Positioned objects keep their glyphs hidden in read-only editors.
    if (!IsReadOnly())
        copy(glyphs);
}

void CQZ_VEditor_S_Document::FinishCreation(const CQZ_Bookmark&)
{
    // Overrides the setting for this editor only. LoadViewSettings copies the setting in again, so
    // running it later would undo this.
    if (IsEmbedded())
        mFrameOptions &= ~kAutoloadSource;
    CreateUIDelegate();
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->ReloadRecentList(IsReadOnly());
}

void CQZ_VEditor_S_Document::CreateUIDelegate()
{
    if (IsEmbedded()) {
        CQZ_VEditor* outermost = GetOutermostEditor();
        CQZ_VThreadOwner* target = outermost;
        // An embedded editor that is its own outermost would forward to itself, so the application
        // takes its place.
        if (outermost == this)
            target = CQZ_VApplication::GetApplication();
        // With no target at all, even an embedded editor falls through to a window delegate.
        if (target) {
            ReplaceUIDelegate(new CQZ_UIDelegate_S_Forwarder(target->GetUIDelegate(), &target->GetThread()));
            return;
        }
    }
    auto* delegate = new CQZ_UIDelegate_S_Window;
    delegate->SetEditor(this);
    ReplaceUIDelegate(delegate);
    // Comes after the replacement, because it looks up the delegate now in place.
    AttachLogToDelegate();
}

// The editor may be made, and its page queued, before its frame: the frame's log joins the delegate with it.
void CQZ_VEditor_S_Document::AttachLogToDelegate()
{
    // A forwarder fails the cast and is left alone, so this may be called whatever the delegate
    // is.
    if (auto* delegate = dynamic_cast<CQZ_UIDelegate_S_Window*>(GetUIDelegate()))
        delegate->SetLogControl(GetLogControl());
}


// A preview shows the variables it was given; any other editor its document's own.
void CQZ_VEditor_S_Document::FillVariables(CQZ_VariableTable& variables)
{
    // Without preset variables the table ends up empty, so nothing from an earlier fill survives.
    if (!HasCapability(kFillVariablesOnInstall)) {
        variables.RemoveAll();
        if (moPresetVariables)
            variables.Assign(*moPresetVariables);
        return;
    }
    variables.RemoveAll();
    const CQZ_URL& url = GetURL();
    // Null when the URL has no segment; the two names below then fall back to "Untitled" and
    // "Untitled.htm".
    const CQZ_FileName* last = url.GetLastSegment();
    variables.DefineText(last ? last->GetBase().GetText() : L"Untitled", L"file-name");
    variables.DefineText(last ? last->GetText().GetText() : L"Untitled.htm", L"file");
    variables.DefineText(url.IsFile() ? url.GetFilePath().GetText() : L"", L"path");
    variables.DefineText(url.GetText().GetText(), L"url");
    variables.DefineText(GetTitleText().GetText(), L"title");
    variables.Define(1, L"block-index");
    // Read once, so that time and date describe the same instant even around midnight.
    const double now = QZ_NowSerial();
    variables.Define(now, L"time");
    variables.Define(now, L"date");
    variables.Define(1, L"page-number");
    // The count is 0 until a layout has written it, and 1 is given instead; a count of 12 is
    // passed on as 12.
    variables.Define(mPageCount > 0 ? mPageCount : 1, L"page-count");
}

void CQZ_VEditor_S_Document::SetPresetVariables(const CQZ_VariableTable& variables)
{
    // Made at the first call and reused by later ones; the destructor deletes it. FillVariables
    // reads it only while the kFillVariablesOnInstall bit is clear.
    if (!moPresetVariables)
        moPresetVariables = new CQZ_VariableTable;
    moPresetVariables->Assign(variables);
}

