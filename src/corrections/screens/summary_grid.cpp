/*
 * Builds the one payment grid that several screens share, with the caller choosing two captions
 * and whether the NSF column accepts clicks.
 */
#include "corrections/screens/summary_grid.h"

namespace velkor {

Grid<SummaryRow>* paymentSummaryGrid(bool nsfClickable, const QString& dateCaption, const QString& balanceCaption)
{
    // No parent is given here, so the caller has to place the grid in a widget that takes it over.
    // Each column reads its cell through a pointer to a SummaryRow member.
    auto* grid = new Grid<SummaryRow>({
        GridColumn<SummaryRow>("Pmnt", &SummaryRow::pmnt, 54),
        GridColumn<SummaryRow>("Comm", &SummaryRow::cash_rcpt_, 118),
        GridColumn<SummaryRow>(dateCaption, &SummaryRow::rcpt_dt, 92),
        GridColumn<SummaryRow>("prin", &SummaryRow::sprin, 70),
        GridColumn<SummaryRow>("int", &SummaryRow::sint, 60),
        GridColumn<SummaryRow>("tot", &SummaryRow::stot, 78),
        GridColumn<SummaryRow>("pen", &SummaryRow::spen, 58),
        GridColumn<SummaryRow>("exc", &SummaryRow::sexc, 50),
        GridColumn<SummaryRow>("PIF", &SummaryRow::paid_in_fu, 36),
        GridColumn<SummaryRow>(balanceCaption, &SummaryRow::sbal, 80),
        nsfClickable ? GridColumn<SummaryRow>::editing("NSF", &SummaryRow::n_s_f, 43)
                     : GridColumn<SummaryRow>("NSF", &SummaryRow::n_s_f, 43),
    });
    // Sets the same object name whichever captions are used, so a lookup by name works on any
    // screen showing this grid.
    grid->setObjectName("makepay");
    return grid;
}

} // namespace velkor
