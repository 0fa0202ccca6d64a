#pragma once

// A screen that comes in a later version: its window exists, with its caption and a back
// button, and says plainly that the screen is not available yet. Nothing in it pretends to work.

#include "ui/formcontroller.h"

class PendingForm : public FormController
{
    Q_OBJECT
    Q_PROPERTY(QString notAvailableText READ notAvailableText NOTIFY textsChanged)
    Q_PROPERTY(QString backName READ backName NOTIFY textsChanged)

public:
    // captionKey: the language key of the window's caption.
    PendingForm(OrvaneHandlerClass &handler, const QString &captionKey, int width, int height,
                QObject *parent = nullptr);

    QString caption() const override;
    QString notAvailableText() const;
    QString backName() const;

    Q_INVOKABLE void backClick() { hide(); }

private:
    QString m_captionKey;
};
