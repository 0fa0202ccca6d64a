#include "api/handler.h"
#include "api/lookup.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "lang/language.h"
#include "model/site.h"
#include "status/daylabel.h"
#include "status/lists.h"

namespace {

// Fields of a log line: time stamp, type, address, info, user, event code, raw info, raw
// address.
enum Field {
    StampField,
    TypeField,
    AddressField,
    InfoField,
    UserField,
    CodeField,
    RawInfoField,
    RawAddressField
};

// Lines may have fewer fields than the enum names; a missing one reads as empty.
QString field(const QStringList &f, Field i)
{
    return i < f.size() ? f.at(i) : QString();
}

LogRow logRow(const QStringList &f)
{
    const qsizetype n = f.size();
    QString main;
    if (n > CodeField && !f.at(CodeField).isEmpty())
        main = OrvaneTranslateCode(f.at(CodeField));
    if (main.isEmpty())
        main = field(f, TypeField);

    QString info;
    if (n > RawInfoField && !f.at(RawInfoField).isEmpty())
        info = OrvaneTranslateText(f.at(RawInfoField));
    if (info.isEmpty() && n > InfoField)
        info = f.at(InfoField);

    // For a door access the card holder, written "Card:Name" in the info; otherwise the user.
    QString third;
    if (field(f, CodeField) == QLatin1String("220")) {
        const QStringList parts = SplitFields(field(f, InfoField), u':');
        third = parts.size() > 1 ? parts.at(1) : field(f, InfoField);
    }
    if (third.isEmpty())
        third = field(f, UserField);

    LogRow r;
    r.eventText = main;
    r.eventCode = field(f, CodeField);
    r.addressId = n == 8 ? f.at(RawAddressField) : field(f, AddressField);
    if (n > 1) {
        const QString address = field(f, AddressField);
        if (info.isEmpty())
            r.placeText = address;
        else if (address == QLatin1String("-"))
            r.placeText = info;
        else
            r.placeText = address + QLatin1String(" | ") + info;
        r.userText = third;
        r.timeText = StampTime(f.at(StampField));
    }
    return r;
}

} // namespace

void PrintLogList(Handler &h, RowList<LogRow> &list)
{
    DebugLog(QStringLiteral("PrintLogList()"));
    // As the address list: rebuilt while the operator searches, the search applied to the new
    // rows; older events that only came in below are told to the views as inserted rows.
    {
        const ListUpdate update(list);
        list.clear();
        if (const Site *site = FindSite(h, h.selection().siteId())) {
            DebugLog(QStringLiteral("Site selected: ") + site->Name +
                     QStringLiteral(". logCount: ") + QString::number(site->LogList.size()));
            QString day;
            DayLabels labels;
            for (qsizetype i = 0; i < site->LogList.size(); ++i) {
                const QStringList f = SplitFields(site->LogList.at(i), u';');
                if (f.isEmpty())
                    continue;
                const QString date = StampDate(f.at(StampField));
                if (date != day) {
                    day = date;
                    LogRow header;
                    header.kind = LogRow::DayHeader;
                    header.eventText = labels.day(day);
                    list.append(std::move(header));
                }
                list.append(logRow(f));
            }
        }
    }
    list.endPullRefresh();
    DebugLog(QStringLiteral("PrintLogList() End"));
}
