/*
 * Works out from the office's switches, the user record and the session's privileges which
 * main-menu buttons show, and stops work that needs a batch.
 */
#include "app/menu_access.h"

namespace velkor {

MenuAccess openMenu(Session& session)
{
    const CommonSettings office = session.common();
    const User user = session.userRecord();
    MenuAccess shown{.addContract = user.sysadmin || user.p20, .batches = isOn(office.switch04)};
    // An lsystemadmin user skips this block and keeps the defaults. For others lreadonly hides
    // payment entry and backup even when lpayments or lloaddata is set.
    if (const Privileges& may = session.privileges; isOn(office.switch20) && !may.lsystemadmin) {
        shown.reports = may.lreports;
        shown.rapidPayment = may.lpayments && !may.lreadonly;
        shown.backup = may.lloaddata && !may.lreadonly;
        shown.administration = false;
    }
    if (!isOn(office.switch20) || session.profile().is(Tiverane)) {
        session.privileges = Privileges::full();
        shown.administration = true;
    }
    return shown;
}

void requireCurrentBatch(Session& session)
{
    if (isOn(session.common().switch04) && session.userRecord().mybatch.trimmed().isEmpty())
        throw Refusal("You must create a batch first.", {}, Icon::None);
}

} // namespace velkor
