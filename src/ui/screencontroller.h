#pragma once

// What every screen's controller shares: the screen is shown and hidden by its controller, its
// page is loaded the first time it is shown, and it is told each time it becomes the active
// page (its texts that were built from the language tables are built again then).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Handler;

class ScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen's controller is made by the program")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
    Q_PROPERTY(int pageWidth READ pageWidth CONSTANT)
    Q_PROPERTY(int pageHeight READ pageHeight CONSTANT)

public:
    ScreenController(Handler &handler, int width, int height, QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    // True once the window was shown; its QML stays loaded from then on.
    bool isLoaded() const { return m_loaded; }
    virtual QString caption() const { return QString(); }
    int pageWidth() const { return m_width; }
    // The handler whose state the screen shows.
    Handler &handler() const { return h; }
    int pageHeight() const { return m_height; }

    void show();
    void hide();

    // The text of a language key in the session's current language.
    static QString langText(const char *key);

    // The page came on top again, or its window got the keyboard back: set the texts of its
    // controls.
    Q_INVOKABLE virtual void pageActivated();
    // The user closed the window with its close button.
    Q_INVOKABLE virtual void windowClosed();

signals:
    void shownChanged();
    void loadedChanged();
    void textsChanged();

protected:
    Handler &h;

private:
    int m_width;
    int m_height;
    bool m_shown = false;
    bool m_loaded = false;
};
