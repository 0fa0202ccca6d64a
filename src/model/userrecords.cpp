#include "model/userrecords.h"

#include "core/text.h"

const std::array<QString, RightsTableSize> &RightsTable()
{
    static const std::array<QString, RightsTableSize> table = TextTable<RightsTableSize>({
        "CUSTOMER_ADMIN",
        "VIEW_SITES",
        "EDIT_SITES",
        "CONTROL_SITES",
    });
    return table;
}
