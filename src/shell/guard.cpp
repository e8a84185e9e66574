/*
 * Decides whether an action has to be unlocked and whether a typed word unlocks it. One check
 * looks at the county and concerns a single action; the other tests the entry against hashes from
 * the settings. The two are independent, so a caller asks the first before it prompts for a word.
 */
#include "shell/guard.h"

#include "base/dates.h"
#include "base/text.h"
#include "platform/password_hash.h"
#include "shell/settings.h"

namespace velkor {

bool isGuarded(Session& session, GuardedAction action)
{
    // Unlike other customer tests, this one looks only at the beginning of the value.
    return action != GuardedAction::DeleteSelectedPayment
           || !session.common().county.startsWith("FENMARK", Qt::CaseInsensitive);
}

bool guardAccepts(Session& session, GuardedAction action, const QString& the_password)
{
    using namespace setting;
    const QString entry = withoutTrailingBlanks(the_password);
    const auto is = [&](const SettingName& word, const QString& typed) {
        return !typed.isEmpty() && matchesHash(typed, readSetting(session, word));
    };
    // The day's date in ten characters between two letters: with A and Z round it, the date is
    // compared as it stands and AZ is matched against the hash.
    const auto isDailyCode = [&] {
        return entry.size() == 12 && entry.mid(1, 10) == formatDate(session.clock.today())
               && is(dailyCodeLetters, entry.left(1) + entry.right(1));
    };

    switch (action) {
    case GuardedAction::DeleteContract: return isDailyCode() || is(servicePassword, entry.trimmed());
    case GuardedAction::FixDueDate:
    case GuardedAction::MakeAdjustment: return isDailyCode() || is(servicePassword, entry) || is(masterOverride, entry);
    case GuardedAction::PayDefaultedContract: return isDailyCode() || is(supportPassword, entry);
    case GuardedAction::DeletePaymentInReview: return isDailyCode() || is(servicePassword, entry);
    case GuardedAction::DeleteSelectedPayment: return is(supportPassword, entry.trimmed());
    // Raised to capitals first, so the stored hash has to be of a word in capitals.
    case GuardedAction::EditPaymentLine: return is(servicePassword, entry.toUpper());
    }
    return false;
}

} // namespace velkor
