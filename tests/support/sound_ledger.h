#pragma once

#include "engine/ledger_check.h"

#include <gtest/gtest.h>

namespace velkor::testing {

/// Whether the stored contract agrees with its payment history; the failure names every disagreement.
inline ::testing::AssertionResult soundLedger(Database& db, const QString& ctl_no)
{
    const LedgerCheck check = checkLedger(db, ctl_no);
    if (check.sound())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "contract " << ctl_no.toStdString() << " disagrees with its history:\n"
                                         << check.report().toStdString();
}

} // namespace velkor::testing
