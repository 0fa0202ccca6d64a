#pragma once

// The statistics chart as the status screen draws it: one row per series of the handler's
// chart (title, colour, shown) for the legend, and the drawing of those series on the view's
// ChartView, with its axes, labels, zoom and scrolling. The view hands over its ChartView and
// axes once; from then on every change of the chart is drawn from here.

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QAbstractAxis;
class QXYSeries;
class StatsChart;

class StatsChartModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chart belongs to the status screen")

    Q_PROPERTY(int count READ count NOTIFY changed)
    // Whether the view has an axis range of its own from zooming or scrolling.
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY zoomedChanged)

public:
    enum Roles {
        TitleRole = Qt::UserRole + 1,
        SeriesColorRole,
        ShownRole,
        PointCountRole,
    };

    StatsChartModel(const StatsChart &chart, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    bool zoomed() const { return m_zoomed; }

    // The view's ChartView and its date-time and value axes; the chart is drawn at once.
    Q_INVOKABLE void setView(QObject *chartView, QObject *axisX, QObject *axisY);
    // The period the statistics were last asked for. An answer for the period the axes were
    // fitted to keeps the operator's zoom and scrolling; one for another period, or the first
    // after the chart was cleared, fits the axes again.
    void setPeriod(const QString &from, const QString &to);
    // The handler's chart changed: rows and drawing follow it.
    void reload();
    // Gives one drawn series the points, colour, width, labels and markers of series row.
    void attach(int row, QObject *series);
    // The series drawn for a row, or null.
    QXYSeries *drawn(int row) const;

    // The legend's check box of a series.
    Q_INVOKABLE void setShown(int row, bool shown);
    bool isShown(int row) const;
    // Value labels and point markers of every drawn series follow the series' flags.
    void applyLabels();

    // Zooms about the middle of the plot in one direction; percent above 100 magnifies.
    void zoomBy(Qt::Orientation direction, int percent);
    // Puts the axes back to the ranges that fit every point.
    void resetZoom();
    // Mouse zoom and scrolling, in the ChartView's coordinates: a rectangle to fill the plot,
    // a wheel turn about a point (factor above 1 magnifies), a drag by a distance.
    Q_INVOKABLE void zoomToRect(qreal x, qreal y, qreal width, qreal height);
    Q_INVOKABLE void zoomAt(qreal x, qreal y, qreal factor);
    Q_INVOKABLE void scrollBy(qreal dx, qreal dy);

signals:
    void changed();
    void zoomedChanged();

private:
    void draw(bool keepAxes = false);
    void fitAxes();
    QRectF plotArea() const;
    void zoomIn(const QRectF &rect);
    void setZoomed(bool zoomed);

    const StatsChart &m_chart;
    QList<bool> m_shown;
    QList<QPointer<QXYSeries>> m_drawn;
    QPointer<QObject> m_view;
    QPointer<QAbstractAxis> m_axisX;
    QPointer<QAbstractAxis> m_axisY;
    bool m_zoomed = false;
    QString m_askedPeriod;
    QString m_fittedPeriod;
};
