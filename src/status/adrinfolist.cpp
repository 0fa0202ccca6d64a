#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "status/daylabel.h"
#include "status/listrowmodel.h"
#include "status/lists.h"
#include "status/rowbuild.h"
#include "status/vocabulary.h"

namespace {

ListRow infoRow(const QString &label, const QString &value, quint32 valueColour, int tag = 0)
{
    ListRow r = itemRow(label, 0, tag);
    r.detail = value;
    r.textStyle.Colour = StatusColour::InfoLabel;
    r.detailStyle.Colour = valueColour;
    return r;
}

} // namespace

std::optional<bool> PrintAdrInfoList(Handler &h, ListRowModel &list, const QString &address)
{
    DebugLog(QStringLiteral("PrintAdrInfoList()"));
    const ListUpdate update(list);
    list.clear();
    const Address *a = FindAddress(h, address, 0);
    if (!a)
        return std::nullopt;
    const bool area = a->SignalType == QLatin1String("area");

    list.append(headerRow(QStringLiteral(" ")));

    ListRow name = infoRow(OrvaneTranslateText(QStringLiteral("LANG_NAME")), a->Name,
                           StatusColour::InfoValue, 1);
    setAdrPicture(name, AdrImage::TextFormat);
    name.accessory = QStringLiteral("more");
    list.append(std::move(name));

    const QString statusText = ParseStatusList(*a);
    ListRow status =
        infoRow(OrvaneTranslateText(QStringLiteral("LANG_STATUS")), statusText,
                IsStatusAlert(*a, statusText) ? StatusColour::Alert : StatusColour::InfoValue);
    if (area)
        setAdrPicture(status, AreaStatePicture(GetAreaState(*a)));
    else
        status.picture = QString::fromUtf16(PictureFire);
    list.append(std::move(status));

    ListRow changed = infoRow(OrvaneTranslateText(QStringLiteral("LANG_LAST_CHANGE")),
                              StampLabel(a->LastTimestamp), StatusColour::InfoValue);
    changed.picture = QString::fromUtf16(PictureClock);
    list.append(std::move(changed));

    const bool technician = HasRight(h, QStringLiteral("TECH_STAFF"));
    for (const QString &entry : a->ExtraInfo) {
        const QStringList parts = SplitFields(entry, u';');
        if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        const QString &key = parts.at(0);
        if (IsTechnicianReading(key) && !technician) {
            DebugLog(QStringLiteral("Ignore tech extra info: ") + key);
            continue;
        }
        // A reading without a text in the language table is not shown.
        const QString readingName = ParseExtraName(key);
        if (readingName == key)
            continue;
        ListRow r = infoRow(readingName, parts.at(1), StatusColour::InfoValue);
        setAdrPicture(r, ExtraPicture(key));
        list.append(std::move(r));
    }
    return area;
}
