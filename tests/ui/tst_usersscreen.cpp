// The users screen driven through its controller without rendering: the list, a new user
// composed and saved, an existing user's contact details, rights and sites changed, removal
// mode, deleting, the back key, and list answers that replace the records under the screen.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/users.h"
#include "fakeviews.h"
#include "model/site.h"
#include "model/userrecords.h"
#include "screentesting.h"
#include "testsupport.h"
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
        const int row = rowWithText(form->lvUserList(), name);
        QVERIFY(row >= 0);
        form->lvUserListItemClick(row);
        QCOMPARE(form->tabControlMainIndex(), 1);
        QCOMPARE(form->CurrentUserName, name);
    }
    // Answers the open input dialog.
    void enter(bool ok, const QString &value) { QVERIFY(answerInput(dialogs, ok, value)); }
    void confirm(bool yes) { QVERIFY(answerQuestion(dialogs, yes)); }
    QString infoDetail(int row) const { return form->lbUserDetail()->shownRow(row).detail; }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        h->session().setUsername(u"admin"_qs);
        h->session().addRight(u"CUSTOMER_ADMIN"_qs);
        form = std::make_unique<UsersScreen>(*h);
        site(12, u"Office"_qs, u"Gothenburg"_qs);
        site(14, u"School"_qs, u"Boras"_qs);
        site(7, u"Depot"_qs, u"Alingsas"_qs);
        form->show();
        testers = checkModels({form->lvUserList(), form->lbUserDetail(), form->lvRights(),
                               form->lvSiteList(), form->lvAddSiteList(), form->lvAddRights()});
        answer(CMD_GET_USERS, usersAnswer);
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    // A list answer rebuilds the list while the screen is on show, and only then.
    void rebuiltOnlyWhileShown()
    {
        QSignalSpy rebuilt(form->lvUserList(), &ListRowModel::rowsRebuilt);
        form->hide();
        answer(CMD_GET_USERS, usersAnswer);
        QCOMPARE(rebuilt.count(), 0);
        form->show();
        answer(CMD_GET_USERS, usersAnswer);
        QVERIFY(rebuilt.count() > 0);
    }

    void listAndOneUser()
    {
        const ListRowModel *list = form->lvUserList();
        QCOMPARE(rowTexts(list), (QStringList{u"anna"_qs, u"bo"_qs}));
        QCOMPARE(list->shownRow(0).detail1, u"anna@x.se"_qs);
        QCOMPARE(list->shownRow(0).detail2, u"+4670111"_qs);
        QCOMPARE(list->shownRow(0).detail3, u"Sites: 2"_qs);
        QCOMPARE(list->shownRow(0).height, 80);

        openUser(u"anna"_qs);
        QCOMPARE(form->labelEditUser(), u"anna"_qs);
        QVERIFY(form->speedButtonDeleteVisible());
        QVERIFY(!form->toolBarDownVisible());
        QCOMPARE(rowTexts(form->lbUserDetail()),
                 (QStringList{u"anna"_qs, u"E-mail"_qs, u"SMS"_qs}));
        QCOMPARE(infoDetail(1), u"anna@x.se"_qs);

        form->tabRightsClick();
        QVERIFY(form->speedButtonEditVisible());
        QCOMPARE(rowTexts(form->lvRights()), (QStringList{u"Edit sites"_qs, u"View sites"_qs}));
        QCOMPARE(form->lvRights()->shownRow(1).name, u"View sites"_qs);
        // Site 99 is not among this client's sites: not shown, but kept.
        form->tabSitesClick();
        QCOMPARE(rowTexts(form->lvSiteList()), QStringList{u"Office"_qs});
        QCOMPARE(form->lvSiteList()->shownRow(0).detail1, u"Gothenburg"_qs);
        QCOMPARE(form->lvSiteList()->shownRow(0).detail2, u"Number of addresses: 1"_qs);
        QCOMPARE(form->lvSiteList()->shownRow(0).detail3, u"Office building"_qs);
        form->tabInfoClick();
        QVERIFY(!form->speedButtonEditVisible());

        // The name of an existing user cannot be edited.
        form->lbUserDetailItemClick(0);
        QVERIFY(dialogs.inputCaptions.isEmpty());
    }

    // A new user: the name asked at once; rights and sites collected without a request; one
    // creation with all of them on save.
    void newUser()
    {
        form->SpeedButtonAddUserClick();
        QCOMPARE(form->tabControlMainIndex(), 1);
        QCOMPARE(form->labelEditUser(), u"New user"_qs);
        QVERIFY(!form->speedButtonDeleteVisible());
        QVERIFY(form->toolBarDownVisible());
        QCOMPARE(dialogs.inputCaptions, QStringList{u"New name"_qs});
        enter(false, u"ignored"_qs);
        QCOMPARE(form->lbUserDetail()->shownRow(0).text, u"Name"_qs);
        QVERIFY(form->NewUser.Username.isEmpty());
        form->SpeedButtonSaveNewUserClick();
        QCOMPARE(dialogs.messages, QStringList{u"Enter username"_qs});

        form->lbUserDetailItemClick(0);
        enter(true, u"cecilia"_qs);
        QCOMPARE(form->lbUserDetail()->shownRow(0).text, u"cecilia"_qs);
        form->lbUserDetailItemClick(1);
        enter(true, u"c@x.se"_qs);
        QCOMPARE(infoDetail(1), u"c@x.se"_qs);

        form->tabRightsClick();
        form->mvAddMenuStartShowing();
        QCOMPARE(form->liAddItemText(), u"Add rights"_qs);
        form->liAddItemClick();
        QVERIFY(form->mvAddRightsOpen());
        QCOMPARE(form->lvAddRights()->rowCount(), 4);
        form->lvAddRightsItemClick(
            rowWithText(form->lvAddRights(), u"Control outputs in a site"_qs));
        form->lvAddRightsItemClick(rowWithText(form->lvAddRights(), u"View sites"_qs));
        form->mvAddRightsStartHiding();
        QCOMPARE(rowTexts(form->lvRights()),
                 (QStringList{u"Control outputs in a site"_qs, u"View sites"_qs}));

        form->tabSitesClick();
        form->mvAddMenuStartShowing();
        QCOMPARE(form->liAddItemText(), u"Add sites"_qs);
        form->liAddItemClick();
        QCOMPARE(rowTexts(form->lvAddSiteList()),
                 (QStringList{u"Office"_qs, u"School"_qs, u"Depot"_qs}));
        form->lvAddSiteListItemClick(2);
        form->lvAddSiteListItemClick(0);
        form->mvAddSitesStartHiding();
        QCOMPARE(rowTexts(form->lvSiteList()), (QStringList{u"Office"_qs, u"Depot"_qs}));
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());

        form->SpeedButtonSaveNewUserClick();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{
                     u"newuser username=cecilia&email=c@x.se&sms=&rights_list=[\"CONTROL_SITES\", "
                     "\"VIEW_SITES\"]&site_list=[\"12\", \"7\"]"_qs});

        // The answer fetches the list again and brings the screen back to it.
        answer(
            CMD_NEW_USER,
            u"{\"Status\":\"ok\",\"Username\":\"cecilia\",\"Email\":\"c@x.se\",\"SMS\":\"\"}"_qs);
        QCOMPARE(form->tabControlMainIndex(), 0);
        QCOMPARE(TestSupport::sentPaths(*h).last(), u"users"_qs);
    }

    // The new user's save bar follows the record being composed, whichever tabs were clicked
    // and whether or not a name was given yet; it gives way only to the removal bars.
    void newUserSaveBar()
    {
        form->SpeedButtonAddUserClick();
        enter(false, QString());
        form->tabRightsClick();
        QVERIFY(form->toolBarDownVisible());
        form->mvAddMenuStartShowing();
        form->liRemoveItemClick();
        QVERIFY(!form->toolBarDownVisible());
        form->tabInfoClick();
        QVERIFY(form->toolBarDownVisible());
        form->lbUserDetailItemClick(0);
        enter(true, u"dan"_qs);
        QVERIFY(form->toolBarDownVisible());
        form->tabSitesClick();
        QVERIFY(form->toolBarDownVisible());
        form->SpeedButtonSaveNewUserClick();
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"newuser username=dan&email=&sms=&rights_list=[]&site_list=[]"_qs});
    }

    // Leaving a named, unsaved new user asks first.
    void abandonNewUser()
    {
        form->SpeedButtonAddUserClick();
        enter(true, u"dan"_qs);
        form->SpeedButtonBackClick();
        QCOMPARE(dialogs.questions, QStringList{u"Cancel"_qs});
        confirm(false);
        QCOMPARE(form->tabControlMainIndex(), 1);
        QVERIFY(form->FormKeyUp(Qt::Key_Back));
        confirm(true);
        QCOMPARE(form->tabControlMainIndex(), 0);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    // An existing user is sent once each time a drawer closes, also when nothing was added.
    void drawersSendExistingUserOnce()
    {
        openUser(u"anna"_qs);
        form->tabSitesClick();
        form->mvAddSitesStartShowing();
        form->lvAddSiteListItemClick(rowWithText(form->lvAddSiteList(), u"School"_qs));
        form->lvAddSiteListItemClick(rowWithText(form->lvAddSiteList(), u"Depot"_qs));
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->mvAddSitesStartHiding();
        form->mvAddSitesStartHiding();
        form->tabRightsClick();
        form->mvAddRightsStartShowing();
        form->mvAddRightsStartHiding();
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
        form->tabSitesClick();
        form->mvAddMenuStartShowing();
        form->liRemoveItemClick();
        QVERIFY(form->sitesRemovalMode());
        // Outside removal mode a click checks nothing; inside it flips the check box.
        for (const QString &name : checked)
            form->lvSiteListItemClick(rowWithText(form->lvSiteList(), name));
        form->sbDelSitesClick();
        QCOMPARE(dialogs.questions, QStringList{question});
        confirm(true);
        QCOMPARE(TestSupport::sentPosts(*h),
                 QStringList{u"configuser username=anna&email=anna@x.se&sms=+4670111"
                             "&rights_list=[\"EDIT_SITES\", \"VIEW_SITES\"]&site_list="_qs +
                             siteList});
        QVERIFY(!form->sitesRemovalMode());
        for (int row = 0; row < form->lvSiteList()->rowCount(); ++row)
            QVERIFY(!form->lvSiteList()->shownRow(row).checked);
    }

    void removeRightsCancelledAndBackKey()
    {
        openUser(u"anna"_qs);
        form->tabRightsClick();
        form->lvRightsItemClick(0);
        QVERIFY(!form->lvRights()->shownRow(0).checked);
        form->mvAddMenuStartShowing();
        form->liRemoveItemClick();
        form->lvRightsItemClick(0);
        QVERIFY(form->lvRights()->shownRow(0).checked);
        form->sbDelRightsClick();
        QCOMPARE(dialogs.questions, QStringList{u"Delete 1 rights?"_qs});
        confirm(false);
        QVERIFY(form->rightsRemovalMode());
        QVERIFY(FindUser(*h, u"anna"_qs)->Rights.contains(u"EDIT_SITES"_qs));

        // The back key leaves removal mode and stays on the user's page.
        QVERIFY(form->FormKeyUp(Qt::Key_Back));
        QVERIFY(!form->rightsRemovalMode());
        QCOMPARE(form->tabControlMainIndex(), 1);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        QVERIFY(form->FormKeyUp(Qt::Key_Back));
        QCOMPARE(form->tabControlMainIndex(), 0);
        QVERIFY(form->FormKeyUp(Qt::Key_F12));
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
        form->lbUserDetailItemClick(1);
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
        QCOMPARE(form->lvUserList()->shownRow(0).detail1, email);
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
        form->lbUserDetailItemClick(1);
        enter(true, u"anna@new.se"_qs);
        if (!firstAnswer.isEmpty())
            answer(CMD_CONFIG_USER,
                   u"{\"Status\":\"%1\",\"Username\":\"anna\",\"Email\":\"%2\","
                   "\"SMS\":\"+4670111\"}"_qs.arg(
                       firstAnswer, firstAnswer == u"ok"_qs ? u"anna@new.se"_qs : u"anna@x.se"_qs));
        if (thenDrawer) {
            form->tabSitesClick();
            form->mvAddSitesStartShowing();
            form->mvAddSitesStartHiding();
        } else {
            form->lbUserDetailItemClick(2);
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
        form->lbUserDetailItemClick(2);
        enter(true, u"+4670222"_qs);
        QCOMPARE(TestSupport::sentPosts(*h).last(),
                 u"configuser username=bo&email=&sms=+4670222&rights_list=[]&site_list=[]"_qs);
    }

    // A list answer replaces every record: the screen finds the shown user again by name, and
    // goes back to the list when the user is gone.
    void listAnswerUnderThePage()
    {
        openUser(u"anna"_qs);
        form->tabRightsClick();
        answer(CMD_GET_USERS, usersAnswer);
        QCOMPARE(form->tabControlMainIndex(), 1);
        form->mvAddRightsStartShowing();
        form->lvAddRightsItemClick(
            rowWithText(form->lvAddRights(), u"Control outputs in a site"_qs));
        QVERIFY(FindUser(*h, u"anna"_qs)->Rights.contains(u"CONTROL_SITES"_qs));
        QCOMPARE(form->lvRights()->rowCount(), 3);
        form->mvAddRightsStartHiding();
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);

        answer(CMD_GET_USERS,
               u"[{\"Username\":\"bo\",\"CustomerID\":\"1\",\"Email\":\"\",\"SMS\":\"\"}]"_qs);
        QCOMPARE(form->tabControlMainIndex(), 0);
        QCOMPARE(rowTexts(form->lvUserList()), QStringList{u"bo"_qs});
        // Nothing reaches a record that is gone.
        form->lvAddRightsItemClick(0);
        form->mvAddSitesStartHiding();
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);
    }

    void deleteUser()
    {
        openUser(u"bo"_qs);
        form->SpeedButtonDeleteClick();
        QCOMPARE(dialogs.questions, QStringList{u"Delete user?"_qs});
        confirm(false);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
        form->SpeedButtonDeleteClick();
        confirm(true);
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{u"deluser username=bo"_qs});
        answer(CMD_DELETE_USER, u"{\"Status\":\"ok\",\"Username\":\"bo\"}"_qs);
        QCOMPARE(form->tabControlMainIndex(), 0);
        QCOMPARE(rowTexts(form->lvUserList()), QStringList{u"anna"_qs});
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
        QCOMPARE(form->speedButtonAddUserVisible(), admin);
        openUser(u"anna"_qs);
        QCOMPARE(form->speedButtonDeleteVisible(), admin);
        form->lbUserDetailItemClick(1);
        QCOMPARE(dialogs.inputCaptions.size(), admin ? 1 : 0);
        if (admin)
            enter(false, QString());
        form->tabRightsClick();
        QCOMPARE(form->speedButtonEditVisible(), admin);
        form->mvAddMenuStartShowing();
        QCOMPARE(form->mvAddMenuOpen(), admin);
        form->liRemoveItemClick();
        QCOMPARE(form->rightsRemovalMode(), admin);
        form->SpeedButtonDeleteClick();
        QCOMPARE(dialogs.questions.size(), admin ? 1 : 0);
        if (admin)
            confirm(false);
        form->FormKeyUp(Qt::Key_Back);
        form->FormKeyUp(Qt::Key_Back);
        QCOMPARE(form->tabControlMainIndex(), 0);
        form->SpeedButtonAddUserClick();
        QCOMPARE(form->tabControlMainIndex(), admin ? 1 : 0);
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
        QCOMPARE(form->tabControlMainIndex(), 0);
        const QStringList paths = TestSupport::sentPaths(*h);
        QCOMPARE(paths, (QStringList{u"users"_qs, u"customersites"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestUsersScreen)
#include "tst_usersscreen.moc"
