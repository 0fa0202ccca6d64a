// A site's alarm notification rule made, changed and deleted by the client against the
// stand-in service over TLS, with the rules the service stores compared to the client's after
// every step.

#include "api/alarm.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "fakeviews.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "queuedrequests.h"
#include "standin.h"
#include "standinsession.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int SiteId = 12;

QString textOf(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

QJsonArray sortedTexts(const QJsonValue &list)
{
    QStringList texts;
    for (const QJsonValue &element : list.toArray())
        texts << textOf(element);
    texts.sort();
    return QJsonArray::fromStringList(texts);
}

// Rules as the service lists them, in a form where the client's and the service's compare: ids
// as texts, every list present and sorted, the records ordered by id.
QJsonObject comparable(const QJsonObject &rules)
{
    QJsonObject out;
    const std::pair<const char *, QStringList> kinds[] = {
        {"actions", {u"Address"_qs, u"TriggerList"_qs, u"ReceiverList"_qs}},
        {"receivers", {u"Name"_qs, u"SmsList"_qs, u"EmailList"_qs, u"UserList"_qs}}};
    for (const auto &[kind, fields] : kinds) {
        QList<QJsonObject> records;
        for (const QJsonValue &value : rules.value(QLatin1String(kind)).toArray()) {
            const QJsonObject record = value.toObject();
            QJsonObject kept{{u"Id"_qs, textOf(record.value(u"Id"_qs))}};
            for (const QString &field : fields) {
                kept.insert(field, field.endsWith(u"List"_qs)
                                       ? QJsonValue(sortedTexts(record.value(field)))
                                       : record.value(field));
            }
            records.append(kept);
        }
        std::sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"Id"_qs).toString() < b.value(u"Id"_qs).toString();
        });
        QJsonArray list;
        for (const QJsonObject &record : records)
            list.append(record);
        out.insert(QLatin1String(kind), list);
    }
    return out;
}

QJsonArray listOf(const SortedTextSet &set)
{
    return QJsonArray::fromStringList(set.items());
}

} // namespace

class TestAlarmRules : public StandinSessionTest
{
    Q_OBJECT

private:
    Site *site() const { return FindSite(*h, SiteId); }

    // The client's rules of the site, written as the service lists them.
    QJsonObject clientRules() const
    {
        QJsonArray actions;
        for (const auto &a : site()->Actions)
            actions.append(QJsonObject{{u"Id"_qs, a->Id},
                                       {u"Address"_qs, a->Address},
                                       {u"TriggerList"_qs, listOf(a->TriggerList)},
                                       {u"ReceiverList"_qs, listOf(a->ReceiverList)}});
        QJsonArray receivers;
        for (const auto &r : site()->Receivers)
            receivers.append(QJsonObject{{u"Id"_qs, r->Id},
                                         {u"Name"_qs, r->Name},
                                         {u"SmsList"_qs, listOf(r->SmsList)},
                                         {u"EmailList"_qs, listOf(r->EmailList)},
                                         {u"UserList"_qs, listOf(r->UserList)}});
        return comparable(QJsonObject{{u"actions"_qs, actions}, {u"receivers"_qs, receivers}});
    }
    QJsonObject serviceRules() { return comparable(standin.alarmRules(SiteId)); }
    // The first action or receiver the service holds for the site, as it lists it.
    QJsonObject serviceRecord(const char *kind)
    {
        return standin.alarmRules(SiteId).value(QLatin1String(kind)).toArray().at(0).toObject();
    }

private slots:
    void initTestCase() { startStandin(); }

