// The settings screen driven through its controller without rendering: its rows and details,
// the edits of the site and of the user's own contact details, the password page, the
// language, the administration rows and the back key.

#include "api/commands.h"
#include "api/handler.h"
#include "api/lookup.h"
#include "api/savedsettings.h"
#include "fakeviews.h"
#include "model/site.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/settingsscreen.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

using namespace ScreenTesting;

class TestSettingsScreen : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    std::unique_ptr<SettingsScreen> form;
    std::unique_ptr<QAbstractItemModelTester> tester;
    int sitesOpened = 0;
    int usersOpened = 0;

    QString detail(int item) const
    {
        const SettingRow *row = form->settingList()->findItem(SettingRow::Item(item));
        return row ? row->value : u"(no such row)"_qs;
    }
    QString label(int item) const
    {
        const SettingRow *row = form->settingList()->findItem(SettingRow::Item(item));
        return row ? row->label : u"(no such row)"_qs;
    }
    void click(int item)
    {
        QVERIFY(form->settingList()->findItem(SettingRow::Item(item)));
        form->openItem(item);
    }
    void enter(bool ok, const QString &value) { QVERIFY(answerInput(dialogs, ok, value)); }

private slots:
    void initTestCase() { SetSettingsFolder(QDir::homePath() + u"/Documents-settingsscreen"_qs); }
    void init()
    {
        QFile::remove(SettingsFilePath());
        dialogs = FakeDialogs();
        Views views;
        views.dialogs = &dialogs;
        h = TestSupport::offlineHandler(views);
        h->session().setLanguage(1);
        h->session().setLoggedIn(true);
        h->session().setUsername(u"anna"_qs);
        h->session().setEmail(u"anna@x.se"_qs);
        h->session().setSms(u"+4670111"_qs);
        Site *site = FindOrAddSite(*h, 12);
        site->Name = u"Office"_qs;
        site->Description = u"Head office"_qs;
        site->Location = u"Gothenburg"_qs;
        h->selection().setSiteId(12);
        form = std::make_unique<SettingsScreen>(*h);
        form->setOpenSites([this] { ++sitesOpened; });
        form->setOpenUsers([this] { ++usersOpened; });
        sitesOpened = usersOpened = 0;
        tester = std::make_unique<QAbstractItemModelTester>(
            form->settingList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        form->open();
    }
    void cleanup()
    {
        tester.reset();
        h->setViews(Views());
        form.reset();
        h.reset();
    }

    void rowsAndDetails()
    {
        QStringList texts;
        QList<bool> headers;
        QList<bool> opening;
        const SettingListModel *rows = form->settingList();
        const QHash<int, QByteArray> roles = rows->roleNames();
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QModelIndex at = rows->index(i);
            texts.append(at.data(roles.key("label")).toString());
            headers.append(at.data(roles.key("isHeader")).toBool());
            opening.append(at.data(roles.key("opens")).toBool());
            QCOMPARE(at.data(roles.key("item")).toInt(), int(rows->shownRow(i).item));
        }
        QCOMPARE(texts, (QStringList{u"Site info"_qs, u"Name"_qs, u"Description"_qs, u"Location"_qs,
                                     u"Handle sites"_qs, u"Account"_qs, u"Change password"_qs,
                                     u"Handle users"_qs, u"Language"_qs, u"English"_qs,
                                     u"E-mail"_qs, u"SMS number"_qs}));
        QCOMPARE(headers, (QList<bool>{true, false, false, false, false, true, false, false, true,
                                       false, false, false}));
        QCOMPARE(opening, (QList<bool>{false, false, false, false, true, false, true, true, false,
                                       false, false, false}));
        QCOMPARE(int(rows->shownRow(9).item), int(SettingRow::Language));
        QCOMPARE(detail(SettingListModel::SiteName), u"Office"_qs);
        QCOMPARE(detail(SettingListModel::SiteDescription), u"Head office"_qs);
        QCOMPARE(detail(SettingListModel::SiteLocation), u"Gothenburg"_qs);
        QCOMPARE(detail(SettingListModel::Email), u"anna@x.se"_qs);
        QCOMPARE(detail(SettingListModel::Sms), u"+4670111"_qs);
        // A header opens nothing.
        form->openItem(SettingListModel::AccountHeader);
        form->openItem(-1);
        QVERIFY(dialogs.inputCaptions.isEmpty());
        QCOMPARE(form->currentPage(), SettingsScreen::ListPage);

        // Without the selected site in the model the site rows keep what they showed.
        h->selection().setSiteId(77);
        h->session().setEmail(u"new@x.se"_qs);
        form->refreshDetails();
        QCOMPARE(detail(SettingListModel::SiteName), u"Office"_qs);
        QCOMPARE(detail(SettingListModel::Email), u"new@x.se"_qs);
    }

    // The service's yes to the user's own details shows them while the screen is on show, and
    // only then; a new password returns from the password page even while the screen is hidden.
    void answersReachTheRowsWhileShown()
    {
        const QString info = uR"({"Status":"ok","userinfo_json":{"Email":"%1","SMS":"2"}})"_qs;
        form->hide();
        h->HandleResponse(info.arg(u"hidden@x.se"_qs), CMD_CHANGE_MY_INFO, 0);
        QCOMPARE(detail(SettingListModel::Email), u"anna@x.se"_qs);
        form->show();
        h->HandleResponse(info.arg(u"shown@x.se"_qs), CMD_CHANGE_MY_INFO, 0);
        QCOMPARE(detail(SettingListModel::Email), u"shown@x.se"_qs);
    }

    // Each row's dialog, and what its OK sends; the rows change only with the answers.
    void edits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("sent");
        QTest::newRow("site name")
            << int(SettingListModel::SiteName) << u"New name"_qs << u"Name"_qs << u"Office"_qs
            << u"site/12/config name=Typed & text"_qs;
        QTest::newRow("description")
            << int(SettingListModel::SiteDescription) << u"New description"_qs << u"Description"_qs
            << u"Head office"_qs << u"site/12/config description=Typed & text"_qs;
        QTest::newRow("location") << int(SettingListModel::SiteLocation) << u"New location"_qs
                                  << u"Location"_qs << u"Gothenburg"_qs
                                  << u"site/12/config location=Typed & text"_qs;
        QTest::newRow("e-mail") << int(SettingListModel::Email) << u"E-mail"_qs << u"E-mail"_qs
                                << u"anna@x.se"_qs << u"changemyinfo e=Typed & text&s=+4670111"_qs;
        QTest::newRow("SMS") << int(SettingListModel::Sms) << u"Format example: +46-area-number)"_qs
                             << u"Number"_qs << u"+4670111"_qs
                             << u"changemyinfo e=anna@x.se&s=Typed & text"_qs;
    }
    void edits()
    {
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(QString, prefilled);
        QFETCH(QString, sent);
        click(row);
        QCOMPARE(dialogs.inputCaptions, QStringList{caption});
        QCOMPARE(dialogs.inputFields.size(), 1);
        QCOMPARE(dialogs.inputFields.first().prompt, prompt);
        QCOMPARE(dialogs.inputFields.first().value, prefilled);
        enter(false, u"cancelled"_qs);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());

        click(row);
        enter(true, u"Typed & text"_qs);
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{sent});
        // Nothing changes before the service answers: a refused value never shows, and never
        // becomes the user's own address or number.
        QCOMPARE(detail(row), prefilled);
        QCOMPARE(h->session().email(), u"anna@x.se"_qs);
        QCOMPARE(h->session().sms(), u"+4670111"_qs);
        QCOMPARE(FindSite(*h, 12)->Name, u"Office"_qs);
    }

    // Two quick edits of the user's own contact details: each request carries the latest typed
    // value of both fields, answered or not; the handler's values change only with an answer.
    void quickContactEdits_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<int>("secondRow");
        QTest::addColumn<QString>("secondValue");
        QTest::newRow("e-mail, then SMS") << int(SettingListModel::Email) << u"new@x.se"_qs
                                          << int(SettingListModel::Sms) << u"+4670999"_qs;
        QTest::newRow("SMS, then e-mail") << int(SettingListModel::Sms) << u"+4670999"_qs
                                          << int(SettingListModel::Email) << u"new@x.se"_qs;
    }
    void quickContactEdits()
    {
        QFETCH(int, firstRow);
        QFETCH(QString, firstValue);
        QFETCH(int, secondRow);
        QFETCH(QString, secondValue);
        click(firstRow);
        enter(true, firstValue);
        click(secondRow);
        enter(true, secondValue);
        // The second waits behind the first, which the recorder fails (a failed change of the
        // contact details changes nothing).
        QCOMPARE(TestSupport::sentPosts(*h).value(1), u"changemyinfo e=new@x.se&s=+4670999"_qs);
        QCOMPARE(h->session().email(), u"anna@x.se"_qs);
        QCOMPARE(h->session().sms(), u"+4670111"_qs);
        QCOMPARE(detail(secondRow),
                 secondRow == SettingListModel::Sms ? u"+4670111"_qs : u"anna@x.se"_qs);
    }

    // With no selected site an edit of the site rows sends nothing (it would create a site).
    void siteEditWithoutSite()
    {
        h->selection().setSiteId(0);
        click(SettingListModel::SiteName);
        enter(true, u"Stray"_qs);
        QVERIFY(TestSupport::sentPaths(*h).isEmpty());
    }

    void password()
    {
        form->setScreenWidth(640);
        form->setNewPassword(u"left over"_qs);
        click(SettingListModel::ChangePassword);
        QCOMPARE(form->currentPage(), SettingsScreen::PasswordPage);
        QCOMPARE(form->newPassword(), QString());
        QCOMPARE(form->passwordFieldWidth(), 300);

        form->setNewPassword(u"abc"_qs);
        form->setRepeatedPassword(u"abd"_qs);
        form->changePassword();
        QCOMPARE(dialogs.messages, QStringList{u"Password mismatch"_qs});
        QCOMPARE(form->currentPage(), SettingsScreen::PasswordPage);
        QVERIFY(TestSupport::postsSoFar(*h).isEmpty());

        // The service accepts every change; its answer comes once the queue drains.
        TestSupport::recorder(*h).answer(u"changepassword"_qs, 200, u"status-ok.json"_qs);
        form->setRepeatedPassword(u"abc"_qs);
        form->changePassword();
        QCOMPARE(TestSupport::postsSoFar(*h), QStringList{u"changepassword p=abc"_qs});
        QCOMPARE(h->session().pendingPasswords(), QStringList{u"abc"_qs});
        QVERIFY(h->session().password() != u"abc"_qs);
        // The answer remembers it and slides back.
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(h->session().password(), u"abc"_qs);
        QCOMPARE(form->currentPage(), SettingsScreen::ListPage);

        // Two empty fields are equal: the service decides.
        click(SettingListModel::ChangePassword);
        form->changePassword();
        QCOMPARE(TestSupport::postsSoFar(*h),
                 (QStringList{u"changepassword p=abc"_qs, u"changepassword p="_qs}));
        // The empty password is the one asked for, and the one the answer remembers.
        QCOMPARE(h->session().pendingPasswords(), QStringList{QString()});
        QVERIFY(TestSupport::settle(*h));
        QCOMPARE(h->session().password(), QString());
        QVERIFY(h->session().pendingPasswords().isEmpty());
        // Closed before the answer came, the screen opens again on its first page.
        click(SettingListModel::ChangePassword);
        h->session().awaitPassword(u"xyz"_qs);
        form->hide();
        h->HandleResponse(u"{\"Status\":\"ok\"}"_qs, CMD_CHANGE_PASSWORD, 0);
        QCOMPARE(form->currentPage(), SettingsScreen::ListPage);
        form->show();
        click(SettingListModel::ChangePassword);
        QVERIFY(form->handleKey(Qt::Key_Back));
        QCOMPARE(form->currentPage(), SettingsScreen::ListPage);
        QVERIFY(form->isShown());
        QVERIFY(!form->handleKey(Qt::Key_A));
        QVERIFY(form->handleKey(Qt::Key_F12));
        QVERIFY(!form->isShown());
    }

    void language()
    {
        QCOMPARE(form->languageIndex(), 1);
        form->chooseLanguage(0);
        QCOMPARE(h->session().language(), 0);
        QCOMPARE(form->languageIndex(), 0);
        QCOMPARE(form->caption(), u"Inställningar"_qs);
        QCOMPARE(label(SettingListModel::Language), u"Svenska"_qs);
        QCOMPARE(label(SettingListModel::SiteName), u"Namn"_qs);
        QCOMPARE(detail(SettingListModel::SiteName), u"Office"_qs);
        // Written to the settings file at once.
        auto again = TestSupport::offlineHandler();
        LoadSettings(*again);
        QCOMPARE(again->session().language(), 0);
    }

    // A language set anywhere else (a session's saved settings) words the rows and the caption
    // again at once, shown or not; the values stay.
    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QStringList>("texts");
        const QStringList swedish{u"Inställningar"_qs, u"Anläggningsinfo"_qs, u"Namn"_qs,
                                  u"SMS-nummer"_qs,    u"Office"_qs,          u"+4670111"_qs};
        const QStringList english{u"Settings"_qs,   u"Site info"_qs, u"Name"_qs,
                                  u"SMS number"_qs, u"Office"_qs,    u"+4670111"_qs};
        QTest::newRow("to Swedish") << true << QList<int>{0} << swedish;
        QTest::newRow("to Swedish and back") << true << QList<int>{0, 1} << english;
        QTest::newRow("to Swedish while hidden") << false << QList<int>{0} << swedish;
    }
    void textsFollowTheLanguage()
    {
        QFETCH(bool, shown);
        QFETCH(QList<int>, languages);
        QFETCH(QStringList, texts);
        if (!shown)
            form->hide();
        QSignalSpy captionChanged(form.get(), &ScreenController::textsChanged);
        for (const int language : languages)
            h->session().setLanguage(language);
        QCOMPARE(captionChanged.count(), languages.size());
        const QStringList words{form->caption(),
                                label(SettingListModel::SiteHeader),
                                label(SettingListModel::SiteName),
                                label(SettingListModel::Sms),
                                detail(SettingListModel::SiteName),
                                detail(SettingListModel::Sms)};
        QCOMPARE(words, texts);
    }

    // Both administration rows open their screens; the customer's sites are asked for only
    // for an administrator, the users always by the users screen itself.
    void administrationRows_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << true;
        QTest::newRow("operator") << false;
    }
    void administrationRows()
    {
        QFETCH(bool, admin);
        if (admin)
            h->session().addRight(u"CUSTOMER_ADMIN"_qs);
        click(SettingListModel::SiteAdministration);
        QCOMPARE(sitesOpened, 1);
        QCOMPARE(TestSupport::sentSoFar(*h),
                 admin ? QStringList{u"customersites"_qs} : QStringList{});
        click(SettingListModel::UserAdministration);
        QCOMPARE(usersOpened, 1);
        QVERIFY(dialogs.inputCaptions.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsScreen)
#include "tst_settingsscreen.moc"
