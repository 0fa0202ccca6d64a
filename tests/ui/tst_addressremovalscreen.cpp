// The address removal screen driven through its controller without rendering: the list fetched
// on request (normal addresses too while the status screen filters them out), rows checked,
// the removal as the service receives it, the answer on the remove button and the list built
// again when the site's data has come back.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "model/address.h"
#include "model/site.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/addressremovalscreen.h"

#include <QtTest>

#include <memory>

using namespace ScreenTesting;

namespace {

// The list as its view reads it: "H" + group title, "name | id | x" for a checked address.
QStringList removalRows(const AddressListModel *list)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QModelIndex at = list->index(row);
        const QString name = at.data(AddressListModel::NameRole).toString();
        if (at.data(AddressListModel::IsHeaderRole).toBool()) {
            rows.append(u"H "_qs + name);
            continue;
        }
        rows.append(name + u" | "_qs + at.data(AddressListModel::AddressIdRole).toString() +
                    (at.data(AddressListModel::CheckedRole).toBool() ? u" | x"_qs : u" | -"_qs));
    }
    return rows;
}

} // namespace

class TestAddressRemovalScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<AddressRemovalScreen> form;
    ModelCheckers testers;

    void address(const QString &id, const QString &name, const QString &signalType,
                 const QStringList &statuses = {})
    {
        Address *a = FindOrAddAddress(*h, id);
        h->addresses().setName(*a, name);
        a->SignalType = signalType;
        a->StatusList = statuses;
        FindOrAddSite(*h, 12)->AddressList.add(id);
    }

