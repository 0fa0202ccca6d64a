#pragma once

// What the operator has chosen to look at: the site (its id and name), whether the address list
// shows only addresses that are not normal, whether the chart labels its points, and the
// statistics series chosen for the chart.

#include "core/sortedtextset.h"

#include <QObject>
#include <QString>

class Selection : public QObject
{
    Q_OBJECT

public:
    // The chosen site's id; 0 while none is chosen.
    int siteId() const { return m_siteId; }
    void setSiteId(int id) { m_siteId = id; }
    // The chosen site's name as the site list gave it; empty while none is chosen.
    const QString &siteName() const { return m_siteName; }
    void setSiteName(const QString &name) { m_siteName = name; }
    // The name shown as the chosen site's: a blank (" ") after a login until a site list
    // answer named one; a name of fewer than two characters counts as none shown.
    const QString &shownSiteName() const { return m_shownSiteName; }
    void setShownSiteName(const QString &name)
    {
        if (name == m_shownSiteName)
            return;
        m_shownSiteName = name;
        emit shownSiteNameChanged();
    }
    bool showsASite() const { return m_shownSiteName.size() >= 2; }
    // The alarm action whose details the alarm settings screen shows, while that screen is on
    // show; empty otherwise.
    const QString &alarmActionOnDisplay() const { return m_alarmActionOnDisplay; }
    void setAlarmActionOnDisplay(const QString &actionId) { m_alarmActionOnDisplay = actionId; }

    // 1 when the address list shows only the addresses that are not normal, else 0.
    int addressFilter() const { return m_addressFilter; }
    void setAddressFilter(int filter) { m_addressFilter = filter; }
    // 1 when the chart writes the value at each point, else 0.
    int showLabels() const { return m_showLabels; }
    void setShowLabels(int show) { m_showLabels = show; }

    // The chosen statistics series, as "address id:reading type".
    SortedTextSet &statsSelection() { return m_statsSelection; }
    const SortedTextSet &statsSelection() const { return m_statsSelection; }

signals:
    void shownSiteNameChanged();
    // The chosen site was deleted and another was chosen in its place (or none was left to
    // choose): what shows the chosen site shows it again.
    void reselected();

private:
    int m_siteId = 0;
    QString m_siteName;
    QString m_shownSiteName;
    QString m_alarmActionOnDisplay;
    int m_addressFilter = 0;
    int m_showLabels = 0;
    SortedTextSet m_statsSelection;
};
