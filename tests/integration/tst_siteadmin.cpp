// Sites administered by the client against the stand-in service over TLS: a site made,
// renamed, given a description and a location, and deleted by an administrator, with the
// service's sites compared to the client's after every step and the users' own sites following
// the deletion; and an operator without the rights refused without losing the session.

#include "api/handler.h"
#include "api/lookup.h"
#include "api/session.h"
#include "api/siteadmin.h"
#include "api/sync.h"
#include "api/users.h"
#include "fakeviews.h"
#include "model/site.h"
#include "model/userrecords.h"
#include "standin.h"
#include "standinsession.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A site as both sides can show it, every member as text.
QJsonObject comparable(const QString &id, const QString &name, const QString &description,
                       const QString &location)
{
    return QJsonObject{{u"SiteID"_qs, id},
                       {u"Name"_qs, name},
                       {u"Description"_qs, description},
                       {u"Location"_qs, location}};
}

// Sorted by id, so that the two sides' orders do not matter.
QJsonArray sortedById(QList<QJsonObject> sites)
{
    std::sort(sites.begin(), sites.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a[u"SiteID"_qs].toString().toInt() < b[u"SiteID"_qs].toString().toInt();
    });
    QJsonArray array;
    for (const QJsonObject &site : sites)
        array.append(site);
    return array;
}

} // namespace

class TestSiteAdminIntegration : public StandinSessionTest
{
    Q_OBJECT

private:
    QJsonArray clientSites() const
    {
        QList<QJsonObject> sites;
        for (const auto &site : h->sites())
            sites.append(comparable(site->SiteID, site->Name, site->Description, site->Location));
        return sortedById(sites);
    }
    QJsonArray serviceSites()
    {
        QList<QJsonObject> sites;
        for (const QJsonValue &entry : standin.sites(Customer)) {
            const QJsonObject site = entry.toObject();
            sites.append(comparable(QString::number(site[u"SiteID"_qs].toInt()),
                                    site[u"Name"_qs].toString(), site[u"Description"_qs].toString(),
                                    site[u"Location"_qs].toString()));
        }
        return sortedById(sites);
    }
    // The users of the customer whose own sites hold the site.
    QStringList usersHolding(int siteId)
    {
        QStringList holders;
        for (const QJsonValue &entry : standin.users(Customer)) {
            const QJsonObject user = entry.toObject();
            if (user[u"Sites"_qs].toArray().contains(siteId))
                holders << user[u"Username"_qs].toString();
        }
        return holders;
    }
private slots:
    void initTestCase() { startStandin(); }

    void init() { startSession(); }
    void cleanup() { endSession(); }

