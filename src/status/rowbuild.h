#pragma once

// Small builders shared by the list operations.

#include "status/listrow.h"
#include "status/pictures.h"

#include <QString>

inline ListRow headerRow(const QString &text, int height = 0, int tag = 0)
{
    ListRow r;
    r.purpose = ListRow::Header;
    r.text = text;
    r.height = height;
    r.tag = tag;
    return r;
}

inline ListRow itemRow(const QString &text, int height = 0, int tag = 0)
{
    ListRow r;
    r.text = text;
    r.height = height;
    r.tag = tag;
    return r;
}

// The header a list shows while the answer it is built from has not arrived: "Loading
// list..." in the secondary grey.
ListRow loadingListRow(int height = 0);

// A picture of the address image list; AdrImage::None leaves the row without one.
inline void setAdrPicture(ListRow &r, int index)
{
    r.pictureIndex = index;
    r.picture = AddressImageName(index);
}
