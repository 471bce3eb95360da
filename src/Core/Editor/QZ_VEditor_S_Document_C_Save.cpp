// CQZ_VEditor_S_Document: the saving commands, the saves they run, the title made on save and the generator META elements.
//
// A saving command runs its event to its end on the editor's thread and reads from that event whether it saved, so
// that nothing that follows a save (the close prompt, Send to, the embedded frames' saves) goes on after a failed or
// cancelled one.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_LoginInformation.h"
#include "QZ_SaveOptions.h"
#include "QZ_SendToApplication.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_SpellChecker.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEvent_S_ExportDocument.h"
#include "QZ_VEvent_S_ExportTextDocument.h"
#include "QZ_VEvent_S_SaveCodedDocument.h"
#include "QZ_VEvent_S_SaveHTMLDocument.h"
#include "QZ_VEvent_S_SaveHTMLSource.h"
#include "QZ_VEvent_S_SaveStyleSheet.h"

namespace {

// Both lists offer the same two kinds; the one that fits the open document comes first. The filter
// does not decide the writer: the extension of the chosen name does.
constexpr wchar_t kHTMLFirstFilter[] = L"HTML file (*.htm)|*.htm|Style Sheet file (*.css)|*.css|";
constexpr wchar_t kStyleSheetFirstFilter[] = L"Style Sheet file (*.css)|*.css|HTML file (*.htm)|*.htm|";
constexpr wchar_t kCopyFilter[] =
    L"HTML file (*.htm)|*.htm|Style Sheet file (*.css)|*.css|HTML Template file (*.htt)|*.htt|";
constexpr wchar_t kWithoutStylesFilter[] = L"HTML file (*.htm)|*.htm|";
constexpr wchar_t kDeepFilter[] = L"HTML file(*.htm)|*.htm|";
// Left out by SaveToWithoutSomeStyles when its setting lists no property.
constexpr wchar_t kPositionProperty[] = L"position";
// A file of this name does not lend its name to the title, since "index" says nothing about a
// page.
constexpr wchar_t kIndexBaseName[] = L"index";

// The names of the outside programs of the send-to commands, by command.
struct QZ_SendToRow
{
    int32_t mCommand;
    const wchar_t* mName;
};
const QZ_SendToRow kSendToTargets[] = {
    {10530, L"Netscape"},
    {10550, L"Explorer"},
    {10570, L"Drune"},
    {10590, L"Default"},
};

// The extensions of Save Copy As's foreign exports, which carry the extension as the converter's format.
const wchar_t* const kExportFormats[] = {L"doc", L"wp", L"framemif"};

// The META elements every saved page carries, in the order written: each row gives its content.
struct QZ_GeneratorMetaRow
{
    const wchar_t* mName;
    // Null marks a row whose content WriteGeneratorMeta makes itself, and only under a condition.
    CQZ_String (*mContent)(const CQZ_VEditor_S_Document& editor);
};

CQZ_String Integer(int32_t value)
{
    CQZ_String text;
    text.Format(L"%d", value);
    return text;
}

// The lambdas capture nothing, which lets them convert to plain function pointers; whatever a row
// needs must come from the editor passed in. A new row is written and counted without further
// changes, as WriteGeneratorMeta and GetGeneratorMetaCount both go by this table.
const QZ_GeneratorMetaRow kGeneratorMetas[] = {
    {L"generator", [](const CQZ_VEditor_S_Document&) { return CQZ_String(CQZ_VApplication::GetProductName()); }},
    {L"generator-major-version", [](const CQZ_VEditor_S_Document&) { return CQZ_VApplication::GetMajorVersion(); }},
    {L"generator-minor-version", [](const CQZ_VEditor_S_Document&) { return CQZ_VApplication::GetMinorVersion(); }},
    {L"filetype", [](const CQZ_VEditor_S_Document&) { return CQZ_String(L"drune"); }},
    {L"filetype-version", [](const CQZ_VEditor_S_Document&) { return CQZ_String(L"1"); }},
    {L"page-count", [](const CQZ_VEditor_S_Document& editor) { return Integer(editor.GetPageCount()); }},
    {L"layout-height",
     [](const CQZ_VEditor_S_Document& editor) { return Integer(static_cast<int32_t>(editor.GetLayoutHeight())); }},
    {L"layout-width",
     [](const CQZ_VEditor_S_Document& editor) { return Integer(static_cast<int32_t>(editor.GetLayoutWidth())); }},
    {L"ignored-words", nullptr}, // written only while the spelling service ignores words
};

// A folder URL has no file extension here, even if its last segment looks like "x.c".
bool HasExtension(const CQZ_URL& url, const wchar_t* extension)
{
    const CQZ_FileName* last = url.IsFolder() ? nullptr : url.GetLastSegment();
    return last && last->HasExtension(extension);
}

bool IsStyleSheetURL(const CQZ_URL& url)
{
    return url.IsStyleSheet() || url.IsStyleSheetTemplate();
}

} // namespace

