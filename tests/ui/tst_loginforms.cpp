// The controllers of the first screens, driven as the views drive them but without rendering:
// the login screen, the forgotten-password screen, the about screen, the screens still to come,
// and the dialogs every screen answers through.

#include "api/commands.h"
#include "api/handler.h"
#include "api/savedsettings.h"
#include "fakeviews.h"
#include "imagegen/logopixels.h"
#include "lang/language.h"
#include "testsupport.h"
#include "tour/tour.h"
#include "ui/aboutscreen.h"
#include "ui/clientscreens.h"
#include "ui/dialogs.h"
#include "ui/forgottenpasswordscreen.h"
#include "ui/loginscreen.h"
#include "ui/logoprovider.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// Drives the screen controllers and the dialogs controller by direct calls, then compares their
// properties, the recorded requests, the links asked for and the settings file with expected
// values. Qt Test runs init() before each test function and again before each data row, so a row
// starts with no settings file, new fake views and a new Handler over a recording transport.
// Service answers that matter to a test are handed straight to the Handler. The key test is
// different: it loads the QML and presses keys on a real window, which is what the statically
// linked QML plugin imported here serves.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

// Gives each host and contact field its own value, so that a comparison shows which one was
// picked. The first-run name ends in .invalid, which is reserved and never resolves, and the other
// three hosts point at this machine.
ProgramSettings testProgram()
{
    ProgramSettings p = TestSupport::programSettingsFor(QString(), QString());
    p.FirstRunHost = QStringLiteral("https://first-run.invalid:1");
    p.PrimaryHost = QStringLiteral("https://[::1]:1");
    p.FallbackHost1 = QStringLiteral("https://127.0.0.1:1");
    p.FallbackHost2 = QStringLiteral("https://localhost:1");
    p.DemoUsername = QStringLiteral("demo-account");
    p.DemoPassword = QStringLiteral("demo-secret-1");
    p.ZelkWebsite = QStringLiteral("www.zelk.example");
    p.OrvaneWebsite = QStringLiteral("www.orvane.example");
    p.SupportEmail = QStringLiteral("help@orvane.example");
    p.SocialPage = QStringLiteral("https://social.example/orvane");
    p.ProfessionalPage = QStringLiteral("https://professional.example/orvane");
    p.CopyrightText = QStringLiteral("Copyright © 2017 Orvane AB");
    p.CountryText = QStringLiteral("Sverige");
    return p;
}

QJsonObject settingsFileObject()
{
    QFile file(SettingsFilePath());
    // A file that cannot be opened gives an empty object, the same as a file with no values. A
    // test that checks for the absence of a key must therefore first check that the object is not
    // empty.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Catches what QDesktopServices would hand to the system's programs.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QStringList urls;
public slots:
    // Qt calls this by the name given to setUrlHandler(), so it has to remain a slot that takes a
    // QUrl. A renamed slot would still compile and simply catch nothing.
    void open(const QUrl &url) { urls.append(url.toString()); }
};

} // namespace

class TestLoginForms : public QObject
{
    Q_OBJECT

private:
    // Declared before the handler, so it is destroyed after it: members go in reverse order, and
    // the handler was built on these views.
    FakeScreens screens;
    std::unique_ptr<Handler> h;

