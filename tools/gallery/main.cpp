/*
 * Runs the gallery, or with --monkey the random clerk, over the office in the start folder. Both
 * work on one session, opened with full privileges before any screen is shown. The gallery goes
 * through the screens, then the layouts, and then looks for layout files that have no entry.
 * Faults go to standard error and decide the exit code, while progress and notes go to standard
 * output.
 */
#include "forms/theme.h"
#include "gallery/gallery.h"
#include "gallery/monkey.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>

#include <iostream>

using namespace velkor;

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin when QApplication is constructed, so the default has to be set
    // before that. A value already in the environment is kept, which allows a run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Saves every screen as DIR/screens/<objectName>.png and every layout as "
                                     "DIR/layouts/<name>.pdf, shown over the office of the start folder.");
    parser.addHelpOption();
    parser.addPositionalArgument("START", "The start folder of a sample office.");
    parser.addPositionalArgument("DIR", "Where the pictures go; not with --monkey.");
    parser.addOptions(
        {{"monkey", "Instead of pictures, presses and types at random through every screen.", "SEED"},
         {"rounds", "How many times the monkey goes through the screens, each with the next seed.", "N", "1"},
         {"state",
          "The state of the sample contract: ordinary, batches, nsf (batches and a bounced payment), paid, "
          "defaulted or pending.",
          "STATE", "ordinary"}});
    parser.process(application);
    const bool monkey = parser.isSet("monkey");
    // The monkey takes the start folder alone. showHelp() ends the process with code 2, so the
    // positional arguments read further down exist.
    if (parser.positionalArguments().size() != (monkey ? 1 : 2))
        parser.showHelp(2);
    theme::apply(application);

    try {
        Session session(parser.positionalArguments()[0]);
        if (!session.openOffice())
            throw Refusal("The start folder's data folder holds no office.");
        session.the_user = "MASTER";
        session.privileges = Privileges::full();

        if (monkey) {
            // Files that the monkey saves go to a temporary folder, which is deleted when this
            // block ends.
            QTemporaryDir saved;
            QStringList faults;
            for (int round = 0; round < parser.value("rounds").toInt(); ++round) {
                // With --monkey 7 --rounds 3 the seeds are 7, 8 and 9. Each round has a new Monkey
                // but the same session, so a later round meets the office as the earlier ones left
                // it.
                gallery::Monkey clerk(session, saved.path(), parser.value("monkey").toUInt() + quint32(round));
                const auto outcome = clerk.work(gallery::screens(), [&](const QString& screen) {
                    // flushed, so that a crash leaves the screen it met
                    std::cout << "round " << round << ' ' << screen.toStdString() << '\n' << std::flush;
                });
                // Notes are printed for information and leave the exit code alone.
                for (const QString& note : outcome.notes)
                    std::cout << "note " << note.toStdString() << '\n';
                faults += outcome.faults;
            }
            for (const QString& fault : faults)
                std::cerr << fault.toStdString() << '\n';
            return faults.isEmpty() ? 0 : 1;
        }
        const auto state = gallery::stateNamed(parser.value("state"));
        if (!state)
            throw Refusal("There is no state " + parser.value("state") + ".");
        gallery::Gallery gallery(session, parser.positionalArguments()[1], *state);
        // The result is copied because the next call to show() clears the gallery's own list.
        QStringList faults = gallery.show(gallery::screens(), false);
        faults += gallery.show(gallery::layouts(), true);
        // The layouts built in as resources are checked against the entries, so a layout added
        // without an entry is a fault. Dropping the five characters of ".toml" turns
        // "receipt.toml" into "receipt"; "common" is exempt.
        for (const QString& file : QDir(":/layouts").entryList({"*.toml"})) {
            const QString name = file.chopped(5);
            if (name != "common"
                && std::ranges::none_of(gallery::layouts(), [&](auto& entry) { return entry.name == name; }))
                faults << "The layout " + name + " has no entry in the gallery.";
        }
        // These are the numbers of entries, not of pictures that succeeded.
        std::cout << gallery::screens().size() << " screens and " << gallery::layouts().size() << " layouts\n";
        for (const QString& fault : faults)
            std::cerr << fault.toStdString() << '\n';
        return faults.isEmpty() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
