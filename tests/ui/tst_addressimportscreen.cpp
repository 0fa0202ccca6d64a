// The address import screen driven through its controller without rendering: export files
// read into the review list, the server prefix asked for, the target site or a new site chosen,
// the body of the import as the service receives it, and the answer on the screen.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "fakeviews.h"
#include "model/site.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/addressimportscreen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>

#include <sys/stat.h>

using namespace ScreenTesting;

namespace {

// An export of unit 4711 with one input, one device and one zone, whose server connection is
// `server`.
QByteArray jsonExport(const char *server)
{
    return QByteArray(R"({"Keys":[{"Key":"40","StringData":")") + server +
           R"("},{"Key":"102","Data":4711},{"Key":"105","StringData":"Zelk Wireless 200"},)"
           R"({"Key":"101","StringData":"Warehouse"}],)"
           R"("Inputs":[{"Address":1,"Text":"Front door"}],)"
           R"("Devices":[{"Address":3,"Name":"Hall smoke","FirmwareVersion":"Smoke 1.4"}],)"
           R"("Zones":[{"ZoneID":2,"Name":"Ground floor"}]})";
}

// The review list: "H" + group title, "name | address | x" for a checked row, "- " for one
// that is not.
QStringList reviewRows(const ImportReviewModel *list)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        const ImportAddressRow &r = list->shownRow(row);
        rows.append(r.isHeader()
                        ? u"H "_qs + r.name
                        : r.name + u" | "_qs + r.addressId + (r.checked ? u" | x"_qs : u" | -"_qs));
    }
    return rows;
}

// A role of a shown row as the views read it, by the role's name.
QVariant roleOf(const QAbstractItemModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

} // namespace

class TestAddressImportScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<AddressImportScreen> form;
    ModelCheckers testers;
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Opens the file as the operator would through the file chooser.
    void choose(const QString &path)
    {
        form->chooseFile();
        QVERIFY(dialogs.fileDone);
        auto done = std::move(dialogs.fileDone);
        dialogs.fileDone = nullptr;
        done(path);
        // The file is read on a thread of its own.
        QTRY_VERIFY(!form->fileBeingRead());
    }
    QString targetRow(ImportTargetRow::Target target)
    {
        const ImportTargetRow *row = form->targetList()->findTarget(target);
        return row ? row->label : QString();
    }
    void clickTarget(ImportTargetRow::Target target) { form->chooseTarget(target); }
    void enter(bool ok, const QString &value) { QVERIFY(answerInput(dialogs, ok, value)); }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // A handler as screenHandler() makes one, with the known servers of an export.
        ProgramSettings program = TestSupport::programSettingsFor(QString(), QString());
        program.KnownServerAddresses = {u"cloud1.orvane.example"_qs};
        program.KnownServerPrefix = u"ORV"_qs;
        dialogs = FakeDialogs();
        Views views;
        views.dialogs = &dialogs;
        h = TestSupport::handlerFor(program, views, std::make_unique<RecordingTransport>());
        h->session().setLanguage(1);
        h->session().setLoggedIn(true);
        Site *office = FindOrAddSite(*h, 12);
        office->Name = u"Office"_qs;
        office->Visible = 1;
        form = std::make_unique<AddressImportScreen>(*h);
        testers = checkModels({form->reviewList(), form->targetList()});
        form->open(12);
    }
    void cleanup()
    {
        testers.clear();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    // A JSON export of a known server goes straight to the review; the chosen rows go to the
    // screen's site, and the answer turns the start button into a close button.
    void knownServerImportToTheSite()
    {
        QVERIFY(form->isShown());
        QCOMPARE(form->pageTitle(), u"Import addresses"_qs);
        choose(file(u"unit.json"_qs, jsonExport("tcp://cloud1.orvane.example:4433")));
        QCOMPARE(dialogs.fileCaptions, QStringList{u"Open importfile"_qs});
        QCOMPARE(form->currentPage(), AddressImportScreen::ReviewPage);
        QVERIFY(!form->prefixRowVisible());
        QCOMPARE(form->pageTitle(), u"Review addresses"_qs);
        QCOMPARE(reviewRows(form->reviewList()),
                 (QStringList{u"H System (1)"_qs, u"Warehouse | ORV.SIP.4711 | x"_qs,
                              u"H Zones (1)"_qs, u"Ground floor | ORV.SIP.4711.ZONE.2 | x"_qs,
                              u"H Inputs (2)"_qs, u"Sabotage gateway | ORV.SIP.4711.091 | x"_qs,
                              u"Front door | ORV.SIP.4711.1 | x"_qs, u"H Detectors (1)"_qs,
                              u"Hall smoke | ORV.FLW.4711.3 | x"_qs}));
        const ImportReviewModel *review = form->reviewList();
        QVERIFY(roleOf(*review, 0, "isHeader").toBool());
        QCOMPARE(roleOf(*review, 0, "kind").toInt(), int(ImportReviewModel::System));
        QVERIFY(!roleOf(*review, 1, "isHeader").toBool());
        QCOMPARE(roleOf(*review, 1, "addressId").toString(), u"ORV.SIP.4711"_qs);
        QCOMPARE(roleOf(*review, 1, "name").toString(), u"Warehouse"_qs);
        QVERIFY(roleOf(*review, 1, "checked").toBool());
        QCOMPARE(roleOf(*review, 3, "kind").toInt(), int(ImportReviewModel::Zone));
        QCOMPARE(roleOf(*review, 8, "kind").toInt(), int(ImportReviewModel::Detector));
        QVERIFY(form->allChecked());
        QCOMPARE(form->checkedCountText(), u"5 addresses selected"_qs);
        QVERIFY(!TestSupport::logMessagesStartingWith(u"5 selected"_qs).isEmpty());
        QVERIFY(!form->canDeleteAddress(u"ORV.SIP.4711"_qs));

        // One row cleared, which its role tells the views; a header (which has no address) and
        // an address the review does not hold change nothing.
        QSignalSpy changed(review, &QAbstractItemModel::dataChanged);
        form->setAddressChecked(u"ORV.SIP.4711.1"_qs, false);
        QCOMPARE(changed.count(), 1);
        const QModelIndex frontDoor = changed.first().at(0).toModelIndex();
        QCOMPARE(frontDoor.data(review->roleNames().key("name")).toString(), u"Front door"_qs);
        QVERIFY(!frontDoor.data(review->roleNames().key("checked")).toBool());
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
                 QList<int>{ImportReviewModel::CheckedRole});
        form->setAddressChecked(QString(), true);
        form->setAddressChecked(u"ORV.SIP.9999"_qs, false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(form->checkedCountText(), u"4 addresses selected"_qs);

        form->showTargets();
        QCOMPARE(form->currentPage(), AddressImportScreen::TargetPage);
        QCOMPARE(form->pageTitle(), u"Choose site"_qs);
        QCOMPARE(targetRow(ImportTargetRow::AddressCount), u"Number of addresses: 4"_qs);
        QCOMPARE(targetRow(ImportTargetRow::OwnSite), u"Import to site Office"_qs);
        QVERIFY(!form->startButtonVisible());
        form->pressStartButton(); // hidden bar: nothing
        QCOMPARE(TestSupport::sentPaths(*h), QStringList());

        clickTarget(ImportTargetRow::OwnSite);
        QVERIFY(form->startButtonVisible());
        QCOMPARE(form->startButtonState(), AddressImportScreen::Ready);
        QVERIFY(!form->importsToNewSite());
        QCOMPARE(form->startButtonText(), u"Start importing to Office"_qs);
        const ImportTargetModel *targets = form->targetList();
        QCOMPARE(roleOf(*targets, 1, "target").toInt(), int(ImportTargetModel::OwnSite));
        QVERIFY(roleOf(*targets, 1, "chosen").toBool());
        QCOMPARE(roleOf(*targets, 1, "siteId").toInt(), 12);
        QCOMPARE(roleOf(*targets, 1, "siteName").toString(), u"Office"_qs);
        QCOMPARE(roleOf(*targets, 2, "target").toInt(), int(ImportTargetModel::NewSite));
        QVERIFY(!roleOf(*targets, 2, "chosen").toBool());
        QCOMPARE(roleOf(*targets, 0, "target").toInt(), int(ImportTargetModel::AddressCount));
        QVERIFY(!roleOf(*targets, 0, "choosable").toBool());
        // The count is no target.
        clickTarget(ImportTargetRow::AddressCount);
        QVERIFY(dialogs.inputCaptions.isEmpty());
        QVERIFY(roleOf(*targets, 1, "chosen").toBool());

        form->pressStartButton();
        QCOMPARE(
            TestSupport::postsSoFar(*h),
            QStringList{
                u"site/12/addaddress address_list=["_qs
                u"{\"Address\":\"ORV.SIP.4711\",\"Name\":\"Warehouse\",\"System\":\"SIP\","_qs
                u"\"SystemName\":\"Zelk Wireless 200\",\"SignalType\":\"unit\" }, "_qs
                u"{\"Address\":\"ORV.SIP.4711.ZONE.2\",\"Name\":\"Ground floor\","_qs
                u"\"System\":\"SIP\",\"SystemName\":\"Zelk Wireless 200\","_qs
                u"\"SignalType\":\"area\" }, "_qs
                u"{\"Address\":\"ORV.SIP.4711.091\",\"Name\":\"Sabotage gateway\","_qs
                u"\"System\":\"SIP\",\"SystemName\":\"Zelk Wireless 200\","_qs
                u"\"SignalType\":\"input\" }, "_qs
                u"{\"Address\":\"ORV.FLW.4711.3\",\"Name\":\"Hall smoke\",\"System\":\"FLW\","_qs
                u"\"SystemName\":\"Zelk Wireless 200\",\"SignalType\":\"input\" }]"_qs});

        // A refusal changes nothing; the operator may press again.
        h->HandleResponse(u"{\"Status\":\"error\",\"Reason\":\"busy\"}"_qs, CMD_ADD_ADDRESS, 0);
        QCOMPARE(form->startButtonState(), AddressImportScreen::Ready);
        QVERIFY(form->resultText().isEmpty());

        h->HandleResponse(
            u"{\"Status\":\"ok\",\"SuccessCount\":3,\"FailCount\":1,\"ID\":\"12\"}"_qs,
            CMD_ADD_ADDRESS, 0);
        // The site and the site list are asked for (the failures of the recorder, which answers
        // none of these, change nothing the screen shows).
        QCOMPARE(TestSupport::sentPaths(*h).mid(1), (QStringList{u"site/12"_qs, u"site"_qs}));
        QCOMPARE(form->resultText(), u"Imported: 3. Failed: 1"_qs);
        QCOMPARE(form->startButtonText(), u"Close"_qs);
        QCOMPARE(form->startButtonState(), AddressImportScreen::Answered);

        // Back after the answer: the target is chosen again, one page back.
        form->goBack();
        QCOMPARE(form->currentPage(), AddressImportScreen::ReviewPage);
        QCOMPARE(form->pageTitle(), u"Review addresses"_qs);
        QVERIFY(form->resultText().isEmpty());
        QVERIFY(!form->startButtonVisible());
        QCOMPARE(form->startButtonState(), AddressImportScreen::NoTarget);
        QCOMPARE(form->startButtonText(), u"Choose site"_qs);

        // Pressing the close button closes the screen.
        form->showTargets();
        clickTarget(ImportTargetRow::OwnSite);
        form->showImportResult(u"5"_qs, u"0"_qs);
        form->pressStartButton();
        QVERIFY(!form->isShown());
        QCOMPARE(form->startButtonState(), AddressImportScreen::NoTarget);
        QVERIFY(form->resultText().isEmpty());
        QCOMPARE(form->startButtonText(), u"Choose site"_qs);
    }

    // An export with a UTF-8 mark, or in UTF-16 with its mark, is read as any other.
    void markedExports_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray json = jsonExport("tcp://cloud1.orvane.example:4433")
                                    .replace("Front door", "Fr\xc3\xa4mre d\xc3\xb6rr");
        const QString text = QString::fromUtf8(json);
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        for (const QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") + json;
        QTest::newRow("UTF-16 little-endian") << le;
        QTest::newRow("UTF-16 big-endian") << be;
    }
    void markedExports()
    {
        QFETCH(QByteArray, bytes);
        choose(file(u"unit.json"_qs, bytes));
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->currentPage(), AddressImportScreen::ReviewPage);
        QCOMPARE(form->checkedCountText(), u"5 addresses selected"_qs);
        QVERIFY(reviewRows(form->reviewList())
                    .contains(u"Fr\u00e4mre d\u00f6rr | ORV.SIP.4711.1 | x"_qs));
    }

    // Closed from the window's frame after an answer, the screen opens again on its file page
    // with no answer, no target and no start button of the earlier import.
    void reopenedAfterAnAnswer()
    {
        choose(file(u"unit.json"_qs, jsonExport("tcp://cloud1.orvane.example:4433")));
        form->showTargets();
        clickTarget(ImportTargetRow::OwnSite);
        form->showImportResult(u"3"_qs, u"1"_qs);
        form->hide();

        form->open(12);
        QCOMPARE(form->currentPage(), AddressImportScreen::FilePage);
        QCOMPARE(form->pageTitle(), u"Import addresses"_qs);
        QVERIFY(form->resultText().isEmpty());
        QVERIFY(!form->startButtonVisible());
        QCOMPARE(form->startButtonState(), AddressImportScreen::NoTarget);
        QCOMPARE(form->startButtonText(), u"Choose site"_qs);
        QCOMPARE(targetRow(ImportTargetRow::AddressCount), u"Number of addresses"_qs);
        QCOMPARE(targetRow(ImportTargetRow::OwnSite), u"Import to site"_qs);
        form->pressStartButton();
        QVERIFY(form->isShown());
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    // An export naming no known server asks for a prefix; only then can the review start,
    // and every address carries it.
    void unknownServerAsksForThePrefix()
    {
        choose(file(u"unit.json"_qs, jsonExport("tcp://elsewhere.example:4433")));
        QCOMPARE(form->currentPage(), AddressImportScreen::FilePage);
        QVERIFY(form->prefixRowVisible());
        QVERIFY(!form->prefixOk());
        QVERIFY(!form->reviewButtonVisible());
        QCOMPARE(form->prefixText(), u"Server prefix missing. Enter a new prefix."_qs);

        form->askForPrefix();
        QCOMPARE(dialogs.inputCaptions, QStringList{u"Enter server prefix"_qs});
        QCOMPARE(dialogs.inputFields.value(0).prompt, u"Prefix"_qs);
        enter(true, QString()); // an empty prefix is ignored
        QVERIFY(!form->reviewButtonVisible());
        form->askForPrefix();
        enter(false, u"XYZ"_qs); // so is a cancelled dialog
        QVERIFY(!form->reviewButtonVisible());
        form->askForPrefix();
        enter(true, u"P"_qs);
        QVERIFY(form->reviewButtonVisible());
        QVERIFY(form->prefixOk());
        QCOMPARE(form->prefixText(), u"Server prefix OK"_qs);
        QCOMPARE(form->prefixDetail(), u"P"_qs);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Server prefix: "_qs),
                 (QStringList{u"Server prefix: "_qs, u"Server prefix: P"_qs}));

        form->showReview();
        QCOMPARE(form->currentPage(), AddressImportScreen::ReviewPage);
        QCOMPARE(form->reviewList()->shownRow(1).addressId, u"P.SIP.4711"_qs);
    }

    // Every text of the screen follows a change of language at once, the page staying where it
    // is: the captions, the review's titles and notes (its check boxes kept), the targets, the
    // service's answer with the close button, and the prefix question.
    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("to Swedish")
            << QList<int>{0}
            << QStringList{u"Importera adresser"_qs,
                           u"Välj anläggning"_qs,
                           u"H System (1)"_qs,
                           u"Unit | A.SIP.1 | x"_qs,
                           u"H Inputs (1)"_qs,
                           u"First | A.SIP.1.5 | -"_qs,
                           u"2 rader har denna adress; den första importeras"_qs,
                           u"Antal adresser: 1"_qs,
                           u"Importera till anläggning Office"_qs,
                           u"Importerade: 3. Misslyckade: 1"_qs,
                           u"Stäng"_qs,
                           u"Skriv in server prefix"_qs,
                           u"Prefix"_qs};
        QTest::newRow("to Swedish and back")
            << QList<int>{0, 1}
            << QStringList{u"Import addresses"_qs,
                           u"Choose site"_qs,
                           u"H System (1)"_qs,
                           u"Unit | A.SIP.1 | x"_qs,
                           u"H Inputs (1)"_qs,
                           u"First | A.SIP.1.5 | -"_qs,
                           u"2 lines have this address; the first is imported"_qs,
                           u"Number of addresses: 1"_qs,
                           u"Import to site Office"_qs,
                           u"Imported: 3. Failed: 1"_qs,
                           u"Close"_qs,
                           u"Enter server prefix"_qs,
                           u"Prefix"_qs};
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QList<int>, languages);
        QFETCH(QStringList, texts);
        choose(file(u"list.csv"_qs, "A.SIP.1;Unit;SIP;Zelk;unit\r\n"
                                    "A.SIP.1.5;First;SIP;Zelk;input\r\n"
                                    "A.SIP.1.5;Second;SIP;Zelk;input\r\n"));
        form->setAddressChecked(u"A.SIP.1.5"_qs, false);
        form->showTargets();
        clickTarget(ImportTargetRow::OwnSite);
        form->pressStartButton();
        h->HandleResponse(
            u"{\"Status\":\"ok\",\"SuccessCount\":3,\"FailCount\":1,\"ID\":\"12\"}"_qs,
            CMD_ADD_ADDRESS, 0);
        QCOMPARE(form->startButtonState(), AddressImportScreen::Answered);

        QSignalSpy captionChanged(form.get(), &ScreenController::textsChanged);
        for (const int language : languages)
            h->session().setLanguage(language);
        QCOMPARE(captionChanged.count(), languages.size());
        form->askForPrefix();
        QStringList shown{form->caption(), form->pageTitle()};
        shown += reviewRows(form->reviewList());
        shown += roleOf(*form->reviewList(), 3, "importNote").toString();
        shown += {targetRow(ImportTargetRow::AddressCount),
                  targetRow(ImportTargetRow::OwnSite),
                  form->resultText(),
                  form->startButtonText(),
                  dialogs.inputCaptions.value(0),
                  dialogs.inputFields.value(0).prompt};
        enter(false, QString());
        QCOMPARE(shown, texts);
        QCOMPARE(form->currentPage(), AddressImportScreen::TargetPage);
    }

    // A CSV export: only lines that are sent are listed and counted (not one of four fields,
    // nor one whose unclosed quote swallows the rest), an address of two lines is listed once
    // with a note and sent once, a double quote is escaped; a new site takes the addresses,
    // and nothing checked sends an empty list. The answer for a site that is not the user's
    // own asks for the customer's sites.
    void csvToANewSite()
    {
        choose(file(u"list.csv"_qs, "A.SIP.1;Unit \"Syd\";SIP;Zelk;unit\r\n"
                                    "\r\n"
                                    "A.SIP.1.4;Four fields;SIP;input\r\n"
                                    "A.SIP.1.5;First;SIP;Zelk;input\r\n"
                                    "A.SIP.1.6;\"Quote;SIP;Zelk;input\r\n"
                                    "A.SIP.1.5;Second;SIP;Zelk;input;extra\r\n"
                                    "no kind;at all\r\n"));
        QCOMPARE(form->currentPage(), AddressImportScreen::ReviewPage);
        QCOMPARE(reviewRows(form->reviewList()),
                 (QStringList{u"H System (1)"_qs, u"Unit \"Syd\" | A.SIP.1 | x"_qs,
                              u"H Inputs (1)"_qs, u"First | A.SIP.1.5 | x"_qs}));
        QCOMPARE(roleOf(*form->reviewList(), 1, "importNote").toString(), QString());
        QCOMPARE(roleOf(*form->reviewList(), 3, "importNote").toString(),
                 u"2 lines have this address; the first is imported"_qs);
        QCOMPARE(form->checkedCountText(), u"2 addresses selected"_qs);

        form->showTargets();
        clickTarget(ImportTargetRow::NewSite);
        QCOMPARE(dialogs.inputCaptions, QStringList{u"Enter new site name"_qs});
        QCOMPARE(dialogs.inputFields.value(0).prompt, u"Name"_qs);
        enter(true, u"New hall"_qs);
        QVERIFY(form->importsToNewSite());
        QCOMPARE(form->startButtonText(), u"Start importing to New hall"_qs);
        const ImportTargetRow *newSite = form->targetList()->findTarget(ImportTargetRow::NewSite);
        QVERIFY(newSite);
        QCOMPARE(newSite->siteName, u"New hall"_qs);
        QVERIFY(newSite->chosen);
        QVERIFY(!form->targetList()->findTarget(ImportTargetRow::OwnSite)->chosen);
        // The dialog opens again with the name typed before.
        clickTarget(ImportTargetRow::NewSite);
        QCOMPARE(dialogs.inputFields.value(0).value, u"New hall"_qs);
        enter(false, QString());

        form->pressStartButton();
        const QString object =
            u"{\"Address\":\"A.SIP.1.5\",\"Name\":\"First\",\"System\":\"SIP\","_qs
            u"\"SystemName\":\"Zelk\",\"SignalType\":\"input\" }"_qs;
        QCOMPARE(TestSupport::sentPosts(*h).value(0),
                 u"site/12/addaddress address_list=[{\"Address\":\"A.SIP.1\","_qs
                 u"\"Name\":\"Unit \\\"Syd\\\"\",\"System\":\"SIP\",\"SystemName\":\"Zelk\","_qs
                 u"\"SignalType\":\"unit\" }, "_qs +
                     object + u"]&newSiteName=New hall"_qs);

        form->checkAll(false);
        QCOMPARE(form->checkedCountText(), u"No addresses selected"_qs);
        QVERIFY(!TestSupport::logMessagesStartingWith(u"None selected"_qs).isEmpty());
        form->pressStartButton();
        QCOMPARE(TestSupport::sentPosts(*h).value(1),
                 u"site/12/addaddress address_list=[]&newSiteName=New hall"_qs);

        // Choosing the screen's own site again drops the new name from the body.
        form->checkAll(true);
        QCOMPARE(form->checkedCountText(), u"2 addresses selected"_qs);
        clickTarget(ImportTargetRow::OwnSite);
        form->checkAll(false);
        form->pressStartButton();
        QCOMPARE(TestSupport::sentPosts(*h).value(2), u"site/12/addaddress address_list=[]"_qs);

        h->HandleResponse(u"{\"Status\":\"ok\",\"SuccessCount\":\"0\",\"FailCount\":\"0\","_qs
                          u"\"ID\":\"57\"}"_qs,
                          CMD_ADD_ADDRESS, 0);
        QCOMPARE(TestSupport::sentPaths(*h).last(), u"customersites"_qs);
        QCOMPARE(form->resultText(), u"Imported: 0. Failed: 0"_qs);

        // A closed screen shows no answer.
        form->hide();
        h->HandleResponse(u"{\"Status\":\"ok\",\"SuccessCount\":9,\"FailCount\":9,\"ID\":12}"_qs,
                          CMD_ADD_ADDRESS, 0);
        QCOMPARE(form->resultText(), u"Imported: 0. Failed: 0"_qs);
    }

    // While a file is read the screen goes on: it says so and takes no other file; the cancel
    // (its button, the back key, or the screen closed) leaves everything as it was, and the
    // lines the file gives after it are never taken.
    void readingCanBeCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << u"button"_qs;
        QTest::newRow("back key") << u"back"_qs;
        QTest::newRow("screen closed") << u"closed"_qs;
    }
    void readingCanBeCancelled()
    {
        QFETCH(QString, how);
        choose(file(u"good.csv"_qs, "A.SIP.1;Unit;SIP;Zelk;unit\n"));
        const QStringList before = reviewRows(form->reviewList());
        form->goBack();

        // A named pipe gives nothing until the test writes to it: the read waits on it.
        const QString pipe = dir.filePath(u"pipe-"_qs + how + u".csv"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QSignalSpy busy(form.get(), &AddressImportScreen::fileBeingReadChanged);
        form->chooseFile();
        QVERIFY(dialogs.fileDone);
        auto done = std::move(dialogs.fileDone);
        dialogs.fileDone = nullptr;
        done(pipe);
        QVERIFY(form->fileBeingRead());
        QCOMPARE(busy.count(), 1);
        form->chooseFile();
        QVERIFY(!dialogs.fileDone);

        if (how == u"button")
            form->cancelFileReading();
        else if (how == u"back")
            QVERIFY(form->handleKey(Qt::Key_F12));
        else
            form->hide();
        QVERIFY(!form->fileBeingRead());
        QCOMPARE(busy.count(), 2);
        QCOMPARE(form->isShown(), how != u"closed");
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Import file reading cancelled"_qs).size(),
                 1);

        // The cancelled read may close the pipe before the write: a write then fails, and the
        // test must not end by the signal for it.
        ::signal(SIGPIPE, SIG_IGN);
        QFile writer(pipe);
        QVERIFY(writer.open(QIODevice::WriteOnly));
        writer.write("A.SIP.9;Late;SIP;Zelk;unit\n");
        writer.close();
        QTest::qWait(50);
        QVERIFY(!form->fileBeingRead());
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form->fileLines().lines, QStringList{u"A.SIP.1;Unit;SIP;Zelk;unit"_qs});
        QCOMPARE(form->currentPage(), AddressImportScreen::FilePage);
        if (how == u"closed")
            return;
        QVERIFY(form->reviewButtonVisible());
        form->showReview();
        QCOMPARE(reviewRows(form->reviewList()), before);
        form->goBack();
        QVERIFY(form->handleKey(Qt::Key_F12));
        QVERIFY(!form->isShown());
    }

    // Files that cannot be used: a message with the reason, and the screen as it was, the
    // review of the last good file included.
    void unusableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");

        const QString error = u"Error reading file: "_qs;
        QTest::newRow("empty file") << QByteArray() << false << u"File is empty"_qs;
        QTest::newRow("zero byte first")
            << QByteArray("\0A.SIP.1;x", 10) << false << error + u"The file is not a text file"_qs;
        QTest::newRow("UTF-16 without its mark")
            << QByteArray("A\0.\0S\0;\0", 8) << false << error + u"The file is not a text file"_qs;
        QTest::newRow("not UTF-8 after its mark")
            << QByteArray("\xEF\xBB\xBF"
                          "A;V\xe4xj\xf6;SIP;Z;unit")
            << false << error + u"The file's characters are not valid UTF-8"_qs;
        QTest::newRow("export without zones")
            << QByteArray(R"({"Keys":[],"Inputs":[],"Devices":[]})") << false
            << error + u"The file lacks parts of an export"_qs;
        QTest::newRow("root not an object")
            << QByteArray("[1,2]") << false << error + u"The file lacks parts of an export"_qs;
        QTest::newRow("no line is an address")
            << QByteArray("Name,Address\r\nDoor,1\r\n") << false
            << error + u"No line of the file is an address that can be imported"_qs;
        QTest::newRow("no such file")
            << QByteArray() << true
            << error + u"The file cannot be read (No such file or directory)"_qs;
    }
    void unusableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, missing);
        QFETCH(QString, message);

        choose(file(u"good.csv"_qs, "A.SIP.1;Unit;SIP;Zelk;unit\n"));
        const QStringList before = reviewRows(form->reviewList());
        form->goBack();
        QCOMPARE(form->currentPage(), AddressImportScreen::FilePage);
        QVERIFY(form->reviewButtonVisible());

        choose(missing ? dir.filePath(u"absent.json"_qs) : file(u"bad.json"_qs, bytes));
        QCOMPARE(dialogs.messages, QStringList{message});
        QCOMPARE(form->currentPage(), AddressImportScreen::FilePage);
        const bool failed = message.startsWith(u"Error reading file: "_qs);
        QCOMPARE(form->reviewButtonVisible(), failed);
        if (failed) {
            QCOMPARE(form->fileLines().lines, QStringList{u"A.SIP.1;Unit;SIP;Zelk;unit"_qs});
            form->showReview();
            QCOMPARE(reviewRows(form->reviewList()), before);
        }

        // A cancelled chooser reads nothing.
        dialogs.messages.clear();
        choose(QString());
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAddressImportScreen)
#include "tst_addressimportscreen.moc"
