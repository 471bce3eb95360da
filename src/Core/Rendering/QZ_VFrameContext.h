// CQZ_VFrameContext: the measuring context with its device, current font and font stack.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"

class CQP_SelectObjectGuard;
class CQZ_DocumentContext;
class CQZ_VariableTable;
class CQZ_VFont;
class CQZ_VFontTable;
struct HDC__;

class CQZ_VFrameContext : public CQZ_Exportable
{
public:
    enum ContextFlag : uint8_t
    {
        kConstructionFlag = 1u << 0,
        kPrinting = 1u << 1,
    };

    CQZ_VFrameContext(CQZ_DocumentContext* documentContext, bool constructionFlag);
    CQZ_VFrameContext(const CQZ_VFrameContext&) = delete;
    CQZ_VFrameContext& operator=(const CQZ_VFrameContext&) = delete;
    ~CQZ_VFrameContext() override;

    CQZ_DocumentContext* GetDocumentContext() const { return mDocumentContext; }
    bool IsPrinting() const { return (mContextFlags & kPrinting) != 0; }
    void SetPrinting(bool on);
    // Printing is device-exact; on screen pictures are placed on whole device pixels.
    bool SnapsToPixels() const { return !IsPrinting(); }
    // The offset added to frame coordinates to reach the coordinates of the walk.
    const CQZ_Point& GetOrigin() const { return mOrigin; }
    void SetOrigin(const CQZ_Point& origin) { mOrigin = origin; }
    // The document variables of a layout; null for other walks. Not owned.
    CQZ_VariableTable* GetVariables() const { return mVariables; }
    void SetVariables(CQZ_VariableTable* variables) { mVariables = variables; }

    // A screen device context the context uses but does not own; pair with DeleteDisplayDC.
    void CreateDisplayDC();
    void DeleteDisplayDC();
    HDC__* GetDC() const { return mDC; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }

    CQZ_VFontTable& GetFontTable() const;
    CQZ_VFont* GetCurrentFont() const { return mCurrentFont; }
    int32_t GetFontStackDepth() const { return mFontStack.GetSize(); }
    void PushFont(CQZ_VFont* font);
    void PopFont();

protected:
    // A device the context draws on but does not own (a window's paint device, for one).
    void UseDC(HDC__* dc);

private:
    // The current font is selected into the device through one guard, which puts the device's own
    // font back when no font is current and before the context lets the device go.
    void SelectCurrentFont();
    void ReleaseFontSelection();

    CQZ_DocumentContext* mDocumentContext;
    CQZ_VariableTable* mVariables = nullptr;
    CQZ_Point mOrigin;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    CQZ_VFont* mCurrentFont = nullptr;
    TQZ_ObjectArray<CQZ_VFont> mFontStack;
    uint8_t mContextFlags;
    HDC__* mDC = nullptr;
    bool mOwnsDC = false;
    CQP_SelectObjectGuard* moFontSelection = nullptr;
};

// The screen's "DISPLAY" device, one device unit per logical unit; the caller deletes it.
HDC__* QZ_CreateScreenDC();
