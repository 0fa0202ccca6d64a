#pragma once

// A handler with a fixed clock, English texts and sites and addresses made by hand, for the
// tests of the status vocabulary and the lists.

#include "api/handler.h"
#include "api/lookup.h"
#include "core/clock.h"
#include "model/address.h"
#include "model/site.h"
#include "testsupport.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

namespace StatusFixture {

// Noon of the day the tests take as today.
inline QDateTime testNow()
{
    return QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::LocalTime);
}

inline std::unique_ptr<Handler> makeHandler(const Views &views = Views())
{
    Clock::setSource(testNow);
    auto h = TestSupport::offlineHandler(views);
    h->session().setLanguage(1);
    return h;
}

inline Site &addSite(Handler &h, int id, const QString &name)
{
    Site *s = FindOrAddSite(h, id);
    s->Name = name;
    s->Visible = 1;
    // A site made by hand stands for one whose addresses have come.
    s->AddressesAnswered = true;
    return *s;
}

inline Address &addAddress(Handler &h, int siteId, const QString &id, const QString &name,
                           const QString &signalType, const QStringList &statuses = {},
                           const QString &stamp = QString(), const QStringList &extra = {})
{
    Address *a = FindOrAddAddress(h, id);
    h.addresses().setName(*a, name);
    a->SignalType = signalType;
    a->StatusList = statuses;
    a->LastTimestamp = stamp;
    a->ExtraInfo = extra;
    FindOrAddSite(h, siteId)->AddressList.add(id);
    return *a;
}

} // namespace StatusFixture
