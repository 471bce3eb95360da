// The block kinds, tables, rows, cells and row groups, registered with the content factory.
#include "QZ_ContentTypes.h"

#include "QZ_BlockKinds.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Block_S_Figure.h"
#include "QZ_Content_S_Block_S_Form.h"
#include "QZ_Content_S_Block_S_List.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_Content_S_Block_S_TableRow.h"

namespace {

// Pairs each block type code with a function that makes an empty object of its class, and hands
// the pairs to the content factory. Make() gives every class the same plain signature, so that one
// table can hold them all; the new object belongs to the caller.
template <class TClass>
CQZ_Content* Make()
{
    return new TClass;
}

struct SQZ_BlockMaker
{
    int32_t type;
    QZ_ContentMaker maker;
};

// The code must be the class's own. The maker does not pass it on, and a class built on
// TQZ_BlockKind finds its type row by its own kType: code 20 makes a division, whose constructor
// looks up kTypeDiv. The codes run from 2 to 30, then 33.
constexpr SQZ_BlockMaker kBlockMakers[] = {
    {2, Make<CQZ_Content_S_Block_S_Address>},
    {3, Make<CQZ_Content_S_Block_S_Banner>},
    {4, Make<CQZ_Content_S_Block_S_Body>},
    {5, Make<CQZ_Content_S_Block_S_Blockquote>},
    {6, Make<CQZ_Content_S_Block_S_Caption>},
    {7, Make<CQZ_Content_S_Block_S_Credit>},
    {8, Make<CQZ_Content_S_Block_S_Footnote>},
    {9, Make<CQZ_Content_S_Block_S_Marquee>},
    {10, Make<CQZ_Content_S_Block_S_Preformatted>},
    {11, Make<CQZ_Content_S_Block_S_List_S_Numbered>},
    {12, Make<CQZ_Content_S_Block_S_List_S_Bullet>},
    {13, Make<CQZ_Content_S_Block_S_List_S_Directory>},
    {14, Make<CQZ_Content_S_Block_S_List_S_Menu>},
    {15, Make<CQZ_Content_S_Block_S_List_S_Definition>},
    {16, Make<CQZ_Content_S_Block_S_ListItem>},
    {17, Make<CQZ_Content_S_Block_S_Definition>},
    {18, Make<CQZ_Content_S_Block_S_Note>},
    {19, Make<CQZ_Content_S_Block_S_Form>},
    {20, Make<CQZ_Content_S_Block_S_Div>},
    {21, Make<CQZ_Content_S_Block_S_Figure>},
    {22, Make<CQZ_Content_S_Block_S_Plain>},
    {23, Make<CQZ_Content_S_Block_S_Listing>},
    {24, Make<CQZ_Content_S_Block_S_Table>},
    {25, Make<CQZ_Content_S_Block_S_TableRow>},
    {26, Make<CQZ_Content_S_Block_S_TableCell>},
    {27, Make<CQZ_Content_S_Block_S_TablePart_S_Body>},
    {28, Make<CQZ_Content_S_Block_S_TablePart_S_Footer>},
    {29, Make<CQZ_Content_S_Block_S_TablePart_S_Head>},
    {30, Make<CQZ_Content_S_Block_S_Xmp>},
    {33, Make<CQZ_Content_S_Block_S_Center>},
};

} // namespace

// Must run before content of these kinds is made through the factory, which learns of the makers
// in this table here.
void QZ_RegisterBlockClasses()
{
    for (const SQZ_BlockMaker& row : kBlockMakers)
        QZ_RegisterContentClass(row.type, row.maker);
}
