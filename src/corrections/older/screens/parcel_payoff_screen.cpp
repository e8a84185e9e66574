/*
 * Lists a contract's parcels with their amounts and starts a payoff of all of them or of the
 * current row. The calculations and the posting belong to the `ParcelPayoffSheet`, which the
 * screen holds by reference; the screen supplies the pay date and the row. After either payoff
 * `afterPayoff` reloads the grid from the sheet, clears the amount fields and previews a report if
 * the sheet has one.
 */
#include "corrections/older/screens/parcel_payoff_screen.h"

#include <QPlainTextEdit>

namespace velkor {
namespace {

Grid<ParcelToPay>* parcelGrid()
{
    using Column = GridColumn<ParcelToPay>;
    auto* grid = new Grid<ParcelToPay>({
        Column("Town", &ParcelToPay::town, 120),
        Column("Tax Id", &ParcelToPay::parcel_no, 140),
        Column("Starting Balance", &ParcelToPay::start_bal, 145).totalled(),
        Column("Remaining Balance", &ParcelToPay::remain_bal, 160).totalled(),
        Column("Interest", &ParcelToPay::int_, 90).totalled(),
        Column("Penalty", &ParcelToPay::pen_py_int, 90).totalled(),
        Column("Total Due", &ParcelToPay::totdue, 110).totalled(),
        Column("Total Due with Penalty", &ParcelToPay::totpendue, 190).totalled(),
    });
    grid->setObjectName("myParcels");
    // A parcel with nothing left to pay is shown grey.
    grid->colourRows([](const ParcelToPay& parcel) {
        // The remaining balance alone decides: a parcel with interest or penalty but a zero
        // balance is grey, and one with a negative balance stays white.
        return parcel.remain_bal.isZero() ? QColor(0xE4, 0xE7, 0xEB) : QColor(Qt::white);
    });
    return grid;
}

} // namespace

ParcelPayoffScreen::ParcelPayoffScreen(Desk desk, ParcelPayoffSheet& sheet)
    : Screen(desk.window, "cpayoff2", "Payoff Calculations"), desk_(desk), sheet_(sheet), grid_(parcelGrid()),
      principal_(new MoneyField), interest_(new MoneyField), penalty_(new MoneyField), total_(new MoneyField),
      payDate_(new DateField(desk.session.clock.today()))
{
    const Contract& con = sheet.copy().temp_con;
    auto* paid = checkBox("Paid In Full", con.paid_in_fu);
    paid->setEnabled(false);
    auto* address = new QPlainTextEdit(sheet.addressBlock());
    address->setObjectName("address");
    address->setReadOnly(true);
    address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines of text plus 24 pixels around them; the scroll bar is switched off.
    address->setFixedHeight(address->fontMetrics().lineSpacing() * 3 + 24);
    auto* owner =
        row({captioned({{"Contract", new Readout(sheet.copy().the_contract())}}), paid, growing(address), spare});
    // The principal still due is derived here: 1,000.00 after the down payment less 400.00 paid
    // shows 600.00.
    auto* figures =
        row({captioned({{"Total Delinquent Amount", new Readout(con.tot_del_am)},
                        {"Down Payment Paid", new Readout(con.down_p)}}),
             captioned({{"Principle due after down payment", new Readout(sheet.principalAfterDown())},
                        {"Total Principle Paid after down payment", new Readout(sheet.principalPaid())}}),
             captioned({{"Total Principle Amount Due", new Readout(sheet.principalAfterDown() - sheet.principalPaid())},
                        {"Next Payment Due on", new Readout(con.next_due_d)}}),
             spare});
    principal_->setReadOnly(true);
    total_->setReadOnly(true);
    // The total is read-only and follows the two open fields, so leaving either one has to add it
    // up again.
    interest_->onLeft([this] { sumAmount(); });
    penalty_->onLeft([this] { sumAmount(); });
    payDate_->setObjectName("Pay Date");
    auto* amounts = column({row({captioned({{"Total Principle Due", principal_}}), captioned({{"Interest", interest_}}),
                                 captioned({{"Penalty", penalty_}}), captioned({{"Total Amount", total_}}),
                                 captioned({{"Pay Date", payDate_}}), spare}),
                            label("You can change the interest and penalty amounts if needed.", "note")});
    all_ = button("Payoff All", [this] { payoffAll(); });
    selected_ = button(
        "Payoff Selected", [this] { payoffSelected(); }, "primary");
    setBody(column({group("Contract", owner), group("Amounts", figures), growing(grid_), group("Payoff", amounts)}));
    back_ = setWayBack("Return to\nMain Screen");
    back_->setShortcut(QKeySequence("Alt+R"));
    addAction(all_);
    addAction(selected_);
    grid_->setRows(sheet.myParcels());
    // A click on any column but the last shows the parcel's amounts.
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& cell) {
        // Tied to the column order in `parcelGrid`: of its eight columns, 0 to 6 answer a click
        // and 7 does not. A column added at the end would take over the exception.
        if (cell.column() < grid_->model()->columnCount() - 1)
            show(grid_->current());
    });
    startAt(grid_);
}

void ParcelPayoffScreen::show(const ParcelToPay* parcel)
{
    if (!parcel)
        return;
    // The total is taken from the row as the sheet worked it out; `sumAmount` replaces it once
    // interest or penalty is left.
    principal_->setValue(parcel->remain_bal);
    interest_->setValue(parcel->int_);
    penalty_->setValue(parcel->pen_py_int);
    total_->setValue(parcel->totpendue);
}

void ParcelPayoffScreen::sumAmount()
{
    // A principal of 500.00 with interest 10.00 and penalty 5.00 gives 515.00.
    total_->setValue(interest_->value() + penalty_->value() + principal_->value());
}

void ParcelPayoffScreen::payoffAll()
{
    if (desk_.window.message("This will payoff the entire contract. Are you sure you want to do this?",
                             "Payoff Entire Contract", Icon::Question, {"Yes", "No"}, "No")
        != "Yes")
        return;
    // Should the sheet throw, `afterPayoff` is skipped and the grid and fields stay as they were.
    sheet_.payoffAll(payDate_->value());
    afterPayoff();
}

void ParcelPayoffScreen::payoffSelected()
{
    // The row is checked while still signed, as -1 turned into `size_t` would be a huge index. The
    // index is a position in `myParcels()`, so the grid has to keep the sheet's order.
    const int current = grid_->currentRow();
    if (current < 0)
        return;
    sheet_.payoffSelected(size_t(current), payDate_->value());
    afterPayoff();
}

void ParcelPayoffScreen::afterPayoff()
{
    // The rows are fetched again because the payoff changed what the parcels owe. The fields go to
    // zero since they described a row as it was before.
    grid_->setRows(sheet_.myParcels());
    for (MoneyField* field : {principal_, interest_, penalty_, total_})
        field->setValue(Money());
    // With nothing left to pay off both payoff buttons are closed, and the way back is coloured as
    // the remaining step.
    if (sheet_.finished()) {
        all_->setEnabled(false);
        selected_->setEnabled(false);
        back_->setProperty("role", "warning");
        back_->setStyleSheet("color: #B3261E; font-weight: 700;");
    }
    // The preview comes last, when the grid and buttons already show the state after the payoff.
    if (auto report = sheet_.transmittalReport())
        desk_.preview(std::move(*report));
}

void runParcelPayoff(Desk desk, const QString& ctl_no)
{
    // Declared before the screen, which keeps a reference to it, so that the sheet outlives it.
    ParcelPayoffSheet sheet(desk.session, ctl_no);
    ParcelPayoffScreen(desk, sheet).run();
}

} // namespace velkor
