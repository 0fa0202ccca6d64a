/*
 * Keeps a screen's shown and loaded states and signals only real changes: a second show() or
 * hide() in a row emits nothing.
 */
#include "ui/screencontroller.h"

#include "api/handler.h"
#include "lang/language.h"

ScreenController::ScreenController(Handler &handler, int width, int height, QObject *parent)
    : QObject(parent)
    , h(handler)
    , m_width(width)
    , m_height(height)
{}

void ScreenController::show()
{
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
    if (m_shown)
        return;
    m_shown = true;
    // m_shown is set before this call, so overrides already find isShown() true, and the texts are
    // renewed before shownChanged goes out.
    pageActivated();
    emit shownChanged();
}

void ScreenController::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}

void ScreenController::pageActivated()
{
    emit textsChanged();
}

void ScreenController::windowClosed()
{
    hide();
}

QString ScreenController::langText(const char *key)
{
    return OrvaneTranslateText(QLatin1String(key));
}
