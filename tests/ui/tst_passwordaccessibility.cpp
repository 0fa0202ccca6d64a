// What assistive tools (screen readers, any program on the accessibility bus) learn from the
// client's text fields: a password field says that it is one and what it asks for, never what
// was typed into it; a field that shows its text still hands it out. Checked on the real login
// screen and input dialog as the client loads them, and on small fields of every echo mode.

#include "api/handler.h"
#include "lang/lang.h"
#include "lang/language.h"
#include "quickitems.h"
#include "testsupport.h"
#include "tour/tour.h"
#include "ui/clientscreens.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

// Letters and digits only, so that every key has a key code of its own.
const QString Typed = QStringLiteral("hemlig42");

// Fields beside the client's own: one per way a field can hide its text, one that starts
// showing it and hides it later, and one that shows it.
const QByteArray SampleFields = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    objectName: "sampleFields"
    width: 300; height: 300
    property bool hidden: false
    Column {
        TextField { objectName: "named"; echoMode: TextInput.Password; Accessible.name: "PIN" }
        TextField {
            objectName: "placeholderOnly"
            echoMode: TextInput.PasswordEchoOnEdit
            placeholderText: "Passphrase"
        }
        TextField { objectName: "noEcho"; echoMode: TextInput.NoEcho; Accessible.name: "Code" }
        TextField {
            objectName: "hiddenLater"
            echoMode: hidden ? TextInput.Password : TextInput.Normal
            Accessible.name: "Key"
        }
        TextField { objectName: "shown"; Accessible.name: "Name" }
    }
}
)";

QQuickItem *fieldIn(QQuickWindow *window, const QString &name)
{
    return window ? itemNamed(window->contentItem(), name) : nullptr;
}

// Empties the field and types `Typed` into it with the keyboard; false when the keys did not
// reach it.
bool typeInto(QQuickItem *field)
{
    QQuickWindow *window = field->window();
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    field->setProperty("text", QString());
    field->forceActiveFocus();
    for (QChar key : Typed)
        QTest::keyClick(window, key.toLatin1());
    return field->property("text").toString() == Typed;
}

} // namespace

class TestPasswordAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<Handler> handler;
    std::unique_ptr<ClientScreens> screens;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QObject> sampleFields;

    QQuickWindow *sampleWindow() const { return qobject_cast<QQuickWindow *>(sampleFields.get()); }
    QString text(const char *key) const
    {
        return OrvaneTranslateText(QLatin1String(key), handler->session().language());
    }

    // The field a row of the tables below is about, on show.
    QQuickItem *fieldOf(const QString &where)
    {
        if (where == u"login")
            return fieldIn(Tour::windowTitled(screens->login.caption()), u"password"_qs);
        if (where == u"loginUser")
            return fieldIn(Tour::windowTitled(screens->login.caption()), u"username"_qs);
        if (where == u"dialog") {
            screens->dialogs.inputQuery(text("LANG_CHANGE_PASSWORD_CAPTION"),
                                        {{text("LANG_ITEM_NEW_PASSWORD_1"), QString(), true}},
                                        [](bool, const QStringList &) {});
            QQuickItem *field = nullptr;
            const bool shown = QTest::qWaitFor([&field] {
                // Once the dialog has given its field the keyboard.
                field = fieldIn(Tour::dialogOnShow(), u"dialogField0"_qs);
                return field && field->hasActiveFocus();
            });
            return shown ? field : nullptr;
        }
        sampleWindow()->show();
        return fieldIn(sampleWindow(), where);
    }

private slots:
    void initTestCase()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QStandardPaths::setTestModeEnabled(true);
        // As a running assistive tool would have it: Qt Quick then gives every control an
        // interface.
        QAccessible::setActive(true);
        handler = TestSupport::offlineHandler();
        handler->session().setLanguage(1);
        screens = std::make_unique<ClientScreens>(*handler, QStringLiteral("Orvane Cloud"));
        engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(screens->load(*engine));
        QQmlComponent samples(engine.get());
        samples.setData(SampleFields, QUrl());
        sampleFields.reset(samples.create());
        QVERIFY2(sampleFields, qPrintable(samples.errorString()));
    }

    void cleanup()
    {
        if (Tour::dialogOnShow())
            screens->dialogs.reject();
        sampleWindow()->setProperty("hidden", false);
    }

    void cleanupTestCase()
    {
        sampleFields.reset();
        engine.reset();
        screens.reset();
        handler.reset();
    }

    void passwordFieldsTellOnlyWhatTheyAre_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("name");
        QTest::newRow("login screen") << u"login"_qs << text("LANG_PASSWORD");
        QTest::newRow("input dialog") << u"dialog"_qs << text("LANG_ITEM_NEW_PASSWORD_1");
        QTest::newRow("password echo") << u"named"_qs << u"PIN"_qs;
        QTest::newRow("no echo") << u"noEcho"_qs << u"Code"_qs;
        QTest::newRow("echo while editing, named by its placeholder")
            << u"placeholderOnly"_qs << u"Passphrase"_qs;
        QTest::newRow("hidden after a tool read it") << u"hiddenLater"_qs << u"Key"_qs;
    }
    void passwordFieldsTellOnlyWhatTheyAre()
    {
        QFETCH(QString, where);
        QFETCH(QString, name);
        QQuickItem *field = fieldOf(where);
        QVERIFY(field);
        if (where == u"hiddenLater") {
            // A tool met the field while it still showed its text.
            QVERIFY(QAccessible::queryAccessibleInterface(field));
            sampleWindow()->setProperty("hidden", true);
        }
        QVERIFY(typeInto(field));

        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(field);
        QVERIFY(seen);
        QCOMPARE(seen->role(), QAccessible::EditableText);
        QVERIFY(seen->state().passwordEdit);
        QCOMPARE(seen->text(QAccessible::Name), name);
        for (QAccessible::Text kind :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
            QVERIFY2(!seen->text(kind).contains(Typed), qPrintable(seen->text(kind)));
        }
        if (QAccessibleTextInterface *characters = seen->textInterface())
            QCOMPARE(characters->text(0, characters->characterCount()), QString());
        // Found where it is, among the items of its window.
        QVERIFY(seen->rect().isValid());
        QVERIFY(seen->parent());
        QCOMPARE(seen->window(), field->window());
    }

    // Fields that show their text keep handing it out.
    void shownFieldsTellTheirText_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("login user name") << u"loginUser"_qs;
        QTest::newRow("sample field") << u"shown"_qs;
    }
    void shownFieldsTellTheirText()
    {
        QFETCH(QString, where);
        QQuickItem *field = fieldOf(where);
        QVERIFY(field);
        QVERIFY(typeInto(field));
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(field);
        QVERIFY(seen);
        QCOMPARE(seen->role(), QAccessible::EditableText);
        QVERIFY(!seen->state().passwordEdit);
        QCOMPARE(seen->text(QAccessible::Value), Typed);
    }
};

QTEST_MAIN(TestPasswordAccessibility)
#include "tst_passwordaccessibility.moc"