    // A handler as the program makes one at start: no host chosen yet, nothing loaded. Its
    // requests go to a recorder; a login is answered without letting anyone in, so that a
    // drained queue holds no retries on the fallback hosts.
    void makeHandler()
    {
        h = TestSupport::handlerFor(testProgram(), screens.views(),
                                    std::make_unique<RecordingTransport>());
        // The canned answer is a plain status, not "login_ok". A test that needs an accepted login
        // passes that response to HandleResponse() itself.
        TestSupport::recorder(*h).answer(u"login"_qs, 200, u"status-ok.json"_qs);
        screens.listenTo(*h);
        // An empty host stands for "none chosen". firstStartWithoutSettings() checks that the host
        // is FirstRunHost once a login screen has been built.
        h->SetHost(QString());
    }

private slots:
    // Checks the logo provider by name, size and one known pixel, then the pixel format behind it
    // by a round trip and by damaged input.
    void logosAreDrawnAtBuildTimeAndReadAsPixels()
    {
        LogoProvider logos;
        // The @2x picture has exactly twice the sides of the plain one: 2 × 411 = 822 and 2 × 121
        // = 242.
        for (const auto &[id, size] : {std::pair{u"orvane-logo"_qs, QSize(411, 121)},
                                       std::pair{u"orvane-logo@2x"_qs, QSize(822, 242)},
                                       std::pair{u"zelk-logo"_qs, QSize(371, 96)}}) {
            QSize given;
            const QImage image = logos.requestImage(id, &given, QSize());
            QCOMPARE(image.size(), size);
            QCOMPARE(given, size);
        }
        // The Orvane logo is drawn on its teal ground: the picture holds the SVG's drawing.
        const QImage orvane = logos.requestImage(u"orvane-logo"_qs, nullptr, QSize());
        // A blank picture of the right size would pass the checks above; this pixel near the
        // corner fails it.
        QCOMPARE(orvane.pixelColor(2, 2), QColor(0x00, 0x96, 0x88));
        // Names of ours only: no path, no other resource.
        for (const QString &id : {u"../qml/images/orvane-logo"_qs, u"nothing"_qs, QString()}) {
            // Starts at 1 × 1, so that a provider which leaves the size untouched for an unknown
            // name is caught by the comparison with 0 × 0.
            QSize given(1, 1);
            QVERIFY2(logos.requestImage(id, &given, QSize()).isNull(), qPrintable(id));
            QCOMPARE(given, QSize(0, 0));
        }

        // The pixels come back exactly, half-transparent ones included; anything that is not
        // such a file reads as nothing.
        QImage source(3, 2, QImage::Format_ARGB32_Premultiplied);
        // The format is premultiplied, so no colour channel exceeds its alpha: 0x7f7f0000 is full
        // red at alpha 0x7f. New values must keep to this. Low alphas such as 0x01 would show up
        // rounding if the pixels were converted on the way.
        const QList<QRgb> pixels{0xff009688, 0x80402010, 0x00000000,
                                 0xffffffff, 0x7f7f0000, 0x01010101};
        // Fills row by row in a picture three wide: index 4 lands in column 4 % 3 = 1, row 4 / 3 =
        // 1.
        for (int i = 0; i < pixels.size(); ++i)
            source.setPixel(i % 3, i / 3, pixels[i]);
        const QByteArray data = LogoPixelsFromImage(source);
        QCOMPARE(LogoPixelsToImage(data), source);
        QByteArray wrongMagic = data;
        wrongMagic[0] = 'X';
        QByteArray huge = data;
        huge[10] = char(0x7f); // a width of millions of pixels
        // The bad inputs are data one byte short, a changed first byte, an oversized width, a cut
        // at the header length and no data at all. Each must give a null image.
        for (const QByteArray &bad : {data.left(data.size() - 1), wrongMagic, huge,
                                      data.left(LogoPixelsHeader), QByteArray()})
            QVERIFY(LogoPixelsToImage(bad).isNull());
    }

    // Qt Test runs this once before the first init(), wherever it is declared, so the folder is
    // set before init() removes a settings file. The folder name is particular to this test
    // program.
    void initTestCase() { SetSettingsFolder(QDir::homePath() + u"/Documents-loginforms"_qs); }
    void init()
    {
        // The result is ignored, because having no file to remove is fine. A file left by an
        // earlier row would give the next login screen a remembered user and would spoil the
        // checks on whether logIn() writes one.
        QFile::remove(SettingsFilePath());
        // The fakes are replaced before the handler is made, since makeHandler() takes its views
        // from them. The old handler is already gone through cleanup().
        screens = FakeScreens();
        makeHandler();
    }
    // Runs after a failed test too. The screens a test builds are its local variables, so they are
    // destroyed before the handler they refer to.
    void cleanup() { h.reset(); }

