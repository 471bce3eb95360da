// QZ_DumpLayout: a layout controller's pages as text, for tests that compare layouts.
#pragma once

class CQZ_ExportContext;
class CQZ_VLayout;

// A first line "layout pages=N complete=yes|no extent=w,h", with " resume=" and the resume path
// joined by "/" when one is set (the extent is the partial one of an incomplete layout); then
// each page's tree one level deeper, as QZ_DumpFrameTree writes it.
void QZ_DumpLayout(const CQZ_VLayout& layout, CQZ_ExportContext& out);
