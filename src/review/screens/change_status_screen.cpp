/*
 * Lets the clerk switch a contract's default, payment, bankruptcy, deferral and execution states
 * with pairs of radio buttons. Each click passes its change to change_ at once, with no separate
 * step to confirm the whole screen, and then updates the text below the pair. The buttons are made
 * first, then marked from the working copy, then grouped and laid out. Only the pending and active
 * options can turn a click down, and they must then correct the mark themselves.
 */
#include "review/screens/change_status_screen.h"

#include "forms/arrange.h"

#include <QButtonGroup>

namespace velkor {
namespace {

// Marking a button from code doesn't emit Qt's clicked signal, so no handler runs and the contract
// stays unchanged.
void choose(QRadioButton* option)
{
    option->setChecked(true);
}

} // namespace

// The order matters: the options must exist before they are marked, and section() needs each pair
// complete with its state label. The handlers capture this and reach the labels through the
// members, which are filled by the time a click can arrive.
ChangeStatusScreen::ChangeStatusScreen(Desk desk, WorkingCopy& copy)
    : Screen(desk.window, "change_status", "Change Status"), desk_(desk), copy_(copy), change_(desk.session.db(), copy),
      defaultDate_(new DateField), executionDate_(new DateField)
{
    const Contract& c = copy_.temp_con;
    defaultDate_->setObjectName("default_date");
    executionDate_->setObjectName("execution_date");

    default_ = {option("Defaulted", "defaulted",
                       [this] {
                           // A contract not yet in default takes the date in the box, today's when it opened.
                           change_.setDefaulted(defaultDate_->value());
                           defaultDate_->setEnabled(true);
                           default_.state->setText("Defaulted");
                       }),
                option("Not Defaulted", "not_defaulted",
                       [this] {
                           // Clearing the default also locks the date box; the date in it stays
                           // visible and is used again if Defaulted is clicked.
                           change_.clearDefault();
                           defaultDate_->setEnabled(false);
                           default_.state->setText("Not in Default");
                       }),
                label(c.default_.isValid() ? "Defaulted" : "Not in Default", "title")};
    paid_ = {option("Set to Paid in Full (CLOSED)", "set_paid",
                    [this] {
                        change_.setPaidInFull(true);
                        paid_.state->setText("Paid in Full");
                    }),
             option("Set to NOT Paid in Full (OPEN)", "set_not_paid",
                    [this] {
                        change_.setPaidInFull(false);
                        paid_.state->setText("Not Paid in Full");
                    }),
             label(c.paid_in_fu ? "Paid in Full" : "NOT Paid in Full", "title")};
    bankrupt_ = {option("Set Parcel in Bankruptcy", "set_bankrupt",
                        [this] {
                            change_.setBankrupt(true);
                            bankrupt_.state->setText("Contract is Bankrupt");
                        }),
                 option("Set to NOT in Bankruptcy", "set_not_bankrupt",
                        [this] {
                            change_.setBankrupt(false);
                            bankrupt_.state->setText("Contract is Not Bankrupt");
                        }),
                 label(c.bankrupt ? "Contract is Bankrupt" : "Contract is Not Bankrupt", "title")};
    deferred_ = {option("Set Parcel Defered", "set_deferred",
                        [this] {
                            change_.setDeferred(true);
                            deferred_.state->setText("Contract is Deferred");
                        }),
                 option("Set to NOT Defered", "set_not_deferred",
                        [this] {
                            change_.setDeferred(false);
                            deferred_.state->setText("Contract is Not Deferred");
                        }),
                 label(c.defer ? "Contract is Deferred" : "Contract is Not Deferred", "title")};
    // Here the first option, on, is Pending and the second, off, is Active, so a valid execution
    // date goes with off. These clicks go to methods of their own because they ask before they
    // change anything.
    execution_ = {option("Pending", "pending", [this] { pending(); }), option("Active", "active", [this] { active(); }),
                  label(c.execution_.isValid() ? "Active Contract" : "Pending Contract", "title")};

    // The marks are set from the contract as it stands when the screen opens.
    choose(c.default_.isValid() ? default_.on : default_.off);
    // Without a default date the box offers today's, which becomes the default date if the clerk
    // clicks Defaulted without changing it.
    defaultDate_->setValue(c.default_.isValid() ? c.default_ : desk.session.clock.today());
    defaultDate_->setEnabled(c.default_.isValid());
    choose(c.paid_in_fu ? paid_.on : paid_.off);
    choose(c.bankrupt ? bankrupt_.on : bankrupt_.off);
    choose(c.defer ? deferred_.on : deferred_.off);
    // The choice is reversed compared with the lines above, because on stands for Pending.
    choose(c.execution_.isValid() ? execution_.off : execution_.on);
    executionDate_->setValue(c.execution_);
    // The box is open only while the contract is pending, as the date has to be entered before
    // Active is clicked.
    executionDate_->setEnabled(!c.execution_.isValid());

    // The layout below picks sections by position: the first three form the left column and the
    // rest the right one.
    std::vector<Item> sections{
        section(" Defaulted Contracts ", default_, captioned({{"Default date", defaultDate_}})),
        section(" Paid in Full ", paid_), section(" Bankrupt", bankrupt_), section(" Deferred ", deferred_),
        section(" Pending Contract", execution_, captioned({{"Execution Date", executionDate_}}))};
    // Only these profiles get the extra group. It has three options, so it is built here and not
    // by section(), which takes a pair.
    if (desk.session.profile().is(Kestrow | Orvale | Brackwater | Narrowby)) {
        auto* closing = new QButtonGroup(this);
        std::vector<Item> options;
        for (const auto& [caption, closed] : {std::pair{"Open", DetailStatus::Open},
                                              {"Closed", DetailStatus::Closed},
                                              {"Ready to Close", DetailStatus::ReadyToClose}}) {
            // The status is copied into the handler, because the loop variable is gone by the time
            // the button is clicked.
            QRadioButton* made = option(caption, "", [this, status = closed] { change_.setClosing(status); });
            // The name is built from the caption, as in "closing_Ready to Close", so changing a
            // caption also changes the object name.
            made->setObjectName(QString("closing_") + caption);
            closing->addButton(made);
            options.push_back(made);
            if (closed == DetailStatus::Open)
                made->setChecked(true);
        }
        options.push_back(spare);
        sections.push_back(group(" Ready to Close", column(options)));
    }
    auto* left = column({sections[0], sections[1], sections[2], spare});
    // Taking everything from the fourth section on brings in the extra group when there is one,
    // with no second layout.
    std::vector<Item> rest(sections.begin() + 3, sections.end());
    rest.push_back(spare);
    setBody(row({growing(left), growing(column(rest))}));
    setWayBack("Return to Previous Screen");
}

// Makes a radio button whose handler runs only on a real click. The handler is moved into the
// connection, which keeps it for later clicks, and it is run through the window's guard, not
// called directly.
QRadioButton* ChangeStatusScreen::option(const QString& caption, const char* name, Handler clicked)
{
    auto* made = new QRadioButton(caption);
    made->setObjectName(name);
    // A radio button answers clicks on its caption only, so it takes no more room than that.
    made->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(made, &QRadioButton::clicked, this, [this, clicked = std::move(clicked)] { desk_.window.guard(clicked); });
    return made;
}

// Each pair needs a button group of its own: Qt otherwise treats radio buttons under the same
// parent as one exclusive set, and marking one pair could clear another. The screen is the group's
// parent and so deletes it.
QWidget* ChangeStatusScreen::section(const QString& title, Section& shown, Item extra)
{
    auto* options = new QButtonGroup(this);
    options->addButton(shown.on);
    options->addButton(shown.off);
    std::vector<Item> lines{shown.on, shown.off};
    // Sections without a date box pass an empty item, which must not become a line.
    if (extra.widget || extra.layout)
        lines.push_back(extra);
    lines.push_back(shown.state);
    return group(title, column(lines));
}

// By the time this runs the click has already marked Pending, so each way out without a change has
// to mark Active. Payments are checked before the question, so the clerk isn't asked about
// something that can't be done.
void ChangeStatusScreen::pending()
{
    if (change_.hasPayments()) {
        desk_.window.message("Payments on this contract found. Please delete all payments before changing the contract "
                             "to pending. Contract can not be changed to pending at this time.",
                             "Payments Found", Icon::Stop);
        choose(execution_.off);
        return;
    }
    // Anything but "Yes" counts as a refusal, and "No" is the default answer.
    if (desk_.window.message("Are you sure you want to change this contract to pending?", {}, Icon::Question,
                             {"Yes", "No"}, "No")
        != "Yes") {
        choose(execution_.off);
        return;
    }
    // An empty date is what makes the contract pending. The box is then emptied and opened, so
    // that a new date must be entered before the contract can become active.
    change_.setExecution({});
    executionDate_->setEnabled(true);
    executionDate_->setValue({});
    execution_.state->setText("Pending Contract");
}

// The counterpart of pending(): a valid date comes first, then the question, and either refusal
// puts the mark on Pending. The date is read once at the start, so the date checked is the one
// stored.
void ChangeStatusScreen::active()
{
    const QDate date = executionDate_->value();
    if (!date.isValid()) {
        desk_.window.message("Please enter an execution date before turning this contract active.", "No Date Entered",
                             Icon::Information);
        choose(execution_.on);
        return;
    }
    if (desk_.window.message("Are you sure you want to change this contract to active?", "Are You Sure?",
                             Icon::Question, {"Yes", "No"}, "No")
        != "Yes") {
        choose(execution_.on);
        return;
    }
    change_.setExecution(date);
    // With the contract active the date is locked; it can be edited again after a change to
    // pending.
    executionDate_->setEnabled(false);
    execution_.state->setText("Active Contract");
}

} // namespace velkor
