/*
 * Asks for a password when an action needs one and reports whether the action may go on.
 */
#include "shell/screens/guarded_prompt.h"

#include "forms/fields.h"
#include "forms/screen.h"
#include "shell/users.h"

namespace velkor {
namespace {

QString pword(MainWindow& window)
{
    Screen prompt(window, "pword", "Screen Name - pword", Screen::Dialog);
    auto* entry = new TextField(longestCredential, TextField::Password);
    entry->setMinimumWidth(220);
    // Leaving the box ends the prompt, which adds no button of its own.
    entry->onLeft([&] { prompt.finish(); });
    prompt.setBody(column({label("Please enter your password", "title"), captioned({{"Password", entry}})}));
    prompt.run();
    return entry->value();
}

} // namespace

bool passGuard(Desk desk, GuardedAction action)
{
    // Evaluated left to right: an unguarded action passes before pword is called, so no prompt
    // appears.
    if (!isGuarded(desk.session, action) || guardAccepts(desk.session, action, pword(desk.window)))
        return true;
    desk.window.flash(action == GuardedAction::DeleteContract
                          ? "bad password, nothing done"
                          : " \n     YOU HAVE ENTERED A   \n\n   *** BAD PASSWORD ***   \n ");
    return false;
}

} // namespace velkor
