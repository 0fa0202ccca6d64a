// Site administration: the bodies of the change, creation and deletion requests as they go on
// the wire, a change or deletion without a site that sends nothing, and what the three answers
// do to the sites, the selection, the settings file and the screens.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "api/siteadmin.h"
#include "fakeviews.h"
#include "model/site.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Exercises the change, creation and deletion of sites against an offline handler, in two halves.
// Requests are called directly and read back from the handler's log, which must show one POST and
// an unchanged model. Answers are fed in as a finished HTTP reply, after which the model,
// selection, fake screens, queue and settings file are compared with the row's expectations. A
// fresh handler, fake screens and temporary settings folder are made before each data row, so rows
// share no state. Sites are compared as one-line texts, so a mismatch shows the whole record.
enum Operation { Change, Create, Delete };

// Every POST queued so far as "path body", the body exactly as it goes on the wire.
QStringList wirePosts()
{
    // "Add HTTP POST (CmdCount: n): kind;path;body" — the encoded body holds no ";".
    QStringList posts;
    // Splitting the part after "): " at ";" gives kind, path and body at 0, 1 and 2. The kind is
    // dropped, so a rename of site 14 reads "site/14/config name=Office+2".
    for (const QString &m : TestSupport::logMessagesStartingWith(u"Add HTTP POST"_qs)) {
        const QStringList f = m.section(u"): "_qs, 1).split(u';');
        // value() gives an empty text where a part is absent, so a POST without a body ends in the
        // joining space, as the deletion row expects.
        posts.append(f.value(1) + u' ' + f.value(2));
    }
    return posts;
}

QStringList requestLines()
{
    // The anchor keeps out log lines that merely mention one of these texts further in.
    return TestSupport::logMessages().filter(QRegularExpression(u"^(CONFIG|NEW|DELETE) SITE: "_qs));
}

// One site on one line: id, name, description, location, type, info text and Visible.
QString summary(const Site &site)
{
    // Two sites compare equal when these seven members do. Counts, address list and log are left
    // out, so a change to those goes unnoticed here.
    return QStringList{site.SiteID,
                       site.Name,
                       site.Description,
                       site.Location,
                       QString::number(site.SiteType),
                       site.InfoText,
                       QString::number(site.Visible)}
        .join(u'|');
}

} // namespace

// QtTest runs init() and cleanup() around each data row, also after a failed check, so a test may
// leave the handler and its sites in any state.
class TestSiteAdmin : public QObject
{
    Q_OBJECT

private:
    // Declared before the screens, so member destruction alone would let it outlive them;
    // cleanup() releases it earlier.
    std::unique_ptr<Handler> h;
    FakeScreens screens;
    // Holds the settings file of the running row; the folder and its content go when this is
    // reset.
    std::unique_ptr<QTemporaryDir> documents;

    void answer(int command, const QString &body)
    {
        // Goes through the completion path instead of straight to the handling, so a handling that
        // fails ends as an "HttpComplete error" log line. The request id is 0, which leaves the ID
        // in the body as the one thing naming the site.
        h->HttpComplete(u"url"_qs, 200, QByteArray(), body, command, 0);
    }
    // "id:name" each, in order; an id given twice makes a second record of that id.
    void addSites(const QStringList &sites)
    {
        // The name is everything after the first colon: "14:Beta copy" gives id 14 and name "Beta
        // copy".
        for (const QString &entry : sites) {
            auto site = std::make_unique<Site>(entry.section(u':', 0, 0).toInt());
            site->Name = entry.section(u':', 1);
            // Recognisable old values, so a member that an answer leaves out can be told from one
            // it emptied.
            site->Description = u"old description"_qs;
            site->Location = u"old location"_qs;
            site->SiteType = 2;
            site->InfoText = u"old info"_qs;
            site->Visible = 1;
            // Appended directly, without looking for the id first; that is what makes two records
            // of one id possible.
            h->sites().push_back(std::move(site));
        }
    }
    QStringList sites() const
    {
        QStringList lines;
        // Model order is kept, so the comparisons also check where a site was added or removed.
        for (const auto &site : h->sites())
            lines << site->SiteID + u':' + site->Name;
        return lines;
    }
    // The selected site the settings file holds; empty when no file was written.
    QString savedSelection() const
    {
        QFile file(SettingsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // A missing key, or an id stored as a JSON number, also reads as empty here, so the rows
        // expecting "17" also require the id to be saved as text.
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QLatin1String("SelectedSite"))
            .toString();
    }

private slots:
    void init()
    {
        documents = std::make_unique<QTemporaryDir>();
        QVERIFY(documents->isValid());
        // Set before the handler exists, so nothing the handler does can reach the settings folder
        // of the user running the tests.
        SetSettingsFolder(documents->path());
        // Replaced before views() hands them to the new handler; replacing them afterwards would
        // wipe what the handler had already recorded or connected.
        screens = FakeScreens();
        h = TestSupport::offlineHandler(screens.views());
        screens.listenTo(*h);
        h->session().setLanguage(1);
    }
    void cleanup()
    {
        // The handler goes first, while its screens and the settings folder are still there, and
        // the folder is deleted last.
        h.reset();
        SetSettingsFolder(QString());
        documents.reset();
    }

