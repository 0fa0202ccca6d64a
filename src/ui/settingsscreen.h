#pragma once

// The settings screen: the selected site's name, description and location, the user's own
// e-mail address, SMS number and password, the language, and the way to the site and user
// administration screens. It holds no data of its own: the rows show the handler's state and the
// site record, and every change goes out as a request or into the settings file.

#include "model/userrecords.h"
#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

class SettingsScreen : public ScreenController, public QmlSingleton<SettingsScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tabSettingsIndex READ tabSettingsIndex NOTIFY pageChanged)
    Q_PROPERTY(ListRowModel *lboxSettings READ lboxSettings CONSTANT)
    Q_PROPERTY(int cbLanguageIndex READ cbLanguageIndex NOTIFY languageChanged)
    Q_PROPERTY(QStringList cbLanguageItems READ cbLanguageItems CONSTANT)
    Q_PROPERTY(QString edtPassword1 READ edtPassword1 WRITE setEdtPassword1 NOTIFY passwordsChanged)
    Q_PROPERTY(QString edtPassword2 READ edtPassword2 WRITE setEdtPassword2 NOTIFY passwordsChanged)
    Q_PROPERTY(int passwordFieldWidth READ passwordFieldWidth NOTIFY passwordsChanged)

public:
    // The row tags the clicks and the detail refresh go by.
    enum RowTag {
        NoTag = 0,
        SiteNameTag = 1,
        SiteDescTag = 2,
        SiteLocationTag = 3,
        EmailTag = 6,
        SmsTag = 7
    };

    explicit SettingsScreen(Handler &handler, QObject *parent = nullptr);

    // What the two administration rows open; main() wires them to their screens.
    void setOpenSites(std::function<void()> open) { m_openSites = std::move(open); }
    void setOpenUsers(std::function<void()> open) { m_openUsers = std::move(open); }

    QString caption() const override { return langText("LANG_SETTINGS_CAPTION"); }
    int tabSettingsIndex() const { return m_page; }
    ListRowModel *lboxSettings() { return &m_rows; }
    int cbLanguageIndex() const { return m_language; }
    QStringList cbLanguageItems() const;
    QString edtPassword1() const { return m_password1; }
    void setEdtPassword1(const QString &text);
    QString edtPassword2() const { return m_password2; }
    void setEdtPassword2(const QString &text);
    int passwordFieldWidth() const { return m_passwordWidth; }

    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setScreenWidth(int width) { m_width = width; }

    // What the status screen's menu item does: fresh details, the main page, the screen shown.
    void open();

    // Sets the details of the rows from the handler and the selected site.
    void UpdateSettingsDetails();

    // Event handlers.
    void formActivate() override;
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void sbSettingsBackClick();
    Q_INVOKABLE void lboxSettingsItemClick(int row);
    Q_INVOKABLE void liChangePasswordClick();
    Q_INVOKABLE void sbSettingsDetailBackClick();
    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void cbLanguageChange(int index);
    Q_INVOKABLE void liSiteHandlerClick();
    Q_INVOKABLE void liUserHandlerClick();

    // The tag of the row clicked last, which the input dialog's closing reads.
    int EditedRowTag = 0;

signals:
    void pageChanged();
    void languageChanged();
    void passwordsChanged();

private:
    void setPage(int page);
    // Builds the rows with their texts in the current language, keeping their details.
    void buildRows();
    void inputDone(bool ok, const QStringList &values);

    ListRowModel m_rows;
    std::function<void()> m_openSites;
    std::function<void()> m_openUsers;
    int m_page = 0;
    int m_language = 0;
    int m_width = 480;
    int m_passwordWidth = 220;
    QString m_password1;
    QString m_password2;
    // The user's own address and number as typed since the screen opened.
    ContactEdits m_typedContact;
};
