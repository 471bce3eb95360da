// CQZ_VPane_S_Source: the Source pane, which shows the document's HTML source as text the user can edit.
//
// The text and its modified flag are the source window's edit control's; until the pane has that window
// the text reads as empty and unmodified and loading it does nothing.
#pragma once

#include "QZ_VPane.h"

class CQZ_Stream;

class CQZ_VPane_S_Source : public CQZ_VPane
{
public:
    explicit CQZ_VPane_S_Source(CQZ_VEditor_S_Document* editor) : CQZ_VPane(editor) {}

    int32_t GetKind() const override { return kSourcePane; }

    bool IsModified() const { return false; }
    void SetModified(bool) {}
    // Replaces the text with the stream's.
    void SetText(CQZ_Stream&) {}
    // Writes the text into the stream.
    void GetText(CQZ_Stream&) {}
    // Offers to apply unapplied changes: 0 when there were none or the user declined, 1 when applied,
    // 2 when cancelled. Without the edit control there are none.
    int32_t AskApplyChanges(bool) { return 0; }
};
