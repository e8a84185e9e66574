/*
 * Repeats the log-in until it is accepted or the program ends. The loop takes a name and password
 * from the dialog, or without a dialog where dev.pas exists, and hands them to logIn. A refusal
 * goes through the Retry or Cancel message before the number of tries is judged.
 */
#include "shell/screens/log_in.h"

#include "forms/fields.h"
#include "forms/screen.h"
#include "platform/password_hash.h"
#include "shell/error_report.h"
#include "shell/settings.h"
#include "shell/users.h"
#include "shell/version.h"

#include <QFile>

namespace velkor {
namespace {

struct Credentials {
    QString name;
    QString password;
};

Credentials userlogin(Desk desk)
{
    Screen screen(desk.window, "userlogin", "Login", Screen::Dialog);
    auto* name = new TextField(longestCredential);
    auto* password = new TextField(longestCredential, TextField::Password);
    name->setMinimumWidth(260);
    // Leaving the password box submits the form, so the name has to be filled in first.
    password->onLeft([&] { screen.finish(); });
    screen.setBody(column({label("Velkor Installment Contract System", "title"),
                           captioned({{"County", new Readout(desk.session.common().county)},
                                      {"Version", new Readout(programVersion())},
                                      {"User Name", name},
                                      {"Password", password}})}));
    // Quit takes no focus, or a click on it would first leave the password box and count as a try.
    screen.setWayBack("Quit", [&] { desk.window.endProgram(); })->setFocusPolicy(Qt::NoFocus);
    screen.addAction(button(
        "Login",
        [&] {
            if (!password->value().isEmpty())
                screen.finish();
        },
        "primary"));
    screen.run();
    return {name->value().trimmed(), password->value().trimmed()};
}

/// The master override word, which only the environment knows in the clear. One that does not match the stored hash
/// is no override word, and so logs nobody in.
QString masterOverrideWord(Session& session)
{
    const QString word = fromEnvironment(setting::masterOverride);
    return matchesHash(word, readSetting(session, setting::masterOverride)) ? word : QString();
}

} // namespace

void cchekpas(Desk desk)
{
    constexpr int tries = 3;
    // Without an end condition: the loop is left by an accepted log-in or by endProgram.
    for (int attempt = 1;; ++attempt) {
        // Looked up again on each try, so a file that appears or goes meanwhile counts from the
        // next try on.
        const bool developer = QFile::exists(fileIn(desk.session.folders.local, "dev.pas"));
        const Credentials typed = developer ? Credentials{"MASTER", masterOverrideWord(desk.session)} : userlogin(desk);
        // An empty word means that the override did not match, and it is refused here without a
        // call to logIn.
        const LogIn outcome = developer && typed.password.isEmpty() ? LogIn::WrongPassword
                                                                    : logIn(desk.session, typed.name, typed.password);
        if (outcome == LogIn::Accepted)
            return;

        if (desk.window.message("Invalid User or Password, Retry or Cancel!", "STOP!", Icon::Warning,
                                {"Retry", "Cancel"})
            == "Cancel")
            desk.window.endProgram();
        // Judged by the third try alone: an unknown name there is logged, while a wrong password
        // leads to the other message and adds no row here.
        if (attempt == tries && outcome == LogIn::UnknownUser) {
            logError(desk.session, "cchekpas", {}, typed.name);
            desk.window.message("Third failed login attempt. Program will end\n\nAttempt has been logged", "STOP!",
                                Icon::Stop);
        } else if (attempt == tries) {
            desk.window.message("Too many login attempts. Program will end!", "STOP!", Icon::Stop);
        }
        // A Q in either box ends the program after a failed try, even the first.
        if (attempt == tries || typed.name == "Q" || typed.password == "Q")
            desk.window.endProgram();
    }
}

} // namespace velkor
