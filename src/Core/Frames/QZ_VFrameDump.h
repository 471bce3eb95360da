// QZ_DumpFrameTree and QZ_DumpLayout: a frame tree, or a controller's pages, as text, one line per frame, for tests that compare trees.
#pragma once

class CQZ_ExportContext;
class CQZ_VFrame;
class CQZ_VLayout;

// Each frame's line: its class without "CQZ_VFrame_S_" ("Frame" for the base), kind, index range,
// rectangle, content rectangle, content path (when it shows an element) and its set flags by
// name; children one indent level deeper. A text frame's lines follow it one level deeper, each
// line's runs one more. Numbers have at most three decimals.
void QZ_DumpFrameTree(const CQZ_VFrame& root, CQZ_ExportContext& out);

// A first line "layout pages=N complete=yes|no extent=w,h", with " resume=" and the resume path
// joined by "/" when one is set (the extent is the partial one of an incomplete layout); then
// each page's tree one level deeper.
void QZ_DumpLayout(const CQZ_VLayout& layout, CQZ_ExportContext& out);
