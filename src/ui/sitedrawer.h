#pragma once

// The status screen's site drawer: a row for each site the user sees, with its alarm and fault
// counts, under a caption that counts them; choosing a row makes its site the selected one.
// The status screen opens and closes the drawer and shows the site chosen (see wireStatusPages
// in ui/clientscreens.h).

#include "ui/qmlsingleton.h"
#include "ui/sitedrawermodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Handler;

class SiteDrawer : public QObject, public QmlSingleton<SiteDrawer>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(SiteDrawerModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)

public:
    explicit SiteDrawer(Handler &handler, QObject *parent = nullptr);

    SiteDrawerModel *rows() { return &m_rows; }
    // "Sites (n)", n the rows shown.
    QString caption() const { return m_caption; }

    // Opening the drawer builds its rows; while it is open the answers about a site's
    // addresses rebuild them.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The rows of the drawer, from the model.
    void printSiteRows();

    // A site whose row is no longer shown is not chosen.
    Q_INVOKABLE void chooseSite(int siteId);

signals:
    void captionChanged();
    // A site was chosen: the drawer closes.
    void closeRequested();
    // The chosen site is the selected one now; otherSite when the selection changed.
    void siteChosen(bool otherSite);

private:
    Handler &h;
    SiteDrawerModel m_rows;
    QString m_caption;
    bool m_open = false;
};