    void requests_data()
    {
        QTest::addColumn<int>("operation"); // an Operation
        QTest::addColumn<int>("siteId");
        QTest::addColumn<int>("field"); // a SiteField, for a change
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("post"); // path and body as sent
        QTest::addColumn<QString>("logLine");

        // The columns are declared int and QtTest checks the type of each streamed value, hence
        // the casts of the enum values. Creation and deletion rows carry a field just to fill the
        // column.
        const int name = int(SiteField::Name);
        // The dashes are supplied by the caller and sent as they are. The creation log line
        // carries id 0, since the site has none yet.
        QTest::newRow("new site with only a name")
            << int(Create) << 0 << name << QStringList{u"Office"_qs, u"-"_qs, u"-"_qs}
            << u"newsite name=Office&description=-&location=-"_qs << u"NEW SITE: 0"_qs;
        // Texts are encoded byte by byte as Latin-1: "ö" becomes %F6, not the UTF-8 pair %C3%B6,
        // and a space becomes "+". Left raw, the "&" in the name would begin a new parameter
        // called " Bar", and the ";" would break the split in wirePosts().
        QTest::newRow("new site, texts that would split the body")
            << int(Create) << 0 << name
            << QStringList{u"Kök & Bar"_qs, u"a=b"_qs, u"Plan 2; hus 3"_qs}
            << u"newsite name=K%F6k+%26+Bar&description=a%3Db&location=Plan+2%3B+hus+3"_qs
            << u"NEW SITE: 0"_qs;
        QTest::newRow("rename") << int(Change) << 14 << name << QStringList{u"Office 2"_qs}
                                << u"site/14/config name=Office+2"_qs << u"CONFIG SITE: 14"_qs;
        // An emptied text is still sent, as a key with nothing after "=", so that the service
        // clears it; leaving the key out would not ask for a change.
        QTest::newRow("description emptied")
            << int(Change) << 14 << int(SiteField::Description) << QStringList{QString()}
            << u"site/14/config description="_qs << u"CONFIG SITE: 14"_qs;
        QTest::newRow("location with an ampersand")
            << int(Change) << 7 << int(SiteField::Location) << QStringList{u"3&4"_qs}
            << u"site/7/config location=3%264"_qs << u"CONFIG SITE: 7"_qs;
        // The path alone carries the deletion: the body is empty, and the expected text ends in a
        // space.
        QTest::newRow("delete") << int(Delete) << 14 << name << QStringList()
                                << u"site/14/delsite "_qs << u"DELETE SITE: 14"_qs;
    }

    void requests()
    {
        QFETCH(int, operation);
        QFETCH(int, siteId);
        QFETCH(int, field);
        QFETCH(QStringList, texts);
        QFETCH(QString, post);
        QFETCH(QString, logLine);

        // Just site 14 is held, yet one row changes site 7: the request goes by the id given and
        // does not need the site in the model.
        addSites({u"14:Beta"_qs});
        const QString before = summary(*h->sites().at(0));
        switch (operation) {
        case Change:
            QVERIFY(ConfigSite(*h, siteId, SiteField(field), texts.at(0)));
            break;
        case Create:
            NewSite(*h, texts.at(0), texts.at(1), texts.at(2));
            break;
        case Delete:
            QVERIFY(DeleteSite(*h, siteId));
            break;
        }
        // Comparing the whole list also proves that one call queues exactly one POST.
        QCOMPARE(wirePosts(), QStringList{post});
        QCOMPARE(requestLines(), QStringList{logLine});
        // Nothing changes before the service answers.
        QCOMPARE(sites(), QStringList{u"14:Beta"_qs});
        QCOMPARE(summary(*h->sites().at(0)), before);
    }

    // A change or deletion must name a site: without one (a screen with no site chosen) it is
    // refused before anything is queued, and never becomes a new site.
    void withoutSiteNothingIsSent_data()
    {
        QTest::addColumn<int>("siteId");
        QTest::newRow("no site") << 0;
        QTest::newRow("negative id") << -3;
    }

