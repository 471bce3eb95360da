// CQZ_Operation_S_ParseSource and CQZ_Operation_S_ProduceSource: the source text read into the document, and the document written out as source.
//
// Least forms: each holds the source pane's text, which the parse reads and the produce keeps for its undo; neither
// changes the document yet, and each reports that it did nothing.
#pragma once

#include "QZ_OperationKind.h"

class CQZ_Stream;

// Holds a reference to the stream for its life; a copy holds another.
class CQZ_SourceOperationText
{
public:
    explicit CQZ_SourceOperationText(CQZ_Stream* text);
    CQZ_SourceOperationText(const CQZ_SourceOperationText& other);
    CQZ_SourceOperationText& operator=(const CQZ_SourceOperationText&) = delete;
    ~CQZ_SourceOperationText();

    CQZ_Stream* GetText() const { return moText; }

private:
    CQZ_Stream* moText;
};

class CQZ_Operation_S_ParseSource : public TQZ_OperationKind<CQZ_Operation_S_ParseSource, kQZ_OperationParseSource>
{
public:
    explicit CQZ_Operation_S_ParseSource(CQZ_Stream* text) : mText(text) {}

    void Perform(CQZ_OperationContext& context) override;
    CQZ_Stream* GetText() const { return mText.GetText(); }

private:
    CQZ_SourceOperationText mText;
};

class CQZ_Operation_S_ProduceSource
    : public TQZ_OperationKind<CQZ_Operation_S_ProduceSource, kQZ_OperationProduceSource>
{
public:
    explicit CQZ_Operation_S_ProduceSource(CQZ_Stream* text) : mText(text) {}

    void Perform(CQZ_OperationContext& context) override;
    CQZ_Stream* GetText() const { return mText.GetText(); }

private:
    CQZ_SourceOperationText mText;
};
