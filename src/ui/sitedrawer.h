#pragma once

// The status screen's site drawer: a row for each site the user sees, with its alarm and fault
// counts, under a caption that counts them; choosing a row makes its site the selected one.
// The status screen opens and closes the drawer and shows the site chosen (see wireStatusPages
// in ui/clientscreens.h).

#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Handler;

class SiteDrawer : public QObject, public QmlSingleton<SiteDrawer>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(ListRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)

public:
    explicit SiteDrawer(Handler &handler, QObject *parent = nullptr);

    ListRowModel *rows() { return &m_rows; }
    // "Sites (n)", n the rows shown.
    QString caption() const { return m_caption; }

    // Opening the drawer builds its rows; while it is open the answers about a site's
    // addresses rebuild them.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The screen's width in whole pixels, which the rows are laid out for.
    void setScreenWidth(int width);
    // Lays the rows out again for the screen's width, while the drawer is open.
    void relayout();
    // The rows of the drawer, from the model.
    void printSiteRows();

    Q_INVOKABLE void chooseSiteAt(int row);

signals:
    void captionChanged();
    // A site was chosen: the drawer closes.
    void closeRequested();
    // The chosen site is the selected one now; otherSite when the selection changed.
    void siteChosen(bool otherSite);

private:
    Handler &h;
    ListRowModel m_rows;
    QString m_caption;
    bool m_open = false;
};
