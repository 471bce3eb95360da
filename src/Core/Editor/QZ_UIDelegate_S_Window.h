// CQZ_UIDelegate_S_Window: the delegate of a top-level document editor, which writes into its frame's log and its status line.
#pragma once

#include "QZ_UIDelegate.h"

class CQZ_UILogSink;
class CQZ_VEditor;

// Lives on the user-interface thread only (workers get forwarders). Once closed, by the editor that
// goes before it, it changes nothing any more; without a log the log step is skipped, and without an
// editor the status line. Its questions are the plain delegate's.
class CQZ_UIDelegate_S_Window : public CQZ_UIDelegate
{
public:
    CQZ_UIDelegate_S_Window() = default;
    // The same log and editor.
    CQZ_UIDelegate_S_Window(const CQZ_UIDelegate_S_Window& other);

    CQZ_UIDelegate* Clone() const override;
    void ClearLog() override;
    void ShowMessage(const wchar_t* text) override;
    void ShowError(const wchar_t* text) override;
    // Only for a verbose user.
    void Trace(const wchar_t* text) override;
    void ShowStatus(const wchar_t* text) override;
    void Log(const wchar_t* text) override;
    void SetStatusText(const wchar_t* text) override;
    void Update() override;

    // Neither is owned.
    void SetLogControl(CQZ_UILogSink* log) { moLogControl = log; }
    void SetEditor(CQZ_VEditor* editor) { moEditor = editor; }
    // Appends the text at the end of the log.
    void AppendToLog(const wchar_t* text);

private:
    void ShowOnStatusLine(const wchar_t* text);

    CQZ_UILogSink* moLogControl = nullptr;
    CQZ_VEditor* moEditor = nullptr;
};
