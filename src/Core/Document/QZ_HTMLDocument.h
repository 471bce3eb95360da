// CQZ_HTMLDocument: one loaded HTML document: its chapters, head, html and body tags with their styles, frame sets, banner and footnotes.
//
// A whole document writes itself (Export): the head's document type line (the page's own doctype when it had
// one), the html tag, the head, the own style sheets and the body around the chapters that write themselves. A
// save hands the context QZ_ExportHrefAttribute as its second attribute filter, for hrefs no element or run
// writes (head links, the body tag). Load and Save live in src/Core/Editor: a page is 8-bit units unless it
// declares UTF-8 (QZ_PageEncoding.h); a save goes through CQZ_VApplication::SaveStreamToURL and the URL saver.
//
// The selection passes of edit operations sit in QZ_HTMLDocument_C_Operations.cpp (src/Core/Operations).
//
// Styles (QZ_HTMLDocument_C_StyleSheets.cpp): the sheet in force is chosen by the style-sheet link (the built-in
// default sheet, one own sheet, an owned combination of all own sheets, or an owned sheet that imports an outside
// URL) and rebuilt lazily under the style-sheet cache's lock. Code that edits rules asks for GetStyleSheet (an
// own sheet, made when missing), never the sheet in force, which may be the shared default sheet. The computed
// body, html, page and frame styles take a frame context and sit in src/Core/Rendering.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSStyleSheetList.h"
#include "QZ_Link.h"
#include "QZ_ObjectArray.h"
#include "QZ_Resource.h"

class CQZ_Content;
class CQZ_ContentNotification;
class CQZ_ContentPathCursor;
class CQZ_ContentRange;
class CQZ_CSSComputedStyle;
class CQZ_CSSStyleSheet;
class CQZ_DocumentContext;
class CQZ_DRowList;
class CQZ_FindReplace;
class CQZ_ExportContext;
class CQZ_FrameItem_S_FrameSet;
class CQZ_HTMLDocumentHead;
class CQZ_HTMLTag;
class CQZ_ICFExportContext;
class CQZ_OperationContext;
class CQZ_ImageMap;
class CQZ_IndexBuilder;
class CQZ_OperationContext;
class CQZ_ParserMessages;
class CQZ_RawContent;
class CQZ_SaveContext;
class CQZ_Stream;
class CQZ_TextWriter;
class CQZ_TOCBuilder;
class CQZ_VEditor_S_Document;
class CQZ_VFrameContext;

// A resource of kind 1, made empty and filled by the HTML parser. Its top-level content objects
// are its chapters, body blocks that know their index in the chapter list. It owns its head,
// banner, frame sets, tags, chapters and footnotes, and the effective style sheet only while its
// owned flag is set (an outside sheet's importer or the combination of the own sheets). The
// document takes no lock, except the style-sheet cache's while the effective sheet is rebuilt:
// callers hold the editor's document lock while they change it.
class CQZ_HTMLDocument : public CQZ_Resource
{
public:
    static constexpr int32_t kResourceKind = 1;
    // The codes of the editor's events that HandleEvent answers.
    static constexpr int32_t kStylesChangedEvent = 1;
    static constexpr int32_t kStyleSheetNeededEvent = 9;
    static constexpr int32_t kStylesEditedEvent = 11;

    CQZ_HTMLDocument();
    ~CQZ_HTMLDocument() override;
    CQZ_HTMLDocument(const CQZ_HTMLDocument&) = delete;
    CQZ_HTMLDocument& operator=(const CQZ_HTMLDocument&) = delete;

    int32_t GetResourceKind() const override { return kResourceKind; }

    // Chapters, banner and footnotes.
    int32_t GetContentCount() const { return mChapters.GetSize(); }
    // No range check: callers stay below the count.
    CQZ_Content* GetContentAt(int32_t index) const;
    // A body block for the tag (which it takes), with the tag's presentational attributes taken
    // over through the parse's record, appended and numbered.
    CQZ_Content* AddChapter(CQZ_HTMLTag* tag, CQZ_ParserMessages& messages);
    // The last chapter gets content when it has none and is closed.
    void FinishLastChapter(CQZ_ParserMessages& messages);
    // A document without chapters gets one "body" chapter holding one empty "Normal" paragraph.
    void EnsureContent();
    bool IsEmpty();
    CQZ_Content* SetBanner(CQZ_HTMLTag* tag);
    CQZ_Content* GetBanner() const { return mBanner; }
    CQZ_Content* AddFootnote(CQZ_HTMLTag* tag);
    int32_t GetFootnoteCount() const { return mFootnotes.GetSize(); }
    CQZ_Content* GetFootnoteAt(int32_t index) const;
    // Descend a path from the chapter list; null when it leads nowhere.
    CQZ_Content* FindContentAtPath(CQZ_ContentPathCursor& cursor) const;
    CQZ_Content* FindContentBeforePath(CQZ_ContentPathCursor& cursor) const;