    void brandByTitle_data();
    void brandByTitle();
    void firstStartWithoutSettings();
    void loginButton_data();
    void loginButton();
    void demoLoginKeepsNoCredentials();
    void sessionClosesAndReopensTheScreen();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void forgotPassword_data();
    void forgotPassword();
    void forgotPasswordKeys_data();
    void forgotPasswordKeys();
    void aboutFill_data();
    void aboutFill();
    void aboutLinks();
    void aboutLinksReachTheSystem();
    void dialogAnswers_data();
    void dialogAnswers();
    void dialogsWaitTheirTurn();
};

// Brand 1 is expected just for titles that begin with "Zelk", in that exact case. The word later
// in the title, in lower case or missing gives brand 0.
void TestLoginForms::brandByTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("brand");

    QTest::newRow("Zelk") << "Zelk Wireless" << 1;
    QTest::newRow("Zelk alone") << "Zelk" << 1;
    QTest::newRow("Orvane") << "Orvane Cloud" << 0;
    QTest::newRow("lower-case zelk") << "zelk wireless" << 0;
    QTest::newRow("Zelk not first") << "The Zelk app" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestLoginForms::brandByTitle()
{
    QFETCH(QString, title);
    QFETCH(int, brand);
    // Sets the opposite brand first, so the login screen has to write the right one: the "Orvane"
    // row expects 0 and starts from 1 - 0 = 1.
    h->session().setBrand(1 - brand);
    LoginScreen login(*h, title);
    QCOMPARE(h->session().brand(), brand);
    QCOMPARE(login.zelkLogoVisible(), brand == 1);
    QCOMPARE(login.orvaneLogoVisible(), brand == 0);
}

void TestLoginForms::firstStartWithoutSettings()
{
    // Holds because init() removed the file, and shows that making a handler does not write one.
    QVERIFY(!QFile::exists(SettingsFilePath()));
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    QCOMPARE(login.username(), QString());
    QCOMPARE(login.password(), QString());
    QVERIFY(!login.rememberMe());
    QCOMPARE(h->host(), h->program().FirstRunHost);
    // Building the login screen must not send anything by itself.
    QCOMPARE(TestSupport::sentPaths(*h), QStringList());
}

// Each row lists the language numbers to set in turn, and the two captions expected after the last
// one. 0 is Swedish and 1 is English.
void TestLoginForms::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QList<int>>("languages");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("to Swedish") << QList<int>{0}
                                << QStringList{u"Logga in"_qs, u"Glömt ditt lösenord?"_qs};
    QTest::newRow("to Swedish and back")
        << QList<int>{0, 1} << QStringList{u"Login"_qs, u"Forgot your password?"_qs};
}

// The window titles of the login and forgotten-password screens follow a change of language at
// once, while the screens are on show.
void TestLoginForms::captionsFollowTheLanguage()
{
    QFETCH(QList<int>, languages);
    QFETCH(QStringList, captions);
    // Fixes the starting language, because aboutFill() and earlier rows switch to Swedish and the
    // setting is not held by this test's own screens.
    Language::setCurrent(Language::kDefault);
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    ForgottenPasswordScreen forgotten(*h);
    login.show();
    forgotten.show();
    // The spies are attached after show(), so they count just the signals that the language
    // changes cause.
    QSignalSpy loginTitled(&login, &ScreenController::textsChanged);
    QSignalSpy forgottenTitled(&forgotten, &ScreenController::textsChanged);
    for (const int language : languages)
        h->session().setLanguage(language);
    // One signal is expected for each change: the row {0, 1} must give two, even though it ends in
    // English.
    QCOMPARE(loginTitled.count(), languages.size());
    QCOMPARE(forgottenTitled.count(), languages.size());
    // The outer parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    QCOMPARE((QStringList{login.caption(), forgotten.caption()}), captions);
}

