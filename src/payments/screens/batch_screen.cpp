/*
 * Builds the screens on which a user creates, selects, reports on and closes payment batches. Each
 * screen keeps its own batches_ object, made from the desk's session, and its buttons call that
 * object and then refresh what is displayed. BatchScreen is the main one and opens BatchPickScreen
 * for administrators, while ChangeBatchScreen and OpenBatchesScreen are small screens for creating
 * a batch or choosing one. Lists and readouts do not follow the data by themselves, so a handler
 * that changes a batch has to read them again or leave the screen.
 */
#include "payments/screens/batch_screen.h"

#include "admin/repairs.h"

#include "shell/session.h"

namespace velkor {
namespace {

// The user column is wanted only on the administrators' lists; the lists made without it show the
// batches of the current user.
Grid<OpenBatch>* batchGrid(bool withUser)
{
    std::vector<GridColumn<OpenBatch>> columns;
    if (withUser)
        columns.emplace_back("Username", &OpenBatch::username, 160);
    columns.emplace_back("Batch", &OpenBatch::batch, 240);
    return new Grid<OpenBatch>(std::move(columns));
}

} // namespace

BatchScreen::BatchScreen(Desk desk)
    : Screen(desk.window, "cbatch", "Batch Processing"), desk_(desk), batches_(desk.session), current_(new Readout),
      newBatch_(new TextField(20)), open_(batchGrid(false)),
      from_(new DateField(desk.session.clock.today().addMonths(-1))), to_(new DateField(desk.session.clock.today()))
{
    newBatch_->setObjectName("txtNewBatch");
    open_->setObjectName("batchList");
    from_->setObjectName("Starting Date");
    to_->setObjectName("Ending Date");
    // The local pointer is already in scope inside its own initialiser and hides the member
    // function, so the call needs this-> to compile.
    auto* create = button("Create a New Batch", [this] { this->create(); });
    create->setObjectName("Command1");
    // With no row chosen nothing is selected, and the display is merely read again.
    auto* select = button("Select Batch", [this] {
        if (const OpenBatch* chosen = open_->current())
            batches_.select(chosen->batch);
        show();
    });
    // Choosing a row clicks the button, so both ways run the same handler. The pointer is captured
    // by value because the local variable is gone when the handler runs.
    open_->onChosen([select] { select->click(); });
    auto* fix = button("Fix Payment Amounts", [this] {
        (void)fixpaymentamounts(desk_.session);
        desk_.window.message("Payment update complete.", "Complete", Icon::Question);
    });

    auto* yours = captioned({{"Your Current Batch is", current_},
                             {"Your UserName", new Readout(desk.session.the_user)},
                             {"New batch name", row({newBatch_, create})}});
    auto* reports =
        column({button("Current Batch Report", [this] { desk_.preview(batches_.currentBatchReport()); }),
                button("Batch Summary Report", [this] { desk_.preview(batches_.summaryReport()); }), fix, spare});
    // The range starts as one month back to today, and the fields are read when the button is
    // pressed, not when it is built.
    auto* transactions =
        column({captioned({{"Starting Date", from_}, {"Ending Date", to_}}),
                row({button("Show Transactions",
                            [this] { desk_.preview(batches_.transactionsReport(from_->value(), to_->value())); }),
                     spare}),
                spare});
    std::vector<Item> administration;
    // Checked once, while the screen is built. For other users the column holds only the filler,
    // so the layout below needs no second case.
    if (desk.session.userRecord().sysadmin) {
        administration.emplace_back(
            group("Administrative Functions",
                  column({button("Select an open Batch, Print/Display, Close",
                                 [this] {
                                     // A batch can be closed on that screen, so the current batch
                                     // and the open list are read again afterwards. The closed
                                     // list offers no such action and needs no refresh.
                                     BatchPickScreen(desk_, false).run();
                                     show();
                                 }),
                          button("Select a CLOSED Batch to reprint", [this] { BatchPickScreen(desk_, true).run(); }),
                          spare})));
    }
    administration.emplace_back(spare);
    setBody(column({row({group("Your Batch", column({yours, spare})),
                         growing(group("Your Open Batches", column({growing(open_), row({select, spare})})))}),
                    row({group("Reports", reports), group(" Transactions Report ", transactions),
                         growing(column(administration))}),
                    spare}));
    setWayBack("Return to Main Screen");
    startAt(newBatch_);
    show();
}

// Reads both values from batches_ each time. It ends the constructor and follows selecting,
// creating and picking, so the readout and the list change together.
void BatchScreen::show()
{
    current_->setValue(batches_.currentBatch());
    open_->setRows(batches_.userBatches());
}

void BatchScreen::create()
{
    // The name is checked before the question is asked, and the checked result, not the typed
    // text, is what gets created. Any answer but "Yes" returns with the field still filled.
    const QString name = batches_.checkNewName(newBatch_->value());
    if (desk_.window.message("Are you sure you want to create a new batch?", "Create New Batch", Icon::Question,
                             {"Yes", "No"}, "No")
        != "Yes")
        return;
    batches_.create(name);
    newBatch_->setValue({});
    show();
}

// One class serves both lists: closed decides the screen name, the title, the rows and whether the
// closing button exists.
BatchPickScreen::BatchPickScreen(Desk desk, bool closed)
    : Screen(desk.window, closed ? "batchpick3" : "batchpick",
             closed ? "Closed Batches" : "Open Batches - with payment data"),
      desk_(desk), batches_(desk.session), list_(batchGrid(true)), batch_(new Readout(QString()))
{
    list_->setObjectName("b99");
    batch_->setObjectName("the_batch");
    list_->setRows(batches_.listed(closed));
    // The readout follows the highlighted row; when no row is current it keeps its last value
    // until picked() runs.
    list_->onCurrentChanged([this] {
        if (const OpenBatch* row = list_->current())
            batch_->setValue(row->batch);
    });
    batch_->setValue(QString());
    addAction(button("Print Selected Batch", [this] { desk_.preview(batches_.batchReport(picked())); }));
    if (!closed) {
        addAction(button("Post the batch - Close it", [this] {
            // If closing throws, neither the message nor finish() is reached and the screen stays
            // open. On success the screen ends, so its outdated list is not used again.
            batches_.close(picked());
            desk_.window.message("Batch Closed");
            finish();
        }));
    }
    setBody(column(
        {label("Click on  batch to print", "note"),
         row({growing(list_), column({captioned({{closed ? QString() : "Batch to Post, Close", batch_}}), spare})})}));
    setWayBack("Return to Previous Screen");
    startAt(list_);
}

// Takes the row at the moment a button is pressed and writes it to the readout, so what is shown
// is what is printed or closed. Without a current row the batch name is empty.
QString BatchPickScreen::picked()
{
    const OpenBatch* row = list_->current();
    const QString batch = row ? row->batch : QString();
    batch_->setValue(batch);
    return batch;
}

// current_ is filled from batches_ in the initialiser list, so batches_ has to be constructed
// before it.
ChangeBatchScreen::ChangeBatchScreen(Desk desk)
    : Screen(desk.window, "changebatch", "Create a New Batch"), batches_(desk.session),
      current_(new Readout(batches_.currentBatch())), newBatch_(new TextField(20))
{
    newBatch_->setObjectName("New Batch Name");
    auto* create = button("Create a New Batch", [this] {
        batches_.createUnlisted(newBatch_->value());
        // Asks batches_ for the current batch instead of copying the typed text, so the readout
        // shows what was really set.
        current_->setValue(batches_.currentBatch());
        newBatch_->setValue({});
    });
    setBody(centred(group({}, column({captioned({{"Username", new Readout(desk.session.the_user)},
                                                 {"Current Batch", current_},
                                                 {"New Batch Name", newBatch_}}),
                                      row({create, spare})})),
                    480));
    setWayBack("Return to Previous Screen");
    startAt(newBatch_);
}

OpenBatchesScreen::OpenBatchesScreen(Desk desk)
    : Screen(desk.window, "batchpick2", "Open Batches"), batches_(desk.session), list_(batchGrid(false))
{
    list_->setObjectName("batches");
    list_->setRows(batches_.userBatches());
    // The screen ends after the press whether or not a row was chosen; without one, the current
    // batch is left as it was.
    auto* select = button("Select highlited batch", [this] {
        if (const OpenBatch* chosen = list_->current())
            batches_.select(chosen->batch);
        finish();
    });
    list_->onChosen([select] { select->click(); });
    addAction(select);
    setBody(centred(group("Your Open Batches", list_), 300));
    setWayBack("Return to Previous Screen");
    startAt(list_);
}

} // namespace velkor
