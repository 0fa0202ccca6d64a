// The alarm settings screen and its rule page driven through their controllers without rendering:
// the action list, an action's details, the notification switches, the address and trigger pickers,
// removing triggers, deleting actions, the pages, the keys, and a rule created through the answers.

#include "api/alarm.h"
#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "lang/language.h"
#include "model/address.h"
#include "model/alarmrecords.h"
#include "model/site.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/alarmrulepage.h"
#include "ui/alarmrulesscreen.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ScreenTesting;

namespace {

// How a notification row shows: "on <detail>" with the green mark and black text, "off" with
// the plain mark and grey text, or what is wrong.
QString targetState(const ListRowModel *list, const QString &tag)
{
    const int row = rowTagged(list, tag);
    if (row < 0)
        return u"missing"_qs;
    const ListRow &r = list->shownRow(row);
    if (r.picture == u"GreenDone"_qs && r.textStyle.Colour == 0xFF000000)
        return u"on "_qs + r.detail;
    if (r.picture == u"ic_done_black_48dp_kant"_qs && r.textStyle.Colour == 0xFFA9A9A9 &&
        r.detail.isEmpty())
        return u"off"_qs;
    // Off, while the service is still making the action's receiver.
    if (r.picture == u"ic_done_black_48dp_kant"_qs && r.textStyle.Colour == 0xFFA9A9A9 &&
        r.detail == u"Being created…"_qs)
        return u"pending"_qs;
    return u"mixed"_qs;
}

} // namespace

class TestAlarmRulesScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<AlarmRulePage> page;
    std::unique_ptr<AlarmRulesScreen> form;
    ModelCheckers testers;
    Site *site = nullptr;

    void address(const QString &id, const QString &name, const QStringList &statuses = {})
    {
        Address *a = FindOrAddAddress(*h, id);
        h->addresses().setName(*a, name);
        a->StatusList = statuses;
        site->AddressList.add(id);
    }
    AlarmAction *addAction(const QString &id, const QString &watched, const QStringList &triggers,
                           const QStringList &receivers = {})
    {
        AlarmAction *a = site->AddAction(std::make_unique<AlarmAction>(id));
        a->Address = watched;
        for (const QString &t : triggers)
            a->TriggerList.add(t);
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
    // An action with the receiver of its own that the screen shows, so printing its details
    // asks for nothing.
    AlarmAction *addRule(const QString &id, const QString &watched, const QStringList &triggers)
    {
        addReceiver(u"4"_qs + id, u"rcv_actionID_"_qs + id);
        return addAction(id, watched, triggers, {u"4"_qs + id});
    }
    // The shown rules by their action ids, "add" for the row that makes a new rule, as the view
    // reads them.
    QStringList ruleIds() const
    {
        QStringList ids;
        const RuleListModel *list = form->rules();
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex at = list->index(row);
            ids.append(at.data(RuleListModel::IsAddRowRole).toBool()
                           ? u"add"_qs
                           : at.data(RuleListModel::ActionIdRole).toString());
        }
        return ids;
    }
    // A shown rule's value of the role of that name, as QML asks for it.
    QVariant ruleRole(int row, const QByteArray &name) const
    {
        const RuleListModel *list = form->rules();
        return list->index(row).data(list->roleNames().key(name, -1));
    }
    // Opens an action's details from the action list, as the operator does.
    void openAction(const QString &id)
    {
        form->PrintActionList();
        QVERIFY(ruleIds().contains(id));
        form->openRule(id);
        QVERIFY(form->rulePageShown());
        QCOMPARE(page->actionId(), id);
    }
    void clickDetail(const QString &tag)
    {
        const int row = rowTagged(page->details(), tag);
        QVERIFY2(row >= 0, qPrintable(tag));
        page->chooseDetailRow(row);
    }
    // A shown picker row's value of the role of that name, as QML asks for it.
    QVariant pickerRole(int row, const QByteArray &name) const
    {
        const RulePickerModel *list = page->picker();
        return list->index(row).data(list->roleNames().key(name, -1));
    }
    QStringList pickerColumn(const QByteArray &name) const
    {
        QStringList values;
        for (int row = 0; row < page->picker()->rowCount(); ++row)
            values.append(pickerRole(row, name).toString());
        return values;
    }
    void clickPicker(const QString &id)
    {
        QVERIFY2(pickerColumn("pickId").contains(id), qPrintable(id));
        page->choosePickerRow(id);
    }