// The exact words "Username" and "Password" count as fields not filled in and block the login.
// "Usernames" does not, and neither do empty fields. An empty queued list means that nothing may
// be sent.
void TestLoginForms::loginButton_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("queued");

    QTest::newRow("prompt word as user") << "Username"
                                         << "secret-1" << QStringList();
    QTest::newRow("prompt word as password") << "operator"
                                             << "Password" << QStringList();
    QTest::newRow("filled") << "operator"
                            << "secret-1" << QStringList{u"login"_qs};
    QTest::newRow("prompt word in a longer name") << "Usernames"
                                                  << "secret-1" << QStringList{u"login"_qs};
    QTest::newRow("empty fields are sent as they are") << ""
                                                       << "" << QStringList{u"login"_qs};
}

void TestLoginForms::loginButton()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, queued);
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    login.setUsername(user);
    login.setPassword(password);
    login.logIn();
    QCOMPARE(TestSupport::sentSoFar(*h), queued);
    // A login that goes out also turns remembering on and writes the settings file at once, before
    // any "login_ok". A blocked one does neither, so all three checks follow from whether the row
    // expects a request.
    QCOMPARE(h->session().rememberMe(), !queued.isEmpty());
    QCOMPARE(login.rememberMe(), !queued.isEmpty());
    QCOMPARE(QFile::exists(SettingsFilePath()), !queued.isEmpty());
}

// A demo login after a remembered one must erase the stored name and password, and must not store
// its own.
void TestLoginForms::demoLoginKeepsNoCredentials()
{
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    // An operator logged in before and was remembered.
    login.setUsername(u"operator"_qs);
    login.setPassword(u"secret-1"_qs);
    login.logIn();
    // Proves that the name was stored, so that its absence further down means it was removed.
    QCOMPARE(settingsFileObject().value(u"Username"_qs).toString(), u"operator"_qs);

    login.logInToDemo();
    QVERIFY(!h->session().rememberMe());
    QVERIFY(!login.rememberMe());
    QVERIFY(h->session().demoMode());
    const QJsonObject settings = settingsFileObject();
    // Guards the two checks on missing keys: an unreadable file would also give an object without
    // them.
    QVERIFY(!settings.isEmpty());
    QCOMPARE(settings.value(u"RememberMe"_qs).toString(), u"0"_qs);
    QVERIFY(!settings.contains(u"Username"_qs));
    QVERIFY(!settings.contains(u"Password"_qs));
    // Searches the raw text as well, which finds the demo credentials under whatever key they
    // might be stored.
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains("demo-account"));
    QVERIFY(!text.contains("demo-secret-1"));
    // The demo login uses the same "login" request, so two are expected, one for each call.
    QCOMPARE(TestSupport::sentPaths(*h), (QStringList{u"login"_qs, u"login"_qs}));
}

// The service's yes to a login closes the screen and empties its password field; the end of the
// session the service tells of brings the screen back with the user name kept.
void TestLoginForms::sessionClosesAndReopensTheScreen()
{
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    login.show();
    login.setUsername(u"operator"_qs);
    login.setPassword(u"secret-1"_qs);
    login.logIn();
    // The recorder's canned answer lets no one in, so the accepting response is handed over
    // directly.
    h->HandleResponse(uR"({"Status":"login_ok"})"_qs, CMD_LOGIN, 0);
    QVERIFY(!login.isShown());
    QCOMPARE(login.password(), QString());

    // The command decides what a 401 means. On a request other than the login it ends the session
    // and reopens the screen; on CMD_LOGIN, as below, it is a refused password.
    h->HttpError(u"401 Unauthorized"_qs, CMD_GET_ALL_SITES, 401);
    QVERIFY(login.isShown());
    QCOMPARE(login.username(), u"operator"_qs);

    // A wrong password keeps the screen as it is, the password typed included.
    login.setPassword(u"wrong"_qs);
    login.logIn();
    h->HttpError(u"401 Unauthorized"_qs, CMD_LOGIN, 401);
    QVERIFY(login.isShown());
    QCOMPARE(login.password(), u"wrong"_qs);
}

