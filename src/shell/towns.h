#pragma once

#include "shell/profile.h"
#include "store/database.h"

namespace velkor {

struct Town {
    QString townname;
    QString townswis;     ///< the municipal code; empty where the customer has none
    QString secondColumn; ///< shown beside the name: Ashvane keeps its codes here

    bool operator==(const Town&) const = default;
};

/// The towns that the customer's parcels lie in. Empty when they come from `swis` and it has none.
[[nodiscard]] std::vector<Town> townsOf(Profile profile, Database& db);

} // namespace velkor
