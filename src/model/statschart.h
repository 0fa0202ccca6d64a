#pragma once

// The statistics chart as data: line series of (local date-time, value) points that the status
// screen draws. Statistics answers fill it; clearing the chart empties it.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

#include <vector>

struct StatsPoint
{
    QDateTime X; // local time, cut to the minute
    double Y = 0;
    // The moment the service gave, in whole seconds since 1970-01-01 UTC: two readings within
    // one minute are two points.
    qint64 Seconds = 0;
};

// What one series stands for: the service's address and statistic ("AddressType"), its
// statistic type and the name of the series in the answer. Two addresses may well have series
// of one name.
struct StatsSeriesKey
{
    QString AddressType;
    QString Type;
    QString Title;
    bool operator==(const StatsSeriesKey &) const = default;
};

struct StatsSeries
{
    QString Title;
    QString AddressType;
    QString Type;
    quint32 Color = 0; // ARGB
    // Value labels and point markers are shown.
    bool ShowLabels = false;
    QVector<StatsPoint> Points; // in time order, one point per moment

    StatsSeriesKey key() const { return {AddressType, Type, Title}; }
    // Adds points read from one answer. A point at a moment the series already holds replaces
    // that point's value, so asking again for a period that was shown draws it once.
    void merge(QVector<StatsPoint> added);
};

class StatsChart : public QObject
{
    Q_OBJECT

public:
    // The series that stands for exactly this, or null.
    StatsSeries *find(const StatsSeriesKey &key);
    // Appends a series in the next colour of the palette.
    StatsSeries &add(const StatsSeriesKey &key, bool showLabels);
    void clear();
    // Value labels and point markers of every series on or off.
    void setShowLabels(bool show);

    const std::vector<StatsSeries> &series() const { return m_series; }
    // Grows with every change, so a view can tell whether to redraw.
    quint64 revision() const { return m_revision; }
    void touch() { ++m_revision; }

    // Clearly distinct colours, taken in turn; the first series gets the first.
    static quint32 paletteColor(qsizetype index);

signals:
    // A statistics answer was taken into the series.
    void changed();

private:
    std::vector<StatsSeries> m_series;
    qsizetype m_colorsUsed = 0;
    quint64 m_revision = 0;
};
