// CQZ_LayoutUpdate: what changed in a document and how a layout controller brings its pages up to date.
#pragma once

#include <cstdint>

#include "QZ_ContentSelection.h"
#include "QZ_IntArray.h"
#include "QZ_Rect.h"
#include "QZ_URL.h"

class CQZ_DocumentContext;

// Built by whoever changes the document and carried by the update-layouts events to the panes;
// during a pass the frames read its start position and code and report the areas they changed
// into its dirty rectangle, which the views repaint afterwards. A plain record, copied by value.
class CQZ_VLayout;

class CQZ_LayoutUpdate
{
public:
    // Update codes, by what sends them. The controller dispatches on kFullLayout, kPicturesResized to
    // kLastFullWithBackground and kRangeRelayout; every other code relays incrementally from the
    // start position, and the frames tell the edits apart.
    enum Code : int32_t
    {
        kFullLayout = 1,
        kPasted = 2,              // a paste, replace-all or pasted table columns
        kTypedCharacters = 3,     // typed characters, not all of them letters or digits
        kTypedLetters = 4,        // typed letters and digits only
        kPicturesResized = 5,
        kBackgroundContinuation = 6,
        kBackgroundRequest = 7,
        kFirstFullWithBackground = 8, // 8 to 11: a full layout, the rest in the background
        kPaneRequest = 8,         // a body pane's own layout request
        kStylesChanged = 9,       // document tag, head, style sheets and their lists; parse-source
        kSpellingChanged = 10,    // spelling options, or spelling as you type switched on
        kStyleSheetsFetched = 11, // fetched style sheets arrived
        kLastFullWithBackground = 11,
        kBlockChanged = 12,       // block, border, table, local style, paragraph type, caption, cell span or variable
        kTextStyleChanged = 14,   // text styles, and text wrapped or unwrapped
        kRelayoutFromPage = 15,   // the pages from the start position's page on
        kDeletedInParagraph = 16, // a deletion inside one paragraph with nothing inserted
        kRangeRelayout = 17,
    };

    enum Flag : uint8_t
    {
        kCollectDirtyRects = 1u << 0,
        kStopAfterKeptPage = 1u << 1,
        kDropFollowingPages = 1u << 2,
        kUpdateEndsHere = 1u << 3,
        kRelaid = 1u << 4,
    };

    CQZ_LayoutUpdate() = default;
    // Shares the document context; owns its own URL, paths and selection.
    static CQZ_LayoutUpdate ConstructCopy(const CQZ_LayoutUpdate& other) { return other; }

    static bool IsFullWithBackground(int32_t code)
    {
        return code >= kFirstFullWithBackground && code <= kLastFullWithBackground;
    }
    static bool IsFullLayout(int32_t code) { return code == kFullLayout || IsFullWithBackground(code); }

    int32_t GetCode() const { return mCode; }
    void SetCode(int32_t code) { mCode = code; }
    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL = url; }
    bool GetURLFlag() const { return mURLFlag; }
    void SetURLFlag(bool on) { mURLFlag = on; }
    CQZ_ContentSelection& GetStartPosition() { return mStartPosition; }
    const CQZ_ContentSelection& GetStartPosition() const { return mStartPosition; }
    int32_t GetExtraValue() const { return mExtraValue; }
    void SetExtraValue(int32_t value) { mExtraValue = value; }
    // When not empty, the layout goes on at least to this position before it may stop below the visible area.
    CQZ_IntArray& GetDirtyEndPath() { return mDirtyEndPath; }
    const CQZ_IntArray& GetDirtyEndPath() const { return mDirtyEndPath; }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    // The one controller that carries the update out, or null for every body pane's.
    CQZ_VLayout* GetTarget() const { return moTarget; }
    void SetTarget(CQZ_VLayout* layout) { moTarget = layout; }
    void SetDocumentContext(CQZ_DocumentContext* context) { moDocumentContext = context; }

    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }

    int32_t GetBackgroundRequests() const { return mBackgroundRequests; }
    void SetBackgroundRequests(int32_t count) { mBackgroundRequests = count; }
    int32_t GetBackgroundRounds() const { return mBackgroundRounds; }
    void SetBackgroundRounds(int32_t count) { mBackgroundRounds = count; }

    // The dirty rectangle only grows during a pass; an empty rectangle adds nothing.
    void AddDirtyRect(const CQZ_Rect& rect);
    void ClearDirtyRect() { mDirtyRect.SetEmpty(); }
    const CQZ_Rect& GetDirtyRect() const { return mDirtyRect; }

private:
    int32_t mCode = 0;
    CQZ_URL mURL;
    bool mURLFlag = false;
    CQZ_ContentSelection mStartPosition;
    int32_t mExtraValue = 0;
    CQZ_IntArray mDirtyEndPath;
    CQZ_DocumentContext* moDocumentContext = nullptr;
    CQZ_VLayout* moTarget = nullptr;
    uint8_t mFlags = kCollectDirtyRects;
    int32_t mBackgroundRequests = 0;
    int32_t mBackgroundRounds = 0;
    CQZ_Rect mDirtyRect;
};
