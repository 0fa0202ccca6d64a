/*
 * Turns the chart's series into legend rows and into line series on a ChartView, whose methods are
 * called by name through Qt's meta-object system. reload() brings the check box flags in line with
 * the chart, then draw() removes the old lines, creates one per row and fills it through attach().
 * After that the axes are either fitted to the points or put back to the range they had. The row
 * count comes from m_shown, so new series become rows only in reload(). Zooming and scrolling act
 * on the view directly and set the zoomed flag, which fitAxes() clears and reload() reads.
 */
#include "ui/statschartmodel.h"

#include "core/clock.h"
#include "model/statschart.h"

#include <QAbstractSeries>
#include <QColor>
#include <QDateTimeAxis>
#include <QPen>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int LineWidth = 3;
// The ChartView's series type of a line series.
constexpr int SeriesTypeLine = 0;

QColor colorOf(const StatsSeries &series)
{
    // fromRgba() keeps the alpha part of the value, which the QColor constructor taking a QRgb
    // ignores.
    return QColor::fromRgba(series.Color);
}

void styleLabels(QXYSeries &line, bool show)
{
    line.setPointsVisible(show);
    line.setPointLabelsVisible(show);
}

} // namespace

StatsChartModel::StatsChartModel(const StatsChart &chart, QObject *parent)
    : QAbstractListModel(parent)
    , m_chart(chart)
{}

int StatsChartModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant StatsChartModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // The rows are counted by m_shown but read from the chart, and the two can differ until
    // reload() has run, so the row is checked against both.
    if (!index.isValid() || row < 0 || row >= rowCount() || size_t(row) >= m_chart.series().size())
        return {};
    const StatsSeries &series = m_chart.series()[size_t(row)];
    switch (role) {
    case TitleRole:
        return series.Title;
    case SeriesColorRole:
        return colorOf(series);
    case ShownRole:
        return m_shown.at(row);
    case PointCountRole:
        return int(series.Points.size());
    default:
        return {};
    }
}

QHash<int, QByteArray> StatsChartModel::roleNames() const
{
    return {{TitleRole, "title"},
            {SeriesColorRole, "seriesColor"},
            {ShownRole, "shown"},
            {PointCountRole, "pointCount"}};
}

void StatsChartModel::setView(QObject *chartView, QObject *axisX, QObject *axisY)
{
    // These pointers turn null by themselves when the view destroys its objects; the null checks
    // in the other methods rely on that.
    m_view = chartView;
    m_axisX = qobject_cast<QAbstractAxis *>(axisX);
    m_axisY = qobject_cast<QAbstractAxis *>(axisY);
    draw();
}

void StatsChartModel::setPeriod(const QString &from, const QString &to)
{
    // The line break keeps the two texts apart: "1" and "23" must not give the same key as "12"
    // and "3".
    m_askedPeriod = from + u'\n' + to;
}

void StatsChartModel::reload()
{
    beginResetModel();
    const int count = int(m_chart.series().size());
    // A cleared chart starts its check boxes afresh; new series start shown.
    const bool cleared = count < m_shown.size() || count == 0;
    if (cleared) {
        m_shown.clear();
        m_fittedPeriod.clear();
    }
    // Flags belong to row numbers, not to titles. Going from 2 series to 3 keeps two flags and
    // adds one; going from 3 to 2 drops all three above and adds two fresh ones here.
    while (m_shown.size() < count)
        m_shown.append(true);
    endResetModel();
    emit changed();
    // Drawing comes last because it walks rowCount(), which must already match the series. The
    // range is kept only if the rows were not started afresh, the view is zoomed or scrolled, and
    // the period is the one last fitted.
    draw(!cleared && m_zoomed && m_askedPeriod == m_fittedPeriod);
}

void StatsChartModel::draw(bool keepAxes)
{
    if (!m_view)
        return;
    auto *const dateAxis = qobject_cast<QDateTimeAxis *>(m_axisX.data());
    auto *const valueAxis = qobject_cast<QValueAxis *>(m_axisY.data());
    // The ranges are read before any series is removed or created, so that whatever the view does
    // to its axes meanwhile can be undone at the end.
    const QDateTime firstShown = dateAxis ? dateAxis->min() : QDateTime();
    const QDateTime lastShown = dateAxis ? dateAxis->max() : QDateTime();
    const qreal lowShown = valueAxis ? valueAxis->min() : 0;
    const qreal highShown = valueAxis ? valueAxis->max() : 0;
    QMetaObject::invokeMethod(m_view, "removeAllSeries");
    m_drawn.clear();
    for (int row = 0; row < rowCount(); ++row) {
        QAbstractSeries *series = nullptr;
        // If the call fails, series stays null and attach() ignores it: the row keeps its place in
        // the legend but has no line.
        QMetaObject::invokeMethod(
            m_view, "createSeries", Q_RETURN_ARG(QAbstractSeries *, series),
            Q_ARG(int, SeriesTypeLine), Q_ARG(QString, m_chart.series()[size_t(row)].Title),
            Q_ARG(QAbstractAxis *, m_axisX.data()), Q_ARG(QAbstractAxis *, m_axisY.data()));
        attach(row, series);
    }
    if (!keepAxes) {
        fitAxes();
        m_fittedPeriod = m_askedPeriod;
        return;
    }
    // The operator's view of the same period stays where it was zoomed and scrolled to.
    if (dateAxis)
        dateAxis->setRange(firstShown, lastShown);
    if (valueAxis)
        valueAxis->setRange(lowShown, highShown);
}

