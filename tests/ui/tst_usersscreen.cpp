// The users screen and its user page driven through their controllers without rendering: the list,
// a new user composed and saved, an existing user's contact details, rights and sites changed,
// removal mode, deleting, the back key, and list answers that replace the records under the screen.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/users.h"
#include "fakeviews.h"
#include "model/site.h"
#include "model/userrecords.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/userpage.h"
#include "ui/usersscreen.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ScreenTesting;

namespace {

// Two users: anna with a right and two sites, one of which this client cannot see, and bo.
const QString usersAnswer = u"[{\"Username\":\"anna\",\"CustomerID\":\"1\",\"Email\":\"anna@x.se\","
                            "\"SMS\":\"+4670111\",\"Rights\":[\"VIEW_SITES\",\"EDIT_SITES\"],"
                            "\"Sites\":[12,99]},"
                            "{\"Username\":\"bo\",\"CustomerID\":\"1\",\"Email\":\"\","
                            "\"SMS\":\"\"}]"_qs;

} // namespace

class TestUsersScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<UserPage> page;
    std::unique_ptr<UsersScreen> form;
    ModelCheckers testers;

    void site(int id, const QString &name, const QString &location)
    {
        Site *s = FindOrAddSite(*h, id);
        s->Name = name;
        s->Location = location;
        s->Description = name + u" building"_qs;
        s->AddressList.add(QString::number(id) + u"01"_qs);
    }
    void answer(int command, const QString &body) { h->HandleResponse(body, command, 0); }
    void openUser(const QString &name)
    {
        QVERIFY(userNames().contains(name));
        form->openUser(name);
        QVERIFY(form->userPageShown());
        QCOMPARE(page->userName(), name);
    }
    // Answers the open input dialog.
    void enter(bool ok, const QString &value) { QVERIFY(answerInput(dialogs, ok, value)); }
    void confirm(bool yes) { QVERIFY(answerQuestion(dialogs, yes)); }
    // The names of the shown users, as the view reads them.
    QStringList userNames() const
    {
        QStringList names;
        const UserListModel *list = form->users();
        for (int row = 0; row < list->rowCount(); ++row)
            names.append(list->index(row).data(UserListModel::NameRole).toString());
        return names;
    }
    // A shown user's value of the role of that name, as QML asks for it.
    QVariant userRole(int row, const QByteArray &name) const
    {
        const UserListModel *list = form->users();
        return list->index(row).data(list->roleNames().key(name, -1));
    }
    QString infoDetail(int row) const { return page->contactRows()->shownRow(row).detail; }
    // A shown right's value of the role of that name, as the delegate binds it.
    static QVariant rightRole(const UserRightListModel *list, int row, const QByteArray &name)
    {
        return list->index(row).data(list->roleNames().key(name, -1));
    }
    static QStringList rightTexts(const UserRightListModel *list)
    {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts.append(rightRole(list, row, "rightText").toString());
        return texts;
    }
    // The code of the shown right with that text, as the delegate passes it on a click.
    static QString rightKey(const UserRightListModel *list, const QString &text)
    {
        return rightRole(list, static_cast<int>(rightTexts(list).indexOf(text)), "rightKey")
            .toString();
    }
    bool rightChecked(int row) const
    {
        return rightRole(page->rights(), row, "rightChecked").toBool();
    }
    static QVariant siteRole(const UserSiteListModel *list, int row, const QByteArray &name)
    {
        return list->index(row).data(list->roleNames().key(name, -1));
    }
    static QStringList siteNames(const UserSiteListModel *list)
    {
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row)
            names.append(siteRole(list, row, "siteName").toString());
        return names;
    }
    // The id of the shown site of that name, as the delegate passes it on a click.
    static int siteId(const UserSiteListModel *list, const QString &name)
    {
        return siteRole(list, static_cast<int>(siteNames(list).indexOf(name)), "siteId").toInt();
    }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        h->session().setUsername(u"admin"_qs);
        h->session().addRight(u"CUSTOMER_ADMIN"_qs);
        page = std::make_unique<UserPage>(*h);
        form = std::make_unique<UsersScreen>(*h, *page);
        site(12, u"Office"_qs, u"Gothenburg"_qs);
        site(14, u"School"_qs, u"Boras"_qs);
        site(7, u"Depot"_qs, u"Alingsas"_qs);
        form->show();
        testers = checkModels({form->users(), page->contactRows(), page->rights(), page->sites(),
                               page->grantableSites(), page->grantableRights()});
        answer(CMD_GET_USERS, usersAnswer);
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        page.reset();
        h.reset();
    }

    // A list answer rebuilds the list while the screen is on show, and only then.
    void rebuiltOnlyWhileShown()
    {
        QSignalSpy rebuilt(form->users(), &RowListBase::rowsRebuilt);
        form->hide();
        answer(CMD_GET_USERS, usersAnswer);
        QCOMPARE(rebuilt.count(), 0);
        form->show();
        answer(CMD_GET_USERS, usersAnswer);
        QVERIFY(rebuilt.count() > 0);
    }

    // The search box keeps the users whose name, e-mail address, SMS number or sites line
    // holds the typed text, letter case ignored.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("name") << u"BO"_qs << QStringList{u"bo"_qs};
        QTest::newRow("e-mail") << u"x.se"_qs << QStringList{u"anna"_qs};
        QTest::newRow("SMS") << u"70111"_qs << QStringList{u"anna"_qs};
        QTest::newRow("sites line") << u"sites: 0"_qs << QStringList{u"bo"_qs};
        QTest::newRow("none") << u"zz"_qs << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{u"anna"_qs, u"bo"_qs};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        form->users()->setSearchVisible(true);
        form->users()->setSearchText(typed);
        QCOMPARE(userNames(), shown);
        // A list answer meanwhile keeps the search.
        answer(CMD_GET_USERS, usersAnswer);
        QCOMPARE(userNames(), shown);
    }

    // A click on a user the list no longer holds opens nothing.
    void userThatIsGoneOpensNothing()
    {
        answer(CMD_GET_USERS,
               u"[{\"Username\":\"bo\",\"CustomerID\":\"1\",\"Email\":\"\",\"SMS\":\"\"}]"_qs);
        form->openUser(u"anna"_qs);
        QVERIFY(!form->userPageShown());
        QVERIFY(page->userName().isEmpty());
        form->openUser(QString());
        QVERIFY(!form->userPageShown());
        form->openUser(u"bo"_qs);
        QVERIFY(form->userPageShown());
        QCOMPARE(page->userName(), u"bo"_qs);
    }

    void listAndOneUser()
    {
        QCOMPARE(userNames(), (QStringList{u"anna"_qs, u"bo"_qs}));
        QCOMPARE(userRole(0, "name"), QVariant(u"anna"_qs));
        QCOMPARE(userRole(0, "email"), QVariant(u"anna@x.se"_qs));
        QCOMPARE(userRole(0, "sms"), QVariant(u"+4670111"_qs));
        QCOMPARE(userRole(0, "siteCount"), QVariant(2));
        QCOMPARE(userRole(0, "sitesText"), QVariant(u"Sites: 2"_qs));
        QCOMPARE(userRole(1, "siteCount"), QVariant(0));
        QCOMPARE(userRole(1, "email"), QVariant(QString()));

        openUser(u"anna"_qs);
        QCOMPARE(page->title(), u"anna"_qs);
        QVERIFY(page->deleteVisible());
        QVERIFY(!page->saveBarVisible());
        QCOMPARE(rowTexts(page->contactRows()), (QStringList{u"anna"_qs, u"E-mail"_qs, u"SMS"_qs}));
        QCOMPARE(infoDetail(1), u"anna@x.se"_qs);

        page->showRightsTab();
        QVERIFY(page->menuButtonVisible());
        QCOMPARE(rightTexts(page->rights()), (QStringList{u"Edit sites"_qs, u"View sites"_qs}));
        QCOMPARE(rightRole(page->rights(), 1, "rightKey"), QVariant(u"VIEW_SITES"_qs));
        QCOMPARE(rightRole(page->rights(), 1, "rightChecked"), QVariant(false));
        // Site 99 is not among this client's sites: not shown, but kept.
        page->showSitesTab();
        QCOMPARE(siteNames(page->sites()), QStringList{u"Office"_qs});
        QCOMPARE(siteRole(page->sites(), 0, "siteId"), QVariant(12));
        QCOMPARE(siteRole(page->sites(), 0, "location"), QVariant(u"Gothenburg"_qs));
        QCOMPARE(siteRole(page->sites(), 0, "addressesText"),
                 QVariant(u"Number of addresses: 1"_qs));
        QCOMPARE(siteRole(page->sites(), 0, "description"), QVariant(u"Office building"_qs));
        QCOMPARE(siteRole(page->sites(), 0, "siteChecked"), QVariant(false));
        page->showInfoTab();
        QVERIFY(!page->menuButtonVisible());

        // The name of an existing user cannot be edited.
        page->editContactRow(0);
        QVERIFY(dialogs.inputCaptions.isEmpty());
    }

    // A new user: the name asked at once; rights and sites collected without a request; one
    // creation with all of them on save.
    void newUser()
    {
        form->addUser();
        QVERIFY(form->userPageShown());
        QCOMPARE(page->title(), u"New user"_qs);
        QVERIFY(!page->deleteVisible());
        QVERIFY(page->saveBarVisible());
        QCOMPARE(dialogs.inputCaptions, QStringList{u"New name"_qs});
        enter(false, u"ignored"_qs);
        QCOMPARE(page->contactRows()->shownRow(0).text, u"Name"_qs);
        QVERIFY(page->newUser().Username.isEmpty());
        page->saveNewUser();
        QCOMPARE(dialogs.messages, QStringList{u"Enter username"_qs});

        page->editContactRow(0);
        enter(true, u"cecilia"_qs);
        QCOMPARE(page->contactRows()->shownRow(0).text, u"cecilia"_qs);
        page->editContactRow(1);
        enter(true, u"c@x.se"_qs);
        QCOMPARE(infoDetail(1), u"c@x.se"_qs);

        page->showRightsTab();
        page->openEditMenu();
        QCOMPARE(page->addItemText(), u"Add rights"_qs);
        page->addFromMenu();
        QVERIFY(page->openOverlay() == UserPage::RightsDrawer);
        QCOMPARE(page->grantableRights()->rowCount(), 4);
        page->grantRight(rightKey(page->grantableRights(), u"Control outputs in a site"_qs));
        page->grantRight(rightKey(page->grantableRights(), u"View sites"_qs));
        page->closeRightsDrawer();
        QCOMPARE(rightTexts(page->rights()),
                 (QStringList{u"Control outputs in a site"_qs, u"View sites"_qs}));

        page->showSitesTab();
        page->openEditMenu();
        QCOMPARE(page->addItemText(), u"Add sites"_qs);
        page->addFromMenu();
        QCOMPARE(siteNames(page->grantableSites()),
                 (QStringList{u"Office"_qs, u"School"_qs, u"Depot"_qs}));
        // The drawer's rows carry no count of addresses.
        QCOMPARE(siteRole(page->grantableSites(), 0, "addressesText"), QVariant(QString()));
        page->grantSite(siteId(page->grantableSites(), u"Depot"_qs));
        page->grantSite(siteId(page->grantableSites(), u"Office"_qs));
        page->closeSitesDrawer();
        QCOMPARE(siteNames(page->sites()), (QStringList{u"Office"_qs, u"Depot"_qs}));
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());

        page->saveNewUser();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{
                     u"newuser username=cecilia&email=c@x.se&sms=&rights_list=[\"CONTROL_SITES\", "
                     "\"VIEW_SITES\"]&site_list=[\"12\", \"7\"]"_qs});

        // The answer fetches the list again and brings the screen back to it.
        answer(
            CMD_NEW_USER,
            u"{\"Status\":\"ok\",\"Username\":\"cecilia\",\"Email\":\"c@x.se\",\"SMS\":\"\"}"_qs);
        QVERIFY(!form->userPageShown());
        QCOMPARE(TestSupport::sentPaths(*h).last(), u"users"_qs);
    }

    // The new user's save bar follows the record being composed, whichever tabs were clicked
    // and whether or not a name was given yet; it gives way only to the removal bars.
    void newUserSaveBar()
    {
        form->addUser();
        enter(false, QString());
        page->showRightsTab();
        QVERIFY(page->saveBarVisible());
        page->openEditMenu();
        page->startRemovalFromMenu();
        QVERIFY(!page->saveBarVisible());
        page->showInfoTab();
        QVERIFY(page->saveBarVisible());
        page->editContactRow(0);
        enter(true, u"dan"_qs);
        QVERIFY(page->saveBarVisible());
        page->showSitesTab();
        QVERIFY(page->saveBarVisible());
        page->saveNewUser();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"newuser username=dan&email=&sms=&rights_list=[]&site_list=[]"_qs});
    }

    // Leaving a named, unsaved new user asks first.
    void abandonNewUser()
    {
        form->addUser();
        enter(true, u"dan"_qs);
        page->goBack();
        QCOMPARE(dialogs.questions, QStringList{u"Cancel"_qs});
        confirm(false);
        QVERIFY(form->userPageShown());
        QVERIFY(form->handleKey(Qt::Key_Back));
        confirm(true);
        QVERIFY(!form->userPageShown());
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    // An existing user is sent once each time a drawer closes, also when nothing was added.
    void drawersSendExistingUserOnce()
    {
        openUser(u"anna"_qs);
        page->showSitesTab();
        page->openSitesDrawer();
        page->grantSite(siteId(page->grantableSites(), u"School"_qs));
        page->grantSite(siteId(page->grantableSites(), u"Depot"_qs));
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        page->closeSitesDrawer();
        page->closeSitesDrawer();
        page->showRightsTab();
        page->openRightsDrawer();
        page->closeRightsDrawer();
        const QString anna = u"configuser username=anna&email=anna@x.se&sms=+4670111"
                             "&rights_list=[\"EDIT_SITES\", \"VIEW_SITES\"]"_qs;
        QCOMPARE(TestSupport::sentPosts(*h),
                 (QStringList{anna + u"&site_list=[\"12\", \"14\", \"7\", \"99\"]"_qs,
                              anna + u"&site_list=[\"12\", \"14\", \"7\", \"99\"]"_qs}));
    }

    // Removal: the checked rows leave the record on Yes, one request for an existing user;
    // with nothing checked the question says 0 and the user is still sent.
    void removeSites_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("siteList");
        QTest::newRow("two sites") << QStringList{u"Office"_qs, u"Depot"_qs}
                                   << u"Delete 2 sites?"_qs << u"[\"14\", \"99\"]"_qs;
        QTest::newRow("nothing checked")
            << QStringList{} << u"Delete 0 sites?"_qs << u"[\"12\", \"14\", \"7\", \"99\"]"_qs;
    }
    void removeSites()
    {
        QFETCH(QStringList, checked);
        QFETCH(QString, question);
        QFETCH(QString, siteList);
        FindUser(*h, u"anna"_qs)->Sites.add(u"14"_qs);
        FindUser(*h, u"anna"_qs)->Sites.add(u"7"_qs);
        openUser(u"anna"_qs);
        page->showSitesTab();
        page->openEditMenu();
        page->startRemovalFromMenu();
        QVERIFY(page->sitesRemovalMode());
        // Outside removal mode a click checks nothing; inside it flips the check box.
        for (const QString &name : checked)
            page->toggleSite(siteId(page->sites(), name));
        page->removeCheckedSites();
        QCOMPARE(dialogs.questions, QStringList{question});
        confirm(true);
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"configuser username=anna&email=anna@x.se&sms=+4670111"
                             "&rights_list=[\"EDIT_SITES\", \"VIEW_SITES\"]&site_list="_qs +
                             siteList});
        QVERIFY(!page->sitesRemovalMode());
        QCOMPARE(page->sites()->checkedCount(), 0);
    }

    void removeRightsCancelledAndBackKey()
    {
        openUser(u"anna"_qs);
        page->showRightsTab();
        const QString editSites = rightKey(page->rights(), u"Edit sites"_qs);
        QCOMPARE(editSites, u"EDIT_SITES"_qs);
        page->toggleRight(editSites);
        QVERIFY(!rightChecked(0));
        page->openEditMenu();
        page->startRemovalFromMenu();
        page->toggleRight(editSites);
        QVERIFY(rightChecked(0));
        page->removeCheckedRights();
        QCOMPARE(dialogs.questions, QStringList{u"Delete 1 rights?"_qs});
        confirm(false);
        QVERIFY(page->rightsRemovalMode());
        QVERIFY(FindUser(*h, u"anna"_qs)->Rights.contains(u"EDIT_SITES"_qs));

        // The back key leaves removal mode and stays on the user's page.
        QVERIFY(form->handleKey(Qt::Key_Back));
        QVERIFY(!page->rightsRemovalMode());
        QVERIFY(form->userPageShown());
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        QVERIFY(form->handleKey(Qt::Key_Back));
        QVERIFY(!form->userPageShown());
        QVERIFY(form->handleKey(Qt::Key_F12));
        QVERIFY(!form->isShown());
    }

    // The e-mail row changes only with the service's answer; a refused change leaves both the
    // row and the record as they were.
    void contactChangeWaitsForAnswer_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("accepted") << u"ok"_qs;
        QTest::newRow("refused") << u"error"_qs;
    }
    void contactChangeWaitsForAnswer()
    {
        QFETCH(QString, status);
        openUser(u"anna"_qs);
        page->editContactRow(1);
        QCOMPARE(dialogs.inputFields.value(0).value, u"anna@x.se"_qs);
        enter(true, u"anna@new.se"_qs);
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);
        QVERIFY(TestSupport::sentPosts(*h).first().contains(u"email=anna@new.se&"_qs));
        QCOMPARE(infoDetail(1), u"anna@x.se"_qs);
        QCOMPARE(FindUser(*h, u"anna"_qs)->Email, u"anna@x.se"_qs);

        const QString email = status == u"ok"_qs ? u"anna@new.se"_qs : u"anna@x.se"_qs;
        answer(CMD_CONFIG_USER, u"{\"Status\":\"%1\",\"Username\":\"anna\",\"Email\":\"%2\","
                                "\"SMS\":\"+4670111\"}"_qs.arg(status, email));
        QCOMPARE(infoDetail(1), email);
        QCOMPARE(FindUser(*h, u"anna"_qs)->Email, email);
        QCOMPARE(userRole(0, "email"), QVariant(email));
    }

    // Two quick edits on a user's page: each request carries the latest typed value of every
    // contact field changed there, answered or not; the record changes only with an answer.
    void quickContactEdits_data()
    {
        QTest::addColumn<QString>("firstAnswer");
        QTest::addColumn<bool>("thenDrawer");
        QTest::addColumn<QString>("sms");
        QTest::newRow("SMS before the e-mail's answer") << QString() << false << u"+4670999"_qs;
        QTest::newRow("sites drawer before the e-mail's answer")
            << QString() << true << u"+4670111"_qs;
        QTest::newRow("SMS after the e-mail was refused") << u"error"_qs << false << u"+4670999"_qs;
        QTest::newRow("SMS after the e-mail was accepted") << u"ok"_qs << false << u"+4670999"_qs;
    }
    void quickContactEdits()
    {
        QFETCH(QString, firstAnswer);
        QFETCH(bool, thenDrawer);
        QFETCH(QString, sms);
        openUser(u"anna"_qs);
        page->editContactRow(1);
        enter(true, u"anna@new.se"_qs);
        if (!firstAnswer.isEmpty())
            answer(CMD_CONFIG_USER,
                   u"{\"Status\":\"%1\",\"Username\":\"anna\",\"Email\":\"%2\","
                   "\"SMS\":\"+4670111\"}"_qs.arg(
                       firstAnswer, firstAnswer == u"ok"_qs ? u"anna@new.se"_qs : u"anna@x.se"_qs));
        if (thenDrawer) {
            page->showSitesTab();
            page->openSitesDrawer();
            page->closeSitesDrawer();
        } else {
            page->editContactRow(2);
            QCOMPARE(dialogs.inputFields.value(0).value, u"+4670111"_qs);
            enter(true, u"+4670999"_qs);
        }
        const QStringList posts = TestSupport::sentPosts(*h);
        QCOMPARE(posts.size(), 2);
        QCOMPARE(posts.last(), u"configuser username=anna&email=anna@new.se&sms="_qs + sms +
                                   u"&rights_list=[\"EDIT_SITES\", \"VIEW_SITES\"]"
                                   "&site_list=[\"12\", \"99\"]"_qs);
        const User *anna = FindUser(*h, u"anna"_qs);
        QCOMPARE(anna->Email, firstAnswer == u"ok"_qs ? u"anna@new.se"_qs : u"anna@x.se"_qs);
        QCOMPARE(anna->SMS, u"+4670111"_qs);
        QCOMPARE(infoDetail(2), u"+4670111"_qs);

        // Another user's page starts from that user's own record.
        openUser(u"bo"_qs);
        page->editContactRow(2);
        enter(true, u"+4670222"_qs);
        QCOMPARE(TestSupport::sentPosts(*h).last(),
                 u"configuser username=bo&email=&sms=+4670222&rights_list=[]&site_list=[]"_qs);
    }

    // A list answer replaces every record: the screen finds the shown user again by name, and
    // goes back to the list when the user is gone.
    void listAnswerUnderThePage()
    {
        openUser(u"anna"_qs);
        page->showRightsTab();
        answer(CMD_GET_USERS, usersAnswer);
        QVERIFY(form->userPageShown());
        page->openRightsDrawer();
        page->grantRight(rightKey(page->grantableRights(), u"Control outputs in a site"_qs));
        QVERIFY(FindUser(*h, u"anna"_qs)->Rights.contains(u"CONTROL_SITES"_qs));
        QCOMPARE(page->rights()->rowCount(), 3);
        page->closeRightsDrawer();
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);

        answer(CMD_GET_USERS,
               u"[{\"Username\":\"bo\",\"CustomerID\":\"1\",\"Email\":\"\",\"SMS\":\"\"}]"_qs);
        QVERIFY(!form->userPageShown());
        QCOMPARE(userNames(), QStringList{u"bo"_qs});
        // Nothing reaches a record that is gone.
        page->grantRight(u"VIEW_SITES"_qs);
        page->closeSitesDrawer();
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);
    }

    // A click or a check box on a right the list no longer shows (or never showed) changes
    // nothing: no record, no check box, no request.
    void clickOnAGoneRight_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown code") << u"NO_SUCH_RIGHT"_qs;
        QTest::newRow("empty") << QString();
        QTest::newRow("text in place of the code") << u"View sites"_qs;
        QTest::newRow("letter case") << u"edit_sites"_qs;
    }
    void clickOnAGoneRight()
    {
        QFETCH(QString, key);
        openUser(u"anna"_qs);
        page->showRightsTab();
        page->openEditMenu();
        page->startRemovalFromMenu();
        const QStringList before = FindUser(*h, u"anna"_qs)->Rights.items();
        QSignalSpy changed(page->rights(), &QAbstractItemModel::dataChanged);
        page->toggleRight(key);
        page->setRightChecked(key, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(page->rights()->checkedCount(), 0);

        page->openRightsDrawer();
        page->grantRight(key);
        QCOMPARE(FindUser(*h, u"anna"_qs)->Rights.items(), before);
        QCOMPARE(rightTexts(page->rights()), (QStringList{u"Edit sites"_qs, u"View sites"_qs}));
        // A right the drawer shows still works after the ignored one.
        page->grantRight(rightKey(page->grantableRights(), u"Control outputs in a site"_qs));
        QCOMPARE(page->rights()->rowCount(), 3);
    }

    // A click or a check box on a site the list no longer shows (or never showed) changes
    // nothing: no record, no check box.
    void clickOnAGoneSite_data()
    {
        QTest::addColumn<int>("siteId");
        QTest::newRow("unknown id") << 5;
        QTest::newRow("kept but not shown") << 99;
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }
    void clickOnAGoneSite()
    {
        QFETCH(int, siteId);
        openUser(u"anna"_qs);
        page->showSitesTab();
        page->openEditMenu();
        page->startRemovalFromMenu();
        const QStringList before = FindUser(*h, u"anna"_qs)->Sites.items();
        QSignalSpy changed(page->sites(), &QAbstractItemModel::dataChanged);
        page->toggleSite(siteId);
        page->setSiteChecked(siteId, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(page->sites()->checkedCount(), 0);

        page->openSitesDrawer();
        page->grantSite(siteId);
        QCOMPARE(FindUser(*h, u"anna"_qs)->Sites.items(), before);
        QCOMPARE(siteNames(page->sites()), QStringList{u"Office"_qs});
        // A site the drawer shows still works after the ignored one.
        page->grantSite(14);
        QCOMPARE(siteNames(page->sites()), (QStringList{u"Office"_qs, u"School"_qs}));
    }

    // The check box of a site checks exactly that site, the one of that id.
    void siteCheckBoxChecksThatSite()
    {
        FindUser(*h, u"anna"_qs)->Sites.add(u"7"_qs);
        openUser(u"anna"_qs);
        page->showSitesTab();
        page->setSiteChecked(7, true);
        QCOMPARE(
            siteRole(page->sites(), siteNames(page->sites()).indexOf(u"Depot"_qs), "siteChecked"),
            QVariant(true));
        QCOMPARE(
            siteRole(page->sites(), siteNames(page->sites()).indexOf(u"Office"_qs), "siteChecked"),
            QVariant(false));
        QCOMPARE(page->sites()->checkedCount(), 1);
    }

    // The check box of a right checks exactly that right, in and out of removal mode, and
    // removing sends the user without the checked rights.
    void checkBoxChecksThatRight()
    {
        openUser(u"anna"_qs);
        page->showRightsTab();
        page->openEditMenu();
        page->startRemovalFromMenu();
        page->setRightChecked(u"VIEW_SITES"_qs, true);
        QVERIFY(!rightChecked(0));
        QVERIFY(rightChecked(1));
        page->toggleRight(u"VIEW_SITES"_qs);
        QVERIFY(!rightChecked(1));
        page->toggleRight(u"VIEW_SITES"_qs);
        page->removeCheckedRights();
        QCOMPARE(dialogs.questions, QStringList{u"Delete 1 rights?"_qs});
        confirm(true);
        QCOMPARE(FindUser(*h, u"anna"_qs)->Rights.items(), QStringList{u"EDIT_SITES"_qs});
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"configuser username=anna&email=anna@x.se&sms=+4670111"
                             "&rights_list=[\"EDIT_SITES\"]&site_list=[\"12\", \"99\"]"_qs});
        QCOMPARE(rightTexts(page->rights()), QStringList{u"Edit sites"_qs});
        QVERIFY(!page->rightsRemovalMode());
    }

    // The back key first closes what is open over a user's page (a drawer that closes sends the
    // user, the menu sends nothing) and goes back to the list with the same press.
    void backKeyClosesTheOverlayFirst_data()
    {
        QTest::addColumn<int>("overlay");
        QTest::addColumn<int>("posts");
        QTest::newRow("menu") << int(UserPage::EditMenu) << 0;
        QTest::newRow("sites drawer") << int(UserPage::SitesDrawer) << 1;
        QTest::newRow("rights drawer") << int(UserPage::RightsDrawer) << 1;
    }
    void backKeyClosesTheOverlayFirst()
    {
        QFETCH(int, overlay);
        QFETCH(int, posts);
        openUser(u"anna"_qs);
        page->showSitesTab();
        QSignalSpy overlayChanged(page.get(), &UserPage::openOverlayChanged);
        if (overlay == UserPage::EditMenu)
            page->openEditMenu();
        else if (overlay == UserPage::SitesDrawer)
            page->openSitesDrawer();
        else
            page->openRightsDrawer();
        QCOMPARE(int(page->openOverlay()), overlay);
        QVERIFY(form->handleKey(Qt::Key_Back));
        QCOMPARE(page->openOverlay(), UserPage::NoOverlay);
        QCOMPARE(overlayChanged.count(), 2);
        QCOMPARE(TestSupport::sentPosts(*h).size(), posts);
        QVERIFY(!form->userPageShown());
        QVERIFY(form->isShown());
    }

    void deleteUser()
    {
        openUser(u"bo"_qs);
        page->deleteUser();
        QCOMPARE(dialogs.questions, QStringList{u"Delete user?"_qs});
        confirm(false);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        page->deleteUser();
        confirm(true);
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{u"deluser username=bo"_qs});
        answer(CMD_DELETE_USER, u"{\"Status\":\"ok\",\"Username\":\"bo\"}"_qs);
        QVERIFY(!form->userPageShown());
        QCOMPARE(userNames(), QStringList{u"anna"_qs});
    }

    // Adding, removing and editing are offered only with the administrator right; without it
    // the presses that reach the screen anyway ask nothing and send nothing.
    void controlsFollowTheAdministratorRight_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << true;
        QTest::newRow("without the right") << false;
    }
    void controlsFollowTheAdministratorRight()
    {
        QFETCH(bool, admin);
        if (!admin)
            h->session().setRights(QStringList{u"VIEW_USERS"_qs});
        form->open();
        QCOMPARE(form->addUserVisible(), admin);
        openUser(u"anna"_qs);
        QCOMPARE(page->deleteVisible(), admin);
        page->editContactRow(1);
        QCOMPARE(dialogs.inputCaptions.size(), admin ? 1 : 0);
        if (admin)
            enter(false, QString());
        page->showRightsTab();
        QCOMPARE(page->menuButtonVisible(), admin);
        page->openEditMenu();
        QCOMPARE(page->openOverlay() == UserPage::EditMenu, admin);
        page->startRemovalFromMenu();
        QCOMPARE(page->rightsRemovalMode(), admin);
        page->deleteUser();
        QCOMPARE(dialogs.questions.size(), admin ? 1 : 0);
        if (admin)
            confirm(false);
        form->handleKey(Qt::Key_Back);
        form->handleKey(Qt::Key_Back);
        QVERIFY(!form->userPageShown());
        form->addUser();
        QCOMPARE(form->userPageShown(), admin);
        QCOMPARE(dialogs.inputCaptions.size(), admin ? 2 : 0);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    // A list the service refuses (403) is said in place of the list, until a list arrives or
    // the screen asks again; other refusals leave the list's text alone.
    void refusedListIsSaid()
    {
        const QString gettingList = form->emptyListText();
        h->HttpError(u"HTTP/1.1 403 Forbidden"_qs, CMD_CONFIG_USER, 403);
        QCOMPARE(form->emptyListText(), gettingList);
        h->HttpError(u"HTTP/1.1 500 Internal Server Error"_qs, CMD_GET_USERS, 500);
        QCOMPARE(form->emptyListText(), gettingList);
        h->HttpError(u"HTTP/1.1 403 Forbidden"_qs, CMD_GET_USERS, 403);
        QCOMPARE(form->emptyListText(), u"You do not have the right to see the users"_qs);
        answer(CMD_GET_USERS, usersAnswer);
        QCOMPARE(form->emptyListText(), gettingList);
        h->HttpError(u"HTTP/1.1 403 Forbidden"_qs, CMD_GET_USERS, 403);
        form->open();
        QCOMPARE(form->emptyListText(), gettingList);
    }

    void openAsksForUsersAndCustomerSites()
    {
        form->hide();
        h->session().addRight(u"CUSTOMER_ADMIN"_qs);
        form->open();
        QVERIFY(form->isShown());
        QVERIFY(!form->userPageShown());
        const QStringList paths = TestSupport::sentPaths(*h);
        QCOMPARE(paths, (QStringList{u"users"_qs, u"customersites"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestUsersScreen)
#include "tst_usersscreen.moc"
