// A site's alarm actions and receivers: the bodies of the configuration requests, what each of
// the six answers does to the rules and to the alarm settings screen, the one receiver an
// action gets however often its details are shown, and the notification switches.

#include "api/alarm.h"
#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "core/text.h"
#include "fakeviews.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// The ids come in the container's order, so comparing two lists also checks the order of the
// records.
QStringList idsOf(const ReceiverRecords &receivers)
{
    QStringList ids;
    for (const auto &r : receivers)
        ids << r->Id;
    return ids;
}

QStringList idsOf(const ActionRecords &actions)
{
    QStringList ids;
    for (const auto &a : actions)
        ids << a->Id;
    return ids;
}

} // namespace

class TestAlarm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Handler> h;
    FakeScreens screens;
    Site *site = nullptr;

    void answer(int command, const QString &body, int id = 12)
    {
        h->HandleResponse(body, command, id);
    }
    AlarmAction *addAction(const QString &id, const QStringList &receivers = {})
    {
        AlarmAction *a = site->AddAction(std::make_unique<AlarmAction>(id));
        a->Address = u"*"_qs;
        for (const QString &r : receivers)
            a->ReceiverList.add(r);
        return a;
    }
    Receiver *addReceiver(const QString &id, const QString &name)
    {
        Receiver *r = site->AddReceiver(std::make_unique<Receiver>(id));
        r->Name = name;
        return r;
    }
    // What the screen does when it shows an action's details: an action without a receiver of
    // the site asks for its own.
    void actAsScreen()
    {
        screens.alarmSettings.onPrintActionDetails = [this](const QString &id) {
            Site *s = FindSite(*h, h->selection().siteId());
            const AlarmAction *a = s ? FindAction(s->Actions, id) : nullptr;
            if (a && !FindLinkedReceiver(*a, s->Receivers))
                ConfigReceiver(*h, h->selection().siteId(), nullptr, ActionReceiverName(id));
        };
    }

