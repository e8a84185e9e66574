#pragma once

#include <QString>

namespace velkor {

class Database;

/// `creindex`: removes the rows marked deleted from the contract tables for good, builds every tag anew, and builds
/// the open batches anew from the payment history. All or nothing.
void creindex(Database& db);

} // namespace velkor
