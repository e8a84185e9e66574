#include "review/screens/payments_made_screen.h"

#include "documents/receipt.h"

#include <QTimer>

namespace velkor {

PaymentsMadeScreen::PaymentsMadeScreen(Desk desk, PaymentSummary makepay, Contract temp_con)
    : Screen(desk.window, "clooksum", "c-looksum", Dialog), desk_(desk), makepay_(std::move(makepay)),
      temp_con_(std::move(temp_con))
{
    using Column = GridColumn<SummaryRow>;
    auto* grid = new Grid<SummaryRow>({
        Column("Pmnt", &SummaryRow::pmnt, 54),
        Column("Comm", &SummaryRow::cash_rcpt_, 140),
        Column("Date", &SummaryRow::rcpt_dt, 92),
        Column("prin", &SummaryRow::sprin, 80),
        Column("int", &SummaryRow::sint, 70),
        Column("tot", &SummaryRow::stot, 80),
        Column("pen", &SummaryRow::spen, 64),
        Column("exc", &SummaryRow::sexc, 60),
        Column("PIF", &SummaryRow::paid_in_fu, 40),
        Column("bal", &SummaryRow::sbal, 88),
        Column("NSF", &SummaryRow::n_s_f, 40),
    });
    grid->setObjectName("makepay");
    grid->setRows(makepay_);
    grid->setMinimumSize(860, 420);
    setBody(growing(grid));
    setWayBack("Close this window");
    addAction(button("Print Payments", [this] { desk_.preview(paymentsMadeReport(makepay_, temp_con_)); }));
    // The list opens on the newest payment, so that the latest rows are in view, however many the window has room
    // for. A highlight fifteen rows from the end would scroll them out of view when fewer than fifteen fit.
    const int newest = int(makepay_.size()) - 1;
    QTimer::singleShot(0, grid, [grid, newest] { grid->goTo(newest); });
    startAt(grid);
}

} // namespace velkor