    void withoutSiteNothingIsSent()
    {
        // No site is added here, so the refusal comes from the id alone, for all three fields as
        // well as for the deletion.
        QFETCH(int, siteId);
        for (const SiteField field : {SiteField::Name, SiteField::Description, SiteField::Location})
            QVERIFY(!ConfigSite(*h, siteId, field, u"Office"_qs));
        QVERIFY(!DeleteSite(*h, siteId));
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QVERIFY(requestLines().isEmpty());
        QCOMPARE(h->queuedCount(), 0);
    }

    void configAnswer_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("site"); // site 14 afterwards
        QTest::addColumn<QStringList>("sitesCalls");
        QTest::addColumn<int>("settingsRefreshed");
        QTest::addColumn<bool>("failure"); // the handling ended with a logged failure

        // What addSites() writes for "14:Beta", in the order of summary().
        const QString untouched = u"14|Beta|old description|old location|2|old info|1"_qs;
        const QStringList refreshed{u"detailsChanged 14"_qs};
        // The type arrives as text and is stored as the number 5. The answer has no member for
        // Visible, which keeps its 1.
        QTest::newRow("every member")
            << uR"({"Status":"ok","ID":14,"Name":"Beta 2","Description":"d","Location":"l",
                    "SiteType":"5","InfoText":"i"})"_qs
            << u"14|Beta 2|d|l|5|i|1"_qs << refreshed << 1 << false;
        // An empty type counts as not given and keeps 2, just as the absent info text keeps its
        // old value.
        QTest::newRow("id as text, type empty, no info text")
            << uR"({"Status":"ok","ID":"14","Name":"Beta 2","Description":"d","Location":"l",
                    "SiteType":""})"_qs
            << u"14|Beta 2|d|l|2|old info|1"_qs << refreshed << 1 << false;
        QTest::newRow("site not held: only the screens are refreshed")
            << uR"({"Status":"ok","ID":99,"Name":"X","Description":"d","Location":"l"})"_qs
            << untouched << QStringList{u"detailsChanged 99"_qs} << 1 << false;
        // The new name "X" must not be stored either: the type has to be converted before the
        // first member is written, or the failure would leave a half-changed site.
        QTest::newRow("type that is no number changes nothing")
            << uR"({"Status":"ok","ID":14,"Name":"X","Description":"d","Location":"l",
                    "SiteType":"big"})"_qs
            << untouched << QStringList() << 0 << true;
    }

    void configAnswer()
    {
        QFETCH(QString, reply);
        QFETCH(QString, site);
        QFETCH(QStringList, sitesCalls);
        QFETCH(int, settingsRefreshed);
        QFETCH(bool, failure);

        addSites({u"12:Alpha"_qs, u"14:Beta"_qs});
        // Site 14 is the selected one: the status screen's label follows its name.
        h->selection().setSiteId(14);
        // Both the selected name and the label start as "Beta", so a handling that updates one and
        // forgets the other fails below.
        h->selection().setSiteName(u"Beta"_qs);
        h->selection().setShownSiteName(u"Beta"_qs);
        answer(CMD_CONFIG_SITE, reply);
        QCOMPARE(summary(*FindSite(*h, 14)), site);
        // Compared with the site's own name, which covers both outcomes: "Beta 2" after a rename,
        // "Beta" where site 14 was left alone.
        QCOMPARE(h->selection().shownSiteName(), FindSite(*h, 14)->Name);
        QCOMPARE(h->selection().siteName(), FindSite(*h, 14)->Name);
        // Site 12 stands first in the list, so a handling that wrote to the wrong record would
        // show here.
        QCOMPARE(summary(*FindSite(*h, 12)),
                 u"12|Alpha|old description|old location|2|old info|1"_qs);
        QCOMPARE(screens.sites.calls, sitesCalls);
        QCOMPARE(screens.settings.siteDetailsRefreshed, settingsRefreshed);
        // A changed site refreshes its details on the settings screen, not the whole screen.
        QCOMPARE(screens.settings.refreshed, 0);
        // Expected in the failing row too: this line is logged before the members are read.
        QCOMPARE(TestSupport::logMessagesStartingWith(u"CMD_CONFIG_SITE RESPONSE OK"_qs).size(), 1);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"HttpComplete error"_qs).size(),
                 failure ? 1 : 0);
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
    }

    void newSiteAnswer_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("sites"); // "id:name", afterwards
        QTest::addColumn<QString>("created");   // the summary of the site the answer named
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("sitesCalls");

        // An added site starts with Visible 0, the last part of the summary, and its data is then
        // asked for with "site/31". The type is a JSON number here, where other rows send text.
        QTest::newRow("new site")
            << uR"({"Status":"ok","ID":31,"Name":"Office","Description":"-","Location":"-",
                    "SiteType":3,"InfoText":""})"_qs
            << QStringList{u"12:Alpha"_qs, u"31:Office"_qs} << u"31|Office|-|-|3||0"_qs
            << QStringList{u"site/31"_qs} << QStringList{u"created 31"_qs};
        // The held record is updated in place: type, info text and Visible, which the answer
        // lacks, stay. The fetch and the "created" call follow as for a new site.
        QTest::newRow("a site already held is not added twice")
            << uR"({"Status":"ok","ID":"12","Name":"Alpha 2","Description":"d","Location":"l"})"_qs
            << QStringList{u"12:Alpha 2"_qs} << u"12|Alpha 2|d|l|2|old info|1"_qs
            << QStringList{u"site/12"_qs} << QStringList{u"created 12"_qs};
        // With id 0 nothing is added, fetched or shown. The empty summary makes the test skip its
        // look at the created site.
        QTest::newRow("no usable id")
            << uR"({"Status":"ok","ID":0,"Name":"Office","Description":"-","Location":"-"})"_qs
            << QStringList{u"12:Alpha"_qs} << QString() << QStringList() << QStringList();
    }

    void newSiteAnswer()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, sites);
        QFETCH(QString, created);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, sitesCalls);

        addSites({u"12:Alpha"_qs});
        answer(CMD_NEW_SITE, reply);
        // The fetched column hides the method of the same name, hence this->.
        QCOMPARE(this->sites(), sites);
        // The id is taken from the expected summary itself: "31|Office|-|-|3||0" gives 31.
        if (!created.isEmpty())
            QCOMPARE(summary(*FindSite(*h, created.section(u'|', 0, 0).toInt())), created);
        QCOMPARE(TestSupport::sentPaths(*h), queued);
        QCOMPARE(screens.sites.calls, sitesCalls);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"CMD_NEW_SITE RESPONSE OK"_qs).size(), 1);
    }

    void deleteAnswer_data()
    {
        QTest::addColumn<QStringList>("before"); // "id:name"
        QTest::addColumn<int>("selected");       // and the status screen shows its name
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("saved"); // the selection written to the settings file
        QTest::addColumn<QStringList>("statusCalls");

        // Sites 12 and 14 share a name on purpose, to show that the replacement is chosen by name
        // and not by id alone.
        const QStringList three{u"12:Alpha"_qs, u"14:Alpha"_qs, u"17:Gamma"_qs};
        const QStringList tabChange{u"reselected"_qs};
        // Site 12 bears the shown name too, so the selection passes over it.
        QTest::newRow("selected site deleted: the first with another name")
            << three << 14 << uR"({"Status":"ok","ID":14})"_qs
            << QStringList{u"12:Alpha"_qs, u"17:Gamma"_qs} << 17 << u"Gamma"_qs << u"17"_qs
            << tabChange;
        // The mirror case: with 12 gone, 14 still bears the shown name "Alpha", so 17 is chosen
        // again.
        QTest::newRow("id as text") << three << 12 << uR"({"Status":"ok","ID":"12"})"_qs
                                    << QStringList{u"14:Alpha"_qs, u"17:Gamma"_qs} << 17
                                    << u"Gamma"_qs << u"17"_qs << tabChange;
        QTest::newRow("another site deleted: the selection stays")
            << three << 14 << uR"({"Status":"ok","ID":17})"_qs
            << QStringList{u"12:Alpha"_qs, u"14:Alpha"_qs} << 14 << u"Alpha"_qs << QString()
            << QStringList();
        // With no site to move to, the selection keeps the id of a removed site and nothing is
        // saved, but the status screen is still told. Code that looks up the selected site must
        // expect to find none.
        QTest::newRow("last site deleted: selection and label stay")
            << QStringList{u"12:Alpha"_qs} << 12 << uR"({"Status":"ok","ID":12})"_qs
            << QStringList() << 12 << u"Alpha"_qs << QString() << tabChange;
        // After the deletion FindSite() would still find a site 14, the copy.
        QTest::newRow("only the first record of the id goes")
            << QStringList{u"12:Alpha"_qs, u"14:Beta"_qs, u"14:Beta copy"_qs} << 12
            << uR"({"Status":"ok","ID":14})"_qs << QStringList{u"12:Alpha"_qs, u"14:Beta copy"_qs}
            << 12 << u"Alpha"_qs << QString() << QStringList();
        QTest::newRow("site not held") << three << 14 << uR"({"Status":"ok","ID":99})"_qs << three
                                       << 14 << u"Alpha"_qs << QString() << QStringList();
    }

    void deleteAnswer()
    {
        QFETCH(QStringList, before);
        QFETCH(int, selected);
        QFETCH(QString, reply);
        QFETCH(QStringList, after);
        QFETCH(int, selectedAfter);
        QFETCH(QString, label);
        QFETCH(QString, saved);
        QFETCH(QStringList, statusCalls);

        addSites(before);
        h->selection().setSiteId(selected);
        // The result is used without a null check, so a row's selected id must be among its
        // "before" sites.
        h->selection().setSiteName(FindSite(*h, selected)->Name);
        // Set to 1 beforehand so that the reset to 0 can be seen.
        h->logPaging().setStatusLogsRequested(1);
        h->selection().setShownSiteName(h->selection().siteName());
        // The flag is reset whenever the status screen is told "reselected", which includes the
        // last-site row where the id stays the same.
        const bool moved = !statusCalls.isEmpty();

        answer(CMD_DELETE_SITE, reply);
        QCOMPARE(sites(), after);
        QCOMPARE(h->selection().siteId(), selectedAfter);
        QCOMPARE(h->selection().siteName(), label);
        QCOMPARE(h->selection().shownSiteName(), label);
        QCOMPARE(savedSelection(), saved);
        QCOMPARE(screens.status.calls, statusCalls);
        QCOMPARE(h->logPaging().statusLogsRequested(), moved ? 0 : 1);
        // The user's own sites are asked for again in every case.
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"site"_qs});
        // The ID is a number in some rows and a text in others. Going through QVariant gives "14"
        // or "12" for both, where toString() on a JSON number would give an empty text.
        const QString id =
            QJsonDocument::fromJson(reply.toUtf8()).object().value(u"ID"_qs).toVariant().toString();
        QCOMPARE(screens.sites.calls, QStringList{u"deleted "_qs + QString::number(id.toInt())});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Delete site: "_qs),
                 QStringList{u"Delete site: "_qs + id});
    }

    // A refusal changes nothing and shows nothing; only the answer's first log line is written.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("change") << int(CMD_CONFIG_SITE) << u"CMD_CONFIG_SITE RESPONSE OK"_qs;
        QTest::newRow("creation") << int(CMD_NEW_SITE) << u"CMD_NEW_SITE RESPONSE OK"_qs;
        QTest::newRow("deletion") << int(CMD_DELETE_SITE) << u"CMD_DELETE_SITE RESPONSE OK"_qs;
    }

    void refusalsChangeNothing()
    {
        QFETCH(int, command);
        QFETCH(QString, firstLine);

        // The refused answer names site 14, which is held and selected, so a handling that ignored
        // the status would visibly rename or remove it.
        addSites({u"12:Alpha"_qs, u"14:Beta"_qs});
        h->selection().setSiteId(14);
        h->selection().setSiteName(u"Beta"_qs);
        h->selection().setShownSiteName(u"Beta"_qs);
        const QString before = summary(*FindSite(*h, 14));
        // Remembered so that just the lines written by the answer are looked at, not those from
        // the setup.
        const int linesBefore = int(TestSupport::logMessages().size());

        answer(command, uR"({"Status":"failed","ID":14,"Name":"X","Description":"d",
                             "Location":"l"})"_qs);
        QCOMPARE(sites(), (QStringList{u"12:Alpha"_qs, u"14:Beta"_qs}));
        QCOMPARE(summary(*FindSite(*h, 14)), before);
        QCOMPARE(h->selection().siteId(), 14);
        QCOMPARE(h->selection().shownSiteName(), u"Beta"_qs);
        QVERIFY(screens.status.calls.isEmpty());
        QVERIFY(screens.sites.calls.isEmpty());
        QCOMPARE(screens.settings.siteDetailsRefreshed, 0);
        QVERIFY(screens.dialogs.messages.isEmpty());
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
        QVERIFY(savedSelection().isEmpty());
        const QStringList written = TestSupport::logMessages().mid(linesBefore);
        // The line says "RESPONSE OK" for a refusal as well, so it tells that an answer came, not
        // that the service agreed.
        QCOMPARE(written.filter(u"RESPONSE"_qs), QStringList{firstLine});
        QVERIFY(written.filter(u"Delete site"_qs).isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below has to stay,
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSiteAdmin)
#include "tst_siteadmin.moc"