// The key column names the text expected on the form. An empty key marks the row where no message
// may appear and a dialog is expected instead.
void TestLoginForms::forgotPassword_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("key");
    // The message tells what is wrong (drawn in the alarm red) or that the request went (in
    // the teal of the product).
    QTest::addColumn<bool>("error");
    QTest::addColumn<QStringList>("queued");

    QTest::newRow("empty") << ""
                           << "LANG_NO_EMAIL_ENTERED" << true << QStringList();
    QTest::newRow("filled") << "operator@orvane.example"
                            << "LANG_PASSWORD_REQUESTED" << false
                            << QStringList{u"forgotpassword"_qs};
    // The wire cannot carry "ł": a dialog names it, and no message says a password is coming.
    QTest::newRow("a character the wire cannot carry")
        << u"łucja@orvane.example"_qs << "" << false << QStringList();
}

void TestLoginForms::forgotPassword()
{
    QFETCH(QString, mail);
    QFETCH(QString, key);
    QFETCH(bool, error);
    QFETCH(QStringList, queued);
    LoginScreen login(*h, u"Orvane Cloud"_qs);
    ForgottenPasswordScreen form(*h);
    // The login screen reaches the other form through this pointer, so it has to be set before
    // openForgottenPassword().
    login.setForgottenPasswordScreen(&form);
    login.openForgottenPassword();
    QVERIFY(form.isShown());
    QVERIFY(!form.messageVisible());

    form.setEmail(mail);
    form.requestPassword();
    QCOMPARE(TestSupport::sentSoFar(*h), queued);
    if (key.isEmpty()) {
        QVERIFY(!form.messageVisible());
        QCOMPARE(screens.dialogs.messages,
                 QStringList{OrvaneTranslateText(u"LANG_CHARACTER_NOT_SENT"_qs).arg(u"ł"_qs)});
    } else {
        QVERIFY(form.messageVisible());
        QCOMPARE(form.message(), OrvaneTranslateText(key));
        // Compares with the bare key, because a translation that merely gave the key back would
        // pass the line above.
        QVERIFY(form.message() != key);
        QCOMPARE(form.messageIsError(), error);
        QCOMPARE(screens.dialogs.messages, QStringList());
    }

    // Leaving must clear the message as well as hide the form. The rows with a key get here with
    // the message still showing.
    form.leave();
    QVERIFY(!form.isShown());
    QVERIFY(!form.messageVisible());
}

void TestLoginForms::forgotPasswordKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("F12") << int(Qt::Key_F12) << true;
    QTest::newRow("back key") << int(Qt::Key_Back) << true;
    QTest::newRow("another key") << int(Qt::Key_F11) << false;
}

// The back key and F12 leave the forgotten-password screen for the login, as on every other
// screen: pressed on the real window, which then shows the login page.
void TestLoginForms::forgotPasswordKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    ClientScreens client(*h, u"Orvane Cloud"_qs);
    // Declared after the screens, so it is destroyed first and the QML goes before the controllers
    // it was loaded with.
    QQmlApplicationEngine engine;
    QVERIFY(client.load(engine));
    client.login.openForgottenPassword();
    QVERIFY(client.getPassword.isShown());
    QQuickWindow *window = nullptr;
    // Looks up the window by its title and retries until it appears, since the page need not be on
    // show right after load(). The inner parentheses keep the assignment inside the condition.
    QTRY_VERIFY((window = Tour::windowTitled(client.getPassword.caption())) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestActivate();
    // Waits for the activation asked for above, which the window system may grant late; a key
    // pressed earlier might not reach the page.
    QVERIFY(QTest::qWaitForWindowActive(window));

    QTest::keyClick(window, Qt::Key(key));
    QCOMPARE(client.getPassword.isShown(), !closes);
    // The window stays, showing the login page again.
    QVERIFY(window->isVisible());
    QCOMPARE(window->title(), closes ? client.login.caption() : client.getPassword.caption());
    // The casts give both branches one pointer type, which the conditional operator needs here.
    QCOMPARE(client.pages.top(), closes ? static_cast<ScreenController *>(&client.login)
                                        : static_cast<ScreenController *>(&client.getPassword));
    // True for every row: the login stays marked as shown beneath the forgotten-password page.
    // pages.top() and the title tell which page is in front, not isShown() of the login.
    QVERIFY(client.login.isShown());
    // Calls the key handler directly for its return value, which says whether the key was taken.
    // For the closing keys the form has already closed by now, and the answer must still be true.
    QCOMPARE(client.getPassword.handleKey(key), closes);
}

