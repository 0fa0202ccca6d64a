#include "model/userrecords.h"

#include <algorithm>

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

bool UserRecords::removeFirstNamed(const QString &name)
{
    const auto found = std::find_if(m_users.begin(), m_users.end(),
                                    [&name](const auto &user) { return user->Username == name; });
    if (found == m_users.end())
        return false;
    m_users.erase(found);
    return true;
}
