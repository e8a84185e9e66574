#pragma once

#include "engine/payment_summary.h"
#include "print/report.h"
#include "shell/session.h"
#include "store/contract_tables.h"

// What the Fenmark office needed once of its own data.
namespace velkor {

/// The older column types that the Fenmark data came in have long been brought to the current layout, and turning
/// them back would cut names and make contract numbers numbers. So this only brings an older office up to date,
/// and answers false, changing nothing, when the tables are in the current layout already.
bool convertFenmarkData(Session& session);

/// Every contract's owner, contact and address in capitals, the notes included. Answers how many rows changed.
int upperCaseNames(Session& session);

/// The amounts at creation of every contract and parcel become the present amounts.
void fillOriginalAmounts(Session& session);

/// The contract staged to replace its stored rows: the contract number of the first row of `fcon` along the table
/// search path; empty when there is none.
[[nodiscard]] QString stagedContract(Session& session);
/// Every row of the staged contract in `contract`, `prop_det`, `amtsowed` and `payhist` is deleted, and the staged
/// rows take their place: the row of `fcon` with its notes, that of `fprop`, the first two of `famts` and the first
/// four of `fpay`. The staged files are removed once the change is stored, so that it is not made twice.
/// Answers how many rows were added.
int replaceStagedContract(Session& session);

/// The payment lines whose penalty is counted in their total but whose interest does not hold it; on the layout
/// `cpayhisttmp`.
[[nodiscard]] std::vector<PaymentLine> latePenaltyLines(Session& session);
[[nodiscard]] Report latePenaltyReport(const std::vector<PaymentLine>& lines);
/// Adds each line's penalty to its interest; answers how many lines changed.
int fixLatePenaltyLines(Session& session, const std::vector<PaymentLine>& lines);

/// One payment of a contract with its split worked out again from the contract's terms: regular interest on the
/// balance before it, the rest of its regular total as principal, and its late and penalty interest.
struct RecomputedPayment {
    SummaryRow paid;
    Money Nprin;
    Money Nint;
    Money Ntot;
    Money Npen;
    Money Nlat;
    Decimal Nrat;
    int Nnap = 0; ///< payments a year
    Money Npbal;  ///< the balance the contract started from
};

/// The payments of the contracts paid after the older program's overpayment fault, recomputed. Nothing is stored.
/// A contract whose instalment is not its parcels' or that has a payment in full is left out.
[[nodiscard]] std::vector<RecomputedPayment> recomputeOverpayments(Session& session);
/// Those received after the fault whose principal the recomputation moves by 0.50 or more, on `fix_payments`.
[[nodiscard]] Report overpaymentReport(const std::vector<RecomputedPayment>& payments);

} // namespace velkor
