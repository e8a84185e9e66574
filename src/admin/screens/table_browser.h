#pragma once

#include "forms/fields.h"
#include "forms/grid.h"
#include "forms/screen.h"
#include "shell/guard.h"
#include "shell/screens/desk.h"
#include "store/contract_tables.h"

namespace velkor {

/// What tells one browser from another: the table and its order, the columns, and what the screen offers beside.
template <class Row>
struct BrowserDescription {
    QString name;
    QString heading;
    const Table<Row>* table = nullptr;
    QString tag; ///< the order of the rows
    std::vector<GridColumn<Row>> columns;
    Where rows;              ///< all of them unless restricted
    int findWidth = -1;      ///< "Contract # to find": -1 for none, 0 for no limit
    bool deleteItem = false; ///< "Delete Highlited item"
    /// The cells may be changed only behind this guard's password, typed into the screen's "Password" box.
    std::optional<GuardedAction> guard;
    /// Opens a whole row for editing.
    std::function<void(Desk, const Row&, const QString& password)> editLine;
};

/// A full screen over a stored table, rows marked deleted included, in which rows are corrected where they stand.
/// Every change is stored as the cell is left; the mark column deletes a row or brings it back.
template <class Row>
class TableBrowser : public Screen {
public:
    TableBrowser(Desk desk, BrowserDescription<Row> description);

private:
    void edited(const Row& before, const Row& after);
    void find();
    void refresh();

    Desk desk_;
    BrowserDescription<Row> description_;
    Pager<Row> pager_;
    Grid<Row>* grid_;
    TextField* find_ = nullptr;
    TextField* password_ = nullptr;
};

/// `brow_prop`: the parcels by parcel number.
void browseParcels(Desk desk);
/// `brow_amt`: the taxes owed by parcel number.
void browseTaxesOwed(Desk desk);
/// `brow_payhist`: the payment lines by contract number; of one contract only when it is given, as "Edit Payment
/// Data" of the quick review screen asks.
void browsePayments(Desk desk, const std::optional<QString>& ctl_no = std::nullopt);
/// `brow_contract`: the contracts by number.
void browseContracts(Desk desk);

} // namespace velkor