// Counts the table's rows, nine at present, including "ignored-words". A page saved while no words
// are ignored therefore gets eight of them.
int32_t CQZ_VEditor_S_Document::GetGeneratorMetaCount()
{
    return static_cast<int32_t>(sizeof kGeneratorMetas / sizeof kGeneratorMetas[0]);
}

// Takes ownership of the event. Deletion after use is switched off because the result is read
// after the dispatch; the event is then deleted here. Running in its own thread is switched off so
// that DispatchEvent comes back with the save finished and GetResult has the final answer.
bool CQZ_VEditor_S_Document::RunSavingEvent(CQZ_VEvent* event)
{
    event->SetFlag(CQZ_VEvent::kDeleteAfterUse, false);
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    event->WillQueue();
    GetThread().DispatchEvent(event);
    const bool saved = event->GetResult();
    delete event;
    return saved;
}

void CQZ_VEditor_S_Document::ClearStatusLine()
{
    if (CQZ_UIDelegate* delegate = GetUIDelegate())
        delegate->SetStatusText(L"");
}

// Does nothing unless the document is on FTP and the store knows a login for it. Callers that read
// GetURL or GetSaveURL do so after this call, as UploadToAddress does, so that their dialog starts
// with the login.
void CQZ_VEditor_S_Document::CopySavedLogin()
{
    const CQZ_URL& url = GetURL();
    if (url.IsEmpty() || !url.IsFTP())
        return;
    CQZ_Login login;
    if (QZ_GetLoginInformation().Find(url, login)) {
        CQZ_URL withLogin(url);
        withLogin.SetLogin(login);
        SetURL(withLogin);
    }
}

// The two settings are read anew for each save, so a change to them takes effect with the next
// one. Fields not set here keep their defaults, and callers add to the result what their own kind
// of save needs.
CQZ_SaveOptions CQZ_VEditor_S_Document::MakeSaveOptions(const CQZ_URL& target, int32_t operation, int32_t format)
{
    CQZ_SaveOptions options;
    options.mTarget = target;
    options.mOperation = operation;
    options.mFormat = format;
    options.mSamplesWithStyleSheets = QZ_GetBoolSetting(kQZ_KeySaveHTMLSamplesWithStylesheets);
    options.mMergeBodyRules = QZ_GetBoolSetting(kQZ_KeyMergeBodyRulesWithBodyTagWhenSavingStyleSheets);
    return options;
}

// Saves in place only where the document has a place of its own. A style sheet goes to its writer
// at once; a target that is not HTML, or is a style sheet template, asks for a new address: on FTP
// through the upload question, elsewhere through SaveAs.
bool CQZ_VEditor_S_Document::Save()
{
    CopySavedLogin();
    const CQZ_URL target = GetSaveURL();
    if (target.IsStyleSheet())
        return SaveStyleSheet(MakeSaveOptions(target, CQZ_SaveOptions::kOperationSaveInPlace, CQZ_SaveOptions::kFormatHTML));
    if (target.IsStyleSheetTemplate() || !target.IsHTMLFile())
        return target.IsFTP() ? UploadToAddress() : SaveAs();
    const uint8_t untitled = kQZ_OpenFromTemplate | kQZ_OpenWithoutSaveQuestion;
    // Either flag is enough to count as untitled: a page made from a template or opened read-only
    // must get a name first. So must one whose address cannot be written in place, such as an HTTP
    // page or a relative URL.
    if ((GetLocation().GetFlags() & untitled) || (!target.IsFile() && !target.IsFTP()) || target.IsRelative())
        return SaveAs();
    return SaveHTMLDocument(MakeSaveOptions(target, CQZ_SaveOptions::kOperationSaveInPlace, CQZ_SaveOptions::kFormatHTML));
}

