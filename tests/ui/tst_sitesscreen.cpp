// The sites screen driven through its controller without rendering: the list of own and
// customer sites, a site's details and their edits, a new site, deleting, the address menu and
// the back key, with the service's answers handled by the real handlers.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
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
    void openSite(int row)
    {
        form->lvSiteListItemClick(row);
        QCOMPARE(form->tabControl1Index(), 1);
    }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        form = std::make_unique<SitesScreen>(*h);
        site(12, u"Office"_qs, true);
        site(40, u"Workshop"_qs, false); // a customer site outside the user's own list
        testers = checkModels({form->lvSiteList(), form->lboxSiteDetails()});
        form->open();
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    void listAndDetails()
    {
        const ListRowModel *list = form->lvSiteList();
        QVERIFY(list->searchVisible());
        QCOMPARE(rowTexts(list), (QStringList{u"Office"_qs, u"Workshop"_qs}));
        QCOMPARE(list->shownRow(1).tag, 40);
        QCOMPARE(list->shownRow(1).detail3, u"Number of addresses: 2"_qs);
        QCOMPARE(list->shownRow(1).height, 80);

        openSite(1);
        QCOMPARE(form->CurrentSite, 40);
        QCOMPARE(form->siteCaption(), u"Workshop"_qs);
        QVERIFY(form->speedButtonDeleteVisible());
        QVERIFY(!form->toolBar2Visible());
        QCOMPARE(rowTexts(form->lboxSiteDetails()),
                 (QStringList{u"Name"_qs, u"Description"_qs, u"Location"_qs,
                              u"Number of addresses"_qs}));
        QCOMPARE(rowDetails(form->lboxSiteDetails()),
                 (QStringList{u"Workshop"_qs, u"Workshop building"_qs, u"Street 40"_qs, u"2"_qs}));
        // The address count opens nothing.
        form->lboxSiteDetailsItemClick(3);
        QVERIFY(dialogs.inputCaptions.isEmpty());
    }

    // The answers about sites redraw the screen while it is on show, and only then.
    void redrawnOnlyWhileShown()
    {
        QSignalSpy rebuilt(form->lvSiteList(), &ListRowModel::rowsRebuilt);
        const QString customerSites =
            uR"([{"SiteID":12,"Name":"Office","Description":"","Location":""},
                 {"SiteID":40,"Name":"Workshop 2","Description":"","Location":""}])"_qs;
        form->hide();
        h->HandleResponse(customerSites, CMD_GET_ALL_CUSTOMER_SITES, 0);
        h->HandleResponse(
            uR"({"Status":"ok","ID":40,"Name":"W","Description":"","Location":""})"_qs,
            CMD_CONFIG_SITE, 0);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(rowTexts(form->lvSiteList()), (QStringList{u"Office"_qs, u"Workshop"_qs}));

        form->show();
        h->HandleResponse(customerSites, CMD_GET_ALL_CUSTOMER_SITES, 0);
        QVERIFY(rebuilt.count() > 0);
        QCOMPARE(rowTexts(form->lvSiteList()), (QStringList{u"Office"_qs, u"Workshop 2"_qs}));
    }

    // An edit goes out for the site shown; the details follow the service's answer.
    void editExistingSite()
    {
        openSite(0);
        form->lboxSiteDetailsItemClick(2);
        QCOMPARE(dialogs.inputCaptions, QStringList{u"New location"_qs});
        QCOMPARE(dialogs.inputFields.first().value, u"Street 12"_qs);
        enter(false, u"cancelled"_qs);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->lboxSiteDetailsItemClick(2);
        enter(true, u"Harbour 1"_qs);
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{u"site/12/config location=Harbour 1"_qs});
        QCOMPARE(rowDetails(form->lboxSiteDetails()).at(2), u"Street 12"_qs);

        h->HandleResponse(u"{\"Status\":\"ok\",\"ID\":\"12\",\"Name\":\"Office\","
                          "\"Description\":\"Office building\",\"Location\":\"Harbour 1\"}"_qs,
                          CMD_CONFIG_SITE, 0);
        QCOMPARE(rowDetails(form->lboxSiteDetails()).at(2), u"Harbour 1"_qs);
        QCOMPARE(form->lvSiteList()->shownRow(0).detail, u"Harbour 1"_qs);
    }

    // A new site: dashes until typed, refused without a name, sent once with what it has.
    void newSite()
    {
        form->SpeedButtonAddSiteClick();
        QCOMPARE(form->CurrentSite, 0);
        QCOMPARE(form->siteCaption(), u"New site"_qs);
        QVERIFY(form->toolBar2Visible());
        QVERIFY(!form->speedButtonDeleteVisible());
        QVERIFY(!form->speedButtonAdrEditVisible());
        QCOMPARE(rowDetails(form->lboxSiteDetails()),
                 (QStringList{u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs}));
        form->SpeedButtonSaveNewSiteClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!dialogs.messages.first().startsWith(u"LANG_"_qs));

        form->lboxSiteDetailsItemClick(0);
        enter(true, u"Depot & Yard"_qs);
        QCOMPARE(rowDetails(form->lboxSiteDetails()).first(), u"Depot & Yard"_qs);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->SpeedButtonSaveNewSiteClick();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"newsite name=Depot & Yard&description=-&location=-"_qs});
    }

    void deleteSite()
    {
        openSite(1);
        form->SpeedButtonDeleteClick();
        confirm(false);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->SpeedButtonDeleteClick();
        confirm(true);
        QCOMPARE(TestSupport::sentPaths(*h), QStringList{u"site/40/delsite"_qs});
        h->HandleResponse(u"{\"Status\":\"ok\",\"ID\":\"40\"}"_qs, CMD_DELETE_SITE, 0);
        QCOMPARE(form->tabControl1Index(), 0);
        QCOMPARE(rowTexts(form->lvSiteList()), QStringList{u"Office"_qs});
    }

    // The address menu is offered only once the import and removal screens are wired.
    void addressMenu()
    {
        openSite(0);
        QVERIFY(!form->speedButtonAdrEditVisible());
        form->SpeedButtonAdrEditClick();
        QVERIFY(!form->multiView1Open());
        int imported = 0;
        int removed = 0;
        form->setOpenImport([&](int id) { imported = id; });
        form->setOpenRemoval([&](int id) { removed = id; });
        QVERIFY(form->speedButtonAdrEditVisible());
        form->SpeedButtonAdrEditClick();
        QVERIFY(form->multiView1Open());
        form->liRemoveAdrClick();
        QVERIFY(!form->multiView1Open());
        QCOMPARE(removed, 12);
        form->liImportAdrClick();
        QCOMPARE(imported, 12);
    }

    void backKey()
    {
        openSite(0);
        QVERIFY(form->FormKeyUp(Qt::Key_Back));
        QCOMPARE(form->tabControl1Index(), 0);
        QVERIFY(form->isShown());
        QVERIFY(!form->FormKeyUp(Qt::Key_Return));
        QVERIFY(form->FormKeyUp(Qt::Key_F12));
        QVERIFY(!form->isShown());
    }
};

QTEST_GUILESS_MAIN(TestSitesScreen)
#include "tst_sitesscreen.moc"
