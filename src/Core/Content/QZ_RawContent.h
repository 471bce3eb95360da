// CQZ_RawContent: an element kept as its tag and the text read up to its end tag, such as a script of the head.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_HTMLTag;

// Owns its tag, which may be null. Its export puts the text on lines of its own between the start
// and end tags; the reader drops those two line ends again, so the text keeps its length through
// save and load.
class CQZ_RawContent : public CQZ_CloneableExportable
{
public:
    // Takes the tag.
    explicit CQZ_RawContent(CQZ_HTMLTag* tag);
    CQZ_RawContent(const CQZ_RawContent& other);
    CQZ_RawContent& operator=(const CQZ_RawContent&) = delete;

    // The virtual operations, in slot order.
    ~CQZ_RawContent() override;
    void Export(CQZ_ExportContext& context) override;
    CQZ_RawContent* Clone() const override { return new CQZ_RawContent(*this); }
    // Kept empty: the fourth slot of raw content.
    virtual void Reserved() {}

    CQZ_HTMLTag* GetTag() const { return mTag; }
    const CQZ_String& GetText() const { return mText; }
    void SetText(const CQZ_String& text) { mText = text; }

private:
    CQZ_HTMLTag* mTag;
    CQZ_String mText;
};