bool CQZ_VEditor_S_Document::SaveAs()
{
    CopySavedLogin();
    CQZ_URL chosen = GetSaveURL();
    if (!ChooseSaveURL(L"Save As", IsStyleSheetDocument() ? kStyleSheetFirstFilter : kHTMLFirstFilter, chosen))
        return false;
    // The chosen name decides the writer, so a style sheet document given an .htm name is saved as
    // HTML.
    return SaveToURL(chosen);
}

bool CQZ_VEditor_S_Document::SaveCopyAs()
{
    CopySavedLogin();
    ClearStatusLine();
    CQZ_URL chosen = GetSaveURL();
    if (!ChooseSaveURL(L"Save Copy As", kCopyFilter, chosen))
        return false;
    return SaveCopyTo(chosen);
}

// The file's extension picks the writer.
bool CQZ_VEditor_S_Document::SaveCopyTo(const CQZ_URL& target)
{
    // A copy is marked as such down to SaveHTMLDocument, which then leaves the title of the open
    // document alone.
    const int32_t copy = CQZ_SaveOptions::kOperationSaveCopy;
    if (target.IsHTMLFile() || target.IsDocumentTemplate())
        return SaveHTMLDocument(MakeSaveOptions(target, copy, CQZ_SaveOptions::kFormatHTML));
    if (HasExtension(target, L"c") || HasExtension(target, L"cpp")) {
        CQZ_SaveOptions options = MakeSaveOptions(target, copy, CQZ_SaveOptions::kFormatCodedSource);
        // Only the two extensions tested above get here, so what is not "c" is "cpp".
        options.mCodeLanguage =
            HasExtension(target, L"c") ? CQZ_SaveOptions::kCodeLanguageC : CQZ_SaveOptions::kCodeLanguageCPlusPlus;
        return SaveCodedDocument(options);
    }
    if (IsStyleSheetURL(target))
        return SaveStyleSheet(MakeSaveOptions(target, copy, CQZ_SaveOptions::kFormatHTML));
    // The extension doubles as the format: "report.doc" is exported with the format "doc". A name
    // that matches nothing up to here, or has no extension, is written as text. Both exports go
    // straight to RunSavingEvent, so the generator META elements are not renewed for them.
    for (const wchar_t* format : kExportFormats)
        if (HasExtension(target, format))
            return RunSavingEvent(new CQZ_VEvent_S_ExportDocument(target, target.GetLastSegment()->GetExtension()));
    return RunSavingEvent(new CQZ_VEvent_S_ExportTextDocument(target));
}

bool CQZ_VEditor_S_Document::SaveToWithoutSomeStyles()
{
    CopySavedLogin();
    ClearStatusLine();
    CQZ_URL chosen = GetSaveURL();
    if (!ChooseSaveURL(L"Save To Without Some Styles", kWithoutStylesFilter, chosen))
        return false;
    CQZ_SaveOptions options = MakeSaveOptions(chosen, CQZ_SaveOptions::kOperationSaveCopy, CQZ_SaveOptions::kFormatHTML);
    options.mWithoutListedProperties = true;
    options.mPropertyNames.LoadFromSetting(kQZ_KeySaveToWithoutStylesProperties, false, L";");
    // An empty list would leave no property to drop, so "position" stands in and the command has
    // at least one to work on.
    if (options.mPropertyNames.GetSize() == 0)
        options.mPropertyNames.Add(kPositionProperty);
    options.mWithoutStyleImports = QZ_GetBoolSetting(kQZ_KeySaveToWithoutStyleImports);
    options.mWithoutStyleBlock = QZ_GetBoolSetting(kQZ_KeySaveToWithoutStyleBlock);
    return SaveHTMLDocument(options);
}

bool CQZ_VEditor_S_Document::SaveDeepAs()
{
    CopySavedLogin();
    CQZ_URL chosen = GetSaveURL();
    if (!ChooseSaveURL(L"Save Deep As", kDeepFilter, chosen))
        return false;
    // Only the format differs from a normal Save As; the operation is the in-place one, so the
    // title may be made from the new name here as well.
    return SaveHTMLDocument(MakeSaveOptions(chosen, CQZ_SaveOptions::kOperationSaveInPlace, CQZ_SaveOptions::kFormatDeep));
}

