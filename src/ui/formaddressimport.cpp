/*
 * Keeps a file-local pointer to the address import form, which create passes to existingSingleton
 * when QML asks for the singleton.
 */
#include "ui/formaddressimport.h"

#include "ui/qmlsingleton.h"

namespace {
TFormAddressImport *s_instance = nullptr;
}

TFormAddressImport::TFormAddressImport(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_IMPORT_ADDRESSES"), 648, 480, parent)
{
    s_instance = this;
}

TFormAddressImport::~TFormAddressImport()
{
    // A later instance may have taken the pointer over; then it stays.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormAddressImport *TFormAddressImport::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