// The connection text is the host followed by a label: (IPv6) is expected for attempt 0, and
// (IPv4) for attempts 1 and 2, the name "localhost" included.
void TestLoginForms::aboutFill_data()
{
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("hostAttempt");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("connection");

    QTest::newRow("Orvane on the primary host") << 0 << 0 << "https://[::1]:1"
                                                << "Orvane Cloud App"
                                                << "www.orvane.example"
                                                << "https://[::1]:1 (IPv6)";
    QTest::newRow("Orvane on the first fallback") << 0 << 1 << "https://127.0.0.1:1"
                                                  << "Orvane Cloud App"
                                                  << "www.orvane.example"
                                                  << "https://127.0.0.1:1 (IPv4)";
    QTest::newRow("Zelk on the primary host") << 1 << 0 << "https://[::1]:1"
                                              << "Zelk Wireless App"
                                              << "www.zelk.example"
                                              << "https://[::1]:1 (IPv6)";
    QTest::newRow("Zelk on the second fallback") << 1 << 2 << "https://localhost:1"
                                                 << "Zelk Wireless App"
                                                 << "www.zelk.example"
                                                 << "https://localhost:1 (IPv4)";
}

void TestLoginForms::aboutFill()
{
    QFETCH(int, brand);
    QFETCH(int, hostAttempt);
    QFETCH(QString, host);
    QFETCH(QString, appName);
    QFETCH(QString, website);
    QFETCH(QString, connection);
    AboutScreen about(*h);
    // The opposite brand first, so that each fill has to change what shows.
    h->session().setBrand(1 - brand);
    about.fill();
    h->session().setBrand(brand);
    h->setHostAttempt(hostAttempt);
    h->SetHost(host);
    // This second fill is the one under test. It has to replace the name, website and logos left
    // by the fill for the opposite brand.
    about.fill();
    QCOMPARE(about.appName(), appName);
    QCOMPARE(about.website(), website);
    QCOMPARE(about.zelkLogoVisible(), brand == 1);
    QCOMPARE(about.orvaneLogoVisible(), brand == 0);
    QCOMPARE(about.connectionHost(), connection);
    // Written out in full, so this line has to change together with the app's version and date.
    QCOMPARE(about.version(), u"v1.0.8 - 2017-06-09"_qs);
    QCOMPARE(about.copyright(), u"Copyright © 2017 Orvane AB"_qs);
    QCOMPARE(about.country(), u"Sverige"_qs);
    QCOMPARE(about.supportEmail(), u"help@orvane.example"_qs);

    // Caption texts depend on the language, so it is set to Swedish before the comparison.
    h->session().setLanguage(0);
    about.show();
    QCOMPARE(about.caption(), u"Om appen"_qs);
    about.leave();
    QVERIFY(!about.isShown());
}

void TestLoginForms::aboutLinks()
{
    AboutScreen about(*h);
    h->session().setBrand(0);
    about.fill();
    about.openWebsite();
    about.writeToSupport();
    about.openSocialPage();
    about.openProfessionalPage();
    h->session().setBrand(1);
    about.fill();
    about.openWebsite();
    about.writeToSupport();
    // One comparison covers both brands, so the order of the calls matters: four links for the
    // first and two for the second.
    QCOMPARE(screens.dialogs.urls,
             (QStringList{u"http://www.orvane.example"_qs,
                          u"mailto:help@orvane.example?subject=Zelk App support"_qs,
                          u"https://social.example/orvane"_qs,
                          u"https://professional.example/orvane"_qs, u"http://www.zelk.example"_qs,
                          u"mailto:help@orvane.example?subject=Zelk App support"_qs}));

    // Without a dialogs port nothing is opened, and nothing breaks.
    h->views().dialogs = nullptr;
    about.openWebsite();
    QCOMPARE(screens.dialogs.urls.size(), 6);
}

