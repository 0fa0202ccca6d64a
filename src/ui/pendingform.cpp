/*
 * Each text is translated when it is asked for and none is stored, so reading it again after
 * textsChanged follows the language; for the caption only the key is kept.
 */
#include "ui/pendingform.h"

#include "core/handler.h"

PendingForm::PendingForm(OrvaneHandlerClass &handler, const QString &captionKey, int width,
                         int height, QObject *parent)
    : FormController(handler, width, height, parent)
    , m_captionKey(captionKey)
{}

QString PendingForm::caption() const
{
    return OrvaneTranslateText(m_captionKey);
}

QString PendingForm::notAvailableText() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_NOT_AVAILABLE_YET"));
}

QString PendingForm::backName() const
{
    return OrvaneTranslateText(QStringLiteral("LANG_BACK"));
}
