// The screens' texts follow the language at once: a screen on show says the same things in the
// other language as soon as the operator picks it, with no new showing of its window.

#include "api/handler.h"
#include "api/session.h"
#include "lang/lang.h"
#include "quickitems.h"
#include "testsupport.h"
#include "tour/tour.h"
#include "ui/clientscreens.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

constexpr int Swedish = 0;
constexpr int English = 1;

// A text of the settings screen: the item's object name, the property that shows the text and
// the text's key.
struct ShownText
{
    const char *item;
    const char *property;
    const char *key;
};

// The title, the back button's name and the change-password button of the settings screen.
constexpr ShownText settingsTexts[] = {
    {"settingsTitle", "text", "LANG_SETTINGS_CAPTION"},
    {"leaveSettings", "label", "LANG_BACK"},
    {"changePassword", "text", "LANG_NEW_PASSWORD_BUTTON"},
};

} // namespace

class TestScreenTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
    }

    void languageChangeShowsOnTheScreenAtOnce()
    {
        const std::unique_ptr<Handler> handler = TestSupport::offlineHandler();
        ClientScreens screens(*handler, QStringLiteral("Orvane Cloud"));
        // After the login screen read the saved settings, which an earlier run may have left
        // in Swedish.
        handler->session().setLanguage(English);
        QQmlApplicationEngine engine;
        QVERIFY(screens.load(engine));

        SettingsScreen &settings = screens.settings;
        settings.open();
        QQuickWindow *window = nullptr;
        QTRY_VERIFY((window = Tour::windowTitled(settings.caption())) != nullptr);
        QTRY_VERIFY(window->isExposed());

        const auto shown = [window](const ShownText &text) {
            QQuickItem *item = itemNamed(window->contentItem(), QLatin1String(text.item));
            return item ? item->property(text.property).toString() : QStringLiteral("(missing)");
        };
        const auto inLanguage = [](const ShownText &text, int language) {
            return OrvaneTranslateText(QLatin1String(text.key), language);
        };
        for (const ShownText &text : settingsTexts) {
            QVERIFY2(inLanguage(text, Swedish) != inLanguage(text, English), text.key);
            QCOMPARE(shown(text), inLanguage(text, English));
        }

        // Picked on the screen itself: its texts change before anything else runs.
        settings.chooseLanguage(Swedish);
        for (const ShownText &text : settingsTexts)
            QCOMPARE(shown(text), inLanguage(text, Swedish));
        QVERIFY(window->isVisible());

        // Set by a login with the saved language: no screen asked, and still at once.
        handler->session().setLanguage(English);
        for (const ShownText &text : settingsTexts)
            QCOMPARE(shown(text), inLanguage(text, English));
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestScreenTexts)
#include "tst_screentexts.moc"
