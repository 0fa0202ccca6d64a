#pragma once

// The settings screen: the selected site's name, description and location, the user's own
// e-mail address, SMS number and password, the language, and the way to the site and user
// administration screens. It holds no data of its own: the rows show the handler's state and the
// site record, and every change goes out as a request or into the settings file.

#include "model/userrecords.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"
#include "ui/settinglistmodel.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

class SettingsScreen : public ScreenController, public QmlSingleton<SettingsScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Page currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(SettingListModel *settingList READ settingList CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY languageChanged)
    Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY passwordsChanged)
    Q_PROPERTY(QString repeatedPassword READ repeatedPassword WRITE setRepeatedPassword NOTIFY
                   passwordsChanged)
    Q_PROPERTY(int passwordFieldWidth READ passwordFieldWidth NOTIFY passwordsChanged)

public:
    enum Page { ListPage, PasswordPage };
    Q_ENUM(Page)

    explicit SettingsScreen(Handler &handler, QObject *parent = nullptr);

    // What the two administration rows open; main() wires them to their screens.
    void setOpenSites(std::function<void()> open) { m_openSites = std::move(open); }
    void setOpenUsers(std::function<void()> open) { m_openUsers = std::move(open); }

    QString caption() const override { return langText("LANG_SETTINGS_CAPTION"); }
    Page currentPage() const { return m_page; }
    SettingListModel *settingList() { return &m_rows; }
    int languageIndex() const { return m_language; }
    QStringList languageNames() const;
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &text);
    QString repeatedPassword() const { return m_repeatedPassword; }
    void setRepeatedPassword(const QString &text);
    int passwordFieldWidth() const { return m_passwordWidth; }

    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setScreenWidth(int width) { m_width = width; }

    // What the status screen's menu item does: fresh details, the main page, the screen shown.
    void open();

    // Sets the details of the rows from the handler and the selected site.
    void refreshDetails();

    void pageActivated() override;
    // The back key and F12 leave the password page, then the screen; true when the key was
    // one of them.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void leave();
    // What a click on an item (a SettingListModel::Item) does; nothing for a header or an item
    // the list does not hold.
    Q_INVOKABLE void openItem(int item);
    Q_INVOKABLE void openPasswordPage();
    Q_INVOKABLE void closePasswordPage();
    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void openSiteAdministration();
    Q_INVOKABLE void openUserAdministration();

signals:
    void pageChanged();
    void languageChanged();
    void passwordsChanged();

private:
    void setPage(Page page);
    // Builds the rows with their texts in the current language, keeping their details.
    void buildRows();
    void inputDone(bool ok, const QStringList &values);

    SettingListModel m_rows;
    std::function<void()> m_openSites;
    std::function<void()> m_openUsers;
    Page m_page = ListPage;
    int m_language = 0;
    int m_width = 480;
    int m_passwordWidth = 220;
    QString m_newPassword;
    QString m_repeatedPassword;
    // The item an open input dialog edits.
    SettingRow::Item m_editedItem = SettingRow::SiteHeader;
    // The user's own address and number as typed since the screen opened.
    ContactEdits m_typedContact;
};
