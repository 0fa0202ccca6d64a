#include "ui/chartpage.h"

#include "api/handler.h"
#include "api/logs.h"
#include "core/debuglog.h"
#include "core/text.h"
#include "ui/dateedit.h"
#include "ui/statschartmodel.h"

ChartPage::ChartPage(Handler &handler, QObject *parent)
    : QObject(parent)
    , h(handler)
    , m_chart(new StatsChartModel(handler.chart(), this))
    , m_fromDate(new DateEdit(this))
    , m_toDate(new DateEdit(this))
{
    connect(&handler.chart(), &StatsChart::changed, m_chart, &StatsChartModel::reload);
}

void ChartPage::setScreenWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit popoverWidthChanged();
}

QString ChartPage::periodStart() const
{
    return m_fromDate->text() + QStringLiteral(" 00:00:00");
}

QString ChartPage::periodEnd() const
{
    return m_toDate->text() + QStringLiteral(" 23:59:59");
}

void ChartPage::followToday()
{
    m_fromDate->followToday();
    m_toDate->followToday();
}

void ChartPage::showStatistic(const QString &addressId, const QString &key)
{
    m_chart->setPeriod(periodStart(), periodEnd());
    GetAddressStats(h, h.selection().siteId(), addressId, key, periodStart(), periodEnd());
    setHasStatistics(true);
}

void ChartPage::setHasStatistics(bool has)
{
    if (m_hasStatistics == has)
        return;
    m_hasStatistics = has;
    emit hasStatisticsChanged();
}

void ChartPage::showOverlay(Overlay overlay)
{
    const bool changed = m_overlay != overlay;
    m_overlay = overlay;
    m_highlighted = -1;
    if (changed)
        emit openOverlayChanged();
}

void ChartPage::closeOverlay(Overlay overlay)
{
    if (m_overlay != overlay || overlay == Overlay::None)
        return;
    m_overlay = Overlay::None;
    emit openOverlayChanged();
}

void ChartPage::refresh()
{
    const QString from = periodStart();
    const QString to = periodEnd();
    DebugLog(QStringLiteral("Refresh. Start: ") + from + QStringLiteral(". End: ") + to);
    m_chart->setPeriod(from, to);
    for (const QString &entry : h.selection().statsSelection().items()) {
        const QStringList parts = SplitFields(entry, u':');
        if (parts.size() >= 2)
            GetAddressStats(h, h.selection().siteId(), parts.at(0), parts.at(1), from, to);
    }
}

void ChartPage::zoomInValues()
{
    m_chart->zoomBy(Qt::Vertical, 110);
}

void ChartPage::zoomOutValues()
{
    m_chart->zoomBy(Qt::Vertical, 90);
}

void ChartPage::zoomInTime()
{
    m_chart->zoomBy(Qt::Horizontal, 110);
}

void ChartPage::zoomOutTime()
{
    m_chart->zoomBy(Qt::Horizontal, 90);
}

void ChartPage::clearZoom()
{
    m_chart->resetZoom();
}

void ChartPage::toggleLabels()
{
    closeOverlay(Overlay::Commands);
    h.selection().setShowLabels(h.selection().showLabels() == 0 ? 1 : 0);
    h.chart().setShowLabels(h.selection().showLabels() != 0);
    m_chart->applyLabels();
}

void ChartPage::clearStatistics()
{
    closeOverlay(Overlay::Commands);
    h.chart().clear();
    h.selection().statsSelection().clear();
    m_chart->reload();
    setHasStatistics(false);
}