private slots:
    void init()
    {
        h = screenHandler(dialogs);
        h->session().setUsername(u"anna"_qs);
        h->session().setSms(u"+46701234567"_qs);
        h->session().setEmail(u"anna@example.se"_qs);
        h->session().setRights(QStringList{u"EDIT_SITES"_qs});
        page = std::make_unique<AlarmRulePage>(*h);
        form = std::make_unique<AlarmRulesScreen>(*h, *page);
        site = FindOrAddSite(*h, 12);
        site->Name = u"Office"_qs;
        site->Visible = 1;
        h->selection().setSiteId(12);
        address(u"301"_qs, u"Kitchen"_qs);
        address(u"302"_qs, u"Hall"_qs, {u"alarm:fire"_qs});
        form->show();
        testers = checkModels({form->rules(), page->details(), page->picker()});
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        page.reset();
        h.reset();
    }

    // The status screen's menu item opens the first page with both lists empty and asks for
    // the receivers before the actions, so the list is printed with its receivers known.
    void openingAsksReceiversThenActions()
    {
        // With its receiver in the site, showing the action asks for nothing of its own.
        addRule(u"17"_qs, u"*"_qs, {});
        openAction(u"17"_qs);
        form->hide();
        form->open();
        QVERIFY(form->isShown());
        QVERIFY(!form->rulePageShown());
        QCOMPARE(form->rules()->rowCount(), 0);
        QCOMPARE(page->details()->rowCount(), 0);
        // The lists fail as unreachable once sent, which asks for nothing more.
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs}));
    }

    // Only a user who may change alarm rules gets the screen; the others are told why.
    void openNeedsTheRight_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("EDIT_SITES") << QStringList{u"EDIT_SITES"_qs} << true;
        QTest::newRow("CUSTOMER_ADMIN")
            << QStringList{u"VIEW_SITES"_qs, u"CUSTOMER_ADMIN"_qs} << true;
        QTest::newRow("viewing only")
            << QStringList{u"VIEW_SITES"_qs, u"CONTROL_SITES"_qs} << false;
        QTest::newRow("no rights") << QStringList() << false;
    }
    void openNeedsTheRight()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        h->session().setRights(rights);
        form->hide();
        form->open();
        QCOMPARE(form->isShown(), opens);
        QCOMPARE(
            TestSupport::sentPaths(*h),
            (opens ? QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs} : QStringList()));
        QCOMPARE(dialogs.messages,
                 opens ? QStringList()
                       : QStringList{u"You do not have the right to change the alarm settings"_qs});
    }

    void actionList()
    {
        addAction(u"17"_qs, u"301"_qs, {u"fault:*"_qs, u"alarm:fire"_qs});
        addAction(u"18"_qs, u"*"_qs, {});
        addAction(u"19"_qs, u"399"_qs, {u"alarm:fire"_qs}); // an address no longer in the site
        form->setWindowWidth(640);
        form->PrintActionList();

        const RuleListModel *list = form->rules();
        QStringList addresses;
        for (int row = 0; row < list->rowCount(); ++row)
            addresses.append(ruleRole(row, "addressText").toString());
        QCOMPARE(addresses,
                 (QStringList{u"Kitchen"_qs, u"All addresses"_qs, u"399"_qs, u"Add..."_qs}));
        QCOMPARE(ruleIds(), (QStringList{u"17"_qs, u"18"_qs, u"19"_qs, u"add"_qs}));
        QCOMPARE(ruleRole(0, "triggersText"), QVariant(u"Fire alarm, All faults"_qs));
        QCOMPARE(ruleRole(1, "triggersText"), QVariant(QString()));
        // Only the last row is the grey one that adds a rule.
        QCOMPARE(ruleRole(0, "isAddRow"), QVariant(false));
        QCOMPARE(ruleRole(3, "isAddRow"), QVariant(true));
        QCOMPARE(ruleRole(3, "actionId"), QVariant(QString()));

        // A site without actions shows only the add row; no selected site shows nothing.
        site->ClearActions();
        form->PrintActionList();
        QCOMPARE(ruleIds(), QStringList{u"add"_qs});
        h->selection().setSiteId(99);
        form->PrintActionList();
        QCOMPARE(list->rowCount(), 0);
    }

    // An action's details, with its receiver's targets; without a receiver the screen asks for
    // one, once however often the details are printed before the answer.
    void details()
    {
        addAction(u"17"_qs, u"302"_qs, {u"alarm:fire"_qs, u"fault:*"_qs}, {u"41"_qs});
        Receiver *r = addReceiver(u"41"_qs, u"rcv_actionID_17"_qs);
        r->SmsList.add(u"+4670999"_qs); // someone else's
        r->SmsList.add(u"+46701234567"_qs);
        r->EmailList.add(u"bo@example.se"_qs);
        r->UserList.add(u"bo"_qs);
        addAction(u"18"_qs, u"*"_qs, {}, {u"77"_qs}); // its receiver is not in the site
        openAction(u"17"_qs);

        const ListRowModel *list = page->details();
        QCOMPARE(page->title(), u"Action"_qs);
        QCOMPARE(rowTexts(list),
                 (QStringList{u"Address"_qs, u"Hall"_qs, u"Actions"_qs, u"Fire alarm"_qs,
                              u"All faults"_qs, u"Add..."_qs, u"Notifications"_qs, u"SMS"_qs,
                              u"E-Mail"_qs, u"Push"_qs}));
        QCOMPARE(rowTags(list), (QStringList{QString(), u"ADDRESS:17"_qs, QString(),
                                             u"TRIGGER:0"_qs, u"TRIGGER:1"_qs, u"ADD_TRIGGER"_qs,
                                             QString(), u"SMS"_qs, u"EMAIL"_qs, u"PUSH"_qs}));
        QCOMPARE(list->shownRow(1).accessory, u"more"_qs);
        QCOMPARE(list->shownRow(3).accessory, QString());
        QCOMPARE(list->shownRow(5).accessory, u"more"_qs);
        // The rows are the user's own: only the user's own value makes a row "on".
        QCOMPARE(targetState(list, u"SMS"_qs), u"on +46701234567"_qs);
        QCOMPARE(targetState(list, u"EMAIL"_qs), u"off"_qs);
        QCOMPARE(targetState(list, u"PUSH"_qs), u"off"_qs);
        QVERIFY(TestSupport::logMessages().contains(u"Print receiverobject. ID: 41"_qs));
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());

        page->goBack();
        // The lists the back button asks for fail as unreachable, which changes nothing; the
        // receiver asked for next goes out at once and stays unanswered.
        QVERIFY(TestSupport::settle(*h));
        openAction(u"18"_qs);
        page->PrintActionDetails(u"18"_qs);
        // The rows say that the receiver is being made, and switch nothing until it is.
        for (const QString &row : {u"SMS"_qs, u"EMAIL"_qs, u"PUSH"_qs})
            QCOMPARE(targetState(list, row), u"pending"_qs);
        QCOMPARE(TestSupport::postsSoFar(*h),
                 QStringList{u"site/12/addreceiver name=rcv_actionID_18"_qs});
        clickDetail(u"SMS"_qs);
        QCOMPARE(TestSupport::postsSoFar(*h),
                 QStringList{u"site/12/addreceiver name=rcv_actionID_18"_qs});
        QCOMPARE(targetState(list, u"SMS"_qs), u"pending"_qs);

        page->PrintActionDetails(u"404"_qs);
        QCOMPARE(list->rowCount(), 0);
    }

    // Each notification row switches the user's own target in and out of the receiver.
    void notificationSwitches_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("SMS") << u"SMS"_qs << u"sms_list"_qs << u"+46701234567"_qs
                             << u"on +46701234567"_qs;
        QTest::newRow("e-mail") << u"EMAIL"_qs << u"email_list"_qs << u"anna@example.se"_qs
                                << u"on anna@example.se"_qs;
        QTest::newRow("push") << u"PUSH"_qs << u"user_list"_qs << u"anna"_qs << u"on "_qs;
    }
    void notificationSwitches()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        addAction(u"17"_qs, u"*"_qs, {}, {u"41"_qs});
        Receiver *r = addReceiver(u"41"_qs, u"rcv_actionID_17"_qs);
        openAction(u"17"_qs);
        const QString sent = u"site/12/addreceiver name=rcv_actionID_17&receiver_id=41"_qs;
        // The service confirms the receiver it has, which changes nothing here, so that each
        // switch goes out at once.
        TestSupport::recorder(*h).answerWithBody(
            u"site/12/addreceiver"_qs, 200,
            QByteArray(R"({"Status":"ok","ID":"41","Name":"rcv_actionID_17"})"));

        clickDetail(row);
        QCOMPARE(targetState(page->details(), row), shown);
        const QString switchedOn = sent + u"&"_qs + field + u"=[\""_qs + value + u"\"]"_qs;
        QCOMPARE(TestSupport::sentPosts(*h), QStringList{switchedOn});

        // Switching off takes out the user's own value only; with another operator's value in
        // the set the row is off, and switching on keeps that value.
        SortedTextSet &set = row == u"SMS"_qs     ? r->SmsList
                             : row == u"EMAIL"_qs ? r->EmailList
                                                  : r->UserList;
        set.add(u"zz other"_qs);
        clickDetail(row);
        QCOMPARE(targetState(page->details(), row), u"off"_qs);
        QCOMPARE(set.items(), QStringList{u"zz other"_qs});
        QCOMPARE(TestSupport::sentPosts(*h),
                 (QStringList{switchedOn, sent + u"&"_qs + field + u"=[\"zz other\"]"_qs}));
        page->PrintActionDetails(u"17"_qs);
        QCOMPARE(targetState(page->details(), row), u"off"_qs);
        clickDetail(row);
        QCOMPARE(targetState(page->details(), row), shown);
        QCOMPARE(set.items(), (QStringList{value, u"zz other"_qs}));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A user without an SMS number or e-mail address cannot switch it on: a list holding one
    // empty text would notify nobody and show the row as on.
    void switchWithoutOwnValue()
    {
        h->session().setSms(QString());
        h->session().setEmail(u"  "_qs);
        addAction(u"17"_qs, u"*"_qs, {}, {u"41"_qs});
        addReceiver(u"41"_qs, u"rcv_actionID_17"_qs);
        openAction(u"17"_qs);
        clickDetail(u"SMS"_qs);
        clickDetail(u"EMAIL"_qs);
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages.first(),
                 OrvaneTranslateText(QString::fromLatin1(NoOwnContactKey)));
        QVERIFY(!dialogs.messages.first().startsWith(u"LANG_"_qs));
        QCOMPARE(targetState(page->details(), u"SMS"_qs), u"off"_qs);
        QCOMPARE(targetState(page->details(), u"EMAIL"_qs), u"off"_qs);
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    void triggers()
    {
        AlarmAction *a = addRule(u"17"_qs, u"*"_qs, {u"alarm:fire"_qs, u"fault:*"_qs});
        openAction(u"17"_qs);
        const QString sent = u"site/12/addaction address=*&action_id=17"_qs;
        const QString receiver = u"&receiver_list=[\"417\"]"_qs;
        // The service confirms each change, so that the next goes out at once; the screen
        // shows the saved action again, as it stood.
        TestSupport::recorder(*h).answerWithBody(u"site/12/addaction"_qs, 200,
                                                 QByteArray(R"({"Status":"ok","ID":"17"})"));

        // Removing the trigger at position 0 through its popover.
        clickDetail(u"TRIGGER:0"_qs);
        QVERIFY((page->openOverlay() == AlarmRulePage::TriggerPopover));
        QCOMPARE(page->removeTriggerText(), u"Remove action"_qs);
        QCOMPARE(page->pickerTargetTag, u"TRIGGER:0"_qs);
        page->removeChosenTrigger();
        QVERIFY(!(page->openOverlay() == AlarmRulePage::TriggerPopover));
        QCOMPARE(a->TriggerList.items(), QStringList{u"fault:*"_qs});
        const QString removed = sent + u"&trigger_list=[\"fault:*\"]"_qs + receiver;
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{removed});
        QVERIFY(
            TestSupport::logMessages().contains(u"Del TRIGGER. Pos: 0. Object: ACTION. ID: 17"_qs));
        QVERIFY(TestSupport::settle(*h));

        // Adding: every trigger of the table is offered, also one the action has; choosing a
        // present one changes nothing but still sends.
        form->setWindowWidth(640);
        clickDetail(u"ADD_TRIGGER"_qs);
        QVERIFY((page->openOverlay() == AlarmRulePage::Picker));
        QCOMPARE(page->pickerWidth(), 576);
        QCOMPARE(page->pickerTitle(), u"Select action"_qs);
        QCOMPARE(page->pickerTargetTag, u"TRIGGER:17"_qs);
        const int offered =
            static_cast<int>(std::count_if(TriggerTable().begin(), TriggerTable().end(),
                                           [](const QString &t) { return !t.isEmpty(); }));
        QCOMPARE(page->picker()->rowCount(), offered);
        clickPicker(u"fault:*"_qs);
        QVERIFY(!(page->openOverlay() == AlarmRulePage::Picker));
        QCOMPARE(a->TriggerList.items(), QStringList{u"fault:*"_qs});
        QCOMPARE(TestSupport::postsSoFar(*h), (QStringList{removed, removed}));
        QVERIFY(TestSupport::settle(*h));
        clickDetail(u"ADD_TRIGGER"_qs);
        clickPicker(u"alarm:water"_qs);
        QCOMPARE(a->TriggerList.items(), (QStringList{u"alarm:water"_qs, u"fault:*"_qs}));
        QCOMPARE(TestSupport::postsSoFar(*h).value(2),
                 sent + u"&trigger_list=[\"alarm:water\",\"fault:*\"]"_qs + receiver);
        QCOMPARE(TestSupport::postsSoFar(*h).size(), 3);
        QCOMPARE(rowTagged(page->details(), u"TRIGGER:1"_qs), 4);
    }

    // A swipe takes the row out of the view at once; on a trigger it removes the trigger and
    // sends the action, on the address row it only sends, on a header or a notification row
    // it changes nothing.
    void swipeOnDetails()
    {
        AlarmAction *a = addRule(u"17"_qs, u"*"_qs, {u"alarm:fire"_qs, u"fault:*"_qs});
        openAction(u"17"_qs);
        ListRowModel *list = page->details();
        const int rows = list->rowCount();
        // The service confirms each change, so that the next goes out at once; the screen
        // shows the saved action again, as it stood.
        TestSupport::recorder(*h).answerWithBody(u"site/12/addaction"_qs, 200,
                                                 QByteArray(R"({"Status":"ok","ID":"17"})"));

        page->deleteSwipedDetailRow(0); // the "Address" header
        QCOMPARE(list->rowCount(), rows - 1);
        page->deleteSwipedDetailRow(rowTagged(list, u"PUSH"_qs));
        QCOMPARE(list->rowCount(), rows - 2);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        QCOMPARE(a->TriggerList.count(), 2);

        page->deleteSwipedDetailRow(rowTagged(list, u"TRIGGER:1"_qs));
        QCOMPARE(a->TriggerList.items(), QStringList{u"alarm:fire"_qs});
        const QString sent = u"site/12/addaction address=*&action_id=17"_qs +
                             uR"(&trigger_list=["alarm:fire"]&receiver_list=["417"])"_qs;
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{sent});
        // The rebuild brings the swiped-out rows back.
        QCOMPARE(list->rowCount(), rows - 1);
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(list->rowCount(), rows - 1);

        page->deleteSwipedDetailRow(rowTagged(list, u"ADDRESS:17"_qs));
        QCOMPARE(a->TriggerList.items(), QStringList{u"alarm:fire"_qs});
        QCOMPARE(TestSupport::postsSoFar(*h), (QStringList{sent, sent}));
        QVERIFY(page->pressAndHoldDetailRow(0));
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Long tap event"_qs).size(), 1);
    }

    void addressPicker()
    {
        AlarmAction *a = addRule(u"17"_qs, u"301"_qs, {});
        openAction(u"17"_qs);
        // The service confirms each change, so that the next goes out at once.
        TestSupport::recorder(*h).answerWithBody(u"site/12/addaction"_qs, 200,
                                                 QByteArray(R"({"Status":"ok","ID":"17"})"));
        clickDetail(u"ADDRESS:17"_qs);
        QVERIFY((page->openOverlay() == AlarmRulePage::Picker));
        QCOMPARE(page->pickerTitle(), u"Select address"_qs);
        const RulePickerModel *picker = page->picker();
        QCOMPARE(pickerColumn("rowText"),
                 (QStringList{u"All addresses"_qs, u"Kitchen"_qs, u"Hall"_qs}));
        QCOMPARE(pickerColumn("pickId"), (QStringList{u"*"_qs, u"301"_qs, u"302"_qs}));
        QCOMPARE(pickerColumn("everyAddress"), (QStringList{u"true"_qs, u"false"_qs, u"false"_qs}));
        QCOMPARE(pickerColumn("statusText"),
                 (QStringList{QString(), u"Normal"_qs, u"Fire alarm"_qs}));
        QCOMPARE(pickerColumn("statusIsAlarm"),
                 (QStringList{u"false"_qs, u"false"_qs, u"true"_qs}));
        QVERIFY(picker->searchVisible());

        // An id the picker does not show, or no longer shows after a search, does nothing: the
        // drawer stays open and nothing is sent.
        page->choosePickerRow(u"999"_qs);
        page->picker()->setSearchText(u"Kitchen"_qs);
        QCOMPARE(pickerColumn("pickId"), QStringList{u"301"_qs});
        page->choosePickerRow(u"302"_qs);
        QVERIFY((page->openOverlay() == AlarmRulePage::Picker));
        QCOMPARE(a->Address, u"301"_qs);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        page->picker()->setSearchText(QString());

        clickPicker(u"302"_qs);
        QCOMPARE(a->Address, u"302"_qs);
        QCOMPARE(page->details()->shownRow(1).text, u"Hall"_qs);
        QVERIFY(TestSupport::settle(*h));
        clickDetail(u"ADDRESS:17"_qs);
        clickPicker(u"*"_qs);
        QCOMPARE(a->Address, u"*"_qs);
        QCOMPARE(page->details()->shownRow(1).text, u"All addresses"_qs);
        QCOMPARE(
            TestSupport::postsSoFar(*h),
            (QStringList{u"site/12/addaction address=302&action_id=17&receiver_list=[\"417\"]"_qs,
                         u"site/12/addaction address=*&action_id=17&receiver_list=[\"417\"]"_qs}));
    }

    // The picker stores the address of the row picked, also when addresses share a name or
    // have none.
    void pickerStoresTheRowsAddress_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("first Door") << u"303"_qs;
        QTest::newRow("second Door") << u"304"_qs;
        QTest::newRow("no name") << u"305"_qs;
        QTest::newRow("all addresses") << u"*"_qs;
    }
    void pickerStoresTheRowsAddress()
    {
        QFETCH(QString, tag);
        address(u"303"_qs, u"Door"_qs);
        address(u"304"_qs, u"Door"_qs);
        address(u"305"_qs, QString());
        AlarmAction *a = addRule(u"17"_qs, u"301"_qs, {});
        openAction(u"17"_qs);
        clickDetail(u"ADDRESS:17"_qs);
        clickPicker(tag);
        QCOMPARE(a->Address, tag);
        QCOMPARE(TestSupport::postsSoFar(*h),
                 QStringList{u"site/12/addaction address="_qs + tag +
                             u"&action_id=17&receiver_list=[\"417\"]"_qs});
    }

    // "Radera" asks first; on Yes the action's receivers go before the action, in order, except
    // a receiver that another rule of the site still uses (40, also named by 18).
    void deleteAction_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAction()
    {
        QFETCH(bool, yes);
        addAction(u"17"_qs, u"*"_qs, {}, {u"41"_qs, u"40"_qs});
        addReceiver(u"40"_qs, u"a"_qs);
        addReceiver(u"41"_qs, u"rcv_actionID_17"_qs);
        addAction(u"18"_qs, u"*"_qs, {}, {u"40"_qs});
        openAction(u"17"_qs);
        page->openRuleMenu();
        QVERIFY((page->openOverlay() == AlarmRulePage::RuleMenu));
        page->deleteRuleFromMenu();
        QVERIFY(!(page->openOverlay() == AlarmRulePage::RuleMenu));
        QCOMPARE(dialogs.questions, QStringList{u"Delete action?"_qs});
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        dialogs.confirmDone(yes);

        if (!yes) {
            QCOMPARE(site->Actions.size(), 2u);
            QVERIFY(form->rulePageShown());
            QVERIFY(TestSupport::sentPosts(*h).isEmpty());
            return;
        }
        // The service confirms the deletions; the lists each confirmation asks for fail as
        // unreachable, which changes nothing.
        TestSupport::recorder(*h).answer(u"site/12/delreceiver"_qs, 200, u"status-ok.json"_qs);
        TestSupport::recorder(*h).answer(u"site/12/delaction"_qs, 200, u"status-ok.json"_qs);
        QCOMPARE(TestSupport::sentPosts(*h), (QStringList{u"site/12/delreceiver receiver_id=41"_qs,
                                                          u"site/12/delaction action_id=17"_qs}));
        QCOMPARE(site->Actions.size(), 1u);
        QVERIFY(!form->rulePageShown());
        QCOMPARE(ruleIds(), (QStringList{u"18"_qs, u"add"_qs}));
    }

    void deleteWhileNewActionShown()
    {
        addAction(u"17"_qs, u"*"_qs, {});
        form->PrintActionList();
        form->addRule();
        QCOMPARE(page->editedTag, u"ADD_ACTION"_qs);
        QCOMPARE(page->title(), u"Add..."_qs);
        QVERIFY(form->rulePageShown());
        QCOMPARE(page->details()->rowCount(), 0);
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{u"site/12/addaction address=*"_qs});

        page->deleteRuleFromMenu();
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(site->Actions.size(), 1u);
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{u"site/12/addaction address=*"_qs});
    }

    // A swipe on a rule asks once, naming the rule, and deletes only on Yes.
    void swipeOnActions_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void swipeOnActions()
    {
        QFETCH(bool, yes);
        addAction(u"17"_qs, u"301"_qs, {u"alarm:fire"_qs}, {u"41"_qs, u"40"_qs});
        addAction(u"18"_qs, u"*"_qs, {});
        form->PrintActionList();
        form->deleteSwipedRule(u"17"_qs);
        QCOMPARE(dialogs.questions, QStringList{u"Delete the rule Kitchen (Fire alarm)?"_qs});
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
        QCOMPARE(site->Actions.size(), 2u);
        dialogs.confirmDone(yes);
        if (!yes) {
            QCOMPARE(site->Actions.size(), 2u);
            QCOMPARE(ruleIds(), (QStringList{u"17"_qs, u"18"_qs, u"add"_qs}));
            QVERIFY(TestSupport::sentPosts(*h).isEmpty());
            return;
        }
        QCOMPARE(ruleIds(), (QStringList{u"18"_qs, u"add"_qs}));
        QCOMPARE(site->Actions.size(), 1u);
        // The service confirms the deletions; the lists each confirmation asks for fail as
        // unreachable, which changes nothing.
        TestSupport::recorder(*h).answer(u"site/12/delreceiver"_qs, 200, u"status-ok.json"_qs);
        TestSupport::recorder(*h).answer(u"site/12/delaction"_qs, 200, u"status-ok.json"_qs);
        QCOMPARE(TestSupport::sentPosts(*h), (QStringList{u"site/12/delreceiver receiver_id=40"_qs,
                                                          u"site/12/delreceiver receiver_id=41"_qs,
                                                          u"site/12/delaction action_id=17"_qs}));
        // The add row leaves the view only, until the next rebuild.
        form->hideSwipedAddRow();
        QCOMPARE(ruleIds(), QStringList{u"18"_qs});
        QCOMPARE(TestSupport::postsSoFar(*h).size(), 3);
        QCOMPARE(dialogs.questions.size(), 1);
        // Nothing is left to open or delete by a row that is gone.
        form->addRule();
        form->deleteSwipedRule(u"17"_qs);
        form->openRule(u"17"_qs);
        QVERIFY(!form->rulePageShown());
        QCOMPARE(dialogs.questions.size(), 1);
        form->PrintActionList();
        QCOMPARE(ruleIds(), (QStringList{u"18"_qs, u"add"_qs}));
    }

    // Where no question can be asked, a swipe takes exactly the swiped rule's row out of the
    // view, whichever its position, and sends nothing.
    void swipeWithoutDialogsTakesThatRowOnly_data()
    {
        QTest::addColumn<QString>("swiped");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << u"17"_qs << QStringList{u"18"_qs, u"19"_qs, u"add"_qs};
        QTest::newRow("middle") << u"18"_qs << QStringList{u"17"_qs, u"19"_qs, u"add"_qs};
        QTest::newRow("last rule") << u"19"_qs << QStringList{u"17"_qs, u"18"_qs, u"add"_qs};
        QTest::newRow("gone") << u"20"_qs << QStringList{u"17"_qs, u"18"_qs, u"19"_qs, u"add"_qs};
    }
    void swipeWithoutDialogsTakesThatRowOnly()
    {
        QFETCH(QString, swiped);
        QFETCH(QStringList, left);
        addAction(u"17"_qs, u"301"_qs, {});
        addAction(u"18"_qs, u"302"_qs, {});
        addAction(u"19"_qs, u"*"_qs, {});
        form->PrintActionList();
        h->setViews(Views());
        form->deleteSwipedRule(swiped);
        QCOMPARE(ruleIds(), left);
        QCOMPARE(site->Actions.size(), 3u);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());
    }

    // Back: the drawer first, then the details (which ask for the rules again), then the
    // screen; any other key is not used.
    void backKey()
    {
        addRule(u"17"_qs, u"*"_qs, {u"alarm:fire"_qs});
        openAction(u"17"_qs);
        clickDetail(u"TRIGGER:0"_qs);
        QVERIFY((page->openOverlay() == AlarmRulePage::TriggerPopover));
        page->overlayClosed(AlarmRulePage::TriggerPopover);
        clickDetail(u"ADDRESS:17"_qs);
        QVERIFY(!form->handleKey(Qt::Key_Escape));

        QVERIFY(form->handleKey(Qt::Key_Back));
        QVERIFY(!(page->openOverlay() == AlarmRulePage::Picker));
        QVERIFY(form->rulePageShown());
        TestSupport::forgetSent(*h);
        QVERIFY(form->handleKey(Qt::Key_F12));
        QVERIFY(!form->rulePageShown());
        // The lists fail as unreachable once sent, which asks for nothing more.
        QCOMPARE(TestSupport::sentPaths(*h),
                 (QStringList{u"site/12/receivers"_qs, u"site/12/actions"_qs}));
        QVERIFY(form->isShown());
        QVERIFY(form->handleKey(Qt::Key_Back));
        QVERIFY(!form->isShown());
    }

    // One overlay at a time over a rule's page; the back key closes the picker and stays, or
    // closes the menu or the popover and goes back to the rules with the same press.
    void backKeyWithAnOverlayOpen_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("overlay");
        QTest::addColumn<bool>("staysOnTheRule");
        QTest::newRow("address picker") << u"ADDRESS:17"_qs << int(AlarmRulePage::Picker) << true;
        QTest::newRow("trigger picker") << u"ADD_TRIGGER"_qs << int(AlarmRulePage::Picker) << true;
        QTest::newRow("trigger popover")
            << u"TRIGGER:0"_qs << int(AlarmRulePage::TriggerPopover) << false;
        QTest::newRow("rule menu") << QString() << int(AlarmRulePage::RuleMenu) << false;
    }
    void backKeyWithAnOverlayOpen()
    {
        QFETCH(QString, clicked);
        QFETCH(int, overlay);
        QFETCH(bool, staysOnTheRule);
        addRule(u"17"_qs, u"*"_qs, {u"alarm:fire"_qs});
        openAction(u"17"_qs);
        page->openRuleMenu();
        if (!clicked.isEmpty())
            clickDetail(clicked);
        QCOMPARE(int(page->openOverlay()), overlay);
        QVERIFY(form->handleKey(Qt::Key_Back));
        QCOMPARE(page->openOverlay(), AlarmRulePage::NoOverlay);
        QCOMPARE(form->rulePageShown(), staysOnTheRule);
        QVERIFY(form->isShown());
    }

    // While the screen is on show it tells the selection which action's details it shows: a
    // receiver of another name that the service confirms is linked to that action; once the
    // screen is closed, to none.
    void receiverOfAnotherNameGoesToTheActionOnDisplay()
    {
        addRule(u"17"_qs, u"301"_qs, {});
        const AlarmAction *shown = addRule(u"23"_qs, u"*"_qs, {});
        form->show();
        openAction(u"23"_qs);
        QCOMPARE(h->selection().alarmActionOnDisplay(), u"23"_qs);
        h->HandleResponse(uR"({"Status":"ok","ID":"60","Name":"night shift"})"_qs,
                          CMD_CONFIG_RECEIVER, 0);
        QVERIFY(shown->ReceiverList.contains(u"60"_qs));

        form->hide();
        QVERIFY(h->selection().alarmActionOnDisplay().isEmpty());
        h->HandleResponse(uR"({"Status":"ok","ID":"61","Name":"day shift"})"_qs,
                          CMD_CONFIG_RECEIVER, 0);
        QVERIFY(!shown->ReceiverList.contains(u"61"_qs));
        form->show();
        QCOMPARE(h->selection().alarmActionOnDisplay(), u"23"_qs);
    }

    // A new rule through the answers: the action, its own receiver, the action sent again with
    // the receiver; then SMS on.
    void ruleCreatedThroughAnswers()
    {
        form->PrintActionList();
        form->addRule();
        RecordingTransport &service = TestSupport::recorder(*h);
        QVERIFY(service.answerUnderWay(200, QByteArray(R"({"Status":"ok","ID":"30"})")));
        QCOMPARE(page->editedTag, u"ACTION:30"_qs);
        QCOMPARE(page->actionId(), u"30"_qs);
        QCOMPARE(ruleIds(), (QStringList{u"30"_qs, u"add"_qs}));
        QCOMPARE(page->details()->shownRow(1).text, u"All addresses"_qs);
        QCOMPARE(targetState(page->details(), u"SMS"_qs), u"pending"_qs);
        // Back on the list before the receiver's answer: it is linked all the same.
        page->goBack();
        QVERIFY(!form->rulePageShown());
        // The receiver is what is under way; the lists the back button asked for wait.
        QCOMPARE(TestSupport::sentSoFar(*h),
                 (QStringList{u"site/12/addaction"_qs, u"site/12/addreceiver"_qs,
                              u"<2 requests still queued>"_qs}));
        QVERIFY(service.answerUnderWay(
            200, QByteArray(R"({"Status":"ok","ID":"50","Name":"rcv_actionID_30"})")));
        QCOMPARE(FindAction(site->Actions, u"30"_qs)->ReceiverList.items(), QStringList{u"50"_qs});
        openAction(u"30"_qs);
        // The lists fail as unreachable, which changes nothing; the action sent with its
        // receiver is confirmed, and the screen shows it again as it stood.
        service.answerWithBody(u"site/12/addaction"_qs, 200,
                               QByteArray(R"({"Status":"ok","ID":"30"})"));
        QCOMPARE(
            TestSupport::sentPosts(*h),
            (QStringList{u"site/12/addaction address=*"_qs,
                         u"site/12/addreceiver name=rcv_actionID_30"_qs,
                         u"site/12/addaction address=*&action_id=30&receiver_list=[\"50\"]"_qs}));
        clickDetail(u"SMS"_qs);
        QCOMPARE(targetState(page->details(), u"SMS"_qs), u"on +46701234567"_qs);
        QCOMPARE(
            TestSupport::postsSoFar(*h).value(3),
            u"site/12/addreceiver name=rcv_actionID_30&receiver_id=50&sms_list=[\"+46701234567\"]"_qs);
        QCOMPARE(TestSupport::postsSoFar(*h).size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestAlarmRulesScreen)
#include "tst_alarmrulesscreen.moc"
