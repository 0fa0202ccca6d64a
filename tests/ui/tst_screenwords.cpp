// What the operator reads on the screens comes in the chosen language: the names of the rights
// on the users screen (never the codes the service sends), the alarm settings menu item, the
// address removal result and the messages of refused or timed-out requests and of a refused
// new user.

#include "api/commands.h"
#include "api/handler.h"
#include "api/users.h"
#include "fakeviews.h"
#include "lang/tabletranslator.h"
#include "screentesting.h"
#include "testsupport.h"
#include "ui/addressremovalscreen.h"
#include "ui/userpage.h"
#include "ui/usersscreen.h"

#include <QtTest>

#include <memory>

using namespace ScreenTesting;

namespace {

// One user holding three rights the client offers and one it does not know.
const QString usersAnswer =
    u"[{\"Username\":\"anna\",\"CustomerID\":\"1\",\"Email\":\"\",\"SMS\":\"\","
    "\"Rights\":[\"VIEW_SITES\",\"CONTROL_SITES\",\"TECH_STAFF\",\"NEW_RIGHT\"]}]"_qs;

enum class Screen {
    UserRights,
    RightsToAdd,
    AlarmSettingsMenu,
    RemovalResult,
    Refused,
    TimedOut,
    NewUserRefused
};

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestScreenWords : public QObject
{
    Q_OBJECT

private:
    FakeDialogs dialogs;
    std::unique_ptr<Handler> h;
    TableTranslator translator;

    // The texts the screen shows, as the operator reads them.
    QStringList shownOn(Screen screen)
    {
        switch (screen) {
        case Screen::UserRights:
        case Screen::RightsToAdd: {
            UserPage user(*h);
            UsersScreen users(*h, user);
            users.show();
            h->HandleResponse(usersAnswer, CMD_GET_USERS, 0);
            users.openUser(u"anna"_qs);
            user.showRightsTab();
            if (screen == Screen::RightsToAdd)
                user.openRightsDrawer();
            const UserRightListModel *list =
                screen == Screen::RightsToAdd ? user.grantableRights() : user.rights();
            // The row shows the right's text, as the delegate reads it.
            QStringList shown;
            for (int row = 0; row < list->rowCount(); ++row)
                shown.append(list->index(row).data(UserRightListModel::TextRole).toString());
            return shown;
        }
        case Screen::AlarmSettingsMenu:
            // The menu's delete item, as its QML asks for it.
            return {QCoreApplication::translate("FormAlarmSettings", "LANG_DELETE")};
        case Screen::RemovalResult: {
            AddressRemovalScreen removal(*h);
            removal.showRemovalResult(u"2"_qs, u"1"_qs);
            return {removal.removeButtonText()};
        }
        case Screen::Refused:
            h->HttpError(u"HTTP/1.1 403 Forbidden"_qs, CMD_CONTROL_ADDRESS, 403);
            return dialogs.messages;
        case Screen::TimedOut:
            h->HttpError(u"HTTP/1.1 504 Gateway Timeout"_qs, CMD_CONTROL_ADDRESS, 504);
            return dialogs.messages;
        case Screen::NewUserRefused:
            // The service's reason follows in its own words.
            h->HandleResponse(
                u"{\"Status\":\"error\",\"Username\":\"anna\",\"Reason\":\"taken\"}"_qs,
                CMD_NEW_USER, 0);
            return dialogs.messages;
        }
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&translator)); }
    void init() { h = screenHandler(dialogs); }
    void cleanup()
    {
        h->setViews(Views());
        h.reset();
    }

    void textsInTheChosenLanguage_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");

        // In the rights' order as codes; a right the table does not know shows as it came.
        QTest::newRow("user's rights sv")
            << Screen::UserRights << 0
            << QStringList{u"Styra utgångar"_qs, u"NEW_RIGHT"_qs, u"Teknisk information"_qs,
                           u"Titta på anläggningar"_qs};
        QTest::newRow("user's rights en")
            << Screen::UserRights << 1
            << QStringList{u"Control outputs in a site"_qs, u"NEW_RIGHT"_qs, u"Technical info"_qs,
                           u"View sites"_qs};
        QTest::newRow("rights to add sv")
            << Screen::RightsToAdd << 0
            << QStringList{u"Administratör"_qs, u"Titta på anläggningar"_qs,
                           u"Ändra anläggningar"_qs, u"Styra utgångar"_qs};
        QTest::newRow("rights to add en")
            << Screen::RightsToAdd << 1
            << QStringList{u"Administrator"_qs, u"View sites"_qs, u"Edit sites"_qs,
                           u"Control outputs in a site"_qs};
        QTest::newRow("alarm settings menu sv")
            << Screen::AlarmSettingsMenu << 0 << QStringList{u"Radera"_qs};
        QTest::newRow("alarm settings menu en")
            << Screen::AlarmSettingsMenu << 1 << QStringList{u"Delete"_qs};
        QTest::newRow("removal result sv")
            << Screen::RemovalResult << 0 << QStringList{u"Borttagna: 2. Misslyckade: 1"_qs};
        QTest::newRow("removal result en")
            << Screen::RemovalResult << 1 << QStringList{u"Removed: 2. Failed: 1"_qs};
        QTest::newRow("refused sv") << Screen::Refused << 0 << QStringList{u"Behörighet saknas"_qs};
        QTest::newRow("refused en")
            << Screen::Refused << 1 << QStringList{u"Unauthorized access"_qs};
        QTest::newRow("timed out sv")
            << Screen::TimedOut << 0 << QStringList{u"Kommandot tog för lång tid"_qs};
        QTest::newRow("timed out en")
            << Screen::TimedOut << 1 << QStringList{u"Command timeout"_qs};
        QTest::newRow("new user refused sv")
            << Screen::NewUserRefused << 0
            << QStringList{u"Det gick inte att lägga till användaren: taken"_qs};
        QTest::newRow("new user refused en")
            << Screen::NewUserRefused << 1 << QStringList{u"Adding new user failed: taken"_qs};
    }
    void textsInTheChosenLanguage()
    {
        QFETCH(Screen, screen);
        QFETCH(int, language);
        h->session().setLanguage(language);
        QTEST(shownOn(screen), "texts");
    }
};

QTEST_GUILESS_MAIN(TestScreenWords)
#include "tst_screenwords.moc"
