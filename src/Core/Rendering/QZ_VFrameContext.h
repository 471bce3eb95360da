// CQZ_VFrameContext: the context every walk over the frame tree carries, and the measuring context on its own.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"

class CQP_SelectObjectGuard;
class CQZ_Content;
class CQZ_CSSBorderBox;
class CQZ_CSSBorderSide;
class CQZ_DocumentContext;
class CQZ_String;
class CQZ_VariableTable;
class CQZ_VFont;
class CQZ_VFontTable;
class CQZ_VLine;
class CQZ_VParsedFormats;
struct HDC__;
struct HFONT__;
struct HWND__;

// The kinds of frame context, answered by GetKind.
enum CQZ_VFrameContextKind : int32_t
{
    kFrameContextMeasuring = 0,
    kFrameContextLayout = 1,
    kFrameContextDrawing = 2,
    kFrameContextPick = 3,
    kFrameContextHighlight = 4,
    kFrameContextStyleQuery = 5,
    kFrameContextUpdate = 6,
};

// A border side split for drawing, in points: the (adjusted) width, the outer part, the gap and the inner part.
struct CQZ_VBorderParts
{
    float mWidth = 0.0f;
    float mFirst = 0.0f;
    float mGap = 0.0f;
    float mSecond = 0.0f;
};

// Where the lines of one border side lie: the outer line, the inner line (empty for single-line
// styles) and the union of both.
struct CQZ_VBorderLines
{
    CQZ_Rect mFirst;
    CQZ_Rect mSecond;
    CQZ_Rect mUnion;
};

// Lengths are points. A context is a stack object that lives for one walk (or, as a measuring
// context, for one measurement between CreateDisplayDC and DeleteDisplayDC). Its fonts belong to
// the font tables; the font stack only remembers them and must be balanced by the callers.
// Device calls live in the _CP_Win32 file; text is measured through the fonts' glyph source.
class CQZ_VFrameContext : public CQZ_Exportable
{
public:
    enum ContextFlag : uint8_t
    {
        kConstructionFlag = 1u << 0,
        kPrinting = 1u << 1,
        kShowFormattingMarks = 1u << 2,
        kBrowserMode = 1u << 3,
        kPositioning = 1u << 4,
        kMarginCollapsing = 1u << 5,
        kShowGlyphs = 1u << 6,
        kPaged = 1u << 7,
    };
    // The bits the layout controller and the views overwrite from the controller's options.
    static constexpr uint8_t kLayoutOptionFlags = kPositioning | kMarginCollapsing | kShowGlyphs | kPaged;
    // Lines laid out in pages break this share of their width short of it, so that printing's
    // wider glyphs still fit.
    static constexpr float kPagedBreakMargin = 0.05f;

    enum ContextFlag2 : uint8_t
    {
        kPageWidthFromStyle = 1u << 0,
    };

    enum ViewFlag : uint8_t
    {
        kShowFeatureButtons = 1u << 0,
        kMarkStyleRuns = 1u << 1,
        kMarkNamedLinks = 1u << 2,
        kOuterResizeRectsForColumns = 1u << 3,
        kOuterResizeRectsForRows = 1u << 4,
        kSpellingMarks = 1u << 5,
    };

    static constexpr float kDefaultWidth = 400.0f;

    CQZ_VFrameContext(CQZ_DocumentContext* documentContext, bool constructionFlag);
    CQZ_VFrameContext(const CQZ_VFrameContext&) = delete;
    CQZ_VFrameContext& operator=(const CQZ_VFrameContext&) = delete;
    ~CQZ_VFrameContext() override;

    // Takes over the other context's device context, which it does not own.
    virtual void CopyFrom(const CQZ_VFrameContext& other);
    // Applies the clip rectangle to the device; only the drawing context has a device clip.
    virtual void SetClip();
    virtual void ClearClip();
    virtual CQZ_VFrameContextKind GetKind() const;

    CQZ_DocumentContext* GetDocumentContext() const { return mDocumentContext; }
    // The document variables of a layout; null for other walks. Not owned.
    CQZ_VariableTable* GetVariables() const { return mVariables; }
    void SetVariables(CQZ_VariableTable* variables) { mVariables = variables; }
    // The content parsed from each prefix format in this walk, made on first use.
    CQZ_VParsedFormats& GetParsedFormats();
    // 1 for the main flow of a layout, other values for header and footer templates, 0 otherwise.
    int32_t GetFlowLevel() const { return mFlowLevel; }
    void SetFlowLevel(int32_t level) { mFlowLevel = level; }

    const CQZ_Point& GetOrigin() const { return mOrigin; }
    void SetOrigin(const CQZ_Point& origin) { mOrigin = origin; }
    void MoveOrigin(float dx, float dy) { mOrigin = CQZ_Point(mOrigin.GetX() + dx, mOrigin.GetY() + dy); }
    const CQZ_Point& GetSecondFactors() const { return mSecondFactors; }
    void SetSecondFactors(const CQZ_Point& factors) { mSecondFactors = factors; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }
    void SetScale(float x, float y)
    {
        mScaleX = x;
        mScaleY = y;
    }