    // The document search (QZ_HTMLDocument_C_Find.cpp): the first match in the state's range in its
    // direction, into its found range; true when found.
    bool FindNext(CQZ_FindReplace& state);
    // The search from a selection (the whole document when it is empty), past the selection with
    // skipCurrent, wrapping round when the state asks.
    bool FindFromSelection(CQZ_FindReplace& state, const CQZ_ContentRange& selection, bool skipCurrent);

    // Frame sets: switching frames off puts the active set aside, switching on brings it back
    // (or makes a set of two frames sharing the space).
    CQZ_FrameItem_S_FrameSet* GetFrameSet() const { return mFrameSet; }
    CQZ_FrameItem_S_FrameSet* GetHiddenFrameSet() const { return mHiddenFrameSet; }
    void SetFrameSet(CQZ_FrameItem_S_FrameSet* frameSet);
    void SetFramesEnabled(bool on);

    // The head and what forwards to it.
    CQZ_HTMLDocumentHead* GetHead() const { return mHead; }
    void SetHead(CQZ_HTMLDocumentHead* head) { mHead = head; }
    void SetTitle(const wchar_t* title);
    const CQZ_String& GetTitle() const;
    void AddHeadItem(CQZ_HTMLTag* tag);
    // The head takes the map.
    void AddMap(CQZ_ImageMap* map);
    // The head takes the script.
    void AddScript(CQZ_RawContent* script);
    // The URL the document's relative links resolve against: the BASE href, else the document
    // URL, else "file://C:/"; a URL naming a page stands for its folder. The BASE target goes
    // along as the URL's target.
    void GetBaseURL(CQZ_URL& out, const CQZ_URL& documentURL) const;

    // The html and body start tags and the declarations of those tags and of the body's
    // "page-style", "page-frame-style" and "text-frame-style". A tag set here is the document's;
    // the Get forms make a plain one when there is none.
    void SetBodyTag(CQZ_HTMLTag* tag);
    CQZ_HTMLTag* GetBodyTag();
    void SetHTMLTag(CQZ_HTMLTag* tag);
    CQZ_HTMLTag* GetHTMLTag();
    bool HasBodyTag() const { return mBodyTag != nullptr; }
    bool HasHTMLTag() const { return mHTMLTag != nullptr; }
    CQZ_CSSElementStyle& GetBodyStyle() { return mBodyStyle; }
    CQZ_CSSElementStyle& GetPageStyle() { return mPageStyle; }
    CQZ_CSSElementStyle& GetPageFrameStyle() { return mPageFrameStyle; }
    CQZ_CSSElementStyle& GetTextFrameStyle() { return mTextFrameStyle; }
    CQZ_CSSElementStyle& GetHTMLStyle() { return mHTMLStyle; }
    CQZ_CSSPropertyList& GetBodyDeclarations() { return mBodyStyle.EditDeclarations(); }
    CQZ_CSSPropertyList& GetHTMLDeclarations() { return mHTMLStyle.EditDeclarations(); }
    // Each copies the given style in; the body's three take the body's origin, the html's its own.
    void SetBodyDeclarations(const CQZ_CSSElementStyle& style);
    void SetPageStyleDeclarations(const CQZ_CSSElementStyle& style);
    void SetPageFrameStyleDeclarations(const CQZ_CSSElementStyle& style);
    void SetTextFrameStyleDeclarations(const CQZ_CSSElementStyle& style);
    void SetHTMLDeclarations(const CQZ_CSSElementStyle& style);
    // The parser's record decides: for a foreign document (conversion on) the body's colour
    // attributes become style, and "link" and "vlink" rules A:link and A:visited of the first own
    // sheet; in the program's own documents they are dropped, as its export writes them from the
    // style.
    void ImportBodyAttributes(CQZ_ParserMessages& messages);
    // A later body start tag (a save writes one for each chapter after the first) adds only the
    // attributes the body has not got, as browsers read it; the document must have a body tag.
    void ImportLaterBodyTag(const CQZ_HTMLTag& later, CQZ_ParserMessages& messages);
    void ImportHTMLAttributes(CQZ_ParserMessages& messages);
    void MarkAllStylesStale();
    void MarkBodyStylesStale();
    void MarkHTMLStyleStale();

