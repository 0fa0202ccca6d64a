/*
 * Builds the table of offered rights once, on the first call, and returns that same array
 * afterwards; the 46 entries after the fourth stay empty strings.
 */
#include "model/userrecords.h"

const std::array<QString, RightsTableSize> &RightsTable()
{
    static const std::array<QString, RightsTableSize> table = [] {
        static const char *const rights[] = {
            "CUSTOMER_ADMIN",
            "VIEW_SITES",
            "EDIT_SITES",
            "CONTROL_SITES",
        };
        std::array<QString, RightsTableSize> filled;
        for (size_t i = 0; i < std::size(rights); ++i)
            filled[i] = QLatin1String(rights[i]);
        return filled;
    }();
    return table;
}
