/*
 * Checks which entries open which guarded actions, and for which actions the office is not asked
 * at all. The fixture stores the guard words as settings, and accepting() tries one entry at the
 * listed actions and returns those that take it. The daily code is the date on the session's clock
 * between two stored letters, so it changes with that clock.
 */
#include "shell/guard.h"
#include "shell/settings.h"
#include "support/test_office.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::TestOffice;

class Guard : public ::testing::Test {
protected:
    void SetUp() override
    {
        storeSetting(office.session(), setting::servicePassword, "SERVICE");
        storeSetting(office.session(), setting::supportPassword, "Help4u");
        storeSetting(office.session(), setting::masterOverride, "OVERRIDE");
        storeSetting(office.session(), setting::dailyCodeLetters, "KZ");
    }

    /// The actions, of those given, at which the entry is accepted.
    std::set<GuardedAction> accepting(const QString& entry)
    {
        std::set<GuardedAction> accepted;
        for (const GuardedAction action : all) {
            if (guardAccepts(office.session(), action, entry))
                accepted.insert(action);
        }
        return accepted;
    }

    // The helper tries only what is listed here. An action that is left out would never appear in
    // a result, and no test would notice.
    static constexpr std::array all{GuardedAction::DeleteContract,        GuardedAction::FixDueDate,
                                    GuardedAction::MakeAdjustment,        GuardedAction::PayDefaultedContract,
                                    GuardedAction::DeletePaymentInReview, GuardedAction::DeleteSelectedPayment,
                                    GuardedAction::EditPaymentLine};
    TestOffice office; // today is 03/10/2026
};

using enum GuardedAction;
using Sites = std::set<GuardedAction>;

// Blanks and capitals are treated differently from site to site. Blanks at the end are ignored in
// the cases tried, but one in front is accepted only by DeleteContract for the service word and by
// DeleteSelectedPayment for the support word. Only EditPaymentLine takes the service word in small
// letters.
TEST_F(Guard, EachSiteAcceptsItsOwnValues)
{
    const struct {
        QString entry;
        Sites accepted;
    } cases[] = {
        {"K03/10/2026Z", {DeleteContract, FixDueDate, MakeAdjustment, PayDefaultedContract, DeletePaymentInReview}},
        {"K03/10/2026Z  ", {DeleteContract, FixDueDate, MakeAdjustment, PayDefaultedContract, DeletePaymentInReview}},
        {"K03/09/2026Z", {}},  // yesterday's
        {"Z03/10/2026K", {}},  // letters swapped
        {" K03/10/2026Z", {}}, // a blank in front counts
        {"SERVICE", {DeleteContract, FixDueDate, MakeAdjustment, DeletePaymentInReview, EditPaymentLine}},
        {"SERVICE   ", {DeleteContract, FixDueDate, MakeAdjustment, DeletePaymentInReview, EditPaymentLine}},
        {" SERVICE", {DeleteContract}},
        {"service", {EditPaymentLine}},
        {"SERV", {}},
        {"Help4u", {PayDefaultedContract, DeleteSelectedPayment}},
        {" Help4u", {DeleteSelectedPayment}},
        {"help4u", {}},
        {"OVERRIDE", {FixDueDate, MakeAdjustment}},
        {"", {}},
        {"   ", {}},
    };
    // The entry is printed in quotes, so that a failing case with blanks can be told from the one
    // without.
    for (const auto& each : cases)
        EXPECT_EQ(accepting(each.entry), each.accepted) << '"' << each.entry.toStdString() << '"';
}

TEST_F(Guard, TheDailyCodeChangesAtMidnight)
{
    // One second into the next day, the code of 03/10 opens nothing, and that of 03/11 opens the
    // same number of sites as the current code in the table above.
    office.session().clock.set(QDate(2026, 3, 11), QTime(0, 0, 1));
    EXPECT_EQ(accepting("K03/10/2026Z"), Sites{});
    EXPECT_EQ(accepting("K03/11/2026Z").size(), 5U);
}

TEST_F(Guard, GuardWordsAreStoredOnlyAsHashesAndAnUnsetOneMatchesNothing)
{
    // Each turn first checks how the word is stored and then clears it, so after the loop none of
    // the four is set.
    for (const SettingName& word :
         {setting::servicePassword, setting::supportPassword, setting::masterOverride, setting::dailyCodeLetters}) {
        const QString stored = readSetting(office.session(), word);
        EXPECT_TRUE(stored.startsWith("$argon2id$")) << word.name;
        EXPECT_EQ(office.db().count(tables::settings, {"value LIKE '%SERVICE%' OR value LIKE '%Help4u%'"}), 0);
        storeSetting(office.session(), word, "");
    }
    // The last entry is the beginning of a stored hash. It is tried so that typing a piece of what
    // the table contains does not count as the word.
    for (const QString entry : {"", "SERVICE", "Help4u", "OVERRIDE", "K03/10/2026Z", "$argon2id$"})
        EXPECT_EQ(accepting(entry), Sites{}) << entry.toStdString();
}

TEST_F(Guard, OnlyTheFenmarkRapidPaymentDeletionGoesUnasked)
{
    EXPECT_TRUE(isGuarded(office.session(), DeleteSelectedPayment));
    // Written in small letters here and in capitals in the prompt's test, so the county is
    // recognised in either case. Only the deletion of a selected payment is exempt; deleting a
    // contract is still guarded.
    office.setCommon({{"county", "fenmark county"}});
    EXPECT_FALSE(isGuarded(office.session(), DeleteSelectedPayment));
    EXPECT_TRUE(isGuarded(office.session(), DeleteContract));
    office.setCommon({{"county", "COUNTY OF FENMARK"}}); // the test looks at the beginning only
    EXPECT_TRUE(isGuarded(office.session(), DeleteSelectedPayment));
}

} // namespace
} // namespace velkor
