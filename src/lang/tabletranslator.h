#pragma once

// The translator the screens' texts come through: qsTr("LANG_…") in the QML, and any
// QCoreApplication::translate() of a language key, answers with the key's text in the current
// language (see language.h). Installed once on the application.

#include <QTranslator>

class TableTranslator : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    // The text of `sourceText` when it is a language key ("LANG_…") the tables have; an empty
    // text otherwise, so that Qt goes on to the next translator or shows the source text. The
    // context, the disambiguation and the count do not matter.
    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    // Never empty: the tables always hold the texts.
    bool isEmpty() const override { return false; }
};
