/*
 * Remembers a window's position and size in an ini file and restores them. keep() places the
 * window and then follows its moves and resizes; each change updates the place in memory and
 * restarts a short timer, and save() writes the file when the timer runs out or at destruction.
 */
#include "ui/windowplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

namespace {

const QString kX = QStringLiteral("window/x");
const QString kY = QStringLiteral("window/y");
const QString kWidth = QStringLiteral("window/width");
const QString kHeight = QStringLiteral("window/height");

// Whether enough of the window's top would be on some screen for the operator to take it.
bool reachable(const QRect &place)
{
    // Only the top strip, at most 48 high, counts, since a window is dragged by its top.
    const QRect top(place.x(), place.y(), place.width(), std::min(place.height(), 48));
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(top);
        // One screen must show 100 of the width by itself, or all of a narrower window. With a
        // screen starting at 0, a window 800 wide passes at x -700 but not at -740.
        if (shared.width() >= std::min(100, place.width()) && shared.height() > 0)
            return true;
    }
    return false;
}

} // namespace

WindowPlacement::WindowPlacement(QString file)
    : m_file(std::move(file))
{
    m_writeSoon.setSingleShot(true);
    m_writeSoon.setInterval(500);
    connect(&m_writeSoon, &QTimer::timeout, this, &WindowPlacement::save);
}

WindowPlacement::~WindowPlacement()
{
    // A change made within the last half second is still waiting for the timer and would otherwise
    // be lost.
    if (m_writeSoon.isActive())
        save();
}

QString WindowPlacement::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("window.ini"));
}

QRect WindowPlacement::saved() const
{
    const QSettings file(m_file, QSettings::IniFormat);
    bool ok[4] = {};
    const QRect place(file.value(kX).toInt(&ok[0]), file.value(kY).toInt(&ok[1]),
                      file.value(kWidth).toInt(&ok[2]), file.value(kHeight).toInt(&ok[3]));
    // One missing or non-numeric value, or a size that is not positive, discards the whole place;
    // keep() recognises the empty rectangle.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || place.width() <= 0 || place.height() <= 0)
        return {};
    return place;
}

void WindowPlacement::keep(QWindow &window, QSize size)
{
    m_window = &window;
    const QRect place = saved();
    // The saved size is fitted to the window's limits and is used even when the saved position is
    // not reachable.
    if (!place.isEmpty())
        size = place.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    window.resize(size);
    if (!place.isEmpty() && reachable(QRect(place.topLeft(), size))) {
        window.setPosition(place.topLeft());
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window: 800 high in an area of 1040 starts 120 down. A window taller than
        // the area starts at its top edge.
        window.setPosition(area.x() + (area.width() - size.width()) / 2,
                           area.y() + std::max(0, (area.height() - size.height()) / 2));
    }
    const auto changed = [this] {
        // A maximised or full-screen window keeps the place it had before.
        if (!m_window || (m_window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        m_place = QRect(m_window->position(), m_window->size());
        // Starting again resets the 500 ms, so a drag is written once, after it pauses.
        m_writeSoon.start();
    };
    m_place = QRect(window.position(), window.size());
    connect(&window, &QWindow::xChanged, this, changed);
    connect(&window, &QWindow::yChanged, this, changed);
    connect(&window, &QWindow::widthChanged, this, changed);
    connect(&window, &QWindow::heightChanged, this, changed);
}

void WindowPlacement::save()
{
    m_writeSoon.stop();
    if (m_place.isEmpty())
        return;
    // QSettings needs a folder it can write to, which may not exist on a first run.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings file(m_file, QSettings::IniFormat);
    file.setValue(kX, m_place.x());
    file.setValue(kY, m_place.y());
    file.setValue(kWidth, m_place.width());
    file.setValue(kHeight, m_place.height());
    file.sync();
}