    // Computed styles for layout, each recomputed when stale (src/Core/Rendering).
    CQZ_CSSComputedStyle& GetBodyStyle(CQZ_VFrameContext& context);
    CQZ_CSSComputedStyle& GetHTMLStyle(CQZ_VFrameContext& context);
    CQZ_CSSComputedStyle& GetPageStyle(CQZ_VFrameContext& context);
    void ComputeBodyStyle(CQZ_VFrameContext& context);
    void ComputeHTMLStyle(CQZ_VFrameContext& context);
    void ComputePageStyle(CQZ_CSSComputedStyle& style, CQZ_VFrameContext& context);
    void ComputePageFrameStyle(CQZ_CSSComputedStyle& style);
    void ComputeTextFrameStyle(CQZ_CSSComputedStyle& style);

    // Style sheets: the document's own, and the sheet in force, which the style-sheet link chooses
    // (the default sheet, one own sheet, all own sheets combined, or an outside sheet).
    CQZ_CSSStyleSheetList& GetStyleSheetList() { return mStyleSheets; }
    bool HasStyleSheets() const { return mStyleSheets.GetCount() > 0; }
    // The document takes the sheet.
    void AddStyleSheet(CQZ_CSSStyleSheet* sheet);
    void AddEmptyStyleSheet();
    void MarkStyleSheetsChanged();
    // Rebuilt, when stale, under the style-sheet cache's lock.
    CQZ_CSSStyleSheet* GetEffectiveStyleSheet();
    bool IsEffectiveStyleSheetStale() const { return (mFlags & kEffectiveSheetStale) != 0; }
    // The sheet to edit: an own sheet is made when there is none and the link turned to the own
    // sheets unless it names one already.
    CQZ_CSSStyleSheet* GetStyleSheet();
    CQZ_CSSStyleSheet* GetFirstStyleSheet() const;
    CQZ_CSSStyleSheet* GetStyleSheetForLink(const CQZ_Link& link) const;
    void SetStyleSheetLink(const CQZ_Link& link) { mStyleSheetLink = link; }
    // Brought up to date first when it is empty.
    CQZ_Link& GetStyleSheetLink();
    void UpdateStyleSheetLink();
    // The choices of the style-sheet chooser, as new records in the list (emptied first).
    void ListStyleSheetChoices(TQZ_ObjectArray<CQZ_Link>& list, bool ownSheetsOnly);

    // The document editor that shows the document; set and cleared by the editor.
    CQZ_VEditor_S_Document* GetEditor() const { return moEditor; }
    void SetEditor(CQZ_VEditor_S_Document* editor) { moEditor = editor; }
    void ClearEditor() { moEditor = nullptr; }
    // Set by edits, cleared by saving: the editor's title shows it.
    bool IsModified() const { return (mFlags & kModified) != 0; }
    void SetModified(bool modified) { mFlags = modified ? (mFlags | kModified) : (mFlags & ~kModified); }

    // The five element styles first (kCollectResources, kFlushCaches and kResolveURLs for their
    // declarations), then the active frame set, then, with kWalkContent, the chapters (backwards
    // for kLastCaretPosition). The walk stops when the notification is done or its thread is asked
    // to stop.
    void Notify(CQZ_ContentNotification& notification);
    // Styles changed (kStylesChangedEvent, kStylesEditedEvent) or a style sheet needed
    // (kStyleSheetNeededEvent); other codes do nothing.
    void HandleEvent(int32_t code);
    // Drops the document's URL and those of its content and style sheets from the caches.
    void ForgetCachedResources(CQZ_DocumentContext* context);
    void CollectLinks(CQZ_SaveContext& save);
    void RewriteLinks(CQZ_SaveContext& save);
    // The name followed by 1, 2, ... until no element uses it.
    void MakeUniqueName(CQZ_String& name);