void TestLoginForms::aboutLinksReachTheSystem()
{
    DialogsController dialogs(nullptr);
    // Puts the real controller in place of the fake, so that links go on to QDesktopServices. The
    // port is not put back, since cleanup() and init() replace the handler and the fakes.
    h->views().dialogs = &dialogs;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(u"http"_qs, &catcher, "open");
    QDesktopServices::setUrlHandler(u"mailto"_qs, &catcher, "open");
    AboutScreen about(*h);
    h->session().setBrand(0);
    about.fill();
    about.openWebsite();
    about.writeToSupport();
    // The handlers are registered for the whole process, and a failing QCOMPARE returns at once.
    // Removing them before the comparison keeps them from outliving this test.
    QDesktopServices::unsetUrlHandler(u"http"_qs);
    QDesktopServices::unsetUrlHandler(u"mailto"_qs);
    QCOMPARE(catcher.urls,
             (QStringList{u"http://www.orvane.example"_qs,
                          u"mailto:help@orvane.example?subject=Zelk App support"_qs}));
    // Opening a link must not leave a dialog waiting.
    QCOMPARE(dialogs.pending(), 0);
}

// What the user does with the dialog on show, and what its asker hears back.
void TestLoginForms::dialogAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("heard");

    // Held as int because the column is declared as int, and a row's values must match the column
    // types exactly.
    const int input = DialogsController::Input;
    const int confirm = DialogsController::Confirm;
    const int file = DialogsController::File;
    const int message = DialogsController::Message;
    QTest::newRow("input OK") << input << "accept"
                              << "ok [Kontor B, hemligt]";
    // Cancelling still passes on the typed values; only the flag differs, so an asker must check
    // it before using them.
    QTest::newRow("input cancel") << input << "reject"
                                  << "cancel [Kontor B, hemligt]";
    QTest::newRow("Yes") << confirm << "accept"
                         << "yes";
    QTest::newRow("No") << confirm << "reject"
                        << "no";
    QTest::newRow("file chosen") << file << "file"
                                 << "file /tmp/export.json";
    // A cancelled chooser answers with an empty path, heard as "file " with the trailing space.
    // The wholly empty text in the rows below means that the asker hears nothing.
    QTest::newRow("file cancelled") << file << "reject"
                                    << "file ";
    QTest::newRow("file needs a file, not OK") << file << "accept"
                                               << "";
    QTest::newRow("message OK") << message << "accept"
                                << "";
}

