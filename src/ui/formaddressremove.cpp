/*
 * Publishes the address removal form through a file-local pointer that the constructor sets and
 * create gives to existingSingleton for QML.
 */
#include "ui/formaddressremove.h"

#include "ui/qmlsingleton.h"

namespace {
TFormAddressRemove *s_instance = nullptr;
}

TFormAddressRemove::TFormAddressRemove(OrvaneHandlerClass &handler, QObject *parent)
    : PendingForm(handler, QStringLiteral("LANG_DEL_ADDRESSES_CAPTION"), 648, 480, parent)
{
    s_instance = this;
}

TFormAddressRemove::~TFormAddressRemove()
{
    // Cleared only by the registered object, so a newer form stays registered.
    if (s_instance == this)
        s_instance = nullptr;
}

TFormAddressRemove *TFormAddressRemove::create(QQmlEngine *, QJSEngine *)
{
    return existingSingleton(s_instance);
}
