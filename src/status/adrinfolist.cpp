/*
 * Rebuilds the information page of one address as label and value rows: a spacer, name, status and
 * last change, then the readings that pass the checks. The address is looked up on each call,
 * after the list is emptied, so an unknown id leaves no rows of an earlier address behind. Whether
 * the address is an area decides both the status picture and the result.
 */
#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/address.h"
#include "status/daylabel.h"
#include "status/lists.h"
#include "status/pictures.h"
#include "status/vocabulary.h"

namespace {

AddressInfoRow infoRow(AddressInfoRow::Kind kind, const QString &label, const QString &value,
                       const QString &picture,
                       AddressInfoRow::ValueState state = AddressInfoRow::Plain)
{
    AddressInfoRow r;
    r.kind = kind;
    r.label = label;
    r.value = value;
    r.valueState = state;
    r.picture = picture;
    return r;
}

} // namespace

std::optional<bool> PrintAdrInfoList(Handler &h, RowList<AddressInfoRow> &list,
                                     const QString &address)
{
    DebugLog(QStringLiteral("PrintAdrInfoList()"));
    // Opened before the clear, so the views keep the rows of before until the rebuild is done; as
    // a scope object it covers the early return too.
    const ListUpdate update(list);
    list.clear();
    const Address *a = FindAddress(h, address, 0);
    if (!a)
        return std::nullopt;
    const bool area = a->SignalType == QLatin1String("area");

    AddressInfoRow spacer;
    spacer.kind = AddressInfoRow::Spacer;
    spacer.label = QStringLiteral(" ");
    list.append(std::move(spacer));

    list.append(infoRow(AddressInfoRow::Name, OrvaneTranslateText(QStringLiteral("LANG_NAME")),
                        a->Name, AddressImageName(AdrImage::TextFormat)));

    // Kept in a variable because the same text is the row's value and what IsStatusAlert judges.
    const QString statusText = ParseStatusList(*a);
    list.append(infoRow(
        AddressInfoRow::Status, OrvaneTranslateText(QStringLiteral("LANG_STATUS")), statusText,
        area ? AddressImageName(AreaStatePicture(GetAreaState(*a)))
             : QString::fromUtf16(PictureFire),
        IsStatusAlert(*a, statusText) ? AddressInfoRow::Alert : AddressInfoRow::Plain));

    list.append(infoRow(AddressInfoRow::LastChange,
                        OrvaneTranslateText(QStringLiteral("LANG_LAST_CHANGE")),
                        StampLabel(a->LastTimestamp), QString::fromUtf16(PictureClock)));

    const bool technician = HasRight(h, QStringLiteral("TECH_STAFF"));
    for (const QString &entry : a->ExtraInfo) {
        const QStringList parts = SplitFields(entry, u';');
        // An entry reads key;value: "a;21" gives key "a" and value "21", further fields are
        // ignored, and "a" or "a;" gives no row.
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
        AddressInfoRow r = infoRow(AddressInfoRow::Reading, readingName, parts.at(1),
                                   AddressImageName(ExtraPicture(key)));
        // The label is translated, so the untranslated key goes along to identify the reading in
        // either language.
        r.readingKey = key;
        list.append(std::move(r));
    }
    return area;
}
