#include "model/statschart.h"

#include <algorithm>
#include <array>

void StatsSeries::merge(QVector<StatsPoint> added)
{
    if (added.isEmpty())
        return;
    const auto earlier = [](const StatsPoint &a, const StatsPoint &b) {
        return a.Seconds < b.Seconds;
    };
    std::stable_sort(added.begin(), added.end(), earlier);
    // The usual case: a first answer, or one for a later period.
    if (Points.isEmpty() || Points.constLast().Seconds < added.constFirst().Seconds) {
        Points.reserve(Points.size() + added.size());
        for (StatsPoint &point : added) {
            if (!Points.isEmpty() && Points.constLast().Seconds == point.Seconds)
                Points.last().Y = point.Y;
            else
                Points.append(std::move(point));
        }
        return;
    }
    QVector<StatsPoint> all;
    all.reserve(Points.size() + added.size());
    // Old points first, so that of two points at one time the newer one comes last and stays.
    std::merge(Points.cbegin(), Points.cend(), added.cbegin(), added.cend(),
               std::back_inserter(all), earlier);
    Points.clear();
    for (StatsPoint &point : all) {
        if (!Points.isEmpty() && Points.constLast().Seconds == point.Seconds)
            Points.last().Y = point.Y;
        else
            Points.append(std::move(point));
    }
}

StatsSeries *StatsChart::find(const StatsSeriesKey &key)
{
    for (StatsSeries &series : m_series) {
        if (series.key() == key)
            return &series;
    }
    return nullptr;
}

StatsSeries &StatsChart::add(const StatsSeriesKey &key, bool showLabels)
{
    StatsSeries series;
    series.Title = key.Title;
    series.AddressType = key.AddressType;
    series.Type = key.Type;
    series.Color = paletteColor(m_colorsUsed++);
    series.ShowLabels = showLabels;
    m_series.push_back(std::move(series));
    touch();
    return m_series.back();
}

void StatsChart::clear()
{
    m_series.clear();
    m_colorsUsed = 0;
    touch();
}

void StatsChart::setShowLabels(bool show)
{
    for (StatsSeries &series : m_series)
        series.ShowLabels = show;
    touch();
}

quint32 StatsChart::paletteColor(qsizetype index)
{
    // Ten hues that stay apart from each other on white and for the common colour-vision
    // deficiencies; alarm red comes late so the first series never looks like an alarm.
    static constexpr std::array<quint32, 10> palette{
        0xFF1F77B4, // blue
        0xFFFF7F0E, // orange
        0xFF2CA02C, // green
        0xFF9467BD, // purple
        0xFF8C564B, // brown
        0xFF17BECF, // cyan
        0xFFE377C2, // pink
        0xFF7F7F7F, // grey
        0xFFBCBD22, // olive
        0xFFD62728, // red
    };
    return palette[size_t(index) % palette.size()];
}
