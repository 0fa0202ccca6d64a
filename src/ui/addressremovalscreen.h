#pragma once

// The address removal screen: a site's addresses with check boxes; the checked ones are taken
// out of the site. The list is fetched when the user asks for it, and listed again when the
// site's data has come back after a removal. The remove button shows the service's answer
// until the selection changes.

#include "ui/addresslistmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AddressRemovalScreen : public ScreenController, public QmlSingleton<AddressRemovalScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(AddressListModel *addressList READ addressList CONSTANT)
    Q_PROPERTY(bool fetchBarVisible READ fetchBarVisible NOTIFY screenChanged)
    Q_PROPERTY(bool allChecked READ allChecked NOTIFY screenChanged)
    Q_PROPERTY(QString checkedCountText READ checkedCountText NOTIFY screenChanged)
    Q_PROPERTY(QString removeButtonText READ removeButtonText NOTIFY screenChanged)
    // A removal is on its way to the service: the busy sign shows until its answer or failure.
    Q_PROPERTY(bool waiting READ removing NOTIFY screenChanged)

public:
    // What the remove button does.
    enum ButtonState { Remove = 0, Answered = 1 };

    explicit AddressRemovalScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override { return langText("LANG_DEL_ADDRESSES_CAPTION"); }
    AddressListModel *addressList() { return &m_list; }
    bool fetchBarVisible() const { return m_refreshBarVisible; }
    bool allChecked() const { return m_allChecked; }
    QString checkedCountText() const;
    QString removeButtonText() const;
    bool removing() const { return m_removing; }

    // Opens the screen for a site with an empty list that only offers to fetch it.
    void open(int siteId);

    // The back key and F12 leave the screen; true when the key was used up.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void checkAll(bool checked);
    // Asks for the site's addresses (the fetch bar's button and the refresh button).
    Q_INVOKABLE void fetchList();
    // Removes the checked addresses after asking; once the answer shows, closes the screen.
    Q_INVOKABLE void pressRemoveButton();
    Q_INVOKABLE void goBack();
    // A click on an address's row or on its check box: the box is checked or cleared. An
    // address the list no longer shows is left alone.
    Q_INVOKABLE void toggleAddress(const QString &addressId);
    Q_INVOKABLE void checkAddress(const QString &addressId, bool checked);

    // The site whose addresses the screen lists.
    int siteId() const { return TargetSite; }
    // True from a removal until the site's data next arrives (or the removal failed).
    bool waitingForSite() const;
    void printAddressList(int siteId);
    // The remove button shows how many addresses went and how many failed (the answer's texts
    // as they came) and closes the screen when pressed; the select-all box is cleared without
    // taking that result away.
    void showRemovalResult(const QString &removed, const QString &failed);

    int TargetSite = 0;
    int RemoveButtonState = Remove;

signals:
    void screenChanged();

private:
    void fillList();
    // The selection changed: the button removes again.
    void backToRemove();
    void removeAddresses(const QStringList &ids);
    void listAfterRemovalWait(int siteId, bool refreshed);
    void showRemovalAnswer(int siteId, const QString &removed, const QString &failed);

    AddressListModel m_list;
    bool m_refreshBarVisible = true;
    bool m_allChecked = false;
    bool m_removing = false;
    QString m_result;
};
