#include "model/statschart.h"

#include <array>

StatsSeries *StatsChart::find(const QString &title)
{
    for (StatsSeries &series : m_series) {
        if (series.Title == title)
            return &series;
    }
    return nullptr;
}

StatsSeries &StatsChart::add(const QString &title, bool showLabels)
{
    StatsSeries series;
    series.Title = title;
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
