// The customer's users managed by the client against the stand-in service over TLS: a user
// made, given rights and sites, changed and deleted by an administrator, with the users the
// service stores compared to the client's after every step; and an operator without the
// administrator right refused without losing the session.

#include "api/handler.h"
#include "api/session.h"
#include "api/sync.h"
#include "api/users.h"
#include "fakeviews.h"
#include "model/userrecords.h"
#include "standin.h"
#include "standinsession.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {

QString textOf(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// A user as both sides can show it: every member as text, the lists sorted.
QJsonObject comparable(const QJsonObject &user)
{
    QJsonObject out;
    for (const char *member : {"Username", "CustomerID", "Email", "SMS"})
        out.insert(QLatin1String(member), textOf(user.value(QLatin1String(member))));
    for (const char *member : {"Rights", "Sites"}) {
        QStringList texts;
        for (const QJsonValue &element : user.value(QLatin1String(member)).toArray())
            texts << textOf(element);
        texts.sort();
        out.insert(QLatin1String(member), QJsonArray::fromStringList(texts));
    }
    return out;
}

} // namespace

class TestUsersIntegration : public StandinSessionTest
{
    Q_OBJECT

private:
    // The client's users, in the client's order, as the service lists them.
    QJsonArray clientUsers() const
    {
        QJsonArray users;
        for (const auto &u : h->users())
            users.append(comparable(
                QJsonObject{{u"Username"_qs, u->Username},
                            {u"CustomerID"_qs, u->CustomerID},
                            {u"Email"_qs, u->Email},
                            {u"SMS"_qs, u->SMS},
                            {u"Rights"_qs, QJsonArray::fromStringList(u->Rights.items())},
                            {u"Sites"_qs, QJsonArray::fromStringList(u->Sites.items())}}));
        return users;
    }
    QJsonArray serviceUsers()
    {
        QJsonArray users;
        for (const QJsonValue &user : standin.users(Customer))
            users.append(comparable(user.toObject()));
        return users;
    }
    // Sends the user's record as the users screen does and waits for the answer.
    void send(const QString &currentName, const User &user)
    {
        ConfigUser(*h, currentName, user);
        settle();
    }
private slots:
    void initTestCase() { startStandin(); }

    void init() { startSession(); }
    void cleanup() { endSession(); }

    void administratorManagesAUser()
    {
        logIn(u"admin"_qs);
        GetUsers(*h);
        settle();
        const QJsonArray seeded = serviceUsers();
        QCOMPARE(seeded.size(), 4);
        QCOMPARE(clientUsers(), seeded);
        QCOMPARE(screens.users.calls, QStringList{u"listed"_qs});

        // Made as the screen makes a user: a scratch record with a name and an address.
        const QString name = u"kalle.nord"_qs;
        {
            User fresh(name);
            fresh.Email = u"kalle@example.com"_qs;
            send(QString(), fresh);
        }
        QVERIFY(FindUser(*h, name));
        QCOMPARE(clientUsers(), serviceUsers());
        QCOMPARE(serviceUsers().size(), 5);
        QCOMPARE(screens.users.calls,
                 (QStringList{u"listed"_qs, u"addedOrDeleted"_qs, u"listed"_qs}));

        // Rights and sites granted, changed in the record and sent whole.
        User *user = FindUser(*h, name);
        user->Rights.add(u"VIEW_SITES"_qs);
        user->Rights.add(u"CONTROL_SITES"_qs);
        user->Sites.add(u"12"_qs);
        user->Sites.add(u"14"_qs);
        send(name, *user);
        QCOMPARE(clientUsers(), serviceUsers());
        QCOMPARE(serviceUsers().last()[u"Sites"_qs], QJsonValue(QJsonArray{u"12"_qs, u"14"_qs}));
        QCOMPARE(screens.users.calls.last(), u"userChanged"_qs);

        // The e-mail address changed; the answer brings it into the record.
        FindUser(*h, name)->Email = u"k.nord@example.com"_qs;
        send(name, *FindUser(*h, name));
        QCOMPARE(clientUsers(), serviceUsers());
        QCOMPARE(serviceUsers().last()[u"Email"_qs].toString(), u"k.nord@example.com"_qs);

        // A site removed.
        FindUser(*h, name)->Sites.remove(u"12"_qs);
        send(name, *FindUser(*h, name));
        QCOMPARE(clientUsers(), serviceUsers());
        QCOMPARE(serviceUsers().last()[u"Sites"_qs], QJsonValue(QJsonArray{u"14"_qs}));

        // What the service now lists is what the client holds.
        GetUsers(*h);
        settle();
        QCOMPARE(clientUsers(), serviceUsers());

        // Deleted: the answer takes the record out and fetches the list again.
        screens.users.calls.clear();
        DeleteUser(*h, name);
        settle();
        QCOMPARE(FindUser(*h, name), nullptr);
        QCOMPARE(serviceUsers(), seeded);
        QCOMPARE(clientUsers(), seeded);
        QCOMPARE(screens.users.calls, (QStringList{u"addedOrDeleted"_qs, u"listed"_qs}));
        expectNoFailures();
    }

    // A refused creation shows the service's reason and leaves both sides as they were.
    void creationRefusedWithReason()
    {
        logIn(u"admin"_qs);
        GetUsers(*h);
        settle();
        const QJsonArray before = clientUsers();
        User taken(u"operator"_qs);
        send(QString(), taken);
        QCOMPARE(screens.dialogs.messages.size(), 1);
        QVERIFY2(screens.dialogs.messages.at(0).startsWith(u"Adding new user failed: "_qs),
                 qPrintable(screens.dialogs.messages.at(0)));
        QVERIFY(screens.dialogs.messages.at(0).size() > int(qstrlen("Adding new user failed: ")));
        QCOMPARE(clientUsers(), before);
        QCOMPARE(serviceUsers(), before);
    }

    void operatorIsRefusedAndStaysLoggedIn()
    {
        logIn(u"operator"_qs);
        const QJsonArray before = serviceUsers();
        User fresh(u"intruder"_qs);
        fresh.Rights.add(u"CUSTOMER_ADMIN"_qs);
        GetUsers(*h);
        ConfigUser(*h, QString(), fresh);
        ConfigUser(*h, u"operator"_qs, fresh);
        DeleteUser(*h, u"tech"_qs);
        settle();
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HTTP Error"_qs).filter(u"403"_qs).size(),
                 4);
        QCOMPARE(screens.dialogs.messages.count(u"Unauthorized access"_qs), 4);
        QVERIFY(h->users().empty());
        QVERIFY(screens.users.calls.isEmpty());
        QCOMPARE(serviceUsers(), before);

        // The session goes on: the next request is answered.
        const int sitesAnswered =
            TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: 200"_qs).size();
        QVERIFY(h->session().loggedIn());
        QCOMPARE(screens.login.shown, 0);
        GetAllSites(*h);
        settle();
        QVERIFY(TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: 200"_qs).size() >
                sitesAnswered);
        QVERIFY(h->session().loggedIn());
        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).isEmpty());
    }

    void cleanupTestCase() { QVERIFY2(standin.stop(), qPrintable(standin.errorString())); }
};

QTEST_GUILESS_MAIN(TestUsersIntegration)
#include "tst_users.moc"
