// CQZ_UILogSink: what a window delegate writes its log into; the document frame's log edit control implements it.
#pragma once

#include "QZ_Object.h"

class CQZ_UILogSink : public CQZ_Object
{
public:
    virtual void ClearLog() = 0;
    // Appends the text at the end of the log.
    virtual void AppendToLog(const wchar_t* text) = 0;
    // Repaints the log.
    virtual void UpdateLog() = 0;
};
