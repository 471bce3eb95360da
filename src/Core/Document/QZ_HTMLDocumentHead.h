// CQZ_HTMLDocumentHead: what the HEAD element of a document says: its title, document type line and head tags.
#pragma once

#include <cstdint>

#include "QZ_HTMLTag.h"
#include "QZ_ImageMap.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_CSSValue;
class CQZ_ExportContext;
class CQZ_FlushContext;
class CQZ_Link;
class CQZ_RawContent;
class CQZ_SaveContext;
class CQZ_Stream;

// Files each head tag by its name (compared ignoring case): the single tags (base, basefont,
// isindex, nextid) replace their predecessor, everything else is kept in document order in its
// list. The head owns every tag, script and map it holds. A META naming a main setting with
// "default" is filed like any other: a document never changes the program's settings.
class CQZ_HTMLDocumentHead : public CQZ_Exportable
{
public:
    static constexpr const wchar_t* kDefaultDocumentType = L"<!doctype HTML public \"-//W3C//DTD HTML 4.0 Frameset//EN\">";

    CQZ_HTMLDocumentHead();
    ~CQZ_HTMLDocumentHead() override;
    CQZ_HTMLDocumentHead(const CQZ_HTMLDocumentHead&) = delete;
    CQZ_HTMLDocumentHead& operator=(const CQZ_HTMLDocumentHead&) = delete;

    const CQZ_String& GetTitle() const { return mTitle; }
    void SetTitle(const wchar_t* title) { mTitle = title; }
    // The line written before the html start tag: the page's own doctype declaration when it had one.
    const CQZ_String& GetDocumentType() const { return mDocumentType; }
    void SetDocumentType(const wchar_t* text) { mDocumentType = text; }

    // Takes ownership.
    void AddItem(CQZ_HTMLTag* tag);
    void AddMap(CQZ_ImageMap* map) { mMaps.Add(map); }
    void AddScript(CQZ_RawContent* script);

    // Made as an empty "base" tag on first use.
    CQZ_HTMLTag* GetBaseTag();
    // The base tag when there is one; never makes it.
    CQZ_HTMLTag* FindBaseTag() const { return mBase; }
    void SetBaseTag(CQZ_HTMLTag* tag);
    CQZ_HTMLTag* GetBaseFontTag() const { return mBaseFont; }
    CQZ_HTMLTag* GetIsIndexTag() const { return mIsIndex; }
    CQZ_HTMLTag* GetNextIdTag() const { return mNextId; }

    const TQZ_ObjectArray<CQZ_HTMLTag>& GetMetas() const { return mMetas; }
    const TQZ_ObjectArray<CQZ_HTMLTag>& GetLinks() const { return mLinks; }
    const TQZ_ObjectArray<CQZ_HTMLTag>& GetRanges() const { return mRanges; }
    const TQZ_ObjectArray<CQZ_HTMLTag>& GetUnknownTags() const { return mUnknown; }
    const TQZ_ObjectArray<CQZ_HTMLTag>& GetEditorProperties() const { return mEditorProperties; }
    const TQZ_ObjectArray<CQZ_HTMLTag>& GetEditorViewProperties() const { return mEditorViewProperties; }
    const TQZ_ObjectArray<CQZ_RawContent>& GetScripts() const { return mScripts; }
    const TQZ_ObjectArray<CQZ_ImageMap>& GetMaps() const { return mMaps; }

    // The first META whose "name", or else whose "http-equiv", equals the name ignoring case.
    CQZ_HTMLTag* FindMeta(const wchar_t* name) const;
    CQZ_HTMLTag* GetOrAddMeta(const wchar_t* name);
    // Every META whose "name" (or, without one, "http-equiv") equals the name.
    void RemoveMetas(const wchar_t* name);
    void RemoveHttpEquivMetas(const wchar_t* name);
    // One line (CR LF) per keywords META that has a content.
    void WriteKeywords(CQZ_Stream& stream) const;
    // One http-equiv="keywords" META per non-empty comma- or line-separated field, trimmed.
    void SetKeywords(CQZ_Stream& stream);

    // The "value" of the editor property of that name, or null.
    CQZ_CSSValue* GetEditorProperty(const wchar_t* name) const;
    // A missing property is added with the integer value 1.
    CQZ_CSSValue* GetOrAddEditorProperty(const wchar_t* name);
    void ClearEditorProperties() { mEditorProperties.RemoveAll(); }
    void ClearEditorViewProperties() { mEditorViewProperties.RemoveAll(); }

    // Style-sheet links are LINK tags whose "rel" is "stylesheet" ignoring case.
    static bool IsStyleSheetLink(const CQZ_HTMLTag& tag);
    // Appends them to a list that does not own them.
    void CollectStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list) const;
    void RemoveStyleSheetLinks();
    // Takes every tag of the list (which is left empty) into the links.
    void AddStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list);
    void ReplaceStyleSheetLinks(TQZ_ObjectArray<CQZ_HTMLTag>& list);
    // The list's tags (links of this head) move to the end, in the list's order.
    void MoveLinksToEnd(const TQZ_ObjectArray<CQZ_HTMLTag>& list);
    void CollectStyleSheetLinkRecords(TQZ_ObjectArray<CQZ_Link>& list) const;

    // Drops the style-sheets' URLs from the redirect, failed-URL and content caches.
    void FlushURLCaches(CQZ_FlushContext& context) const;
    void CollectLinks(CQZ_SaveContext& save) const;
    void RewriteLinks(CQZ_SaveContext& save);

    // The HEAD element with its sections; the links are written with this head as the context's
    // current head.
    void Export(CQZ_ExportContext& context) override;

private:
    void ExportSingleTags(CQZ_ExportContext& context);
    template <typename T>
    void ExportSection(CQZ_ExportContext& context, const wchar_t* title, const TQZ_ObjectArray<T>& list,
                       int32_t newLinesBetween);

    void FileMeta(CQZ_HTMLTag* tag);
    static void Replace(CQZ_HTMLTag*& slot, CQZ_HTMLTag* tag);
    // The style-sheet links with an href that is not empty, each with its URL.
    template <typename Visit>
    void ForEachStyleSheetHref(Visit visit) const;
    template <typename Matches>
    void RemoveMetasWhere(Matches matches);

    CQZ_String mTitle;
    CQZ_String mDocumentType;
    CQZ_HTMLTag* mNextId = nullptr;
    CQZ_HTMLTag* mIsIndex = nullptr;
    CQZ_HTMLTag* mBase = nullptr;
    CQZ_HTMLTag* mBaseFont = nullptr;
    TQZ_ObjectArray<CQZ_HTMLTag> mMetas{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mLinks{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mRanges{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mUnknown{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mEditorProperties{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mEditorViewProperties{true};
    TQZ_ObjectArray<CQZ_RawContent> mScripts{true};
    TQZ_ObjectArray<CQZ_ImageMap> mMaps{true};
};
