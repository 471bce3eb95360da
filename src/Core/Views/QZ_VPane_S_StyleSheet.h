// CQZ_VPane_S_StyleSheet: a Style Sheet pane, in which one style sheet of the document is edited as lists.
//
// A least form: it keeps its link; its lists, which rebuild themselves from the sheet when read after
// being marked stale, come with the style-sheet frame window.
#pragma once

#include "QZ_Link.h"
#include "QZ_VPane.h"

class CQZ_VPane_S_StyleSheet : public CQZ_VPane
{
public:
    CQZ_VPane_S_StyleSheet(CQZ_VEditor_S_Document* editor, const CQZ_Link& link) : CQZ_VPane(editor), mLink(link) {}

    int32_t GetKind() const override { return kStyleSheetPane; }

    const CQZ_Link& GetLink() const { return mLink; }
    // The lists are read again from the sheet the next time they are shown.
    void MarkAllStale() {}
    // The item the editor asked to show: the lists select it when they are built.
    void ShowItem(const CQZ_DocumentTarget& target) { mShownItem = target; }
    const CQZ_DocumentTarget& GetShownItem() const { return mShownItem; }

private:
    CQZ_Link mLink;
    CQZ_DocumentTarget mShownItem;
};
