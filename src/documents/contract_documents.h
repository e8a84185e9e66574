#pragma once

#include "engine/schedule.h"
#include "engine/working_copy.h"
#include "print/report.h"

namespace velkor {

/// One contract as its papers print it: the contract row, its parcels and taxes owed, and its schedule.
struct ContractPapers {
    CommonSettings office;
    Contract temp_con;
    std::vector<Parcel> temp_prop;
    std::vector<TaxLine> taxes;
    Schedule amort;
};

/// The contract of the greatest number, as text, with its parcels: what a template is tried on. None without one.
[[nodiscard]] std::optional<ContractPapers> newestContractPapers(Database& db, const CommonSettings& office);

/// The papers of the contract in hand, its schedule rebuilt from its stored terms; the taxes owed as the copy holds
/// them.
[[nodiscard]] ContractPapers contractPapers(const CommonSettings& office, const WorkingCopy& copy, QDate today);
/// The same, with the taxes owed as they are stored, by parcel and year: what the review screens print, whatever
/// road brought the contract in hand to them.
[[nodiscard]] ContractPapers storedContractPapers(Database& db, const CommonSettings& office, const WorkingCopy& copy,
                                                  QDate today);

/// Who prints the agreement: the new-contract wizard and the review screens know every customer's; the
/// pending-contract editor knows only Fenmark's, Carrowdale's and the standard one.
enum class AgreementPrinter { Wizard, Editor };
/// The installment agreement of the office's customer: its layouts, in the order they print.
[[nodiscard]] std::vector<Report> agreementReports(const ContractPapers& papers,
                                                   AgreementPrinter printer = AgreementPrinter::Wizard);
/// The taxes owed per parcel and tax year that the agreement covers; nothing when there are none.
[[nodiscard]] std::optional<Report> taxInstallmentAgreement(const ContractPapers& papers);
/// Who prints the schedule: the new-contract wizard and the two review screens choose their layouts apart.
enum class SchedulePrinter { Wizard, QuickReview, DetailReview };
/// The schedule of the whole contract when it has several parcels, then that of each parcel.
[[nodiscard]] std::vector<Report> paymentScheduleReports(const ContractPapers& papers,
                                                         SchedulePrinter printer = SchedulePrinter::Wizard);
/// One coupon for each instalment, several to a page.
[[nodiscard]] Report paymentCoupons(const ContractPapers& papers, AgreementPrinter printer = AgreementPrinter::Wizard);

/// The residence as the agreement states it: the mailing address when none was entered or it reads "same".
[[nodiscard]] QString residenceForAgreement(const Contract& temp_con);
/// "Parcel 100.1-1-7 (Ashby), tax year 2024: tax 500.00, interest 50.00, other charges 0.00; total 550.00", one for
/// each tax line: the taxes an agreement covers.
[[nodiscard]] QStringList taxYearLines(const ContractPapers& papers);
/// "ASHBY, Tax Map No. 12.3-4-5, BROOK, Tax Map No. 7.1-1-1"
[[nodiscard]] QString taxmapsOf(std::span<const Parcel> parcels);

} // namespace velkor