void TestLoginForms::dialogAnswers()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(QString, heard);
    DialogsController dialogs(nullptr);
    QSignalSpy shown(&dialogs, &DialogsController::currentChanged);
    // An optional, so that "not answered yet" can be told from an empty answer while the dialog is
    // open.
    std::optional<QString> answer;

    switch (kind) {
    case DialogsController::Input:
        dialogs.inputQuery(u"Nytt namn"_qs,
                           {{u"Namn"_qs, u"Kontor A"_qs, false}, {u"Lösenord"_qs, QString(), true}},
                           [&](bool ok, const QStringList &values) {
                               answer = (ok ? u"ok ["_qs : u"cancel ["_qs) + values.join(u", "_qs) +
                                        u"]"_qs;
                           });
        QCOMPARE(dialogs.caption(), u"Nytt namn"_qs);
        QCOMPARE(dialogs.fields().size(), 2);
        QCOMPARE(dialogs.fields().at(1).toMap().value(u"password"_qs).toBool(), true);
        dialogs.setFieldValue(0, u"Kontor B"_qs);
        dialogs.setFieldValue(1, u"hemligt"_qs);
        // Two fields have the indexes 0 and 1, so 2 is out of range and must be ignored. The
        // expected answer holds two values.
        dialogs.setFieldValue(2, u"no such field"_qs);
        break;
    case DialogsController::Confirm:
        dialogs.confirm(u"Ta bort användare?"_qs,
                        [&](bool yes) { answer = yes ? u"yes"_qs : u"no"_qs; });
        QCOMPARE(dialogs.text(), u"Ta bort användare?"_qs);
        break;
    case DialogsController::File:
        dialogs.chooseFile(u"Importera adresser"_qs, {u"Export (*.json *.txt)"_qs},
                           [&](const QString &path) { answer = u"file "_qs + path; });
        QCOMPARE(dialogs.nameFilters(), QStringList{u"Export (*.json *.txt)"_qs});
        break;
    default:
        dialogs.showMessage(u"Fel användarnamn eller lösenord"_qs);
        QCOMPARE(dialogs.text(), u"Fel användarnamn eller lösenord"_qs);
        break;
    }
    QCOMPARE(int(dialogs.kind()), kind);
    // Opening the dialog is the one change signalled; filling in the fields above must not add
    // another.
    QCOMPARE(shown.size(), 1);
    QVERIFY(!answer);

    if (action == u"accept"_qs)
        dialogs.accept();
    else if (action == u"reject"_qs)
        dialogs.reject();
    else
        dialogs.acceptFile(QUrl::fromLocalFile(u"/tmp/export.json"_qs));

    QCOMPARE(answer.value_or(QString()), heard);
    // A file chooser stays until it gets a file or is cancelled.
    const bool stays = heard.isEmpty() && kind == DialogsController::File;
    QCOMPARE(dialogs.pending(), stays ? 1 : 0);
    QCOMPARE(int(dialogs.kind()), stays ? kind : int(DialogsController::None));
}

// Dialogs queue in the order they are asked for, and pending() counts the one on show as well.
void TestLoginForms::dialogsWaitTheirTurn()
{
    DialogsController dialogs(nullptr);
    QStringList heard;
    dialogs.confirm(u"first?"_qs, [&](bool yes) {
        heard.append(u"first "_qs + (yes ? u"yes"_qs : u"no"_qs));
        // An answer may ask the next question at once; it waits behind the one on show.
        dialogs.showMessage(u"third"_qs);
    });
    dialogs.inputQuery(
        u"second"_qs, {{u"Namn"_qs, u"x"_qs, false}}, [&](bool ok, const QStringList &v) {
            heard.append(u"second "_qs + (ok ? u"ok "_qs : u"cancel "_qs) + v.join(u","_qs));
        });
    QCOMPARE(dialogs.pending(), 2);
    QCOMPARE(dialogs.text(), u"first?"_qs);
    // Typing into a field of a dialog not on show changes nothing.
    dialogs.setFieldValue(0, u"typed too early"_qs);

    dialogs.accept();
    QCOMPARE(heard, QStringList{u"first yes"_qs});
    QCOMPARE(dialogs.kind(), DialogsController::Input);
    QCOMPARE(dialogs.caption(), u"second"_qs);
    // Still 2: the first dialog left the queue (2 - 1 = 1), and its answer added "third" (1 + 1 =
    // 2). "third" stands behind "second", which was already waiting.
    QCOMPARE(dialogs.pending(), 2);

    dialogs.reject();
    QCOMPARE(heard, (QStringList{u"first yes"_qs, u"second cancel x"_qs}));
    QCOMPARE(dialogs.kind(), DialogsController::Message);
    QCOMPARE(dialogs.text(), u"third"_qs);
    dialogs.accept();
    QCOMPARE(dialogs.pending(), 0);
    // Nothing is on show: further answers are ignored.
    dialogs.accept();
    dialogs.reject();
    // Still two entries: the message has no asker, and the calls on the empty queue must not
    // repeat an earlier answer.
    QCOMPARE(heard.size(), 2);
}

// Supplies main(). The .moc include after it is needed because classes with Q_OBJECT are defined
// in this .cpp file and not in a header.
QTEST_MAIN(TestLoginForms)

#include "tst_loginforms.moc"
