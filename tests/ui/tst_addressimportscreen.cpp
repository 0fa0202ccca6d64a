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

// The review list: "H" + group title, "name | address | x" for a checked row.
QStringList reviewRows(const ListRowModel *list)
{
    return checkRows(list, [](const ListRow &r) { return r.text + u" | "_qs + r.detail; });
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
        form->hdrImportFileClick();
        QVERIFY(dialogs.fileDone);
        auto done = std::move(dialogs.fileDone);
        dialogs.fileDone = nullptr;
        done(path);
        // The file is read on a thread of its own.
        QTRY_VERIFY(!form->fileBeingRead());
    }
    int reviewRow(const QString &name) { return rowWithText(form->lvAdrList(), name); }
    QString targetRow(const QString &tag)
    {
        const int row = rowTagged(form->lboxSiteImport(), tag);
        return row < 0 ? QString() : form->lboxSiteImport()->shownRow(row).text;
    }
    void clickTarget(const QString &tag)
    {
        form->lboxSiteImportItemClick(rowTagged(form->lboxSiteImport(), tag));
    }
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
        testers = checkModels({form->lvAdrList(), form->lboxSiteImport()});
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
        QCOMPARE(form->labelCaption(), u"Import addresses"_qs);
        choose(file(u"unit.json"_qs, jsonExport("tcp://cloud1.orvane.example:4433")));
        QCOMPARE(dialogs.fileCaptions, QStringList{u"Open importfile"_qs});
        QCOMPARE(form->tabControl1Index(), 1);
        QVERIFY(!form->liPrefixMissingVisible());
        QCOMPARE(form->labelCaption(), u"Review addresses"_qs);
        QCOMPARE(reviewRows(form->lvAdrList()),
                 (QStringList{u"H System (1)"_qs, u"Warehouse | ORV.SIP.4711 | x"_qs,
                              u"H Zones (1)"_qs, u"Ground floor | ORV.SIP.4711.ZONE.2 | x"_qs,
                              u"H Inputs (2)"_qs, u"Sabotage gateway | ORV.SIP.4711.091 | x"_qs,
                              u"Front door | ORV.SIP.4711.1 | x"_qs, u"H Detectors (1)"_qs,
                              u"Hall smoke | ORV.FLW.4711.3 | x"_qs}));
        QCOMPARE(form->lvAdrList()->shownRow(1).height, 50);
        QVERIFY(form->checkBox1Checked());
        QCOMPARE(form->checkBox1Text(), u"5 addresses selected"_qs);
        QVERIFY(!TestSupport::logMessagesStartingWith(u"5 selected"_qs).isEmpty());
        QVERIFY(!form->lvAdrListDeletingItem(1));

        // One row cleared; a header cannot be checked.
        form->lvAdrListButtonChange(reviewRow(u"Front door"_qs), false);
        form->lvAdrListButtonChange(0, true);
        QCOMPARE(form->checkBox1Text(), u"4 addresses selected"_qs);

        form->SpeedButton1Click();
        QCOMPARE(form->tabControl1Index(), 2);
        QCOMPARE(form->labelCaption(), u"Choose site"_qs);
        QCOMPARE(targetRow(u"liAdrCount"_qs), u"Number of addresses: 4"_qs);
        QCOMPARE(targetRow(u"liSiteName"_qs), u"Import to site Office"_qs);
        QVERIFY(!form->toolBar2Visible());
        form->SpeedButton3Click(); // hidden bar: nothing
        QCOMPARE(TestSupport::sentPaths(*h), QStringList());

        clickTarget(u"liSiteName"_qs);
        QVERIFY(form->toolBar2Visible());
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::Ready));
        QCOMPARE(form->ImportToNewSite, 0);
        QCOMPARE(form->speedButton3Text(), u"Start importing to Office"_qs);
        const int site = rowTagged(form->lboxSiteImport(), u"liSiteName"_qs);
        QCOMPARE(form->lboxSiteImport()->shownRow(site).textStyle.Colour, 0xFF009688u);

        form->SpeedButton3Click();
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
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::Ready));
        QVERIFY(form->liResultsText().isEmpty());

        h->HandleResponse(
            u"{\"Status\":\"ok\",\"SuccessCount\":3,\"FailCount\":1,\"ID\":\"12\"}"_qs,
            CMD_ADD_ADDRESS, 0);
        // The site and the site list are asked for (the failures of the recorder, which answers
        // none of these, change nothing the screen shows).
        QCOMPARE(TestSupport::sentPaths(*h).mid(1), (QStringList{u"site/12"_qs, u"site"_qs}));
        QCOMPARE(form->liResultsText(), u"Imported: 3. Failed: 1"_qs);
        QCOMPARE(form->speedButton3Text(), u"Close"_qs);
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::Answered));

        // Back after the answer: the target is chosen again, one page back.
        form->MainBackButtonClick();
        QCOMPARE(form->tabControl1Index(), 1);
        QCOMPARE(form->labelCaption(), u"Review addresses"_qs);
        QVERIFY(form->liResultsText().isEmpty());
        QVERIFY(!form->toolBar2Visible());
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::NoTarget));
        QCOMPARE(form->speedButton3Text(), u"Choose site"_qs);

        // Pressing the close button closes the screen.
        form->SpeedButton1Click();
        clickTarget(u"liSiteName"_qs);
        form->showImportResult(u"5"_qs, u"0"_qs);
        form->SpeedButton3Click();
        QVERIFY(!form->isShown());
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::NoTarget));
        QVERIFY(form->liResultsText().isEmpty());
        QCOMPARE(form->speedButton3Text(), u"Choose site"_qs);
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
        QCOMPARE(form->tabControl1Index(), 1);
        QCOMPARE(form->checkBox1Text(), u"5 addresses selected"_qs);
        QVERIFY(reviewRows(form->lvAdrList())
                    .contains(u"Fr\u00e4mre d\u00f6rr | ORV.SIP.4711.1 | x"_qs));
    }

    // Closed from the window's frame after an answer, the screen opens again on its file page
    // with no answer, no target and no start button of the earlier import.
    void reopenedAfterAnAnswer()
    {
        choose(file(u"unit.json"_qs, jsonExport("tcp://cloud1.orvane.example:4433")));
        form->SpeedButton1Click();
        clickTarget(u"liSiteName"_qs);
        form->showImportResult(u"3"_qs, u"1"_qs);
        form->hide();

        form->open(12);
        QCOMPARE(form->tabControl1Index(), 0);
        QCOMPARE(form->labelCaption(), u"Import addresses"_qs);
        QVERIFY(form->liResultsText().isEmpty());
        QVERIFY(!form->toolBar2Visible());
        QCOMPARE(form->ImportButtonState, int(AddressImportScreen::NoTarget));
        QCOMPARE(form->speedButton3Text(), u"Choose site"_qs);
        QCOMPARE(targetRow(u"liAdrCount"_qs), u"Number of addresses"_qs);
        QCOMPARE(targetRow(u"liSiteName"_qs), u"Import to site"_qs);
        form->SpeedButton3Click();
        QVERIFY(form->isShown());
        QVERIFY(TestSupport::sentPosts(*h).isEmpty());
    }

    // An export naming no known server asks for a prefix; only then can the review start,
    // and every address carries it.
    void unknownServerAsksForThePrefix()
    {
        choose(file(u"unit.json"_qs, jsonExport("tcp://elsewhere.example:4433")));
        QCOMPARE(form->tabControl1Index(), 0);
        QVERIFY(form->liPrefixMissingVisible());
        QVERIFY(!form->prefixOk());
        QVERIFY(!form->toolBar1Visible());
        QCOMPARE(form->liPrefixMissingText(), u"Server prefix missing. Enter a new prefix."_qs);

        form->liPrefixMissingClick();
        QCOMPARE(dialogs.inputCaptions, QStringList{u"Enter server prefix"_qs});
        QCOMPARE(dialogs.inputFields.value(0).prompt, u"Prefix"_qs);
        enter(true, QString()); // an empty prefix is ignored
        QVERIFY(!form->toolBar1Visible());
        form->liPrefixMissingClick();
        enter(false, u"XYZ"_qs); // so is a cancelled dialog
        QVERIFY(!form->toolBar1Visible());
        form->liPrefixMissingClick();
        enter(true, u"P"_qs);
        QVERIFY(form->toolBar1Visible());
        QVERIFY(form->prefixOk());
        QCOMPARE(form->liPrefixMissingText(), u"Server prefix OK"_qs);
        QCOMPARE(form->liPrefixMissingDetail(), u"P"_qs);
        QCOMPARE(TestSupport::logMessagesStartingWith(u"Server prefix: "_qs),
                 (QStringList{u"Server prefix: "_qs, u"Server prefix: P"_qs}));

        form->SpeedButton2Click();
        QCOMPARE(form->tabControl1Index(), 1);
        QCOMPARE(form->lvAdrList()->shownRow(1).detail, u"P.SIP.4711"_qs);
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
        QCOMPARE(form->tabControl1Index(), 1);
        QCOMPARE(reviewRows(form->lvAdrList()),
                 (QStringList{u"H System (1)"_qs, u"Unit \"Syd\" | A.SIP.1 | x"_qs,
                              u"H Inputs (1)"_qs, u"First | A.SIP.1.5 | x"_qs}));
        QCOMPARE(form->lvAdrList()->shownRow(1).detail1, QString());
        QCOMPARE(form->lvAdrList()->shownRow(3).detail1,
                 u"2 lines have this address; the first is imported"_qs);
        QCOMPARE(form->checkBox1Text(), u"2 addresses selected"_qs);

        form->SpeedButton1Click();
        clickTarget(u"liNewSiteName"_qs);
        QCOMPARE(dialogs.inputCaptions, QStringList{u"Enter new site name"_qs});
        QCOMPARE(dialogs.inputFields.value(0).prompt, u"Name"_qs);
        enter(true, u"New hall"_qs);
        QCOMPARE(form->ImportToNewSite, 1);
        QCOMPARE(form->speedButton3Text(), u"Start importing to New hall"_qs);
        const int newSite = rowTagged(form->lboxSiteImport(), u"liNewSiteName"_qs);
        QCOMPARE(form->lboxSiteImport()->shownRow(newSite).detail, u"New hall"_qs);
        // The dialog opens again with the name typed before.
        clickTarget(u"liNewSiteName"_qs);
        QCOMPARE(dialogs.inputFields.value(0).value, u"New hall"_qs);
        enter(false, QString());

        form->SpeedButton3Click();
        const QString object =
            u"{\"Address\":\"A.SIP.1.5\",\"Name\":\"First\",\"System\":\"SIP\","_qs
            u"\"SystemName\":\"Zelk\",\"SignalType\":\"input\" }"_qs;
        QCOMPARE(TestSupport::sentPosts(*h).value(0),
                 u"site/12/addaddress address_list=[{\"Address\":\"A.SIP.1\","_qs
                 u"\"Name\":\"Unit \\\"Syd\\\"\",\"System\":\"SIP\",\"SystemName\":\"Zelk\","_qs
                 u"\"SignalType\":\"unit\" }, "_qs +
                     object + u"]&newSiteName=New hall"_qs);

        form->CheckBox1Change(false);
        QCOMPARE(form->checkBox1Text(), u"No addresses selected"_qs);
        QVERIFY(!TestSupport::logMessagesStartingWith(u"None selected"_qs).isEmpty());
        form->SpeedButton3Click();
        QCOMPARE(TestSupport::sentPosts(*h).value(1),
                 u"site/12/addaddress address_list=[]&newSiteName=New hall"_qs);

        // Choosing the screen's own site again drops the new name from the body.
        form->CheckBox1Change(true);
        QCOMPARE(form->checkBox1Text(), u"2 addresses selected"_qs);
        clickTarget(u"liSiteName"_qs);
        form->CheckBox1Change(false);
        form->SpeedButton3Click();
        QCOMPARE(TestSupport::sentPosts(*h).value(2), u"site/12/addaddress address_list=[]"_qs);

        h->HandleResponse(u"{\"Status\":\"ok\",\"SuccessCount\":\"0\",\"FailCount\":\"0\","_qs
                          u"\"ID\":\"57\"}"_qs,
                          CMD_ADD_ADDRESS, 0);
        QCOMPARE(TestSupport::sentPaths(*h).last(), u"customersites"_qs);
        QCOMPARE(form->liResultsText(), u"Imported: 0. Failed: 0"_qs);

        // A closed screen shows no answer.
        form->hide();
        h->HandleResponse(u"{\"Status\":\"ok\",\"SuccessCount\":9,\"FailCount\":9,\"ID\":12}"_qs,
                          CMD_ADD_ADDRESS, 0);
        QCOMPARE(form->liResultsText(), u"Imported: 0. Failed: 0"_qs);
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
        const QStringList before = reviewRows(form->lvAdrList());
        form->MainBackButtonClick();

        // A named pipe gives nothing until the test writes to it: the read waits on it.
        const QString pipe = dir.filePath(u"pipe-"_qs + how + u".csv"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QSignalSpy busy(form.get(), &AddressImportScreen::fileBeingReadChanged);
        form->hdrImportFileClick();
        QVERIFY(dialogs.fileDone);
        auto done = std::move(dialogs.fileDone);
        dialogs.fileDone = nullptr;
        done(pipe);
        QVERIFY(form->fileBeingRead());
        QCOMPARE(busy.count(), 1);
        form->hdrImportFileClick();
        QVERIFY(!dialogs.fileDone);

        if (how == u"button")
            form->cancelFileReading();
        else if (how == u"back")
            QVERIFY(form->FormKeyUp(Qt::Key_F12));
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
        QCOMPARE(form->tabControl1Index(), 0);
        if (how == u"closed")
            return;
        QVERIFY(form->toolBar1Visible());
        form->SpeedButton2Click();
        QCOMPARE(reviewRows(form->lvAdrList()), before);
        form->MainBackButtonClick();
        QVERIFY(form->FormKeyUp(Qt::Key_F12));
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
        const QStringList before = reviewRows(form->lvAdrList());
        form->MainBackButtonClick();
        QCOMPARE(form->tabControl1Index(), 0);
        QVERIFY(form->toolBar1Visible());

        choose(missing ? dir.filePath(u"absent.json"_qs) : file(u"bad.json"_qs, bytes));
        QCOMPARE(dialogs.messages, QStringList{message});
        QCOMPARE(form->tabControl1Index(), 0);
        const bool failed = message.startsWith(u"Error reading file: "_qs);
        QCOMPARE(form->toolBar1Visible(), failed);
        if (failed) {
            QCOMPARE(form->fileLines().lines, QStringList{u"A.SIP.1;Unit;SIP;Zelk;unit"_qs});
            form->SpeedButton2Click();
            QCOMPARE(reviewRows(form->lvAdrList()), before);
        }

        // A cancelled chooser reads nothing.
        dialogs.messages.clear();
        choose(QString());
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAddressImportScreen)
#include "tst_addressimportscreen.moc"