    // The line whose operation runs; each line operation saves, sets and restores it.
    CQZ_VLine* GetCurrentLine() const { return mCurrentLine; }
    void SetCurrentLine(CQZ_VLine* line) { mCurrentLine = line; }

    bool HasFlag(ContextFlag flag) const { return (mContextFlags & flag) != 0; }
    void SetFlag(ContextFlag flag, bool on);
    uint8_t GetContextFlags() const { return mContextFlags; }
    // Replaces the layout option bits (4 to 7) with those of `flags`.
    void SetLayoutOptionFlags(uint8_t flags);
    bool IsPrinting() const { return HasFlag(kPrinting); }
    void SetPrinting(bool on) { SetFlag(kPrinting, on); }
    // Printing is device-exact; on screen pictures are placed on whole device pixels.
    bool SnapsToPixels() const { return !IsPrinting(); }
    bool HasFlag2(ContextFlag2 flag) const { return (mContextFlags2 & flag) != 0; }
    void SetFlag2(ContextFlag2 flag, bool on);
    bool HasViewFlag(ViewFlag flag) const { return (mViewFlags & flag) != 0; }
    void SetViewFlag(ViewFlag flag, bool on);

    // The page width when it comes from the style; 400 points until the layout controller sets it.
    float GetDefaultWidth() const { return mDefaultWidth; }
    void SetDefaultWidth(float width) { mDefaultWidth = width; }
    const CQZ_Rect& GetAreaRect() const { return mAreaRect; }
    void SetAreaRect(const CQZ_Rect& rect) { mAreaRect = rect; }
    // Empty: no clipping, unless the clip hides everything.
    const CQZ_Rect& GetClipRect() const { return mClipRect; }
    // A clip narrowed to nothing (a rectangle pushed beside the clip) hides everything; it is
    // handed back for restoring as kHiddenClip, a rectangle of negative size.
    bool IsClipHidingAll() const { return mClipHidesAll; }
    static const CQZ_Rect kHiddenClip;
    int32_t GetFirstPage() const { return mFirstPage; }
    int32_t GetLastPage() const { return mLastPage; }
    void SetPageRange(int32_t first, int32_t last)
    {
        mFirstPage = first;
        mLastPage = last;
    }
    // The window of the view that runs the walk; form controls make their child windows in it.
    HWND__* GetWindow() const { return mWindow; }
    void SetWindow(HWND__* window) { mWindow = window; }
    int32_t GetPictureCount() const { return mPictureCount; }
    void CountPicture() { ++mPictureCount; }
    int32_t GetBlinkCount() const { return mBlinkCount; }
    void CountBlink() { ++mBlinkCount; }
    // Raised while a prefix frame, a floating frame or a movable positioned frame is entered.
    int32_t GetPrefixDepth() const { return mPrefixDepth; }
    void ChangePrefixDepth(int32_t by) { mPrefixDepth += by; }
    int32_t GetFloatDepth() const { return mFloatDepth; }
    void ChangeFloatDepth(int32_t by) { mFloatDepth += by; }
    int32_t GetPositionedDepth() const { return mPositionedDepth; }
    void ChangePositionedDepth(int32_t by) { mPositionedDepth += by; }
    // The view's current element, stored by the view before drawing.
    CQZ_Content* GetCurrentElement() const { return mCurrentElement; }
    void SetCurrentElement(CQZ_Content* element) { mCurrentElement = element; }

    // A screen device the context uses but does not own, with both scales at the pixel factor;
    // callers pair it with DeleteDisplayDC around every measurement.
    void CreateDisplayDC();
    void DeleteDisplayDC();
    // The device, with the current font selected into it (see SelectCurrentFont).
    HDC__* GetDC() const
    {
        if (moPendingFont)
            SelectPendingFont();
        return mDC;
    }

    // Conversions to and from the device: rounded to whole device units through the device mapping.
    int32_t LogicalToDeviceX(float length) const;
    int32_t LogicalToDeviceY(float length) const;
    int32_t DeviceToLogicalX(float length) const;
    int32_t DeviceToLogicalY(float length) const;
    int32_t LogicalToDeviceUnscaledX(float length) const;
    void ToContextOrigin(CQZ_Point& point) const;
    // Moved by the origin and scaled; no device mapping.
    void LogicalToDeviceRect(const CQZ_Rect& in, CQZ_Rect& out) const;
    // Each edge through LogicalToDeviceX/Y.
    void ToDeviceRect(const CQZ_Rect& in, CQZ_Rect& out) const;
    // Moves each edge to the nearest whole screen pixel (adjacent rectangles keep sharing their
    // edges); printing copies the input, and at scale 1 the output is left as the caller set it.
    void SnapRectToPixels(const CQZ_Rect& in, CQZ_Rect& out) const;
    // The size in points of a bitmap resource of the program; nothing is written when it is missing.
    void GetBitmapSize(int32_t resource, CQZ_Point& size) const;

