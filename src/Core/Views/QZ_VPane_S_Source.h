// CQZ_VPane_S_Source: the Source pane, which shows the document's HTML source as text the user can edit.
//
// Until the pane has its source window, it keeps the text and its modified mark itself: the editor loads, reads
// and applies the text through the pane as it will through the window's edit control.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_VPane.h"

class CQZ_Stream;

class CQZ_VPane_S_Source : public CQZ_VPane
{
public:
    explicit CQZ_VPane_S_Source(CQZ_VEditor_S_Document* editor) : CQZ_VPane(editor) {}

    int32_t GetKind() const override { return kSourcePane; }

    bool IsModified() const { return mModified; }
    void SetModified(bool modified) { mModified = modified; }
    // Replaces the text with the stream's, from its current position.
    void SetText(CQZ_Stream& stream);
    // Writes the text into the stream.
    void GetText(CQZ_Stream& stream);
    // Offers to apply unapplied changes to the document: 0 when there were none or the user declined, 1 when
    // applied, 2 when cancelled (only with Cancel allowed). Without Cancel, a No leaves the text marked modified.
    int32_t AskApplyChanges(bool allowCancel);

private:
    CQZ_String mText;
    bool mModified = false;
};