void StatsChartModel::attach(int row, QObject *series)
{
    auto *line = qobject_cast<QXYSeries *>(series);
    if (!line || row < 0 || row >= rowCount())
        return;
    // Null entries keep the index equal to the row when an earlier row got no line: attaching row
    // 2 to an empty list gives null, null, line.
    while (m_drawn.size() <= row)
        m_drawn.append(nullptr);
    m_drawn[row] = line;
    const StatsSeries &source = m_chart.series()[size_t(row)];
    const QColor color = colorOf(source);
    line->setName(source.Title);
    QPen pen(color);
    pen.setWidth(LineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    line->setPen(pen);
    line->setMarkerSize(7);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    // A factor of 130 leaves the labels about 77% of the line's brightness (1 / 1.3).
    line->setPointLabelsColor(color.darker(130));
    line->setPointLabelsClipping(true);
    // A date-time axis counts in milliseconds since the epoch, so the times are converted to that.
    // Handing over the whole list at once makes one change of the line instead of one per point.
    QList<QPointF> points;
    points.reserve(source.Points.size());
    for (const StatsPoint &point : source.Points)
        points.append(QPointF(qreal(point.X.toMSecsSinceEpoch()), point.Y));
    line->replace(points);
    styleLabels(*line, source.ShowLabels);
    // Each redraw makes new lines, so the row's check box has to be applied again.
    line->setVisible(m_shown.at(row));
}

QXYSeries *StatsChartModel::drawn(int row) const
{
    return row >= 0 && row < m_drawn.size() ? m_drawn.at(row).data() : nullptr;
}

void StatsChartModel::setShown(int row, bool shown)
{
    if (row < 0 || row >= rowCount() || m_shown.at(row) == shown)
        return;
    m_shown[row] = shown;
    // Without a line the flag is still stored, and attach() applies it at the next drawing.
    if (QXYSeries *line = drawn(row))
        line->setVisible(shown);
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {ShownRole});
}

bool StatsChartModel::isShown(int row) const
{
    return row >= 0 && row < rowCount() && m_shown.at(row);
}

void StatsChartModel::applyLabels()
{
    // The lines and the chart's series can differ in number until the next reload(), so the loop
    // ends with the shorter of the two.
    for (int row = 0; row < m_drawn.size() && size_t(row) < m_chart.series().size(); ++row) {
        if (QXYSeries *line = drawn(row))
            styleLabels(*line, m_chart.series()[size_t(row)].ShowLabels);
    }
}

