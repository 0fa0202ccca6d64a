/*
 * Builds the loading row as an ordinary header, with its text colour set apart from the default.
 */
#include "status/lists.h"

#include "api/handler.h"
#include "lang/language.h"
#include "status/pictures.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"

ListRow loadingListRow(int height)
{
    ListRow r = headerRow(OrvaneTranslateText(QStringLiteral("LANG_GETTING_LIST")), height);
    r.textStyle.Colour = StatusColour::Secondary;
    return r;
}
