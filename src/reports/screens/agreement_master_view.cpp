/*
 * Shows the stored contracts in a grid that takes its columns from the table definition, so the
 * two cannot drift apart, and starts on the first page of a pager given entry_yr.
 */
#include "reports/screens/agreement_master_view.h"

#include "forms/grid.h"
#include "forms/screen.h"
#include "store/contract_tables.h"

namespace velkor {

void showAgreementMaster(Desk desk)
{
    Screen screen(desk.window, "agreement_master", "Agreement Master Entry ASC.");
    auto* grid = new Grid<Contract>(storedColumns(tables::contract));
    grid->setObjectName("contract");
    grid->showFirstPage(Pager<Contract>(desk.session.db(), tables::contract, "entry_yr"));
    screen.setBody(column(
        {label("The agreement master table as it is stored. Nothing here can be changed.", "note"), growing(grid)}));
    screen.setWayBack("Return to Reports");
    screen.run();
}

} // namespace velkor
