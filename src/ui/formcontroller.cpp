/*
 * Tracks whether a form is loaded and shown, and signals the changes to its view.
 */
#include "ui/formcontroller.h"

#include "api/handler.h"
#include "lang/language.h"

FormController::FormController(OrvaneHandlerClass &handler, int width, int height, QObject *parent)
    : QObject(parent)
    , h(handler)
    , m_width(width)
    , m_height(height)
{}

void FormController::show()
{
    // hide leaves this flag set, so loadedChanged comes with the first show only.
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
    if (m_shown)
        return;
    m_shown = true;
    // Runs before shownChanged, so that the texts are renewed by the time the view learns it is
    // shown.
    formActivate();
    emit shownChanged();
}

void FormController::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}

void FormController::formActivate()
{
    emit textsChanged();
}

void FormController::formClose()
{
    hide();
}

QString FormController::langText(const char *key)
{
    return OrvaneTranslateText(QLatin1String(key));
}
