// QZ_DumpFrameTree: a frame tree as text, one line per frame, for tests that compare trees.
#pragma once

class CQZ_ExportContext;
class CQZ_VFrame;

// Each frame's line: its class without "CQZ_VFrame_S_" ("Frame" for the base), kind, index range,
// rectangle, content rectangle, content path (when it shows an element) and its set flags by
// name; children one indent level deeper. Numbers have at most three decimals.
void QZ_DumpFrameTree(const CQZ_VFrame& root, CQZ_ExportContext& out);
