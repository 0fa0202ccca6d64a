#pragma once

// What the operator has chosen to look at: the site (its id and name), whether the address list
// shows only addresses that are not normal, whether the chart labels its points, and the
// statistics series chosen for the chart.

#include "core/sortedtextset.h"

#include <QString>

class Selection
{
public:
    // The chosen site's id; 0 while none is chosen.
    int siteId() const { return m_siteId; }
    void setSiteId(int id) { m_siteId = id; }
    // The chosen site's name as the site list gave it; empty while none is chosen.
    const QString &siteName() const { return m_siteName; }
    void setSiteName(const QString &name) { m_siteName = name; }

    // 1 when the address list shows only the addresses that are not normal, else 0.
    int addressFilter() const { return m_addressFilter; }
    void setAddressFilter(int filter) { m_addressFilter = filter; }
    // 1 when the chart writes the value at each point, else 0.
    int showLabels() const { return m_showLabels; }
    void setShowLabels(int show) { m_showLabels = show; }

    // The chosen statistics series, as "address id:reading type".
    SortedTextSet &statsSelection() { return m_statsSelection; }
    const SortedTextSet &statsSelection() const { return m_statsSelection; }

private:
    int m_siteId = 0;
    QString m_siteName;
    int m_addressFilter = 0;
    int m_showLabels = 0;
    SortedTextSet m_statsSelection;
};
