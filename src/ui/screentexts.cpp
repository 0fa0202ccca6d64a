/*
 * Connects the language tables to Qt's translation of the QML texts.
 */
#include "ui/screentexts.h"

#include "lang/language.h"
#include "lang/tabletranslator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

void installScreenTexts(QQmlEngine &engine)
{
    // Owned by the application, so it goes with it.
    static QPointer<TableTranslator> translator;
    // The pointer turns null when the application deletes the translator.
    if (!translator) {
        translator = new TableTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator);
    }
    // The unique connection keeps repeated calls from retranslating one engine twice per change.
    QObject::connect(Language::notifier(), &LanguageNotifier::changed, &engine,
                     &QQmlEngine::retranslate, Qt::UniqueConnection);
}
