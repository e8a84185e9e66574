/*
 * Sums a contract's payment lines after the down payment, per parcel and for the contract.
 * cgetamts first picks the lines that count, then walks the parcels, adding up their lines and
 * copying each parcel's own amounts beside the sums.
 */
#include "engine/amounts_paid.h"

namespace velkor {
namespace {

void add(ParcelPaid& paid, const PaymentLine& line)
{
    paid.ctl_no = line.ctl_no;
    paid.parcel_no = line.parcel_no;
    paid.principal += line.prin_rcvd;
    paid.interest += line.int_rcvd;
    paid.total += line.tot_rcvd;
    paid.penalty += line.penalty_la;
    paid.excess += line.excess;
}

} // namespace

AmountsPaid cgetamts(const QString& the_contract, std::span<const PaymentLine> lines, std::span<const Parcel> temp_prop,
                     const std::optional<QString>& the_seq)
{
    const QString number = the_contract.trimmed();
    std::vector<const PaymentLine*> afterDown;
    for (const PaymentLine& line : lines) {
        if (line.ctl_no.trimmed() == number && line.pmnt >= PaymentNumber(1))
            afterDown.push_back(&line);
    }

    AmountsPaid paid;
    for (const Parcel& parcel : temp_prop) {
        // The row exists before any line is matched, so a parcel without payments still gets one;
        // its ctl_no and parcel_no stay empty because only add sets them.
        ParcelPaid& row = paid.pay_array.emplace_back();
        for (const PaymentLine* line : afterDown) {
            if (line->parcel_no == parcel.parcel_no)
                add(row, *line);
        }
        row.tot_del_am = parcel.tot_del_am;
        row.down_payme = parcel.down_payme;
        row.owed_after = parcel.owed_after;
        row.payment_am = parcel.payment_am;
        row.tax_added = parcel.tax_added;
        row.chgdate = parcel.chgdate;
        row.balance_du = parcel.balance_du;
        // A parcel named by the_seq counts even when it is paid in full.
        const bool wanted = the_seq ? parcel.parcel_no == the_seq->trimmed() : !parcel.paid_in_fu;
        if (wanted) {
            paid.cttlprnpd += row.principal;
            paid.cttlintpd += row.interest;
            paid.cttlttlpd += row.total;
            paid.cttlpenpd += row.penalty;
            paid.cttlexcpd += row.excess;
        }
    }
    // Summed from the lines, not the rows, so neither the_seq nor paid_in_fu narrows it.
    for (const PaymentLine* line : afterDown)
        paid.allprinpaid += line->prin_rcvd;
    return paid;
}

} // namespace velkor
