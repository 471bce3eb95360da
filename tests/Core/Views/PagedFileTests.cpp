// tmp
#include <gtest/gtest.h>

#include "QZ_VLayout.h"
#include "QZ_VPagedFile.h"
#include "QZ_VFrameDump.h"
#include "TestExport.h"
#include "TestSupport.h"

TEST(PagedFile, Debug)
{
    CQZ_VPagedFile paged;
    ASSERT_TRUE(paged.Read(L"Z:\\tmp\\s.html"));
    ASSERT_TRUE(paged.Parse());
    paged.Style();
    paged.Paginate();
}
