// CQZ_VEditor_S_Document: the editor of an HTML document, with its document lock and text statistics.
//
// An interim form: it holds what the work on its document takes from it so far. The document is not owned.
#pragma once

#include "QZ_CSSLength.h"
#include "QZ_CSSUnits.h"
#include "QZ_Point.h"
#include "QZ_TextStatistics.h"
#include "QZ_URL.h"
#include "QZ_VEditor.h"
#include "QZ_VThreadLock.h"

class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_SpellChecker;
class CQZ_VariableTable;

class CQZ_VEditor_S_Document : public CQZ_VEditor
{
public:
    explicit CQZ_VEditor_S_Document(CQZ_UIDelegate* delegate) : CQZ_VEditor(delegate) {}

    int32_t GetKind() const override { return kDocumentEditor; }

    // The document editor whose thread runs the context's work, or null.
    static CQZ_VEditor_S_Document* FromContext(const CQZ_DocumentContext& context);

    CQZ_HTMLDocument* GetDocument() const override { return moDocument; }
    void SetDocument(CQZ_HTMLDocument* document) { moDocument = document; }
    // The checker the layout's spelling marks use; not owned, null for none.
    CQZ_SpellChecker* GetSpellChecker() const override { return moSpellChecker; }
    void SetSpellChecker(CQZ_SpellChecker* checker) { moSpellChecker = checker; }
    // Taken by whatever reads or changes the document or the records kept about it.
    CQZ_VThreadLock& GetDocumentLock() { return mDocumentLock; }
    CQZ_TextStatistics& GetTextStatistics() { return mTextStatistics; }

    // ---- What the panes copy into their layout controllers ----
    // The view settings, in the bits of the controller's options (1 paged ... 7 glyphs).
    enum ViewSetting : uint8_t
    {
        kPageLayout = 1u << 1,
        kUseFixedPageWidth = 1u << 2,
        kShowHiddenOnScreenText = 1u << 3,
        kHideHiddenOnPrinterText = 1u << 4,
        kEnableElementPositioning = 1u << 5,
        kEnableMarginCollapsing = 1u << 6,
        kShowGlyphsForPositionedObjects = 1u << 7,
    };
    // Reads "ShowFeatureButtons" and the seven view settings.
    void LoadViewSettings();
    uint8_t GetViewSettings() const { return mViewSettings; }
    void SetViewSettings(uint8_t settings) { mViewSettings = settings; }
    bool ShowsFeatureButtons() const { return mShowFeatureButtons; }
    // Left, right, top, bottom: the space around pages on screen.
    const CQZ_CSSLength& GetPageGap(int32_t side) const { return mPageGaps[side]; }
    // Only a preview limits the pages; 0 is no limit.
    int32_t GetPageLimit() const { return mPageLimit; }
    void SetPageLimit(int32_t limit) { mPageLimit = limit; }
    // Written by the layout controllers; saved with the document.
    int32_t GetPageCount() const { return mPageCount; }
    void SetPageCount(int32_t count) { mPageCount = count; }
    const CQZ_Point& GetLayoutSize() const { return mLayoutSize; }
    void SetLayoutSize(const CQZ_Point& size) { mLayoutSize = size; }
    bool IsEditing() const { return mEditing; }
    void SetEditing(bool on) { mEditing = on; }
    // Set while header and footer frames are edited: picks show them shaded, not outlined.
    bool HasHeaderFrameFlag() const { return mHeaderFrame; }
    void SetHeaderFrameFlag(bool on) { mHeaderFrame = on; }
    bool IsAborting() const { return mAborting; }
    void SetAborting(bool on) { mAborting = on; }
    // The document's address, for the file and URL variables.
    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL = url; }
    const CQZ_String& GetTitle() const { return mTitle; }
    void SetTitle(const CQZ_String& title) { mTitle = title; }

    // The variables every layout pass hands to headers, footers and variable elements.
    void FillVariables(CQZ_VariableTable& variables);
    // Repaints the panes that show the body; nothing to repaint until the panes have windows.
    virtual void RefreshPanes();

private:
    CQZ_HTMLDocument* moDocument = nullptr;
    CQZ_SpellChecker* moSpellChecker = nullptr;
    CQZ_VThreadLock mDocumentLock;
    CQZ_TextStatistics mTextStatistics;
    bool mShowFeatureButtons = true;
    uint8_t mViewSettings = kEnableElementPositioning | kEnableMarginCollapsing;
    CQZ_CSSLength mPageGaps[4] = {CQZ_CSSLength(10, QZ_CSS_VALUE_PX), CQZ_CSSLength(10, QZ_CSS_VALUE_PX),
                                  CQZ_CSSLength(10, QZ_CSS_VALUE_PX), CQZ_CSSLength(10, QZ_CSS_VALUE_PX)};
    int32_t mPageLimit = 0;
    int32_t mPageCount = 0;
    CQZ_Point mLayoutSize;
    bool mEditing = false;
    bool mAborting = false;
    bool mHeaderFrame = false;
    CQZ_URL mURL;
    CQZ_String mTitle;
};