    // Clipping, with rectangles in the walk's frame coordinates (the origin is added).
    bool IsRectVisible(const CQZ_Rect& rect) const;
    void PushClipRect(const CQZ_Rect& rect, CQZ_Rect& previous);
    void SetClipRect(const CQZ_Rect& rect);
    // The rectangle moved by the origin and cut to the clip rectangle; false when nothing is left
    // or no clip rectangle was set (the collecting walks add nothing then).
    bool CutToClip(const CQZ_Rect& rect, CQZ_Rect& inside) const;

    // The screen font table, or the printing table when printing.
    CQZ_VFontTable& GetFontTable() const;
    CQZ_VFont* GetCurrentFont() const { return mCurrentFont; }
    int32_t GetFontStackDepth() const { return mFontStack.GetSize(); }
    // The new font becomes current and is selected; the current one, if any, is stacked.
    void PushFont(CQZ_VFont* font);
    // The last stacked font becomes current again; with none stacked no font is current.
    void PopFont();
    // The line height of the current font; 0 without one.
    float GetFontHeight();
    // The layout advances of the text's characters in the current font.
    float MeasureText(const CQZ_String& text);
    void MeasureTextSize(const CQZ_String& text, CQZ_Point& size);
    // The text, shortened with dots to fit the width, into `result`; answers the width used.
    float FitText(const CQZ_String& text, CQZ_String& result, float available);

    // The side's width in points split by its style; an invisible side gives zeros.
    CQZ_VBorderParts SplitBorderWidth(const CQZ_CSSBorderSide& side) const;
    // The lines of the top (selector 0) or bottom (1) side, or of the left (0) or right (1) side,
    // around `rect`. Unless the rectangle is taken as given, it is widened across the adjacent
    // sides and the lines lie outside it; as given, they lie inside its edge.
    void GetHorizontalBorderRects(const CQZ_CSSBorderBox& box, int32_t selector, const CQZ_Rect& rect,
                                  CQZ_VBorderLines& lines, bool asGiven) const;
    void GetVerticalBorderRects(const CQZ_CSSBorderBox& box, int32_t selector, const CQZ_Rect& rect,
                                CQZ_VBorderLines& lines, bool asGiven) const;

protected:
    // A device the context draws on but does not own (a window's paint device, for one).
    void UseDC(HDC__* dc);
    // A device the context owns from now on and deletes when it ends (a printer's, for one).
    void TakeDC(HDC__* dc);

private:
    // The current font is selected into the device through one guard, which puts the device's own
    // font back before the context lets the device go; between fonts the last one stays selected.
    // A push or pop only notes the font; it reaches the device when the device is handed out.
    void SelectCurrentFont();
    void SelectPendingFont() const;
    void ReleaseFontSelection();
    float MeasureAdvance(int32_t code);
    // Whether the document's editor shows spelling marks (its spelling and first-view flags).
    static bool EditorShowsSpellingMarks(const CQZ_DocumentContext* context);

    CQZ_DocumentContext* mDocumentContext;
    CQZ_VariableTable* mVariables = nullptr;
    std::unique_ptr<CQZ_VParsedFormats> mParsedFormats;
    int32_t mFlowLevel = 0;
    CQZ_Point mOrigin;
    CQZ_Point mSecondFactors{1.0f, 1.0f};
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    CQZ_VLine* mCurrentLine = nullptr;
    CQZ_VFont* mCurrentFont = nullptr;
    TQZ_ObjectArray<CQZ_VFont> mFontStack{false};
    uint8_t mContextFlags;
    uint8_t mContextFlags2 = 0;
    float mDefaultWidth = kDefaultWidth;
    uint8_t mViewFlags = 0;
    CQZ_Rect mAreaRect;
    CQZ_Rect mClipRect;
    bool mClipHidesAll = false;
    int32_t mFirstPage = 0;
    int32_t mLastPage = 0;
    HWND__* mWindow = nullptr;
    int32_t mPictureCount = 0;
    int32_t mBlinkCount = 0;
    int32_t mPrefixDepth = 0;
    int32_t mFloatDepth = 0;
    int32_t mPositionedDepth = 0;
    CQZ_Content* mCurrentElement = nullptr;
    HDC__* mDC = nullptr;
    bool mOwnsDC = false;
    // The device's font is brought up to date when the device is handed out, also by const methods.
    mutable CQZ_VFont* moPendingFont = nullptr;
    mutable CQP_SelectObjectGuard* moFontSelection = nullptr;
    mutable HFONT__* mSelectedFont = nullptr;
};

// A memory device compatible with the screen (its resolution and fonts), one device unit per logical unit;
// the caller deletes it.
HDC__* QZ_CreateScreenDC();