    void administratorManagesASite()
    {
        logIn(u"admin"_qs);
        GetAllCustomerSites(*h);
        settle();
        const QJsonArray seeded = serviceSites();
        QCOMPARE(seeded.size(), 4);
        QCOMPARE(clientSites(), seeded);
        const int selected = h->selection().siteId();
        QVERIFY(selected > 0);

        // Made as the sites screen saves a new site with only a name.
        screens.sites.calls.clear();
        NewSite(*h, u"Office"_qs, u"-"_qs, u"-"_qs);
        settle();
        QCOMPARE(serviceSites().size(), 5);
        QCOMPARE(clientSites(), serviceSites());
        const QJsonObject made = standin.sites(Customer).last().toObject();
        const int id = made[u"SiteID"_qs].toInt();
        const Site *site = FindSite(*h, id);
        QVERIFY(site);
        QCOMPARE(site->Name, u"Office"_qs);
        QCOMPARE(site->Visible, 0);
        QCOMPARE(screens.sites.calls, QStringList{u"created "_qs + QString::number(id)});
        QCOMPARE(usersHolding(id), QStringList{u"admin"_qs});
        // Once the user's own sites are read again, it is one of them.
        GetAllSites(*h);
        settle();
        QCOMPARE(FindSite(*h, id)->Visible, 1);
        QCOMPARE(clientSites(), serviceSites());

        // Its three texts changed one at a time; the client's record follows each answer.
        const struct
        {
            SiteField field;
            const char16_t *value;
        } changes[] = {{SiteField::Name, u"Office 2"},
                       {SiteField::Description, u"Main office & archive"},
                       {SiteField::Location, u"Plan 2; hus 3 = Kök"}};
        for (const auto &change : changes) {
            screens.sites.calls.clear();
            QVERIFY(ConfigSite(*h, id, change.field, QString::fromUtf16(change.value)));
            settle();
            QCOMPARE(clientSites(), serviceSites());
            QCOMPARE(screens.sites.calls, QStringList{u"detailsChanged "_qs + QString::number(id)});
        }
        QCOMPARE(serviceSites().last().toObject(),
                 comparable(QString::number(id), u"Office 2"_qs, u"Main office & archive"_qs,
                            u"Plan 2; hus 3 = Kök"_qs));

        // Another user is given the site through the users requests.
        GetUsers(*h);
        settle();
        User holder(u"siteholder"_qs);
        holder.Sites.add(QString::number(id));
        holder.Sites.add(u"14"_qs);
        ConfigUser(*h, QString(), holder);
        settle();
        QCOMPARE(usersHolding(id), (QStringList{u"admin"_qs, u"siteholder"_qs}));

        // Deleted while selected: the selection moves to the first site bearing another name,
        // and the site leaves the service, the client and every user's own sites.
        h->selection().setSiteId(id);
        h->selection().setSiteName(u"Office 2"_qs);
        h->selection().setShownSiteName(u"Office 2"_qs);
        screens.sites.calls.clear();
        QVERIFY(DeleteSite(*h, id));
        settle();
        QCOMPARE(serviceSites(), seeded);
        QCOMPARE(FindSite(*h, id), nullptr);
        QCOMPARE(clientSites(), seeded);
        QVERIFY(usersHolding(id).isEmpty());
        QVERIFY(usersHolding(14).contains(u"siteholder"_qs));
        QCOMPARE(h->selection().siteId(), h->sites().at(0)->SiteID.toInt());
        QCOMPARE(h->selection().shownSiteName(), h->sites().at(0)->Name);
        QCOMPARE(screens.sites.calls.first(), u"deleted "_qs + QString::number(id));
        expectNoFailures();
    }

    void operatorIsRefusedAndStaysLoggedIn()
    {
        logIn(u"operator"_qs);
        const QJsonArray before = serviceSites();
        const QString name = FindSite(*h, 12)->Name;
        NewSite(*h, u"Intruder"_qs, u"-"_qs, u"-"_qs);
        QVERIFY(ConfigSite(*h, 12, SiteField::Name, u"Taken over"_qs));
        QVERIFY(DeleteSite(*h, 12));
        settle();
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HTTP Error"_qs).filter(u"403"_qs).size(),
                 3);
        QCOMPARE(screens.dialogs.messages.count(u"Unauthorized access"_qs), 3);
        QCOMPARE(serviceSites(), before);
        QCOMPARE(FindSite(*h, 12)->Name, name);
        QVERIFY(screens.sites.calls.isEmpty());

        // The session goes on: the next request is answered.
        const int answered =
            TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: 200"_qs).size();
        QVERIFY(h->session().loggedIn());
        QCOMPARE(screens.login.shown, 0);
        GetAllSites(*h);
        settle();
        QVERIFY(TestSupport::logMessagesStartingWith(u"HTTP Cmd Result: 200"_qs).size() > answered);
        QVERIFY(h->session().loggedIn());
        QVERIFY(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).isEmpty());
    }

    void cleanupTestCase() { QVERIFY2(standin.stop(), qPrintable(standin.errorString())); }
};

QTEST_GUILESS_MAIN(TestSiteAdminIntegration)
#include "tst_siteadmin.moc"
