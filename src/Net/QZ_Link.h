// CQZ_Link: a link to a resource: a style-sheet link, a choice of the style-sheet chooser or a resource a save collects.
#pragma once

#include "QZ_DocumentTarget.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_HTMLTag;

// The built-in default sheet and the document's own sheets are named by internal addresses of the
// scheme "brelloc", whose host names the kind ("brelloc://document-style-sheet/2" is own sheet 2).
// A collected resource keeps its resolved address as the URL, the address as written as the second
// URL and its kind ("stylesheet", "image", "hypertext", "java-class") as the type.
class CQZ_Link : public CQZ_CloneableExportable
{
public:
    CQZ_Link() = default;
    CQZ_Link(const CQZ_URL& resolved, const CQZ_URL& written, const wchar_t* kind);
    // These take the URLs instead of copies; the kind given as a text is shared, not copied.
    CQZ_Link(CQZ_URL&& resolved, CQZ_URL&& written, const wchar_t* kind);
    CQZ_Link(CQZ_URL&& resolved, CQZ_URL&& written, const CQZ_String& kind);
    CQZ_Link(const CQZ_Link& other) : CQZ_CloneableExportable() { Assign(other); }
    CQZ_Link& operator=(const CQZ_Link& other);

    static CQZ_Link ConstructForResource(const CQZ_URL& resolved, const CQZ_URL& written, const wchar_t* kind)
    {
        return CQZ_Link(resolved, written, kind);
    }
    static CQZ_Link ConstructCopy(const CQZ_Link& other) { return CQZ_Link(other); }
    CQZ_Link* Clone() const override { return new CQZ_Link(*this); }

    void Assign(const CQZ_Link& other);
    void Clear();
    bool IsEmpty() const { return mURL.IsEmpty(); }
    bool HasSameURL(const CQZ_Link& other) const { return HasURL(other.mURL); }
    bool HasURL(const CQZ_URL& url) const { return mURL.EqualsText(url); }

    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL.Assign(url); }
    const CQZ_URL& GetWrittenURL() const { return mWrittenURL; }
    const CQZ_String& GetType() const { return mType; }
    const CQZ_String& GetRel() const { return mRel; }
    const CQZ_String& GetRev() const { return mRev; }
    void SetTitle(const wchar_t* title) { mTitle = title; }
    // The title, else (stored from then on) the URL's title: its last segment, its host or "Untitled".
    const CQZ_String& GetTitle();
    // The frame the link opens in: its tag's "target", empty for the link's own frame.
    const CQZ_String& GetTarget() const { return mTarget; }
    void SetTarget(const wchar_t* target) { mTarget = target; }
    CQZ_DocumentTarget& GetDocumentTarget() { return mDocumentTarget; }
    const CQZ_DocumentTarget& GetDocumentTarget() const { return mDocumentTarget; }
    bool GetFlag() const { return mFlag; }
    void SetFlag(bool on) { mFlag = on; }

    // Reads a LINK tag: each field only from an attribute the tag has, then the title filled.
    void ReadFromTag(const CQZ_HTMLTag& tag);

    void SetDefaultStyleSheet();
    void SetCombinedStyleSheet();
    // Own sheet `index` of `count`; a single sheet is always number 0. A null or empty title counts as none.
    void SetDocumentStyleSheet(const wchar_t* title, int32_t index, int32_t count);
    bool IsDefaultStyleSheet() const;
    bool IsDocumentStyleSheet() const;
    bool IsCombinedStyleSheet() const;
    bool IsInternalStyleSheet() const { return IsDefaultStyleSheet() || IsDocumentStyleSheet() || IsCombinedStyleSheet(); }
    // The own sheet a document-style-sheet address names; -1 for any other address.
    int32_t GetDocumentStyleSheetIndex() const;

private:
    void SetInternal(int32_t row);
    bool IsInternal(int32_t row) const;

    CQZ_URL mURL;
    CQZ_URL mWrittenURL;
    CQZ_String mTitle;
    CQZ_String mType;
    CQZ_String mRel;
    CQZ_String mRev;
    CQZ_DocumentTarget mDocumentTarget;
    CQZ_String mTarget;
    bool mFlag = false;
};

// The index of the first link whose URL equals the URL, or -1.
int32_t QZ_FindLink(const TQZ_ObjectArray<CQZ_Link>& links, const CQZ_URL& url);
int32_t QZ_FindLinkOf(const TQZ_ObjectArray<CQZ_Link>& links, const CQZ_Link& link);
