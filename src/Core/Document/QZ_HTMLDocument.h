// CQZ_HTMLDocument: an HTML document: its top-level content, body and html declarations and combined style sheet.
#pragma once

#include <cstdint>

#include "QZ_CSSPropertyList.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_Content;
class CQZ_ContentNotification;
class CQZ_ContentPathCursor;
class CQZ_CSSStyleSheet;
class CQZ_DocumentContext;
class CQZ_HTMLTag;
class CQZ_ICFExportContext;
class CQZ_ParserMessages;
class CQZ_SaveContext;

// Made empty and owned by whoever made it. The combined sheet joins the document's own STYLE
// sheets and its linked sheets; the document owns it.
class CQZ_HTMLDocument : public CQZ_Exportable
{
public:
    CQZ_HTMLDocument();
    ~CQZ_HTMLDocument() override;
    CQZ_HTMLDocument(const CQZ_HTMLDocument&) = delete;
    CQZ_HTMLDocument& operator=(const CQZ_HTMLDocument&) = delete;

    CQZ_CSSStyleSheet* GetEffectiveStyleSheet() const { return mEffectiveStyleSheet; }

    // The top-level content objects (body and chapters); each knows its index here.
    int32_t GetContentCount() const { return mChapters.GetSize(); }
    CQZ_Content* GetContentAt(int32_t index) const;
    // Makes a body block for the tag (owned from then on), appends it and returns it.
    CQZ_Content* AddChapter(CQZ_HTMLTag* tag, CQZ_ParserMessages& messages);
    // Descend a path from the top-level list; null when it leads nowhere.
    CQZ_Content* FindContentAtPath(CQZ_ContentPathCursor& cursor) const;
    CQZ_Content* FindContentBeforePath(CQZ_ContentPathCursor& cursor) const;

    // The declarations of the body and html start tags.
    CQZ_CSSPropertyList& GetBodyDeclarations() { return mBodyDeclarations; }
    CQZ_CSSPropertyList& GetHTMLDeclarations() { return mHTMLDeclarations; }

    // Serves the body and html declarations for kCollectResources and kResolveURLs, then, with
    // kWalkContent, the top-level content in order (backwards for kLastCaretPosition).
    void Notify(CQZ_ContentNotification& notification);

    // The intermediate file for a foreign format: the header, then one chapter whole or each chapter's
    // children in turn.
    void ExportICF(CQZ_ICFExportContext& context);

    // The resource links of the content, style sheets and head; nothing is recorded until the
    // content collects its links.
    void CollectLinks(CQZ_SaveContext&) {}
    // Forgetting the cached resources of the content; nothing to forget until the content keeps any.
    void ForgetCachedResources(CQZ_DocumentContext*) {}

private:
    void NotifyDeclarations(CQZ_CSSPropertyList& declarations, CQZ_ContentNotification& notification);

    CQZ_CSSStyleSheet* mEffectiveStyleSheet;
    TQZ_ObjectArray<CQZ_Content> mChapters;
    CQZ_CSSPropertyList mBodyDeclarations;
    CQZ_CSSPropertyList mHTMLDeclarations;
};
