// QZ_DumpFrameTree: a frame tree as text, one line per frame, for tests that compare trees.
#pragma once

#include <cstdint>

class CQZ_ExportContext;
class CQZ_IntArray;
class CQZ_VFrame;

// Each frame's line: its class without "CQZ_VFrame_S_" ("Frame" for the base), kind, index range,
// rectangle, content rectangle, content path (when it shows an element) and its set flags by
// name; children one indent level deeper. A text frame's lines follow it one level deeper, each
// line's runs one more. Numbers have at most three decimals.
void QZ_DumpFrameTree(const CQZ_VFrame& root, CQZ_ExportContext& out);
// The same tree from the current line on, its first line at the given indent level.
void QZ_DumpFrameAt(const CQZ_VFrame& frame, int32_t indent, CQZ_ExportContext& out);

// The dumps' forms of a number (at most three decimals) and of a content path (joined by "/").
void QZ_WriteDumpNumber(CQZ_ExportContext& out, float value);
void QZ_WriteDumpPath(CQZ_ExportContext& out, const CQZ_IntArray& path);
