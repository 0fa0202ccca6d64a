#pragma once

// The status screen's chart page: the chosen statistics over the period of its two date
// pickers, with refresh, zoom and the popover that shows the labels or clears the chart. The
// address page's choice of a statistic brings it up (see wireStatusPages in ui/clientscreens.h).

#include "ui/dateedit.h"
#include "ui/qmlsingleton.h"
#include "ui/statschartmodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Handler;

class ChartPage : public QObject, public QmlSingleton<ChartPage>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The popover over the page.
    enum class Overlay { None, Commands };
    Q_ENUM(Overlay)

private:
    Q_PROPERTY(StatsChartModel *chart READ chart CONSTANT)
    Q_PROPERTY(DateEdit *fromDate READ fromDate CONSTANT)
    Q_PROPERTY(DateEdit *toDate READ toDate CONSTANT)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY openOverlayChanged)
    // The item of the popover shown as chosen; -1 for none.
    Q_PROPERTY(int highlightedCommand READ highlightedCommand NOTIFY openOverlayChanged)
    // A statistic was chosen since the chart was last cleared: the address page leads here.
    Q_PROPERTY(bool hasStatistics READ hasStatistics NOTIFY hasStatisticsChanged)
    // The popover is half as wide as the screen.
    Q_PROPERTY(int popoverWidth READ popoverWidth NOTIFY popoverWidthChanged)

public:
    explicit ChartPage(Handler &handler, QObject *parent = nullptr);

    StatsChartModel *chart() { return m_chart; }
    DateEdit *fromDate() { return m_fromDate; }
    DateEdit *toDate() { return m_toDate; }
    Overlay openOverlay() const { return m_overlay; }
    int highlightedCommand() const { return m_highlighted; }
    bool hasStatistics() const { return m_hasStatistics; }
    int popoverWidth() const { return m_width / 2; }
    void setScreenWidth(int width);

    // Asks for one statistic of an address over the pickers' period.
    void showStatistic(const QString &addressId, const QString &key);
    // Until the user chose days, the pickers show today's period, also on the day after the
    // program started.
    void followToday();

    Q_INVOKABLE void showOverlay(ChartPage::Overlay overlay);
    Q_INVOKABLE void closeOverlay(ChartPage::Overlay overlay);
    // Asks again for every statistic the chart shows, over the pickers' period.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void zoomInValues();
    Q_INVOKABLE void zoomOutValues();
    Q_INVOKABLE void zoomInTime();
    Q_INVOKABLE void zoomOutTime();
    Q_INVOKABLE void clearZoom();
    // Shows the values at the points, or hides them again.
    Q_INVOKABLE void toggleLabels();
    Q_INVOKABLE void clearStatistics();

signals:
    void openOverlayChanged();
    void hasStatisticsChanged();
    void popoverWidthChanged();

private:
    // The statistics period of the two date pickers: from the first day's start to the
    // second day's end, in the operator's short date format.
    QString periodStart() const;
    QString periodEnd() const;
    void setHasStatistics(bool has);

    Handler &h;
    StatsChartModel *m_chart;
    DateEdit *m_fromDate;
    DateEdit *m_toDate;
    Overlay m_overlay = Overlay::None;
    int m_highlighted = -1;
    int m_width = 480;
    bool m_hasStatistics = false;
};