void StatsChartModel::fitAxes()
{
    // The limits start the wrong way round, so the first point replaces all four, and firstTime
    // stays above lastTime only when there is no point at all.
    qint64 firstTime = std::numeric_limits<qint64>::max();
    qint64 lastTime = std::numeric_limits<qint64>::min();
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    // Series hidden by their check box count too, so showing one again needs no new fit.
    for (const StatsSeries &series : m_chart.series()) {
        for (const StatsPoint &point : series.Points) {
            const qint64 time = point.X.toMSecsSinceEpoch();
            firstTime = std::min(firstTime, time);
            lastTime = std::max(lastTime, time);
            low = std::min(low, point.Y);
            high = std::max(high, point.Y);
        }
    }
    if (firstTime > lastTime) {
        // Nothing to show: today, and a unit of values.
        const QDateTime start(Clock::now().date(), QTime(0, 0));
        firstTime = start.toMSecsSinceEpoch();
        lastTime = start.addDays(1).toMSecsSinceEpoch();
        low = 0;
        high = 1;
    }
    constexpr qint64 hour = 3600LL * 1000;
    constexpr qint64 day = 24 * hour;
    int ticks = 7;
    if (lastTime - firstTime >= 6 * hour) {
        // Readings of whole days: the axis runs from midnight to midnight, ticks on round hours
        // for one day and on midnights for a few.
        const QDateTime first = QDateTime::fromMSecsSinceEpoch(firstTime);
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(lastTime);
        firstTime = first.date().startOfDay().toMSecsSinceEpoch();
        lastTime = last.date().addDays(1).startOfDay().toMSecsSinceEpoch();
        const qint64 days = first.date().daysTo(last.date()) + 1;
        // One day gets a tick every 4 hours. Readings on 3 dates span 4 midnights and get 4 ticks.
        // Beyond 8 days the 7 ticks need not fall on midnights.
        ticks = days == 1 ? 7 : days <= 8 ? int(days) + 1 : 7;
    } else if (lastTime - firstTime < hour) {
        // Readings less than an hour apart, or a single one, get an axis of one hour, as a range
        // of no length could not be drawn. Spans from one hour up to six keep their exact ends.
        lastTime = firstTime + hour;
    }
    // Values from 10 to 35 get 2 units of room above and below; a flat line gets 1, so that the
    // axis still has a height.
    const double pad = high > low ? (high - low) * 0.08 : 1.0;
    setZoomed(false);

    if (auto *x = qobject_cast<QDateTimeAxis *>(m_axisX.data())) {
        const qint64 span = lastTime - firstTime;
        x->setFormat(span <= day       ? QStringLiteral("HH:mm")
                     : span <= 8 * day ? QStringLiteral("ddd d")
                                       : QStringLiteral("d MMM"));
        x->setTickCount(ticks);
        x->setRange(QDateTime::fromMSecsSinceEpoch(firstTime),
                    QDateTime::fromMSecsSinceEpoch(lastTime));
    }
    if (auto *y = qobject_cast<QValueAxis *>(m_axisY.data())) {
        y->setRange(low - pad, high + pad);
        // This rounds the range and tick count already set, so it must follow setRange().
        y->applyNiceNumbers();
        y->setLabelFormat(high - low >= 20 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    }
}

QRectF StatsChartModel::plotArea() const
{
    return m_view ? m_view->property("plotArea").toRectF() : QRectF();
}

void StatsChartModel::zoomIn(const QRectF &rect)
{
    if (!m_view || !rect.isValid())
        return;
    QMetaObject::invokeMethod(m_view, "zoomIn", Q_ARG(QRectF, rect));
    setZoomed(true);
}

void StatsChartModel::zoomBy(Qt::Orientation direction, int percent)
{
    const QRectF plot = plotArea();
    if (plot.isEmpty() || percent <= 0)
        return;
    // At 200 percent a plot 400 wide gives a rectangle 200 wide, which is stretched to fill the
    // plot; at 50 percent it is 800 wide, reaches past the plot and so zooms out.
    const qreal factor = qreal(percent) / 100.0;
    QRectF rect = plot;
    if (direction == Qt::Horizontal)
        rect.setWidth(plot.width() / factor);
    else
        rect.setHeight(plot.height() / factor);
    rect.moveCenter(plot.center());
    zoomIn(rect);
}

void StatsChartModel::resetZoom()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "zoomReset");
    // Runs after the view's own reset, so that the fitted ranges are the ones that remain.
    fitAxes();
}

void StatsChartModel::zoomToRect(qreal x, qreal y, qreal width, qreal height)
{
    // A click without a drag is no rectangle.
    if (std::abs(width) < 4 || std::abs(height) < 4)
        return;
    // Dragging left or up gives negative sizes: x = 100 with width -40 becomes 60 to 100. A
    // rectangle wholly outside the plot leaves nothing, which zoomIn() refuses.
    zoomIn(QRectF(x, y, width, height).normalized().intersected(plotArea()));
}

void StatsChartModel::zoomAt(qreal x, qreal y, qreal factor)
{
    const QRectF plot = plotArea();
    if (plot.isEmpty() || factor <= 0 || !plot.contains(x, y))
        return;
    // The point under the mouse stays where it is.
    const qreal left = x - (x - plot.left()) / factor;
    const qreal top = y - (y - plot.top()) / factor;
    // In a plot 400 wide starting at 0, factor 2 at x = 100 takes the part from 50 to 250: the
    // mouse is a quarter of the way across before and after.
    zoomIn(QRectF(left, top, plot.width() / factor, plot.height() / factor));
}

void StatsChartModel::scrollBy(qreal dx, qreal dy)
{
    if (!m_view || (dx == 0 && dy == 0))
        return;
    // The drawing follows the mouse: dragging right shows earlier times, down higher values.
    QMetaObject::invokeMethod(m_view, "scrollLeft", Q_ARG(qreal, dx));
    QMetaObject::invokeMethod(m_view, "scrollUp", Q_ARG(qreal, dy));
    // Scrolling counts as zoomed, since reload() would otherwise fit the axes again and lose the
    // position.
    setZoomed(true);
}

void StatsChartModel::setZoomed(bool zoomed)
{
    if (m_zoomed == zoomed)
        return;
    m_zoomed = zoomed;
    emit zoomedChanged();
}
