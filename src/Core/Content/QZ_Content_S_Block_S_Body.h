// CQZ_Content_S_Block_S_Body: the body and the chapters of an HTML document, with their prefix and suffix content.
#pragma once

#include <cstdint>

#include "QZ_BlockKind.h"
#include "QZ_PointerArray.h"

class CQZ_HTMLDocument;

// The document writes the "body" tag; a chapter is this class with the tag div class="chapter".
class CQZ_Content_S_Block_S_Body : public TQZ_BlockKind<CQZ_Content_S_Block_S_Body, kTypeBody>
{
public:
    CQZ_Content_S_Block_S_Body() = default;
    CQZ_Content_S_Block_S_Body(const CQZ_Content_S_Block_S_Body& other);

    void Export(CQZ_ExportContext& context) override;
    CQZ_Object* GetDocumentOwner() override;
    void ExportICF(CQZ_ICFWriter& writer) override;
    void ExportSelected(CQZ_ExportContext& context) override;

    void InitBody(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag);
    void ExportChapter(CQZ_ExportContext& context);
    void ExportChapterSelected(CQZ_ExportContext& context);
    void ExportChapterICF(CQZ_ICFWriter& writer);
    // Takes ownership; written before and after the body's children.
    void AppendPrefixContent(CQZ_Content* content);
    void AppendSuffixContent(CQZ_Content* content);

private:
    void ExportChapterAround(CQZ_ExportContext& context, bool selected);
    static void ExportList(const TQZ_ObjectArray<CQZ_Content>& list, CQZ_ExportContext& context);

    CQZ_HTMLDocument* moDocument = nullptr;
    TQZ_ObjectArray<CQZ_Content> mPrefix{true};
    TQZ_ObjectArray<CQZ_Content> mSuffix{true};
};

// The document's banner block, written between banner comments.
class CQZ_Content_S_Block_S_Banner : public TQZ_BlockKind<CQZ_Content_S_Block_S_Banner, kTypeBanner>
{
public:
    void Export(CQZ_ExportContext& context) override;

    void InitBanner(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag);
    CQZ_HTMLDocument* GetDocument() const { return moDocument; }

private:
    CQZ_HTMLDocument* moDocument = nullptr;
};

// A footnote kept by the document and written after the body.
class CQZ_Content_S_Block_S_Footnote : public TQZ_BlockKind<CQZ_Content_S_Block_S_Footnote, kTypeFootnote>
{
public:
    void Export(CQZ_ExportContext& context) override;
    CQZ_Object* GetDocumentOwner() override;

    void InitFootnote(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag);

private:
    CQZ_HTMLDocument* moDocument = nullptr;
};