    // The selection passes of an edit operation, each over the chapters its selection spans
    // (src/Core/Operations). Deleting goes from the last chapter to the first; a chapter whose whole
    // content went stays, filled and holding the caret when the operation fills emptied blocks.
    // Formatting prepares each chapter's edges first; the second form computes the selection for
    // each chapter and hands it the operation directly.
    bool DeleteSelected(CQZ_OperationContext& context);
    void ApplyFormatting(CQZ_OperationContext& context);
    void ApplyFormattingToSelection(CQZ_OperationContext& context);
    // An operation's walk: the walk step of each chapter from the first to the last of the context's
    // walk selection, as ApplyFormatting.
    void VisitSelection(CQZ_OperationContext& context);

    // The whole document as HTML: the document type line, the html start tag, the head with the own
    // style sheets, the body and the frame set.
    void Export(CQZ_ExportContext& context) override;
    void ExportHTMLStart(CQZ_ExportContext& context, bool withStyleSheets);
    void ExportBody(CQZ_ExportContext& context);
    void ExportStyleSheets(CQZ_ExportContext& context);
    // The chapters the selection spans, for the clipboard and for moving content.
    void ExportRange(CQZ_ExportContext& context);
    // The writer's range as plain text: each chapter it spans writes its selected part; nothing
    // without a range or for one outside the chapters.
    void ExportRangeText(CQZ_TextWriter& writer);

    // Reads a local file through the HTML parser (nesting kept strict); a page that declares UTF-8
    // is decoded, any other is read as 8-bit units. The base URL becomes the file's folder or the
    // BASE href's. False, with a message, when the file cannot be opened (src/Core/Editor).
    bool Load(const CQZ_URL& fileURL, CQZ_URL& baseURL, CQZ_DocumentContext& context);
    // A page's bytes, read from a file or fetched for the URL, parsed as a user's open of a document
    // parses them: decoded and based as Load does, with strict nesting, the paragraph classes of
    // lists, cells and other blocks, tight implicit paragraphs, stacked text attributes, CENTER as
    // an attribute and "drune-load" honoured (src/Core/Editor).
    // A document opened not to be saved (druneLoad) loads the prefix and suffix documents it names.
    void LoadOpened(CQZ_Stream& bytes, const CQZ_URL& url, CQZ_URL& baseURL, CQZ_DocumentContext& context,
                    bool druneLoad = true);
    // Fetches now, one after the other, what the drawing of the page needs: the pictures its images,
    // image inputs and overlays show, into the document cache, and the sheets its style sheet in
    // force imports, into the style-sheet cache, as the editor's fetch events leave them; then the
    // styles are computed anew when a sheet arrived. Answers how many arrived (src/Core/Editor).
    int32_t FetchLinkedResources(CQZ_DocumentContext& context);
    // Writes the document, links as they stand, and has the application save it to the target:
    // true only when the target then holds the new text (src/Core/Editor).
    bool Save(const CQZ_URL& target, const CQZ_URL& baseURL, CQZ_DocumentContext& context);
    // The text a save writes, exported through the exporter (its save context, base URL and leave-out bits set by
    // the caller) into `bytes` as a new 8-bit memory stream: 8-bit units, or UTF-8 for a page read as UTF-8
    // or one whose written text declares UTF-8.
    void ExportSaveBytes(CQZ_ExportContext& exporter, CQZ_Stream& bytes);
    // A page read as UTF-8 is saved as UTF-8 (with its byte-order mark when it had one), so that
    // text written as it stands (scripts, comments, style sheets) keeps its characters; escaped
    // text is ASCII references either way.
    bool IsUTF8Page() const { return (mFlags & kUTF8Page) != 0; }

    // The intermediate file for a foreign format: the header, then one chapter whole or each chapter's
    // children in turn.
    void ExportICF(CQZ_ICFExportContext& context);

