/*
 * Builds one kind of full-screen table editor and opens it over four stored tables. A browse
 * function fills in a description and passes it to open(), which constructs a TableBrowser and
 * runs it. The constructor turns the description into a grid, a pager and those tools the
 * description asks for. Cell edits and the delete button both end in edited(), which checks the
 * guard, if there is one, and then stores the row. The line editor is called directly with the
 * typed password instead. After a deletion or a line edit, refresh() reads the rows again around
 * the current one.
 */
#include "admin/screens/table_browser.h"

#include "admin/row_edits.h"
#include "admin/screens/record_editor.h"
#include "base/text.h"
#include "shell/guard.h"

namespace velkor {

// The base class reads the name and heading before the description is moved into its member. The
// pager is then built from description_, not from the parameter, which is already moved from by
// that time; this relies on description_ being declared ahead of pager_ in the class.
template <class Row>
TableBrowser<Row>::TableBrowser(Desk desk, BrowserDescription<Row> description)
    : Screen(desk.window, description.name, description.heading), desk_(desk), description_(std::move(description)),
      pager_(desk.session.db(), *description_.table, description_.tag, description_.rows, true)
{
    // The mark is a member of StoredRow, so this column can be put first for every row type
    // without the descriptions having to list it.
    std::vector<GridColumn<Row>> columns{GridColumn<Row>::editing("Deleted", &StoredRow::deleted, 70)};
    columns.insert(columns.end(), description_.columns.begin(), description_.columns.end());
    grid_ = new Grid<Row>(std::move(columns));
    grid_->setObjectName("rows");
    grid_->onEdited([this](const Row& before, const Row& after) { edited(before, after); });

    std::vector<Item> tools;
    if (description_.findWidth >= 0) {
        // A width of 0 means no limit, and the box then takes up to 32767 characters, the usual
        // maximum of a Qt line edit. The payments browser asks for 10, the contracts browser for
        // 0, and the default of -1 leaves the box out, so find_ stays null.
        find_ = new TextField(description_.findWidth > 0 ? description_.findWidth : 32767);
        // There is no search button: leaving the box starts the search.
        find_->onLeft([this] { find(); });
        tools.emplace_back(captioned({{"Contract # to find", find_}}));
    }
    // Without a guard password_ stays null, which is why its uses test the pointer before reading
    // a value.
    if (description_.guard) {
        password_ = new TextField(10, TextField::Password);
        tools.emplace_back(captioned({{"Password", password_}}));
    }
    tools.emplace_back(spare);
    if (description_.deleteItem) {
        tools.emplace_back(button("Delete Highlited item", [this] {
            if (const Row* row = grid_->current()) {
                // The mark is set on a copy, so edited() still receives the row as it was along
                // with the row as it is to be. If the guard refuses, the exception leaves before
                // refresh() and nothing has been stored.
                Row marked = *row;
                marked.deleted = true;
                edited(*row, marked);
                refresh();
            }
        }));
    }
    if (description_.editLine) {
        tools.emplace_back(button("Edit Selected Line", [this] {
            if (const Row* row = grid_->current()) {
                // This path does not go through edited(), so the typed password is handed on for
                // editLine to deal with. The editor may have changed the stored row, hence the
                // refresh afterwards.
                description_.editLine(desk_, *row, password_ ? password_->value() : QString());
                refresh();
            }
        }));
    }
    setBody(column({row(tools), growing(grid_)}));
    setWayBack("Return to Previous Screen");
    grid_->showFirstPage(pager_);
}

template <class Row>
void TableBrowser<Row>::edited(const Row& before, const Row& after)
{
    Session& session = desk_.session;
    // The guard is asked again at each edit, so the password has to be in the box whenever a cell
    // is changed. An empty box is tested like any other entry. Throwing here, ahead of the store,
    // keeps a refused change out of the table.
    if (description_.guard && !guardAccepts(session, *description_.guard, password_ ? password_->value() : QString()))
        throw Refusal("Bad Password", "Velkor");
    storeEditedRow(session, *description_.table, before, after);
}

template <class Row>
void TableBrowser<Row>::find()
{
    // With a fixed width, leading blanks count as part of the number and only trailing ones are
    // dropped; without a limit both ends are trimmed. Typing "  123 " therefore looks for "  123"
    // among the payments but for "123" among the contracts. An empty box is not skipped: it
    // searches for the empty string.
    const QString typed = description_.findWidth > 0 ? withoutTrailingBlanks(find_->value()) : find_->value().trimmed();
    // The value is looked up in the order of the description's tag, so a browser with a find box
    // needs a tag that sorts by contract number, as "contract" does for both that have one.
    grid_->showPageFrom(pager_, Value(typed));
}

// Rebuilds the rows around the current one from the table, so that a stored change shows while the
// user keeps the same place in the grid.
template <class Row>
void TableBrowser<Row>::refresh()
{
    const Row* row = grid_->current();
    // With no current row, as in an empty grid, there is no place to keep, so the browser starts
    // again from the first page.
    if (!row)
        return grid_->showFirstPage(pager_);
    // The position doubles as the number of rows to fetch ahead of the current one. At index 3,
    // three earlier rows are asked for and take indexes 0 to 2, so the current row lands on index
    // 3 again.
    const int at = grid_->currentRow();
    std::vector<Row> rows = pager_.before(*row, at);
    // The row itself is read again by its record number, which finds it even when the edit changed
    // the column the table is ordered by.
    const auto again = storedRow(desk_.session.db(), *description_.table, row->recno);
    const auto later = pager_.after(*row, 100);
    // If the stored row is no longer found, this adds nothing and the later rows close up behind
    // the earlier ones.
    rows.insert(rows.end(), again.begin(), again.end());
    rows.insert(rows.end(), later.begin(), later.end());
    // This comes last because the calls above still read through row, which points to the grid's
    // current row, and the grid is given new rows here.
    grid_->showAround(pager_, std::move(rows), at);
}

namespace {

// The browser is a temporary that lives until run() returns, so the handlers that captured its
// address stay valid while the screen is open. The template's members are defined in this file, so
// a browser for a further row type has to be opened from here as well.
template <class Row>
void open(Desk desk, BrowserDescription<Row> description)
{
    TableBrowser<Row>(desk, std::move(description)).run();
}

} // namespace

// Without a guard, edits are stored with no password asked. A parcel can be marked deleted by the
// button or in the "Deleted" column, and both take the same path.
void browseParcels(Desk desk)
{
    using Column = GridColumn<Parcel>;
    open<Parcel>(desk, {.name = "brow_prop",
                        .heading = "form brow_prop",
                        .table = &tables::prop_det,
                        .tag = "printkey",
                        .columns = {Column::editing("Parcel #", &Parcel::parcel_no),
                                    Column::editing("Contract #", &Parcel::ctl_no, 160),
                                    Column::editing("PIF", &Parcel::paid_in_fu, 70)},
                        .deleteItem = true});
}

// Offers no find box and no buttons for rows, so a tax line is deleted or brought back through its
// "Deleted" column.
void browseTaxesOwed(Desk desk)
{
    using Column = GridColumn<TaxLine>;
    open<TaxLine>(desk, {.name = "brow_amt",
                         .heading = "form brow_amt",
                         .table = &tables::amtsowed,
                         .tag = "parc",
                         .columns = {Column::editing("Ctl_no", &TaxLine::ctl_no, 120),
                                     Column::editing("Parcel_no", &TaxLine::parcel_no),
                                     Column::editing("Yr_owed", &TaxLine::yr_owed, 90),
                                     Column::editing("Tax_owed", &TaxLine::tax_owed, 120),
                                     Column::editing("Int_owed", &TaxLine::int_owed, 120),
                                     Column::editing("Other_owed", &TaxLine::other_owed, 120),
                                     Column::editing("Tot_by_yr_", &TaxLine::tot_by_yr_, 120)}});
}

void browsePayments(Desk desk, const std::optional<QString>& ctl_no)
{
    using Column = GridColumn<PaymentLine>;
    // The number goes into the restriction as it was given, blanks included, while the heading
    // below shows it trimmed. Without a number the heading names no contract.
    const Where rows = rowsOfContract(ctl_no);
    open<PaymentLine>(desk, {.name = "brow_payhist",
                             .heading = ctl_no ? "Payment Data of Contract " + ctl_no->trimmed() : "Payment Data",
                             .table = &tables::payhist,
                             .tag = "contract",
                             .columns = {Column::editing("Ctl_no", &PaymentLine::ctl_no, 90),
                                         Column::editing("Parcel_no", &PaymentLine::parcel_no, 150),
                                         Column::editing("Pmnt", &PaymentLine::pmnt, 70),
                                         Column::editing("Rcpt_dt", &PaymentLine::rcpt_dt, 100),
                                         Column::editing("Tot_rcvd", &PaymentLine::tot_rcvd, 95),
                                         Column::editing("Penalty_la", &PaymentLine::penalty_la, 95),
                                         Column::editing("Prin_rcvd", &PaymentLine::prin_rcvd, 95),
                                         Column::editing("Int_rcvd", &PaymentLine::int_rcvd, 95),
                                         Column::editing("PIF", &PaymentLine::paid_in_fu, 50),
                                         Column::editing("Balance_du", &PaymentLine::balance_du, 100),
                                         Column::editing("NSF", &PaymentLine::n_s_f, 50),
                                         Column::editing("Cash_rcpt_", &PaymentLine::cash_rcpt_)},
                             .rows = rows,
                             .findWidth = 10,
                             .guard = GuardedAction::EditPaymentLine,
                             .editLine = [rows](Desk at, const PaymentLine& line, const QString& password) {
                                 // The one "Password" box serves both the guard on the cells and
                                 // this editor. The editor also gets the same restriction as the
                                 // grid, so both work on the same set of lines.
                                 editPaymentLine(at, line, password, rows);
                             }});
}

// The find box has no length limit here, so the number is trimmed at both ends before the search.
// The member default_ carries its underscore because the plain word is reserved in C++.
void browseContracts(Desk desk)
{
    using Column = GridColumn<Contract>;
    open<Contract>(desk, {.name = "brow_contract",
                          .heading = "Contract Data",
                          .table = &tables::contract,
                          .tag = "contract",
                          .columns = {Column::editing("Entry_yr", &Contract::entry_yr, 80),
                                      Column::editing("Ctl_no", &Contract::ctl_no, 90),
                                      Column::editing("Last_name", &Contract::last_name, 160),
                                      Column::editing("First_name", &Contract::first_name, 140),
                                      Column::editing("Contact", &Contract::contact, 140),
                                      Column::editing("Addr_1", &Contract::addr_1, 180),
                                      Column::editing("Addr_2", &Contract::addr_2, 180),
                                      Column::editing("City_town", &Contract::city_town, 140),
                                      Column::editing("State", &Contract::state, 60),
                                      Column::editing("Zip5", &Contract::zip5, 70),
                                      Column::editing("Zip4", &Contract::zip4, 60),
                                      Column::editing("Phone", &Contract::phone, 120),
                                      Column::editing("Contact_no", &Contract::contact_no, 200),
                                      Column::editing("Execution_", &Contract::execution_, 100),
                                      Column::editing("P_start_da", &Contract::p_start_da, 100),
                                      Column::editing("Tot_del_am", &Contract::tot_del_am, 110),
                                      Column::editing("Down_p", &Contract::down_p, 100),
                                      Column::editing("Next_due_d", &Contract::next_due_d, 100),
                                      Column::editing("Owed_aft_d", &Contract::owed_aft_d, 110),
                                      Column::editing("Term_of_ag", &Contract::term_of_ag, 90),
                                      Column::editing("Pay_freq", &Contract::pay_freq, 100),
                                      Column::editing("Num_p", &Contract::num_p, 70),
                                      Column::editing("Int_rate", &Contract::int_rate, 80),
                                      Column::editing("Payment_am", &Contract::payment_am, 100),
                                      Column::editing("Paid_in_fu", &Contract::paid_in_fu, 80),
                                      Column::editing("Last_p_dat", &Contract::last_p_dat, 100),
                                      Column::editing("Last_p_no", &Contract::last_p_no, 90),
                                      Column::editing("Balance_du", &Contract::balance_du, 110),
                                      Column::editing("Resi_addr", &Contract::resi_addr, 180),
                                      Column::editing("Owner", &Contract::owner, 180),
                                      Column::editing("Tax_added", &Contract::tax_added, 100),
                                      Column::editing("Chgdate", &Contract::chgdate, 100),
                                      Column::editing("Offset", &Contract::offset, 70),
                                      Column::editing("Orgtot", &Contract::orgtot, 100),
                                      Column::editing("Orgdwn", &Contract::orgdwn, 100),
                                      Column::editing("Orgowd", &Contract::orgowd, 100),
                                      Column::editing("Default", &Contract::default_, 100),
                                      Column::editing("Bankrupt", &Contract::bankrupt, 80),
                                      Column::editing("Defer", &Contract::defer, 70),
                                      Column::editing("Address_4", &Contract::address_4, 180)},
                          .findWidth = 0});
}

} // namespace velkor
