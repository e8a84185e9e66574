#pragma once

#include "corrections/payoff.h"
#include "documents/contract_documents.h"
#include "engine/working_copy.h"
#include "review/review_actions.h"
#include "shell/screens/desk.h"

#include <QPushButton>

#include <map>

namespace velkor {

/// How a review screen was left, which the contract loop acts on.
struct ReviewOutcome {
    enum class Next {
        FindAgain, ///< the find dialog again
        Reopen,    ///< the same contract again, with fresh figures
        Other,     ///< the contract typed or chosen, by `contract_num`; the find dialog when it is empty
    };
    Next next = Next::FindAgain;
    QString contract_num;
};

/// What an action needs of the screen it stands on.
struct ReviewHost {
    std::function<void()> askToSave;          ///< the save prompt, when the copy holds unsaved edits
    std::function<void(ReviewOutcome)> close; ///< ends the screen
    std::function<const Parcel*()> selected;  ///< the highlighted parcel; null for none
    std::function<void()> refresh;            ///< after the copy changed: totals, status, next due date
    std::function<void()> statusChanged;      ///< after Change Status
};

/// The one set of review actions, grouped under Payments, Contract, Documents and Notices, with what each does.
/// Both review screens show it; each enables and shows the actions by the rules of `openingState`.
class ReviewActionsPanel : public QWidget {
public:
    ReviewActionsPanel(Desk desk, WorkingCopy& copy, ReviewFacts facts, ReviewHost host);

    [[nodiscard]] QPushButton* button(ReviewAction action) const { return buttons_.at(action); }
    [[nodiscard]] const ReviewFacts& facts() const { return facts_; }
    /// The Payments, Contract, Documents and Notices groups, each as one widget for a screen to place.
    [[nodiscard]] QWidget* groupWidget(const QString& group) const { return groups_.at(group); }

    /// Re-derives the status after Change Status and disables what it bars.
    void statusChanged();

private:
    void run(ReviewAction action);
    /// Payment entry, or with a mode one of its payoffs run unseen; then the review closes.
    void makePayment(std::optional<PayoffMode> payoff = {});
    void paymentsMade();
    void paymentCalculations();
    void receipt();
    void taxesOwed();
    void agreement();
    void agreementReport();
    [[nodiscard]] ContractPapers papers() const;
    /// The date a notice is dated, or must be answered by: today unless the clerk gives another; none on Cancel.
    [[nodiscard]] std::optional<QDate> noticeDate() const;

    Desk desk_;
    WorkingCopy& copy_;
    ReviewFacts facts_;
    ReviewHost host_;
    std::map<ReviewAction, QPushButton*> buttons_;
    std::map<QString, QWidget*> groups_;
};

/// The review screens' save prompt, when the copy holds unsaved edits. The parcel rows go with the contract row, so
/// that new terms are never stored without their parcel shares.
void askToSaveReview(Desk desk, WorkingCopy& copy);

/// The review facts of the contract in hand for the user working.
[[nodiscard]] ReviewFacts reviewFacts(Session& session, const WorkingCopy& copy, ReviewScreenKind screen);

} // namespace velkor
