// The sites screen driven through its controller without rendering: the list of own and
// customer sites, a site's details and their edits, a new site, deleting, the address menu and
// the back key, with the service's answers handled by the real handlers.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "lang/language.h"
#include "model/site.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/sitesscreen.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ScreenTesting;

namespace {

QStringList siteNames(const SiteListModel *list)
{
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        names.append(list->shownRow(row).name);
    return names;
}
QStringList detailLabels(const SiteDetailsModel *details)
{
    QStringList labels;
    for (int row = 0; row < details->rowCount(); ++row)
        labels.append(details->shownRow(row).label);
    return labels;
}
QStringList detailValues(const SiteDetailsModel *details)
{
    QStringList values;
    for (int row = 0; row < details->rowCount(); ++row)
        values.append(details->shownRow(row).value);
    return values;
}
// A role of a shown row as the views read it, by the role's name.
QVariant roleOf(const QAbstractItemModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

} // namespace

class TestSitesScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<SitesScreen> form;
    ModelCheckers testers;

    void site(int id, const QString &name, bool own)
    {
        Site *s = FindOrAddSite(*h, id);
        s->Name = name;
        s->Description = name + u" building"_qs;
        s->Location = u"Street "_qs + QString::number(id);
        s->Visible = own ? 1 : 0;
        s->AddressList.add(QString::number(id) + u"01"_qs);
        s->AddressList.add(QString::number(id) + u"02"_qs);
    }
    void enter(bool ok, const QString &value) { QVERIFY(answerInput(dialogs, ok, value)); }
    void confirm(bool yes) { QVERIFY(answerQuestion(dialogs, yes)); }
    void openSite(int siteId)
    {
        form->openSite(siteId);
        QCOMPARE(form->currentPage(), SitesScreen::DetailsPage);
    }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        form = std::make_unique<SitesScreen>(*h);
        site(12, u"Office"_qs, true);
        site(40, u"Workshop"_qs, false); // a customer site outside the user's own list
        testers = checkModels({form->siteList(), form->siteDetails()});
        form->open();
    }
    void cleanup()
    {
        Language::setCurrent(Language::kDefault);
        testers.clear();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    void listAndDetails()
    {
        const SiteListModel *list = form->siteList();
        QVERIFY(list->searchVisible());
        QCOMPARE(siteNames(list), (QStringList{u"Office"_qs, u"Workshop"_qs}));
        QCOMPARE(roleOf(*list, 1, "siteId").toInt(), 40);
        QCOMPARE(roleOf(*list, 1, "name").toString(), u"Workshop"_qs);
        QCOMPARE(roleOf(*list, 1, "description").toString(), u"Workshop building"_qs);
        QCOMPARE(roleOf(*list, 1, "location").toString(), u"Street 40"_qs);
        QCOMPARE(roleOf(*list, 1, "addressCount").toInt(), 2);
        QCOMPARE(roleOf(*list, 1, "addressCountText").toString(), u"Number of addresses: 2"_qs);

        openSite(40);
        QCOMPARE(form->currentSite(), 40);
        QCOMPARE(form->detailsTitle(), u"Workshop"_qs);
        QVERIFY(form->deleteOffered());
        QVERIFY(!form->saveBarVisible());
        const SiteDetailsModel *details = form->siteDetails();
        QCOMPARE(detailLabels(details), (QStringList{u"Name"_qs, u"Description"_qs, u"Location"_qs,
                                                     u"Number of addresses"_qs}));
        QCOMPARE(detailValues(details),
                 (QStringList{u"Workshop"_qs, u"Workshop building"_qs, u"Street 40"_qs, u"2"_qs}));
        QCOMPARE(roleOf(*details, 2, "field").toInt(), int(SiteDetailsModel::Location));
        QVERIFY(roleOf(*details, 2, "editable").toBool());
        QCOMPARE(roleOf(*details, 3, "field").toInt(), int(SiteDetailsModel::AddressCount));
        QVERIFY(!roleOf(*details, 3, "editable").toBool());
        // The address count opens nothing, nor does a field the details do not have.
        form->editDetail(SiteDetailsModel::AddressCount);
        form->editDetail(17);
        QVERIFY(dialogs.inputCaptions.isEmpty());
    }

    // The search box keeps the sites whose name, description, location or count holds the
    // typed text.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("name") << u"work"_qs << QStringList{u"Workshop"_qs};
        QTest::newRow("description") << u"office build"_qs << QStringList{u"Office"_qs};
        QTest::newRow("location") << u"street 40"_qs << QStringList{u"Workshop"_qs};
        QTest::newRow("count") << u"addresses: 2"_qs << QStringList{u"Office"_qs, u"Workshop"_qs};
        QTest::newRow("nothing") << u"harbour"_qs << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        form->siteList()->setSearchText(typed);
        QCOMPARE(siteNames(form->siteList()), shown);
    }

    // A click on a site the list no longer shows (a rebuild took it away under the pointer)
    // opens nothing.
    void clickOnASiteThatIsGone()
    {
        form->openSite(77);
        QCOMPARE(form->currentPage(), SitesScreen::ListPage);
        // Known to the model but not listed (yet): the operator never saw a row for it.
        site(55, u"Depot"_qs, true);
        QCOMPARE(siteNames(form->siteList()), (QStringList{u"Office"_qs, u"Workshop"_qs}));
        form->openSite(55);
        QCOMPARE(form->currentPage(), SitesScreen::ListPage);
        QCOMPARE(form->currentSite(), 0);
        form->siteList()->setSearchText(u"Office"_qs);
        // Hidden by the search, still in the list: the row the operator saw is there.
        openSite(40);
    }

    // The answers about sites redraw the screen while it is on show, and only then.
    void redrawnOnlyWhileShown()
    {
        QSignalSpy rebuilt(form->siteList(), &SiteListModel::rowsRebuilt);
        const QString customerSites =
            uR"([{"SiteID":12,"Name":"Office","Description":"","Location":""},
                 {"SiteID":40,"Name":"Workshop 2","Description":"","Location":""}])"_qs;
        form->hide();
        h->HandleResponse(customerSites, CMD_GET_ALL_CUSTOMER_SITES, 0);
        h->HandleResponse(
            uR"({"Status":"ok","ID":40,"Name":"W","Description":"","Location":""})"_qs,
            CMD_CONFIG_SITE, 0);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(siteNames(form->siteList()), (QStringList{u"Office"_qs, u"Workshop"_qs}));

        form->show();
        h->HandleResponse(customerSites, CMD_GET_ALL_CUSTOMER_SITES, 0);
        QVERIFY(rebuilt.count() > 0);
        QCOMPARE(siteNames(form->siteList()), (QStringList{u"Office"_qs, u"Workshop 2"_qs}));
    }

    // An edit goes out for the site shown; the details follow the service's answer.
    void editExistingSite()
    {
        openSite(12);
        form->editDetail(SiteDetailsModel::Location);
        QCOMPARE(dialogs.inputCaptions, QStringList{u"New location"_qs});
        QCOMPARE(dialogs.inputFields.first().value, u"Street 12"_qs);
        enter(false, u"cancelled"_qs);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->editDetail(SiteDetailsModel::Location);
        enter(true, u"Harbour 1"_qs);
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{u"site/12/config location=Harbour 1"_qs});
        QCOMPARE(detailValues(form->siteDetails()).at(2), u"Street 12"_qs);

        h->HandleResponse(u"{\"Status\":\"ok\",\"ID\":\"12\",\"Name\":\"Office\","
                          "\"Description\":\"Office building\",\"Location\":\"Harbour 1\"}"_qs,
                          CMD_CONFIG_SITE, 0);
        QCOMPARE(detailValues(form->siteDetails()).at(2), u"Harbour 1"_qs);
        QCOMPARE(form->siteList()->shownRow(0).location, u"Harbour 1"_qs);
    }

    // A new site: dashes until typed, refused without a name, sent once with what it has.
    void newSite()
    {
        form->enterNewSite();
        QCOMPARE(form->currentSite(), 0);
        QCOMPARE(form->detailsTitle(), u"New site"_qs);
        QVERIFY(form->saveBarVisible());
        QVERIFY(!form->deleteOffered());
        QVERIFY(!form->addressMenuOffered());
        QCOMPARE(detailValues(form->siteDetails()),
                 (QStringList{u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs}));
        form->saveNewSite();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!dialogs.messages.first().startsWith(u"LANG_"_qs));

        form->editDetail(SiteDetailsModel::Name);
        enter(true, u"Depot & Yard"_qs);
        QCOMPARE(detailValues(form->siteDetails()).first(), u"Depot & Yard"_qs);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->saveNewSite();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"newsite name=Depot & Yard&description=-&location=-"_qs});
    }

    // The list's count texts, the details' labels and the captions follow a change of language
    // at once, on each page, the values staying as they are.
    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("site"); // 0: the new site's page; -1: the list
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QStringList>("texts");
        const QStringList swedishLabels{u"Namn"_qs, u"Beskrivning"_qs, u"Placering"_qs,
                                        u"Antal adresser"_qs};
        const QStringList englishLabels{u"Name"_qs, u"Description"_qs, u"Location"_qs,
                                        u"Number of addresses"_qs};
        QTest::newRow("list, to Swedish")
            << -1 << QList<int>{0}
            << QStringList{u"Anläggningar"_qs, u"Antal adresser: 2"_qs, QString()} + swedishLabels;
        QTest::newRow("list, to Swedish and back")
            << -1 << QList<int>{0, 1}
            << QStringList{u"Sites"_qs, u"Number of addresses: 2"_qs, QString()} + englishLabels;
        QTest::newRow("a site, to Swedish")
            << 12 << QList<int>{0}
            << QStringList{u"Anläggningar"_qs, u"Antal adresser: 2"_qs, u"Office"_qs} +
                   swedishLabels;
        QTest::newRow("new site, to Swedish")
            << 0 << QList<int>{0}
            << QStringList{u"Anläggningar"_qs, u"Antal adresser: 2"_qs, u"Ny anläggning"_qs} +
                   swedishLabels;
        QTest::newRow("new site, to Swedish and back")
            << 0 << QList<int>{0, 1}
            << QStringList{u"Sites"_qs, u"Number of addresses: 2"_qs, u"New site"_qs} +
                   englishLabels;
    }
    void textsFollowTheLanguage()
    {
        QFETCH(int, site);
        QFETCH(QList<int>, languages);
        QFETCH(QStringList, texts);
        if (site > 0)
            openSite(site);
        else if (site == 0)
            form->enterNewSite();
        const QStringList valuesBefore = detailValues(form->siteDetails());
        QSignalSpy captionChanged(form.get(), &ScreenController::textsChanged);
        for (const int language : languages)
            h->session().setLanguage(language);
        QCOMPARE(captionChanged.count(), languages.size());
        const QStringList shown =
            QStringList{form->caption(),
                        roleOf(*form->siteList(), 0, "addressCountText").toString(),
                        form->detailsTitle()} +
            detailLabels(form->siteDetails());
        QCOMPARE(shown, texts);
        QCOMPARE(detailValues(form->siteDetails()), valuesBefore);
    }

    void deleteSite()
    {
        openSite(40);
        form->deleteSite();
        confirm(false);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->deleteSite();
        confirm(true);
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"site/40/delsite"_qs});
        h->HandleResponse(u"{\"Status\":\"ok\",\"ID\":\"40\"}"_qs, CMD_DELETE_SITE, 0);
        QCOMPARE(form->currentPage(), SitesScreen::ListPage);
        QCOMPARE(siteNames(form->siteList()), QStringList{u"Office"_qs});
        // The deleted site's row is gone: a click that was on its way opens nothing.
        form->openSite(40);
        QCOMPARE(form->currentPage(), SitesScreen::ListPage);
    }

    // The address menu is offered only once the import and removal screens are wired.
    void addressMenu()
    {
        openSite(12);
        QVERIFY(!form->addressMenuOffered());
        QSignalSpy overlay(form.get(), &SitesScreen::overlayChanged);
        form->openAddressMenu();
        QCOMPARE(form->openOverlay(), SitesScreen::NoOverlay);
        QCOMPARE(overlay.count(), 0);
        int imported = 0;
        int removed = 0;
        form->setOpenImport([&](int id) { imported = id; });
        form->setOpenRemoval([&](int id) { removed = id; });
        QVERIFY(form->addressMenuOffered());
        form->openAddressMenu();
        QCOMPARE(form->openOverlay(), SitesScreen::AddressMenu);
        QCOMPARE(overlay.count(), 1);
        form->removeAddresses();
        QCOMPARE(form->openOverlay(), SitesScreen::NoOverlay);
        QCOMPARE(overlay.count(), 2);
        QCOMPARE(removed, 12);
        form->openAddressMenu();
        form->importAddresses();
        QCOMPARE(form->openOverlay(), SitesScreen::NoOverlay);
        QCOMPARE(imported, 12);
        // Closed by a click outside it, the menu stays closed.
        form->openAddressMenu();
        form->closeOverlay();
        QCOMPARE(form->openOverlay(), SitesScreen::NoOverlay);
        QCOMPARE(form->currentPage(), SitesScreen::DetailsPage);
    }

    // The back key and F12 close the address menu first, then the site's page, then the
    // screen; other keys do nothing.
    void backKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("back") << int(Qt::Key_Back);
        QTest::newRow("F12") << int(Qt::Key_F12);
    }
    void backKey()
    {
        QFETCH(int, key);
        form->setOpenImport([](int) {});
        form->setOpenRemoval([](int) {});
        openSite(12);
        form->openAddressMenu();
        QVERIFY(!form->handleKey(Qt::Key_Return));
        QCOMPARE(form->openOverlay(), SitesScreen::AddressMenu);

        QVERIFY(form->handleKey(key));
        QCOMPARE(form->openOverlay(), SitesScreen::NoOverlay);
        QCOMPARE(form->currentPage(), SitesScreen::DetailsPage);
        QVERIFY(form->handleKey(key));
        QCOMPARE(form->currentPage(), SitesScreen::ListPage);
        QVERIFY(form->isShown());
        QVERIFY(form->handleKey(key));
        QVERIFY(!form->isShown());
    }
};

QTEST_GUILESS_MAIN(TestSitesScreen)
#include "tst_sitesscreen.moc"
