#pragma once

// Where the program's window was and how large, kept between runs in the program's own user
// settings (not in the settings file of the service login). A window is placed where it was
// when that place is still on a screen; otherwise it keeps its size and is centred on the
// primary screen. Its place is written a moment after the operator moved or resized it, and
// when it goes.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

class QWindow;

class WindowPlacement : public QObject
{
public:
    // Kept in `file`; by default "window.ini" in the program's configuration folder.
    explicit WindowPlacement(QString file = defaultFile());
    ~WindowPlacement() override;

    static QString defaultFile();

    // Places the window as it was left (or at `size`, centred, the first time) and follows
    // its moves and resizes from then on.
    void keep(QWindow &window, QSize size);

    // What the file holds; an empty rectangle when it holds no usable place.
    QRect saved() const;
    // Writes the window's last place now (also when the window is gone already).
    void save();

private:
    QString m_file;
    QPointer<QWindow> m_window;
    QRect m_place;
    QTimer m_writeSoon;
};