bool CQZ_VEditor_S_Document::UploadToAddress()
{
    CopySavedLogin();
    Abort();
    CQZ_URL chosen = GetURL();
    // A cancelled question gives false without saving, so callers such as Save report that nothing
    // was written.
    return AskUploadURL(chosen) && SaveToURL(chosen);
}

bool CQZ_VEditor_S_Document::UploadThroughBrowser()
{
    ClearStatusLine();
    Abort();
    CQZ_URL chosen;
    return BrowseUploadURL(chosen) && SaveToURL(chosen);
}

bool CQZ_VEditor_S_Document::UploadToAccount(int32_t index)
{
    ClearStatusLine();
    Abort();
    CQZ_URL account;
    // The login is settled before the browser opens, and EnsureLogin writes it into account, which
    // then serves both for browsing and as the save's target.
    if (!GetAccount(index, account) || !EnsureLogin(account))
        return false;
    return BrowseUploadURL(account) && SaveToURL(account);
}

// Shared end of Save As and the uploads. Whatever is not a style sheet by its URL is written as
// HTML, whatever its extension.
bool CQZ_VEditor_S_Document::SaveToURL(const CQZ_URL& target)
{
    const int32_t inPlace = CQZ_SaveOptions::kOperationSaveInPlace;
    if (IsStyleSheetURL(target))
        return SaveStyleSheet(MakeSaveOptions(target, inPlace, CQZ_SaveOptions::kFormatHTML));
    return SaveHTMLDocument(MakeSaveOptions(target, inPlace, CQZ_SaveOptions::kFormatHTML));
}

// The login the user gave for an FTP target goes with the save: without it the saver would log in
// anonymously.
bool CQZ_VEditor_S_Document::SaveHTMLDocument(const CQZ_SaveOptions& given)
{
    ClearStatusLine();
    // A copy is needed because EnsureLogin writes the login into mTarget and the given options are
    // const.
    CQZ_SaveOptions options(given);
    if (!EnsureLogin(options.mTarget))
        return false;
    // The META elements and the title go into the document before the event runs, so the file
    // being written already contains them.
    WriteGeneratorMeta();
    // Saving a copy leaves the open document under its old name, so its title is not made from the
    // copy's name.
    if (options.mOperation != CQZ_SaveOptions::kOperationSaveCopy)
        MakeTitleOnSave(options.mTarget);
    if (QZ_GetBoolSetting(kQZ_KeyStoreWindowLayoutOnSave))
        StoreWindowLayout();
    // A failed or cancelled save ends here, before the embedded frames are dealt with.
    if (!RunSavingEvent(new CQZ_VEvent_S_SaveHTMLDocument(options)))
        return false;
    if (QZ_GetBoolSetting(kQZ_KeyAutoSaveEmbeddedOnSave))
        AskFramePanes(false);
    return true;
}

// Works like SaveHTMLDocument up to the META elements, but makes no title, stores no window layout
// and leaves the embedded frames alone.
bool CQZ_VEditor_S_Document::SaveCodedDocument(const CQZ_SaveOptions& given)
{
    ClearStatusLine();
    CQZ_SaveOptions options(given);
    if (!EnsureLogin(options.mTarget))
        return false;
    WriteGeneratorMeta();
    return RunSavingEvent(new CQZ_VEvent_S_SaveCodedDocument(options));
}

bool CQZ_VEditor_S_Document::SaveStyleSheet(const CQZ_SaveOptions& given)
{
    ClearStatusLine();
    CQZ_SaveOptions options(given);
    // The login is asked for first, then the document is checked, since the event below needs its
    // style sheet link.
    if (!EnsureLogin(options.mTarget) || !moDocument)
        return false;
    return RunSavingEvent(new CQZ_VEvent_S_SaveStyleSheet(options, moDocument->GetStyleSheetLink()));
}

bool CQZ_VEditor_S_Document::SaveSourceTo(const CQZ_URL& target, CQZ_Stream& stream)
{
    ClearStatusLine();
    auto* event = new CQZ_VEvent_S_SaveHTMLSource(target);
    event->SetStream(&stream, true);
    return RunSavingEvent(event);
}

