#include "status/lists.h"

#include "api/handler.h"
#include "lang/language.h"
#include "status/pictures.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"

namespace {
// The width the screens open with, for lists built while the status screen is not shown.
constexpr int kDefaultScreenWidth = 411;
} // namespace

ListRow loadingListRow(int height)
{
    ListRow r = headerRow(OrvaneTranslateText(QStringLiteral("LANG_GETTING_LIST")), height);
    r.textStyle.Colour = StatusColour::Secondary;
    return r;
}

int ListScreenWidth(const OrvaneHandlerClass &h)
{
    return h.views().status ? h.views().status->screenWidth() : kDefaultScreenWidth;
}

void SetAddressFilter(OrvaneHandlerClass &h, int filter)
{
    h.selection().setAddressFilter(filter);
    if (h.views().status)
        h.views().status->setFilterPicture(filter == 1 ? GeneralImage::FilterSelected
                                                       : GeneralImage::Filter);
}