    // Senders of the content notifications that the document routes and the content answers.
    void NotifyKind10(CQZ_DRowList& rows);
    // True when an element uses the name; the range receives that element's range.
    bool NotifyKind11(const wchar_t* name, CQZ_ContentRange& range);
    void NotifyKind12(CQZ_DRowList& rows);
    void NotifyKind14(CQZ_DRowList& rows);
    void NotifyKind25();
    void NotifyKind30(CQZ_IndexBuilder& builder);
    void NotifyKind31(CQZ_TOCBuilder& builder);
    void NotifyKind32(CQZ_TOCBuilder& builder);
    void NotifyKind33(CQZ_TOCBuilder& builder);
    void NotifyKind34(CQZ_TOCBuilder& builder);
    void NotifyKind35(CQZ_TOCBuilder& builder);
    void NotifyKind50(const wchar_t* element, const wchar_t* oldClass, const wchar_t* newClass);

private:
    static constexpr uint32_t kEffectiveSheetStale = 0x01;
    static constexpr uint32_t kEffectiveSheetOwned = 0x02;
    static constexpr uint32_t kUTF8Page = 0x04;
    static constexpr uint32_t kUTF8ByteOrderMark = 0x08;
    static constexpr uint32_t kModified = 0x10;

    void NotifyStyles(CQZ_ContentNotification& notification);
    void NotifyDeclarations(CQZ_CSSPropertyList& declarations, CQZ_ContentNotification& notification);
    void SendNotification(CQZ_ContentNotification& notification, uint32_t walkFlags);
    void NotifyTOC(int32_t kind, CQZ_TOCBuilder& builder);
    void NotifyRows(int32_t kind, CQZ_DRowList& rows);
    void ExportFrameSetStart(CQZ_ExportContext& context);
    void ExportFrameSetEnd(CQZ_ExportContext& context);
    void ExportBodyTag(CQZ_ExportContext& context, CQZ_HTMLTag& tag);
    void ExportInventedBodyAttributes(CQZ_ExportContext& context);
    void AddHTMLBackgroundAttributes(CQZ_HTMLTag& tag);
    void DropBackgroundOfHTML(CQZ_HTMLTag& tag);
    void ExportChapters(CQZ_ExportContext& context);
    int32_t CountWrittenChapters();
    static bool IsChapterDivision(CQZ_Content& chapter);
    void AddLinkColorAttributes(CQZ_HTMLTag& tag);
    void ImportBodyTagAttributes(CQZ_HTMLTag& tag, CQZ_ParserMessages& messages);
    void ImportLinkColor(CQZ_HTMLTag& tag, const wchar_t* attribute, const wchar_t* pseudoClass, bool foreign);
    void RebuildEffectiveStyleSheet();
    void ParsePage(CQZ_Stream& bytes, const CQZ_URL& url, CQZ_URL& baseURL, CQZ_DocumentContext& context, bool opened,
                   bool druneLoad = false);
    void SetEffectiveStyleSheet(CQZ_CSSStyleSheet* sheet, bool owned);
    // The base of the effective sheet's URLs: the editor's, else the document's (src/Core/Editor).
    void GetStyleSheetBaseURL(CQZ_URL& out);
    void ComputeElementStyle(CQZ_CSSElementStyle& style, CQZ_VFrameContext& context);

    CQZ_HTMLDocumentHead* mHead;
    CQZ_Content* mBanner = nullptr;
    CQZ_FrameItem_S_FrameSet* mFrameSet = nullptr;
    CQZ_FrameItem_S_FrameSet* mHiddenFrameSet = nullptr;
    TQZ_ObjectArray<CQZ_Content> mChapters{true};
    TQZ_ObjectArray<CQZ_Content> mFootnotes{true};
    CQZ_CSSStyleSheetList mStyleSheets;
    CQZ_CSSStyleSheet* mEffectiveStyleSheet = nullptr;
    CQZ_Link mStyleSheetLink;
    CQZ_HTMLTag* mBodyTag = nullptr;
    CQZ_CSSElementStyle mBodyStyle;
    CQZ_CSSElementStyle mPageStyle;
    CQZ_CSSElementStyle mPageFrameStyle;
    CQZ_CSSElementStyle mTextFrameStyle;
    CQZ_HTMLTag* mHTMLTag = nullptr;
    CQZ_CSSElementStyle mHTMLStyle;
    CQZ_VEditor_S_Document* moEditor = nullptr;
};

// The export context's second attribute filter while a document is saved: an href of a tag that
// no element or run writes (head links, the body tag) is moved to its new place or made relative
// or absolute as its save method asks, and recorded for the tag. False leaves it to the tag.
bool QZ_ExportHrefAttribute(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value);