    void init()
    {
        startSession();
        Login(*h, u"admin"_qs, standin.seedAccount(u"admin"_qs)[u"password"_qs].toString());
        QTRY_VERIFY_WITH_TIMEOUT(h->session().loggedIn(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(site() && !site()->AddressList.isEmpty(), Timeout);
        QCOMPARE(h->selection().siteId(), SiteId);

        // The alarm settings screen, shown: an action without a receiver asks for its own
        // whenever its details are shown.
        screens.alarmSettings.onPrintActionDetails = [this](const QString &id) {
            Site *s = FindSite(*h, h->selection().siteId());
            const AlarmAction *a = s ? FindAction(s->Actions, id) : nullptr;
            if (a && !FindLinkedReceiver(*a, s->Receivers))
                ConfigReceiver(*h, h->selection().siteId(), nullptr, ActionReceiverName(id));
        };
        // Opening it fetches the receivers, then the actions.
        GetSiteReceivers(*h, SiteId);
        GetSiteActions(*h, SiteId);
        settle();
        QCOMPARE(screens.alarmSettings.calls.count(u"rulesChanged %1"_qs.arg(SiteId)), 2);
    }
    void cleanup() { endSession(); }

    void ruleMadeChangedAndDeleted()
    {
        const QJsonObject none = clientRules();
        QCOMPARE(serviceRules(), none);

        // A new rule: the action, its own receiver, the action again linked to it.
        ConfigAction(*h, SiteId, nullptr);
        settle();
        QCOMPARE(site()->Actions.size(), size_t(1));
        AlarmAction *action = site()->Actions.front().get();
        const QString actionId = action->Id;
        Receiver *receiver = FindLinkedReceiver(*action, site()->Receivers);
        QVERIFY(receiver);
        QCOMPARE(receiver->Name, ActionReceiverName(actionId));
        QCOMPARE(action->Address, u"*"_qs);
        // Its details were shown once the service confirmed it.
        QVERIFY(screens.alarmSettings.calls.contains(u"actionSaved "_qs + actionId));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"NEW RECEIVER: "_qs).size(), 1);
        QCOMPARE(serviceRules(), clientRules());
        QVERIFY(serviceRules() != none);

        // Notified by SMS, and by e-mail at an address holding a quote and a backslash.
        QCOMPARE(SwitchNotification(*h, SiteId, *receiver, Notification::Sms),
                 NotificationSwitch::On);
        h->session().setEmail(u"o\"brien\\ops@example.com"_qs);
        QCOMPARE(SwitchNotification(*h, SiteId, *receiver, Notification::Email),
                 NotificationSwitch::On);
        settle();
        QCOMPARE(receiver->SmsList.items(),
                 QStringList{standin.seedAccount(u"admin"_qs)[u"SMS"_qs].toString()});
        QCOMPARE(serviceRules(), clientRules());
        QCOMPARE(serviceRecord("receivers")[u"EmailList"_qs],
                 QJsonValue(QJsonArray{h->session().email()}));

        // Two triggers, each sent as it is added.
        action->TriggerList.add(u"alarm:fire"_qs);
        ConfigAction(*h, SiteId, action);
        action->TriggerList.add(u"fault:*"_qs);
        ConfigAction(*h, SiteId, action);
        settle();
        QCOMPARE(action->TriggerList.count(), 2);
        QCOMPARE(serviceRules(), clientRules());

        // Another address watched.
        action->Address = site()->AddressList.at(0);
        ConfigAction(*h, SiteId, action);
        settle();
        QCOMPARE(serviceRules(), clientRules());
        QCOMPARE(serviceRecord("actions")[u"Address"_qs].toString(), site()->AddressList.at(0));

        // Deleted as the screen deletes it: its receivers, then the action, then the local
        // record; the answers fetch both lists again.
        for (const QString &id : action->ReceiverList.items())
            DeleteReceiver(*h, SiteId, id);
        DeleteAction(*h, SiteId, actionId);
        std::erase_if(site()->Actions, [&](const auto &a) { return a->Id == actionId; });
        action = nullptr;
        receiver = nullptr;
        settle();
        QCOMPARE(TestSupport::queuedPaths().mid(TestSupport::queuedPaths().size() - 4),
                 (QStringList{u"site/12/delreceiver"_qs, u"site/12/delaction"_qs,
                              u"site/12/receivers"_qs, u"site/12/actions"_qs}));
        QCOMPARE(clientRules(), none);
        QCOMPARE(serviceRules(), none);
        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).isEmpty());
        QVERIFY(TestSupport::logMessagesStartingWith(u"HTTP Error"_qs).isEmpty());
    }

    // An edit the service refuses was already applied to the record: the operator is told, and
    // the lists asked for again put the client back to what the service holds.
    void refusedEditIsUndone()
    {
        ConfigAction(*h, SiteId, nullptr);
        settle();
        QCOMPARE(site()->Actions.size(), 1u);
        AlarmAction *action = site()->Actions.front().get();
        const QJsonObject before = serviceRules();
        QCOMPARE(clientRules(), before);

        action->TriggerList.add(u"nosuchclass:fire"_qs);
        ConfigAction(*h, SiteId, action);
        action = nullptr; // the lists asked for again replace the record
        settle();
        QCOMPARE(serviceRules(), before);
        QCOMPARE(clientRules(), before);
        QCOMPARE(screens.dialogs.messages.size(), 1);
        QVERIFY2(screens.dialogs.messages.first().startsWith(
                     u"The alarm settings change was not saved: "_qs),
                 qPrintable(screens.dialogs.messages.first()));
    }

    void cleanupTestCase() { QVERIFY2(standin.stop(), qPrintable(standin.errorString())); }
};

QTEST_GUILESS_MAIN(TestAlarmRules)
#include "tst_alarmrules.moc"