bool CQZ_VEditor_S_Document::SaveSource()
{
    const CQZ_URL& target = GetSaveURL();
    // Source can be written in place only to an absolute FTP or file URL. Unlike Save, this looks
    // neither at the file's kind nor at the location's flags.
    if (target.IsRelative() || !target.IsAbsolute() || (!target.IsFTP() && !target.IsFileScheme()))
        return SaveSourceAs();
    return SaveSourceTextTo(target);
}

bool CQZ_VEditor_S_Document::SaveSourceAs()
{
    CQZ_URL chosen = GetSaveURL();
    if (!ChooseSaveURL(L"Save Source As", IsStyleSheetDocument() ? kStyleSheetFirstFilter : kHTMLFirstFilter, chosen))
        return false;
    return SaveSourceTextTo(chosen);
}

// The source pane's text, its edits committed, as 8-bit text.
bool CQZ_VEditor_S_Document::SaveSourceTextTo(const CQZ_URL& target)
{
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->SetEightBitInput(true);
    stream->SetEightBitOutput(true);
    // This reference keeps the stream alive while RunSavingEvent uses and deletes the event;
    // DropReference gives it up on success and failure alike. The stream is not deleted directly.
    CQZ_Stream::TakeReference(stream);
    GetSourceText(*stream);
    // Writing the text leaves the position at its end; without the rewind the save would start
    // reading there.
    stream->Rewind();
    const bool saved = SaveSourceTo(target, *stream);
    CQZ_Stream::DropReference(stream);
    return saved;
}

bool CQZ_VEditor_S_Document::SendTo(int32_t command)
{
    const wchar_t* name = nullptr;
    // Command 10550 gives "Explorer", for example. A command not in the table leaves name null,
    // and nothing is saved or sent.
    for (const QZ_SendToRow& row : kSendToTargets)
        if (row.mCommand == command)
            name = row.mName;
    if (!name)
        return false;
    ClearStatusLine();
    const CQZ_URL& saved = GetSaveURL();
    // The other program reads the file and not this editor, so the document must be an unmodified
    // local HTML file. Anything else is saved first, and a failed or cancelled save stops the
    // sending.
    if ((moDocument && moDocument->IsModified()) || !saved.IsFileScheme() || !saved.IsHTMLFile())
        if (!Save())
            return false;
    // GetURL is read only now, after a Save that may have led through SaveAs.
    QZ_SendToApplication(this, name, GetURL());
    return true;
}

// An untitled page, or one still titled by its old file name, takes the new file's name as its title.
void CQZ_VEditor_S_Document::MakeTitleOnSave(const CQZ_URL& target)
{
    // A folder or a URL without a last segment offers no name to make a title from.
    const CQZ_FileName* name = target.IsFolder() ? nullptr : target.GetLastSegment();
    if (!moDocument || !name || !QZ_GetBoolSetting(kQZ_KeyAutoGenerateTitleWhenSaving))
        return;
    CQZ_String title = moDocument->GetTitle();
    title.TrimLeft();
    title.TrimRight();
    const CQZ_FileName* old = GetURL().GetLastSegment();
    // This runs before the save, so GetURL still gives the old address. A page titled "draft" from
    // draft.htm that is saved as report.htm gets the title "report"; one titled "My plans" keeps
    // it, and so does a page saved as index.htm.
    const bool fromOldName = old && title.EqualNoCase(old->GetBase());
    if ((title.IsEmpty() || fromOldName) && !name->GetBase().EqualNoCase(kIndexBaseName))
        moDocument->SetTitle(name->GetBase());
}

void CQZ_VEditor_S_Document::WriteGeneratorMeta()
{
    if (!moDocument)
        return;
    CQZ_HTMLDocumentHead& head = *moDocument->GetHead();
    for (const QZ_GeneratorMetaRow& row : kGeneratorMetas) {
        // Old elements go first, duplicates included. This also happens for "ignored-words" when
        // it is not written again, so a list from an earlier save does not stay behind.
        head.RemoveMetas(row.mName);
        CQZ_String content;
        // Rows with a function are written each time. The row without one is filled from the spell
        // checker's ignore list, and skipped if there is no checker or its list is empty.
        if (row.mContent)
            content = row.mContent(*this);
        else if (HasSpellChecker() && GetSpellChecker()->GetIgnoreList().GetSize() > 0)
            QZ_WriteDocumentIgnoreList(*GetSpellChecker(), content);
        else
            continue;
        head.GetOrAddMeta(row.mName)->SetAttributeText(L"content", content.GetText());
    }
}
