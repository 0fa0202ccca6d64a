#pragma once

// The statistics chart as data: line series of (local date-time, value) points that the status
// screen draws. Statistics answers fill it; clearing the chart empties it.

#include <QDateTime>
#include <QString>
#include <QVector>

#include <vector>

struct StatsPoint
{
    QDateTime X; // local time, cut to the minute
    double Y = 0;
};

struct StatsSeries
{
    QString Title;
    quint32 Color = 0; // ARGB
    // Value labels and point markers are shown.
    bool ShowLabels = false;
    QVector<StatsPoint> Points; // in time order, one point per time

    // Adds points read from one answer. A point at a time the series already holds replaces
    // that point's value, so asking again for a period that was shown draws it once.
    void merge(QVector<StatsPoint> added);
};

class StatsChart
{
public:
    // The first series with exactly this title, or null.
    StatsSeries *find(const QString &title);
    // Appends a series in the next colour of the palette.
    StatsSeries &add(const QString &title, bool showLabels);
    void clear();
    // Value labels and point markers of every series on or off.
    void setShowLabels(bool show);

    const std::vector<StatsSeries> &series() const { return m_series; }
    // Grows with every change, so a view can tell whether to redraw.
    quint64 revision() const { return m_revision; }
    void touch() { ++m_revision; }

    // Clearly distinct colours, taken in turn; the first series gets the first.
    static quint32 paletteColor(qsizetype index);

private:
    std::vector<StatsSeries> m_series;
    qsizetype m_colorsUsed = 0;
    quint64 m_revision = 0;
};