private slots:
    void init()
    {
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
        site = FindOrAddSite(*h, 12);
        h->selection().setSiteId(12);
    }
    void cleanup() { h.reset(); }

    void configBodies_data()
    {
        QTest::addColumn<QString>("kind"); // "action" or "receiver"; "new ..." without a record
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text"); // the action's address, or the receiver's name
        // The position in the list gives the meaning: for an action 0 is triggers and 1 receivers,
        // for a receiver 0 is SMS, 1 e-mail and 2 users. The "new ..." rows leave it empty, so
        // configBodies() must not index it for them.
        QTest::addColumn<QList<QStringList>>("lists"); // triggers, receivers / SMS, e-mail, users
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("post");

        // The triggers go in as fault:* and then alarm:fire but are sent the other way round,
        // because the set keeps them sorted.
        QTest::newRow("action, the documented example")
            << u"action"_qs << u"17"_qs << u"305"_qs
            << QList<QStringList>{{u"fault:*"_qs, u"alarm:fire"_qs}, {u"41"_qs}}
            << u"CONFIG ACTION: 12. Address: 305"_qs
            << uR"(site/12/addaction address=305&action_id=17&trigger_list=["alarm:fire","fault:*"]&receiver_list=["41"])"_qs;
        QTest::newRow("receiver, the documented example")
            << u"receiver"_qs << u"41"_qs << u"rcv_actionID_17"_qs
            << QList<QStringList>{{}, {}, {u"admin"_qs}}
            << u"CONFIG RECEIVER: 12. Receiver: rcv_actionID_17"_qs
            << uR"(site/12/addreceiver name=rcv_actionID_17&receiver_id=41&user_list=["admin"])"_qs;
        // An empty set leaves its member out of the body altogether; no empty array is sent. The
        // address import differs here, as it sends [] for an empty choice.
        QTest::newRow("action without triggers or receivers")
            << u"action"_qs << u"23"_qs << u"*"_qs << QList<QStringList>{{}, {}}
            << u"CONFIG ACTION: 12. Address: *"_qs
            << u"site/12/addaction address=*&action_id=23"_qs;
        // An id of "x" stands for a record without an id yet, so action_id is left out. The next
        // row expects the same of an empty id.
        QTest::newRow("action id x")
            << u"action"_qs << u"x"_qs << u"7"_qs << QList<QStringList>{{u"alarm:fire"_qs}, {}}
            << u"CONFIG ACTION: 12. Address: 7"_qs
            << uR"(site/12/addaction address=7&trigger_list=["alarm:fire"])"_qs;
        QTest::newRow("action id empty")
            << u"action"_qs << QString() << u"7"_qs << QList<QStringList>{{}, {u"41"_qs}}
            << u"CONFIG ACTION: 12. Address: 7"_qs
            << uR"(site/12/addaction address=7&receiver_list=["41"])"_qs;
        QTest::newRow("receiver id x")
            << u"receiver"_qs << u"x"_qs << u"r"_qs << QList<QStringList>{{u"+4670111"_qs}, {}, {}}
            << u"CONFIG RECEIVER: 12. Receiver: r"_qs
            << uR"(site/12/addreceiver name=r&sms_list=["+4670111"])"_qs;
        QTest::newRow("receiver id empty, SMS set empty")
            << u"receiver"_qs << QString() << u"r"_qs
            << QList<QStringList>{{}, {u"a@x.se"_qs}, {u"anna"_qs}}
            << u"CONFIG RECEIVER: 12. Receiver: r"_qs
            << uR"(site/12/addreceiver name=r&email_list=["a@x.se"]&user_list=["anna"])"_qs;
        QTest::newRow("several elements in set order")
            << u"receiver"_qs << u"5"_qs << u"r"_qs
            << QList<QStringList>{{u"+4670222"_qs, u"+4670111"_qs},
                                  {u"B@x.se"_qs, u"a@x.se"_qs},
                                  {}}
            << u"CONFIG RECEIVER: 12. Receiver: r"_qs
            << uR"(site/12/addreceiver name=r&receiver_id=5&sms_list=["+4670111","+4670222"]&email_list=["a@x.se","B@x.se"])"_qs;
        // Quote and backslash are escaped inside the elements, while the ampersands stay bare in
        // the name and in the list, since the expected text is the one before encoding.
        QTest::newRow("quote, backslash and ampersand in elements")
            << u"receiver"_qs << u"5"_qs << u"r & s"_qs
            << QList<QStringList>{{}, {u"o\"neil@x.se"_qs, u"a&b@x.se"_qs}, {u"dom\\anna"_qs}}
            << u"CONFIG RECEIVER: 12. Receiver: r & s"_qs
            << u"site/12/addreceiver name=r & s&receiver_id=5&email_list=[\"a&b@x.se\",\"o\\\"neil@x.se\"]&user_list=[\"dom\\\\anna\"]"_qs;
        QTest::newRow("letters beyond Latin-1 and a tab")
            << u"receiver"_qs << u"5"_qs << u"r"_qs
            << QList<QStringList>{{}, {}, {u"Łukasz"_qs, u"Åsa\tB"_qs}}
            << u"CONFIG RECEIVER: 12. Receiver: r"_qs
            << u"site/12/addreceiver name=r&receiver_id=5&user_list=[\"Åsa\\tB\",\"\\u0141ukasz\"]"_qs;
        // Without a record the body holds just the address *, with neither an id nor lists.
        QTest::newRow("new action")
            << u"new action"_qs << QString() << QString() << QList<QStringList>{}
            << u"NEW ACTION: 12"_qs << u"site/12/addaction address=*"_qs;
        QTest::newRow("new receiver")
            << u"new receiver"_qs << QString() << u"rcv_actionID_17"_qs << QList<QStringList>{}
            << u"NEW RECEIVER: 12"_qs << u"site/12/addreceiver name=rcv_actionID_17"_qs;
    }

    void configBodies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, lists);
        QFETCH(QString, logLine);
        QFETCH(QString, post);

        if (kind == u"action"_qs) {
            AlarmAction action(id);
            action.Address = text;
            for (const QString &t : lists[0])
                action.TriggerList.add(t);
            for (const QString &r : lists[1])
                action.ReceiverList.add(r);
            ConfigAction(*h, 12, &action);
        } else if (kind == u"receiver"_qs) {
            Receiver receiver(id);
            receiver.Name = text;
            for (const QString &s : lists[0])
                receiver.SmsList.add(s);
            for (const QString &e : lists[1])
                receiver.EmailList.add(e);
            for (const QString &u : lists[2])
                receiver.UserList.add(u);
            QVERIFY(ConfigReceiver(*h, 12, &receiver, u"ignored"_qs));
        } else if (kind == u"new action"_qs) {
            ConfigAction(*h, 12, nullptr);
        } else {
            QVERIFY(ConfigReceiver(*h, 12, nullptr, text));
        }
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{post});
        const QString verb = logLine.section(u':', 0, 0) + u':';
        QCOMPARE(TestSupport::logMessagesStartingWith(verb), QStringList{logLine});
    }

    void fetchAndDeleteRequests()
    {
        GetSiteReceivers(*h, 12);
        GetSiteActions(*h, 12);
        DeleteReceiver(*h, 12, u"41"_qs);
        DeleteAction(*h, 12, u"17"_qs);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"GET SITE "_qs),
                 (QStringList{u"GET SITE RECEIVERS: 12"_qs, u"GET SITE ACTIONS: 12"_qs}));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"DELETE "_qs),
                 (QStringList{u"DELETE RECEIVER: 12. Receiver: 41"_qs,
                              u"DELETE ACTION: 12. Action: 17"_qs}));
        // The first goes out at once, the other three wait behind it in the order asked. The
        // deletions are confirmed, and each confirmation asks for its list again (see
        // deleteAnswersFetchAgain); the lists fail as unreachable, which asks nothing more.
        QCOMPARE(TestSupport::sentSoFar(*h),
                 (QStringList{u"site/12/receivers"_qs, u"<3 requests still queued>"_qs}));
        TestSupport::recorder(*h).answer(u"site/12/delreceiver"_qs, 200, u"status-ok.json"_qs);
        TestSupport::recorder(*h).answer(u"site/12/delaction"_qs, 200, u"status-ok.json"_qs);
        QCOMPARE(
            TestSupport::sentPaths(*h),
            (QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs, u"site/12/delreceiver"_qs,
                         u"site/12/delaction"_qs, u"site/12/receivers"_qs, u"site/12/actions"_qs}));
        QCOMPARE(TestSupport::sentPosts(*h), (QStringList{u"site/12/delreceiver receiver_id=41"_qs,
                                                          u"site/12/delaction action_id=17"_qs}));
    }

    // How one element's trigger and receiver lists are read, with the lines they log.
    void actionListMembers_data()
    {
        QTest::addColumn<QString>("lists"); // the element's members after Id, Address, ...
        QTest::addColumn<QStringList>("triggers");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QStringList>("lines");

        // The count and the trigger lines follow the array, four elements, while the set ends up
        // with two. Case is ignored when looking for duplicates, and the spelling that came first
        // stays.
        QTest::newRow("same trigger twice and in upper case")
            << uR"("TriggerList":["alarm:fire","fault:*","ALARM:FIRE","alarm:fire"],
                   "ReceiverList":["41"])"_qs
            << QStringList{u"alarm:fire"_qs, u"fault:*"_qs} << QStringList{u"41"_qs}
            << QStringList{u"TriggerList count: 4"_qs, u"Trigger: alarm:fire"_qs,
                           u"Trigger: fault:*"_qs,     u"Trigger: ALARM:FIRE"_qs,
                           u"Trigger: alarm:fire"_qs,  u"ReceiverList count: 1"_qs,
                           u"Receiver: 41"_qs};
        // Numbers are taken as texts and sorted as such: "12", "41", "7". The log keeps the order
        // of the answer, 41, 7, 12.
        QTest::newRow("receiver ids as numbers, ordered as texts")
            << uR"("ReceiverList":[41,7,"12"])"_qs << QStringList{}
            << QStringList{u"12"_qs, u"41"_qs, u"7"_qs}
            << QStringList{u"ReceiverList count: 3"_qs, u"Receiver: 41"_qs, u"Receiver: 7"_qs,
                           u"Receiver: 12"_qs};
        // A missing list is no error: nothing is logged and the set stays empty.
        QTest::newRow("no lists") << QString() << QStringList{} << QStringList{} << QStringList{};
        // A text in place of the array logs an error instead of a count, and reading goes on with
        // the receivers.
        QTest::newRow("trigger list no array")
            << uR"("TriggerList":"alarm:fire","ReceiverList":["41"])"_qs << QStringList{}
            << QStringList{u"41"_qs}
            << QStringList{u"Parse TriggerList error"_qs, u"ReceiverList count: 1"_qs,
                           u"Receiver: 41"_qs};
        // The object in second place ends the reading of that list: fault:* stays and alarm:fire
        // is not reached, though the count of 3 was logged before. The receiver list is still
        // read, and its nested array ends it at the first element.
        QTest::newRow("an element that is no value keeps what came before")
            << uR"("TriggerList":["fault:*",{"x":1},"alarm:fire"],"ReceiverList":[["41"]])"_qs
            << QStringList{u"fault:*"_qs} << QStringList{}
            << QStringList{u"TriggerList count: 3"_qs, u"Trigger: fault:*"_qs,
                           u"Parse TriggerList error"_qs, u"ReceiverList count: 1"_qs,
                           u"Parse ReceiverList error"_qs};
    }

    void actionListMembers()
    {
        QFETCH(QString, lists);
        QFETCH(QStringList, triggers);
        QFETCH(QStringList, receivers);
        QFETCH(QStringList, lines);

        answer(CMD_GET_SITE_ACTIONS,
               uR"([{"Id":"17","Address":"305","SiteID":12,"Owner":"anna")"_qs +
                   (lists.isEmpty() ? QString() : u","_qs + lists) + u"}]"_qs);
        QCOMPARE(site->Actions.size(), size_t(1));
        const AlarmAction &a = *site->Actions.front();
        QCOMPARE(a.TriggerList.items(), triggers);
        QCOMPARE(a.ReceiverList.items(), receivers);
        QStringList listLines;
        for (const QString &m : TestSupport::logMessages()) {
            if (m.contains(u"List"_qs) || m.startsWith(u"Trigger: "_qs) ||
                m.startsWith(u"Receiver: "_qs))
                listLines << m;
        }
        QCOMPARE(listLines, lines);
    }

    void listAnswersReplaceTheSiteRules()
    {
        addAction(u"1"_qs);
        addReceiver(u"2"_qs, u"old"_qs);
        answer(CMD_GET_SITE_RECEIVERS,
               uR"([{"Id":41,"Name":"rcv_actionID_17","SiteID":12,"Owner":"anna",
                     "SmsList":["+4670111"],"EmailList":"a@x.se","UserList":["anna",null]},
                    {"Id":"42","Name":"other","SiteID":"12","Owner":""}])"_qs);
        QCOMPARE(idsOf(site->Receivers), (QStringList{u"41"_qs, u"42"_qs}));
        const Receiver &r = *site->Receivers.front();
        QCOMPARE(r.Name, u"rcv_actionID_17"_qs);
        QCOMPARE(r.SiteID, u"12"_qs);
        QCOMPARE(r.Owner, u"anna"_qs);
        QCOMPARE(r.SmsList.items(), QStringList{u"+4670111"_qs});
        QVERIFY(r.EmailList.isEmpty());
        QCOMPARE(r.UserList.items(), QStringList{u"anna"_qs});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Parse "_qs),
                 (QStringList{u"Parse EmailList error"_qs, u"Parse UserList error"_qs}));
        QCOMPARE(TestSupport::logMessages().filter(u"Receivers array count"_qs),
                 QStringList{
                     u"Response: CMD_GET_SITE_RECEIVERS. Receivers array count: 2. Site: 12"_qs});

        answer(CMD_GET_SITE_ACTIONS, uR"([{"Id":"17","Address":"305","SiteID":"12","Owner":"anna"},
                    {"Id":"18","Address":"*","SiteID":"12","Owner":"anna"}])"_qs);
        QCOMPARE(idsOf(site->Actions), (QStringList{u"17"_qs, u"18"_qs}));
        QCOMPARE(site->Actions.front()->Address, u"305"_qs);
        QCOMPARE(screens.alarmSettings.calls,
                 (QStringList{u"rulesChanged 12"_qs, u"rulesChanged 12"_qs}));

        // Another site's lists, a site not in the model, and answers that are no lists change
        // nothing here; an element without an id ends the handling after the ones before it.
        screens.alarmSettings.calls.clear();
        answer(CMD_GET_SITE_ACTIONS, u"[]"_qs, 99);
        answer(CMD_GET_SITE_RECEIVERS, u"[]"_qs, 99);
        QCOMPARE(FindSite(*h, 99), nullptr);
        for (int command : {int(CMD_GET_SITE_ACTIONS), int(CMD_GET_SITE_RECEIVERS)}) {
            h->HttpComplete(u"url"_qs, 200, QByteArray("{\"Status\":\"error\"}"), QString(),
                            command, 12);
            h->HttpComplete(u"url"_qs, 200, QByteArray("<html>"), QString(), command, 12);
        }
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error: "_qs).size(), 4);
        QCOMPARE(idsOf(site->Actions), (QStringList{u"17"_qs, u"18"_qs}));
        QCOMPARE(idsOf(site->Receivers), (QStringList{u"41"_qs, u"42"_qs}));
        h->HttpComplete(u"url"_qs, 200,
                        QByteArray(R"([{"Id":"20","Address":"*","SiteID":"12","Owner":""},
                                       {"Address":"*"}])"),
                        QString(), CMD_GET_SITE_ACTIONS, 12);
        QCOMPARE(idsOf(site->Actions), QStringList{u"20"_qs});
        QVERIFY(screens.alarmSettings.calls.isEmpty());
    }

    // The answer to a receiver request, for a site with actions 17 and 23, 23 linked to
    // receiver 50.
    void configReceiverAnswer_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("onDisplay");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QStringList>("linkedTo17");
        QTest::addColumn<QStringList>("linkedTo23");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("posts");

        const QString created = uR"({"Status":"ok","ID":"41","Name":"rcv_actionID_17"})"_qs;
        const QStringList both{u"50"_qs, u"41"_qs};
        const QStringList only50{u"50"_qs};
        const QString send17 =
            uR"(site/12/addaction address=*&action_id=17&receiver_list=["41"])"_qs;
        QTest::newRow("new receiver, linked to the action on display")
            << true << u"17"_qs << created << both << QStringList{u"41"_qs} << only50
            << QStringList{u"actionChanged 17"_qs} << QStringList{send17};
        QTest::newRow("existing receiver changes nothing")
            << true << u"23"_qs << uR"({"Status":"ok","ID":"50","Name":"renamed"})"_qs << only50
            << QStringList{} << only50 << QStringList{} << QStringList{};
        // The receiver is linked to the action its name names whatever the screen shows, so no
        // action is left with a receiver it does not know of.
        QTest::newRow("no action on display: linked all the same")
            << true << QString() << created << both << QStringList{u"41"_qs} << only50
            << QStringList{} << QStringList{send17};
        QTest::newRow("action id not above 0: linked all the same")
            << true << u"0"_qs << created << both << QStringList{u"41"_qs} << only50
            << QStringList{} << QStringList{send17};
        QTest::newRow("screen not shown: linked all the same")
            << false << u"17"_qs << created << both << QStringList{u"41"_qs} << only50
            << QStringList{} << QStringList{send17};
        QTest::newRow("a name of no action, no action on display: linked to none")
            << true << QString() << uR"({"Status":"ok","ID":"41","Name":"night shift"})"_qs << both
            << QStringList{} << only50 << QStringList{} << QStringList{};
        QTest::newRow("refused") << true << u"17"_qs << uR"({"Status":"error","ID":"41"})"_qs
                                 << only50 << QStringList{} << only50 << QStringList{}
                                 << QStringList{};
        // The user opened action 23 before the answer for 17's receiver came.
        QTest::newRow("another action on display by now")
            << true << u"23"_qs << created << both << QStringList{u"41"_qs} << only50
            << QStringList{u"actionChanged 23"_qs} << QStringList{send17};
    }

    void configReceiverAnswer()
    {
        QFETCH(bool, shown);
        QFETCH(QString, onDisplay);
        QFETCH(QString, reply);
        QFETCH(QStringList, receivers);
        QFETCH(QStringList, linkedTo17);
        QFETCH(QStringList, linkedTo23);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, posts);

        const AlarmAction *a17 = addAction(u"17"_qs);
        const AlarmAction *a23 = addAction(u"23"_qs, {u"50"_qs});
        addReceiver(u"50"_qs, u"rcv_actionID_23"_qs);
        // The screen tells the selection which action it shows while it is on show.
        h->selection().setAlarmActionOnDisplay(shown ? onDisplay : QString());
        answer(CMD_CONFIG_RECEIVER, reply, 0);

        QCOMPARE(idsOf(site->Receivers), receivers);
        QCOMPARE(a17->ReceiverList.items(), linkedTo17);
        QCOMPARE(a23->ReceiverList.items(), linkedTo23);
        QCOMPARE(screens.alarmSettings.calls, calls);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"CMD_CONFIG_RECEIVER RESPONSE OK"_qs).size(),
                 1);
        if (receivers.size() == 2) {
            const Receiver &r = *site->Receivers.back();
            QCOMPARE(r.Name,
                     reply.contains(u"night"_qs) ? u"night shift"_qs : u"rcv_actionID_17"_qs);
            QCOMPARE(r.SiteID, u"12"_qs);
        }
        // Last, as it runs the event loop: the action sent fails as unreachable, and that asks
        // for the lists again (GETs only), so every POST the answer queued is in this list.
        QCOMPARE(TestSupport::sentPosts(*h), posts);
    }

    // The answer to an action request, for a site holding action 17 and, where "exists",
    // action 30 watching address 305.
    void configActionAnswer_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("calls");

        const QStringList both{u"17"_qs, u"30"_qs};
        const QStringList switched{u"actionSaved 30"_qs};
        const QString ok30 = uR"({"Status":"ok","ID":"30"})"_qs;
        QTest::newRow("new action") << false << ok30 << both << switched;
        QTest::newRow("existing action: its details are shown")
            << true << uR"({"Status":"ok","ID":30})"_qs << both << switched;
        QTest::newRow("refused") << false << uR"({"Status":"no","ID":"30"})"_qs
                                 << QStringList{u"17"_qs} << QStringList{};
    }

    void configActionAnswer()
    {
        QFETCH(bool, exists);
        QFETCH(QString, reply);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, calls);

        addAction(u"17"_qs);
        if (exists) {
            AlarmAction *a = addAction(u"30"_qs, {u"41"_qs});
            a->Address = u"305"_qs;
        }
        answer(CMD_CONFIG_ACTION, reply, 0);

        QCOMPARE(idsOf(site->Actions), actions);
        QCOMPARE(screens.alarmSettings.calls, calls);
        // A refusal asks for the site's rules again (see refusedChanges).
        QCOMPARE(TestSupport::sentPaths(*h).isEmpty(), reply.contains(u"\"ok\""_qs));
        if (const AlarmAction *a = FindAction(site->Actions, u"30"_qs)) {
            // A new action watches every address; an existing one is left as it was.
            QCOMPARE(a->Address, exists ? u"305"_qs : u"*"_qs);
            QCOMPARE(a->SiteID, exists ? QString() : u"12"_qs);
            QCOMPARE(a->ReceiverList.count(), exists ? 1 : 0);
        }
    }

    // A refused change, an "ok" that names no record, or a failed request: the operator is
    // told why, nothing is made of the answer, and the site's rules are asked for again so the
    // screen shows what the service holds.
    void refusedChanges_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("reply"); // empty: the request failed with the message
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("logLine");

        const QString notSaved = u"The alarm settings change was not saved"_qs;
        QTest::newRow("action refused with a reason")
            << int(CMD_CONFIG_ACTION) << uR"({"Status":"error","Reason":"unknown trigger"})"_qs
            << QString() << QStringList{notSaved + u": unknown trigger"_qs}
            << u"Alarm rule change failed: unknown trigger"_qs;
        QTest::newRow("receiver refused without a reason")
            << int(CMD_CONFIG_RECEIVER) << uR"({"Status":"error","ID":"41"})"_qs << QString()
            << QStringList{notSaved + u": error"_qs} << u"Alarm rule change failed: error"_qs;
        QTest::newRow("action created without an id")
            << int(CMD_CONFIG_ACTION) << uR"({"Status":"ok","ID":""})"_qs << QString()
            << QStringList{notSaved} << u"CMD_CONFIG_ACTION RESPONSE without ID"_qs;
        QTest::newRow("receiver created without an id")
            << int(CMD_CONFIG_RECEIVER) << uR"({"Status":"ok","ID":"","Name":"rcv_actionID_17"})"_qs
            << QString() << QStringList{notSaved} << u"CMD_CONFIG_RECEIVER RESPONSE without ID"_qs;
        const QString badRequest = u"HTTP/1.1 400 Bad Request"_qs;
        for (const int command :
             {CMD_CONFIG_ACTION, CMD_CONFIG_RECEIVER, CMD_DELETE_ACTION, CMD_DELETE_RECEIVER}) {
            QTest::addRow("request %d failed", command)
                << command << QString() << badRequest
                << QStringList{notSaved + u": "_qs + badRequest}
                << u"Alarm rule change failed: "_qs + badRequest;
        }
        // The handler tells of a refused right in its own words; no second message.
        QTest::newRow("forbidden")
            << int(CMD_CONFIG_ACTION) << QString() << u"HTTP/1.1 403 Forbidden"_qs
            << QStringList{u"Unauthorized access"_qs}
            << u"Alarm rule change failed: HTTP/1.1 403 Forbidden"_qs;
    }
    void refusedChanges()
    {
        QFETCH(int, command);
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        QFETCH(QStringList, messages);
        QFETCH(QString, logLine);
        addAction(u"17"_qs);
        h->selection().setAlarmActionOnDisplay(u"17"_qs);
        if (reply.isEmpty())
            h->HttpError(failure, command, TestSupport::statusOfFailure(failure));
        else
            answer(command, reply, 0);

        QCOMPARE(screens.dialogs.messages, messages);
        QVERIFY(TestSupport::logMessages().contains(logLine));
        // The lists fail as unreachable once sent, which asks for nothing more.
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs}));
        QCOMPARE(idsOf(site->Actions), QStringList{u"17"_qs});
        QVERIFY(site->Receivers.empty());
        QVERIFY(FindAction(site->Actions, u"17"_qs)->ReceiverList.isEmpty());
        QCOMPARE(screens.alarmSettings.calls, QStringList());
    }

    // A list answer that comes while an edit of an action is on its way keeps the edit (the
    // next edit would otherwise undo it on the service); once the edit is answered, or has
    // failed, the list is asked for again, once.
    void listAnswerKeepsAnEditUnderWay_data()
    {
        QTest::addColumn<QString>("ending"); // the edit's answer; empty: it failed
        QTest::newRow("answered") << uR"({"Status":"ok","ID":"17"})"_qs;
        QTest::newRow("refused") << uR"({"Status":"error","Reason":"no"})"_qs;
        QTest::newRow("failed") << QString();
    }
    void listAnswerKeepsAnEditUnderWay()
    {
        QFETCH(QString, ending);
        AlarmAction *a = addAction(u"17"_qs);
        addAction(u"18"_qs);
        a->Address = u"301"_qs;
        a->TriggerList.add(u"alarm:fire"_qs);
        ConfigAction(*h, 12, a);
        const QString list = uR"([{"Id":"17","Address":"*","SiteID":"12","Owner":"o"},
                 {"Id":"18","Address":"305","SiteID":"12","Owner":"o"}])"_qs;
        answer(CMD_GET_SITE_ACTIONS, list);

        QCOMPARE(idsOf(site->Actions), (QStringList{u"17"_qs, u"18"_qs}));
        const AlarmAction *kept = FindAction(site->Actions, u"17"_qs);
        QCOMPARE(kept->Address, u"301"_qs);
        QCOMPARE(kept->TriggerList.items(), QStringList{u"alarm:fire"_qs});
        QCOMPARE(FindAction(site->Actions, u"18"_qs)->Address, u"305"_qs);
        QCOMPARE(TestSupport::sentSoFar(*h), QStringList{u"site/12/addaction"_qs});

        // The edit's answer, or its failure, while the edit is still what the transport has
        // under way: what it asks for waits behind it. The handler keeps the waiting paths as
        // a set, so as many queued requests as distinct paths means none is there twice.
        if (ending.isEmpty())
            h->HttpError(u"HTTP/1.1 400 Bad Request"_qs, CMD_CONFIG_ACTION, 400);
        else
            answer(CMD_CONFIG_ACTION, ending, 0);
        // A refusal or a failure asks for both lists (see refusedChanges).
        const QSet<QString> waiting =
            ending.contains(u"\"ok\""_qs)
                ? QSet<QString>{u"site/12/actions"_qs}
                : QSet<QString>{u"site/12/actions"_qs, u"site/12/receivers"_qs};
        const QStringList sent{u"site/12/addaction"_qs,
                               u"<%1 requests still queued>"_qs.arg(waiting.size())};
        QCOMPARE(TestSupport::sentSoFar(*h), sent);
        QCOMPARE(h->WaitingPaths(), waiting);

        // With nothing under way the list is the service's word again.
        answer(CMD_GET_SITE_ACTIONS, list);
        QCOMPARE(FindAction(site->Actions, u"17"_qs)->Address, u"*"_qs);
        answer(CMD_CONFIG_ACTION, uR"({"Status":"ok","ID":"18"})"_qs, 0);
        QCOMPARE(TestSupport::sentSoFar(*h), sent);
        QCOMPARE(h->WaitingPaths(), waiting);
    }

    void deleteAnswersFetchAgain()
    {
        // The answers' bodies are not read.
        answer(CMD_DELETE_RECEIVER, u"<html>"_qs, 0);
        answer(CMD_DELETE_ACTION, QString(), 0);
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs}));
    }

    // Showing an action's details again before its receiver's answer came asks for no second
    // receiver; the answer, a failure or an empty answer ends the wait.
    void oneReceiverCreationPerAction()
    {
        actAsScreen();
        const auto creations = [] {
            return TestSupport::logMessagesStartingWith(u"NEW RECEIVER: "_qs).size();
        };

        // The action's answer shows its details, which ask for its receiver; a second click
        // on the action before the receiver's answer asks nothing.
        answer(CMD_CONFIG_ACTION, uR"({"Status":"ok","ID":"30"})"_qs, 0);
        QCOMPARE(creations(), 1);
        screens.alarmSettings.printActionDetails(u"30"_qs);
        QCOMPARE(creations(), 1);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"NEW RECEIVER already asked for: "_qs),
                 QStringList{u"NEW RECEIVER already asked for: 12. Name: rcv_actionID_30"_qs});
        // Another action may ask meanwhile, and so may the same action of another site.
        answer(CMD_CONFIG_ACTION, uR"({"Status":"ok","ID":"31"})"_qs, 0);
        QVERIFY(ConfigReceiver(*h, 14, nullptr, ActionReceiverName(u"30"_qs)));
        QCOMPARE(creations(), 3);

        // The answers come in the order asked: 30's links it, and its details then ask nothing.
        answer(CMD_CONFIG_RECEIVER, uR"({"Status":"ok","ID":"41","Name":"rcv_actionID_30"})"_qs, 0);
        QCOMPARE(FindAction(site->Actions, u"30"_qs)->ReceiverList.items(), QStringList{u"41"_qs});
        screens.alarmSettings.printActionDetails(u"30"_qs);
        QCOMPARE(creations(), 3);
        // 31's is still awaited.
        screens.alarmSettings.printActionDetails(u"31"_qs);
        QCOMPARE(creations(), 3);

        // A failed request, an empty answer: the next showing asks again.
        h->HttpError(u"HTTP/1.1 504 Gateway Time-out"_qs, CMD_CONFIG_RECEIVER, 504); // 31's
        screens.alarmSettings.printActionDetails(u"31"_qs);
        QCOMPARE(creations(), 4);
        h->HttpComplete(u"url"_qs, 200, QByteArray(), QString(), CMD_CONFIG_RECEIVER, 0); // 14's
        h->HttpComplete(u"url"_qs, 200, QByteArray(), QString(), CMD_CONFIG_RECEIVER, 0); // 31's
        screens.alarmSettings.printActionDetails(u"31"_qs);
        QCOMPARE(creations(), 5);
        // A change sent in between keeps its own place in the order.
        h->session().setUsername(u"me"_qs);
        SwitchNotification(*h, 12, *FindReceiver(site->Receivers, u"41"_qs), Notification::Push);
        answer(CMD_CONFIG_RECEIVER, uR"({"Status":"error"})"_qs, 0); // 31's, refused
        answer(CMD_CONFIG_RECEIVER, uR"({"Status":"ok","ID":"41","Name":"x"})"_qs, 0);
        screens.alarmSettings.printActionDetails(u"31"_qs);
        QCOMPARE(creations(), 6);
        // Emptying the queue (the session ended) forgets every request.
        h->ClearQueue();
        screens.alarmSettings.printActionDetails(u"31"_qs);
        QCOMPARE(creations(), 7);
    }

    void switchNotification_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("posts");

        const int on = int(NotificationSwitch::On);
        const int off = int(NotificationSwitch::Off);
        const int refused = int(NotificationSwitch::Refused);
        const QString rcv = u"site/12/addreceiver name=rcv_actionID_17&receiver_id=41"_qs;
        const QStringList none;
        QTest::newRow("SMS on") << int(Notification::Sms) << u"+4670111"_qs << none << on
                                << QStringList{u"+4670111"_qs}
                                << QStringList{rcv + uR"(&sms_list=["+4670111"])"_qs};
        // Another operator's number is theirs: switching on adds the own one beside it, and
        // switching off takes out the own one only.
        QTest::newRow("SMS on beside another's number")
            << int(Notification::Sms) << u"+4670111"_qs << QStringList{u"+4670999"_qs} << on
            << QStringList{u"+4670111"_qs, u"+4670999"_qs}
            << QStringList{rcv + uR"(&sms_list=["+4670111","+4670999"])"_qs};
        QTest::newRow("SMS off keeps another's number")
            << int(Notification::Sms) << u"+4670111"_qs
            << QStringList{u"+4670111"_qs, u"+4670999"_qs} << off << QStringList{u"+4670999"_qs}
            << QStringList{rcv + uR"(&sms_list=["+4670999"])"_qs};
        QTest::newRow("SMS off") << int(Notification::Sms) << u"+4670111"_qs
                                 << QStringList{u"+4670111"_qs} << off << none << QStringList{rcv};
        QTest::newRow("SMS on without an own number")
            << int(Notification::Sms) << QString() << none << refused << none << none;
        QTest::newRow("another's number, no own number: nothing changes")
            << int(Notification::Sms) << QString() << QStringList{u"+4670999"_qs} << refused
            << QStringList{u"+4670999"_qs} << none;
        QTest::newRow("e-mail on") << int(Notification::Email) << u"o\"neil@x.se"_qs << none << on
                                   << QStringList{u"o\"neil@x.se"_qs}
                                   << QStringList{rcv + u"&email_list=[\"o\\\"neil@x.se\"]"_qs};
        QTest::newRow("e-mail on with a blank address")
            << int(Notification::Email) << u" "_qs << none << refused << none << none;
        QTest::newRow("push on") << int(Notification::Push) << u"admin"_qs << none << on
                                 << QStringList{u"admin"_qs}
                                 << QStringList{rcv + uR"(&user_list=["admin"])"_qs};
        QTest::newRow("push off keeps another user")
            << int(Notification::Push) << u"admin"_qs << QStringList{u"admin"_qs, u"bo"_qs} << off
            << QStringList{u"bo"_qs} << QStringList{rcv + uR"(&user_list=["bo"])"_qs};
    }

    void switchNotification()
    {
        QFETCH(int, kind);
        QFETCH(QString, own);
        QFETCH(QStringList, before);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        QFETCH(QStringList, posts);

        Receiver *r = addReceiver(u"41"_qs, u"rcv_actionID_17"_qs);
        const Notification which = Notification(kind);
        SortedTextSet &set = which == Notification::Sms     ? r->SmsList
                             : which == Notification::Email ? r->EmailList
                                                            : r->UserList;
        for (const QString &value : before)
            set.add(value);
        h->session().setSms(which == Notification::Sms ? own : u"+4670555"_qs);
        h->session().setEmail(which == Notification::Email ? own : u"me@x.se"_qs);
        h->session().setUsername(which == Notification::Push ? own : u"me"_qs);

        QCOMPARE(int(SwitchNotification(*h, 12, *r, which)), result);
        QCOMPARE(set.items(), after);
        QCOMPARE(TestSupport::postsSoFar(*h), posts);
        if (result == int(NotificationSwitch::Refused)) {
            // The screen has a text to show in either language.
            const QString key = QLatin1String(NoOwnContactKey);
            QVERIFY(OrvaneTranslateText(key, 0) != key);
            QVERIFY(OrvaneTranslateText(key, 1) != key);
        }
    }
};

// Runs the tests without a graphical interface; the screens here are fakes. The moc include after
// it is needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAlarm)
#include "tst_alarm.moc"