private slots:
    void init()
    {
        dialogs = FakeDialogs();
        h = screenHandler(dialogs);
        Site *office = FindOrAddSite(*h, 12);
        office->Name = u"Office"_qs;
        office->Visible = 1;
        address(u"O.1"_qs, u"Hall"_qs, u"area"_qs, {u"area:enabled"_qs});
        address(u"O.2"_qs, u"Smoke"_qs, u"input"_qs);
        address(u"O.3"_qs, u"Door"_qs, u"input"_qs, {u"fault:battery"_qs});
        address(u"O.4"_qs, u"Attic"_qs, u"input"_qs);
        // The status screen shows only addresses that are not normal.
        h->selection().setAddressFilter(1);
        form = std::make_unique<AddressRemovalScreen>(*h);
        testers = checkModels({form->addressList()});
        form->open(12);
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    // Fetched, three checked, one cleared, removed; the answer shows on the button until the
    // selection changes, and the site's data lists the screen again once.
    void fetchCheckAndRemove()
    {
        QVERIFY(form->isShown());
        QCOMPARE(form->caption(), u"Select addresses"_qs);
        QCOMPARE(form->addressList()->rowCount(), 0);
        QVERIFY(form->fetchBarVisible());
        QCOMPARE(form->removeButtonText(), u"Remove addresses"_qs);
        QCOMPARE(form->checkedCountText(), u"No addresses selected"_qs);

        form->fetchList();
        QVERIFY(!form->fetchBarVisible());
        QCOMPARE(removalRows(form->addressList()),
                 (QStringList{u"H Areas (1)"_qs, u"Hall | O.1 | -"_qs, u"H Addresses (3)"_qs,
                              u"Attic | O.4 | -"_qs, u"Door | O.3 | -"_qs, u"Smoke | O.2 | -"_qs}));

        form->checkAll(true);
        QCOMPARE(form->checkedCountText(), u"4 addresses selected"_qs);
        form->toggleAddress(u"O.1"_qs); // the check box: cleared again
        form->toggleAddress(QString()); // a header has none
        QCOMPARE(form->checkedCountText(), u"3 addresses selected"_qs);
        QCOMPARE(removalRows(form->addressList()),
                 (QStringList{u"H Areas (1)"_qs, u"Hall | O.1 | -"_qs, u"H Addresses (3)"_qs,
                              u"Attic | O.4 | x"_qs, u"Door | O.3 | x"_qs, u"Smoke | O.2 | x"_qs}));
        QVERIFY(!TestSupport::logMessagesStartingWith(u"Click glyph: 1"_qs).isEmpty());
        QVERIFY(!TestSupport::logMessagesStartingWith(u"Button change: 1"_qs).isEmpty());

        // The service takes two; its answer comes once the queue drains.
        TestSupport::recorder(*h).answerWithBody(
            u"site/12/deladdress"_qs, 200,
            "{\"Status\":\"ok\",\"SuccessCount\":2,\"FailCount\":1,\"ID\":12}");
        form->pressRemoveButton();
        dialogs.confirmDone(true);
        QCOMPARE(TestSupport::postsSoFar(*h),
                 QStringList{u"site/12/deladdress address_list=[\"O.4\", \"O.3\", \"O.2\"]"_qs});
        QCOMPARE(TestSupport::logMessagesStartingWith(u"del adr: "_qs),
                 (QStringList{u"del adr: O.4"_qs, u"del adr: O.3"_qs, u"del adr: O.2"_qs}));
        QVERIFY(form->waitingForSite());

        // The answer asks for the site and the site list; the list is built at once from what
        // the client knows, and the wait goes on (the failures of those two requests end
        // nothing).
        QCOMPARE(TestSupport::sentPaths(*h).mid(1), (QStringList{u"site/12"_qs, u"site"_qs}));
        QVERIFY(form->waitingForSite());
        QCOMPARE(form->removeButtonText(), u"Removed: 2. Failed: 1"_qs);
        QCOMPARE(form->RemoveButtonState, int(AddressRemovalScreen::Answered));
        QVERIFY(!form->allChecked());
        QCOMPARE(form->checkedCountText(), u"No addresses selected"_qs);
        QCOMPARE(form->addressList()->rowCount(), 6);

        // The site's data ends the wait and lists what the service still has.
        h->HandleResponse(u"{\"Name\":\"Office\",\"Description\":\"\",\"Location\":\"\","_qs
                          u"\"AddressList\":[\"O.1\",\"O.3\"]}"_qs,
                          CMD_GET_SITE, 12);
        QVERIFY(!form->waitingForSite());
        QCOMPARE(removalRows(form->addressList()),
                 (QStringList{u"H Areas (1)"_qs, u"Hall | O.1 | -"_qs, u"H Addresses (1)"_qs,
                              u"Door | O.3 | -"_qs}));
        QCOMPARE(form->removeButtonText(), u"Removed: 2. Failed: 1"_qs);
        // A click that reaches the screen after its row went changes nothing.
        form->toggleAddress(u"O.2"_qs);
        form->checkAddress(u"O.4"_qs, true);
        QCOMPARE(form->removeButtonText(), u"Removed: 2. Failed: 1"_qs);
        QCOMPARE(form->addressList()->checkedCount(), 0);

        // Checking a row makes the button remove again; after another answer it closes.
        form->toggleAddress(u"O.3"_qs);
        QCOMPARE(form->removeButtonText(), u"Remove addresses"_qs);
        QCOMPARE(form->RemoveButtonState, int(AddressRemovalScreen::Remove));
        form->showRemovalResult(u"1"_qs, u"0"_qs);
        form->pressRemoveButton();
        QVERIFY(!form->isShown());
        QCOMPARE(TestSupport::sentPosts(*h).size(), 1);
    }

    // Nothing checked sends an empty list; an answer about another site or a refusal leaves
    // the button alone.
    void nothingCheckedAndOtherAnswers()
    {
        // The answer names a site that is not the user's own: the customer's sites are asked for.
        TestSupport::recorder(*h).answerWithBody(
            u"site/12/deladdress"_qs, 200,
            "{\"Status\":\"ok\",\"SuccessCount\":0,\"FailCount\":0,\"ID\":40}");
        form->fetchList();
        form->pressRemoveButton();
        dialogs.confirmDone(true);
        QCOMPARE(TestSupport::postsSoFar(*h),
                 QStringList{u"site/12/deladdress address_list=[]"_qs});
        QCOMPARE(TestSupport::sentPaths(*h).last(), u"customersites"_qs);
        h->HandleResponse(u"{\"Status\":\"error\",\"ID\":12}"_qs, CMD_DEL_ADDRESS, 0);
        QCOMPARE(form->removeButtonText(), u"Remove addresses"_qs);
        QCOMPARE(form->RemoveButtonState, int(AddressRemovalScreen::Remove));

        // Opened again, the list is empty until asked for. A closed screen shows no answer.
        form->goBack();
        QVERIFY(!form->isShown());
        h->HandleResponse(u"{\"Status\":\"ok\",\"SuccessCount\":1,\"FailCount\":0,\"ID\":12}"_qs,
                          CMD_DEL_ADDRESS, 0);
        QCOMPARE(form->RemoveButtonState, int(AddressRemovalScreen::Remove));
        form->open(12);
        QCOMPARE(form->addressList()->rowCount(), 0);
        QVERIFY(form->fetchBarVisible());
    }

    // The removal is asked about once, naming how many addresses go; only Yes sends it.
    void asksBeforeRemoving()
    {
        form->fetchList();
        form->checkAll(true);
        form->toggleAddress(u"O.1"_qs);
        form->pressRemoveButton();
        QCOMPARE(dialogs.questions,
                 QStringList{u"Remove the checked addresses (3) from the site?"_qs});
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        dialogs.confirmDone(false);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        QVERIFY(!form->removing());
        QVERIFY(TestSupport::logMessagesStartingWith(u"del adr: "_qs).isEmpty());

        form->pressRemoveButton();
        QCOMPARE(dialogs.questions.size(), 2);
        dialogs.confirmDone(true);
        QCOMPARE(TestSupport::postsSoFar(*h).size(), 1);
        QVERIFY(form->removing());
    }

    // Whatever becomes of a removal, the busy sign ends and the operator reads why it failed.
    void removalEndsOnEveryOutcome_data()
    {
        QTest::addColumn<QString>("body");  // an answer; empty: the request failed with...
        QTest::addColumn<QString>("error"); // ...this
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("button");

        const QString remove = u"Remove addresses"_qs;
        QTest::newRow("removed")
            << u"{\"Status\":\"ok\",\"SuccessCount\":1,\"FailCount\":0,\"ID\":12}"_qs << QString()
            << QStringList() << u"Removed: 1. Failed: 0"_qs;
        QTest::newRow("refused with a reason")
            << u"{\"Status\":\"error\",\"Reason\":\"Site is locked\",\"SuccessCount\":0,"_qs
               u"\"FailCount\":0,\"ID\":12}"_qs
            << QString() << QStringList{u"The addresses were not removed: Site is locked"_qs}
            << remove;
        QTest::newRow("refused without one")
            << u"{\"Status\":\"error\",\"SuccessCount\":0,\"FailCount\":0,\"ID\":12}"_qs
            << QString() << QStringList{u"The addresses were not removed: error"_qs} << remove;
        QTest::newRow("answer not readable")
            << u"<html>busy</html>"_qs << QString()
            << QStringList{u"The addresses were not removed"_qs} << remove;
        QTest::newRow("server failure")
            << QString() << u"HTTP/1.1 500 Internal Server Error"_qs
            << QStringList{u"The addresses were not removed: HTTP/1.1 500 Internal Server Error"_qs}
            << remove;
        QTest::newRow("not allowed") << QString() << u"HTTP/1.1 403 Forbidden"_qs
                                     << QStringList{u"Unauthorized access"_qs} << remove;
        QTest::newRow("no connection")
            << QString() << u"Could not connect to server"_qs
            << QStringList{u"The addresses were not removed: Could not connect to server"_qs}
            << remove;
    }
    void removalEndsOnEveryOutcome()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        QFETCH(QStringList, messages);
        QFETCH(QString, button);

        form->fetchList();
        form->toggleAddress(u"O.3"_qs);
        form->pressRemoveButton();
        dialogs.confirmDone(true);
        QVERIFY(form->removing());
        if (error.isEmpty())
            h->HttpComplete(u"url"_qs, 200, QByteArray(), body, CMD_DEL_ADDRESS, 0);
        else
            h->HttpError(error, CMD_DEL_ADDRESS, TestSupport::statusOfFailure(error));
        QVERIFY(!form->removing());
        QCOMPARE(dialogs.messages, messages);
        QCOMPARE(form->removeButtonText(), button);

        // Opened again, nothing is under way.
        form->goBack();
        form->open(12);
        QVERIFY(!form->removing());
        QVERIFY(!form->waitingForSite());
    }
};

QTEST_GUILESS_MAIN(TestAddressRemovalScreen)
#include "tst_addressremovalscreen.moc"
