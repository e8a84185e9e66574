#include "shell/session.h"
#include "shell/users.h"
#include "store/office_tables.h"
#include "support/printing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// The real program, installed as an office would install it and started on an X display of its own, worked from
// outside with keys as a clerk at the counter works it; afterwards the database shows what was done.

using Milliseconds = int;

/// Runs a program to its end, or stops it at the deadline; nothing when it failed or did not end in time.
std::optional<QString> run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                           Milliseconds timeout = 15'000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished(5'000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// An X server of the test's own, on the first free display, with the outside tools that see and work it.
class Display {
public:
    Display()
    {
        // -displayfd picks a free display and writes its number to standard output once the server is ready.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
        const QDeadlineTimer deadline(20'000);
        while (!deadline.hasExpired() && !server_.canReadLine() && server_.state() != QProcess::NotRunning)
            server_.waitForReadyRead(200);
        const QString number = QString::fromUtf8(server_.readLine()).trimmed();
        if (number.isEmpty() || server_.state() != QProcess::Running)
            throw std::runtime_error("Xvfb did not start: " + server_.readAllStandardError().toStdString());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("DISPLAY", ":" + number);
        environment_.remove("XAUTHORITY");
    }

    ~Display()
    {
        if (manager_.state() != QProcess::NotRunning) {
            manager_.terminate();
            manager_.waitForFinished(5'000);
        }
        server_.terminate();
        if (!server_.waitForFinished(5'000)) {
            server_.kill();
            server_.waitForFinished(5'000);
        }
    }

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] const QProcessEnvironment& environment() const { return environment_; }

    /// Runs a window manager, which frames and maximises windows as an office's desktop does.
    void startWindowManager()
    {
        manager_.setProcessEnvironment(environment_);
        manager_.start("openbox", {});
        if (!manager_.waitForStarted(10'000))
            throw std::runtime_error("openbox did not start");
        QThread::msleep(1'000);
    }

    std::optional<QString> xdotool(const QStringList& arguments, Milliseconds timeout = 15'000) const
    {
        return run("xdotool", arguments, environment_, timeout);
    }

    /// The whole screen as a PNG file.
    bool screenshot(const QString& path) const
    {
        QProcess xwd;
        QProcess toPnm;
        QProcess toPng;
        for (QProcess* each : {&xwd, &toPnm, &toPng})
            each->setProcessEnvironment(environment_);
        xwd.setStandardOutputProcess(&toPnm);
        toPnm.setStandardOutputProcess(&toPng);
        toPng.setStandardOutputFile(path);
        toPng.start("pnmtopng", {});
        toPnm.start("xwdtopnm", {});
        xwd.start("xwd", {"-root", "-silent"});
        for (QProcess* each : {&xwd, &toPnm, &toPng}) {
            if (!each->waitForFinished(20'000))
                each->kill();
        }
        return toPng.exitCode() == 0 && QFileInfo(path).size() > 0;
    }

private:
    QProcess server_;
    QProcess manager_;
    QProcessEnvironment environment_;
};

class RealProgram : public ::testing::Test {
protected:
    RealProgram() : start_(temporary_.filePath("office")), database_(start_ + "/cdata/contract.db") {}

    void SetUp() override
    {
        // A new office, with log-in on and a clerk who may take payments, run reports and add contracts.
        const auto installed = run(QCoreApplication::applicationDirPath() + "/contract-setup",
                                   {"install", start_, "--new", "--county", "LARKMOOR COUNTY"},
                                   QProcessEnvironment::systemEnvironment(), 120'000);
        ASSERT_TRUE(installed) << "contract-setup install failed";
        {
            Session session(start_);
            ASSERT_TRUE(session.openOffice());
            saveUser(session, {}, {.username = "CLERK1", .payments = true, .reports = true, .p20 = true}, "Tally 42");
            session.db().set(tables::ccommon, {}, {{"switch20", "Y"}});
        }

        QProcessEnvironment environment = display_.environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_RUNTIME_DIR", temporary_.path());
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(start_);
        program_.start(QCoreApplication::applicationDirPath() + "/contract", {});
        ASSERT_TRUE(program_.waitForStarted(20'000)) << program_.errorString().toStdString();
    }

    void TearDown() override
    {
        if (HasFailure()) {
            const QString folder = QCoreApplication::applicationDirPath() + "/../test-output";
            QDir().mkpath(folder);
            const QString picture = QDir(folder).absoluteFilePath("real-program.png");
            if (display_.screenshot(picture)) {
                RecordProperty("screenshot", picture.toStdString());
                std::cout << "The screen at the failure, while " << step_.toStdString() << ": " << picture.toStdString()
                          << '\n';
            }
            std::cout << "The program said: " << program_.readAllStandardError().toStdString() << '\n';
        }
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10'000);
        }
    }

    /// What the test is doing, for the message of a failure.
    void step(const QString& doing) { step_ = doing; }

    /// Logs in as the clerk that the office was made with, as the clerk types it.
    void logIn()
    {
        step("logging in");
        ASSERT_TRUE(focus("^Login$"));
        type("clerk1");
        keys({"Return"});
        type("Tally 42");
        keys({"Return"});
        ASSERT_TRUE(gone("^Login$"));
    }

    /// Waits for a window whose name matches and answers its id; the program must still be running.
    QString window(const QString& name, Milliseconds timeout = 20'000)
    {
        const QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired() && program_.state() == QProcess::Running) {
            if (const auto found = display_.xdotool({"search", "--onlyvisible", "--name", name}, 2'000);
                found && !found->isEmpty())
                return found->section('\n', 0, 0);
            QThread::msleep(100);
        }
        ADD_FAILURE() << "no window named " << name.toStdString() << " while " << step_.toStdString();
        return {};
    }

    /// Waits until no window of that name is shown.
    bool gone(const QString& name, Milliseconds timeout = 20'000)
    {
        const QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired()) {
            const auto found = display_.xdotool({"search", "--onlyvisible", "--name", name}, 2'000);
            if (!found || found->isEmpty())
                return true;
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the window " << name.toStdString() << " stayed while " << step_.toStdString();
        return false;
    }

    /// Gives the window the keyboard, as a click on its title would.
    bool focus(const QString& name)
    {
        const QString id = window(name);
        return !id.isEmpty() && display_.xdotool({"windowfocus", "--sync", id});
    }

    /// The main window, which every page of the program is shown in.
    bool focusMain() { return focus("^Velkor Installment Contract System"); }

    void keys(const QStringList& names)
    {
        EXPECT_TRUE(display_.xdotool(QStringList{"key", "--delay", "60"} << names)) << step_.toStdString();
    }

    void type(const QString& text)
    {
        EXPECT_TRUE(display_.xdotool({"type", "--delay", "40", text})) << step_.toStdString();
    }

    /// Selects what the box holds and types over it.
    void retype(const QString& text)
    {
        keys({"ctrl+a"});
        type(text);
    }

    /// What the sqlite3 program answers, one line per row; nothing while the database is busy or the query fails.
    [[nodiscard]] std::optional<QString> query(const QString& sql) const
    {
        return run("sqlite3", {"-readonly", "-cmd", ".timeout 5000", database_, sql},
                   QProcessEnvironment::systemEnvironment());
    }

    /// What the query answers once the program has ended, as text.
    [[nodiscard]] QString answer(const QString& sql) const { return query(sql).value_or("(the query failed)"); }

    /// Waits until the query answers this.
    bool waitFor(const QString& sql, const QString& answer, Milliseconds timeout = 20'000)
    {
        const QDeadlineTimer deadline(timeout);
        std::optional<QString> last;
        while (!deadline.hasExpired() && program_.state() == QProcess::Running) {
            last = query(sql);
            if (last == answer)
                return true;
            QThread::msleep(150);
        }
        ADD_FAILURE() << "while " << step_.toStdString() << ", " << sql.toStdString() << " answered "
                      << last.value_or("nothing").toStdString() << ", not " << answer.toStdString();
        return false;
    }

    QTemporaryDir temporary_;
    QString start_;
    QString database_;
    Display display_;
    QProcess program_;
    QString step_ = "starting";
};

TEST_F(RealProgram, AClerkLogsInEntersAContractTakesItsPaymentsRunsAReportAndQuits)
{
    logIn();
    if (HasFatalFailure())
        return;

    // The interest date of every payment today, typed first on the main menu, where the focus starts.
    step("setting the payment date");
    ASSERT_TRUE(focusMain());
    retype("02/20/2026");
    keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"}); // Add Contract

    step("entering the owner and the contract's terms");
    type("jane"); // the wizard opens with the cursor in the first name
    keys({"Tab"});
    type("doe");
    keys({"Tab"});
    type("12 mill road");
    keys(QStringList(13, "Tab")); // through the rest of the address, the phones and the comments
    retype("01/15/2026");         // execution
    keys({"Tab"});
    retype("02/28/2026");         // first payment
    keys({"Tab", "Tab", "Home"}); // past the rate to the term: 12 months
    ASSERT_TRUE(waitFor("SELECT last_name, first_name, addr_1, execution_, p_start_da, int_rate, num_p "
                        "FROM pendingContract WHERE deleted = 0",
                        "DOE|JANE|12 MILL ROAD|2026-01-15|2026-02-28|1200|12"));
    keys({"Tab", "Tab", "Tab", "Tab", "space"}); // past the frequency and the search to "Next >>"

    step("adding a parcel and its taxes owed");
    keys(QStringList(6, "shift+Tab")); // from the parcel list back to the parcel id
    type("100.1-1-7");
    keys({"Tab", "Down", "Tab", "Tab", "Tab"}); // the first town, then past account and serial
    type("mill rd");
    keys({"Tab", "space"}); // "Add New Parcel"
    ASSERT_TRUE(waitFor("SELECT parcel_no FROM pendingPropDet WHERE deleted = 0", "100.1-1-7"));
    keys({"Tab"});
    retype("2025");
    keys({"Tab"});
    retype("450");
    keys({"Tab"});
    retype("40");
    keys({"Tab"});
    retype("10");
    keys({"Tab", "space"}); // "Add Tax Line"
    ASSERT_TRUE(waitFor("SELECT yr_owed, tax_owed, int_owed, other_owed FROM pendingAmtsOwed WHERE deleted = 0",
                        "2025|45000|4000|1000"));
    // The cursor is back in the year, for the next line: past the four boxes and "Add Tax Line" to "Next >>".
    keys(QStringList(11, "Tab") << "space");

    step("reviewing and setting the down payment");
    keys(QStringList(4, "shift+Tab")); // from "Next >>" back to the down payment
    retype("100");
    keys({"Tab", "Tab", "Tab", "Tab", "space"}); // "Next >>"
    ASSERT_TRUE(
        waitFor("SELECT down_p, owed_aft_d, payment_am FROM pendingContract WHERE deleted = 0", "10000|40000|3554"));

    step("adding the contract");
    keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}); // "Add Contract"
    ASSERT_TRUE(focus("^Contract Added$"));
    keys({"Return"});
    ASSERT_TRUE(gone("^Contract Added$"));
    ASSERT_TRUE(focusMain());
    keys({"Escape", "Escape"}); // the agreement's two previews
    keys({"Escape"});           // back to the main menu
    ASSERT_TRUE(waitFor("SELECT ctl_no FROM contract WHERE deleted = 0", "1"));

    step("taking the down payment");
    keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}); // "Rapid Payment Entry"
    keys({"Tab", "Tab", "Tab"});                                         // to the contract number
    type("1");
    keys({"Return"});
    retype("01/15/2026"); // the down payment's date
    keys({"Tab", "Tab", "Tab", "Tab"});
    retype("60"); // of it by cheque, the rest in cash
    keys({"Tab", "Tab", "Tab"});
    type("501");
    keys({"Tab", "Tab", "space"}); // "Collect Down Payment"
    ASSERT_TRUE(waitFor("SELECT count(*) FROM payhist WHERE deleted = 0", "1"));
    keys({"Escape"}); // its receipt

    step("taking the first instalment");
    keys({"F5"}); // "Timely Payment"
    ASSERT_TRUE(waitFor("SELECT count(*) FROM payhist WHERE deleted = 0", "2"));
    keys({"Escape"}); // back to the main menu

    step("running a report and saving it");
    keys({"Tab", "space"}); // "Contract Reports"
    keys({"Tab", "space"}); // "Total Agreements"
    keys({"alt+s"});        // "Save as PDF"
    ASSERT_TRUE(focus("^Save as PDF$"));
    keys({"Return"}); // under the name offered, in the start folder
    ASSERT_TRUE(gone("^Save as PDF$"));
    const QString pdf = start_ + "/ctotagrmnts.pdf";
    const QDeadlineTimer saved(20'000);
    while (!saved.hasExpired() && QFileInfo(pdf).size() == 0)
        QThread::msleep(100);
    const auto text = run("pdftotext", {"-layout", pdf, "-"}, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(text) << "no report was saved";
    EXPECT_TRUE(text->contains("Total Agreements by Entry Year")) << text->toStdString();
    // Agreements count by the year they were entered in, which is this one.
    const QString entered = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(text->simplified().contains(entered + " 1 500.00 100.00 400.00")) << text->toStdString();

    step("quitting");
    ASSERT_TRUE(focusMain());
    keys({"Escape", "Escape", "alt+q"}); // the preview, the reports menu, "Quit to Windows"
    ASSERT_TRUE(program_.waitForFinished(30'000)) << "the program did not end";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);

    // 400.00 at 12% over 12 months is 35.54 a month (400 x 0.01 / (1 - 1.01^-12) = 35.5395); the first instalment
    // is 4.00 interest, a month of 1% on 400.00, and 31.54 principal.
    step("reading the database");
    EXPECT_EQ(answer("SELECT ctl_no, owner, addr_1, tot_del_am, down_p, owed_aft_d, term_of_ag, pay_freq, num_p, "
                     "int_rate, payment_am, execution_, p_start_da, paid_in_fu FROM contract WHERE deleted = 0"),
              "1|DOE, JANE|12 MILL ROAD|50000|10000|40000|12|Monthly|12|1200|3554|2026-01-15|2026-02-28|0");
    EXPECT_EQ(
        answer(
            "SELECT ctl_no, parcel_no, town_name, tot_del_am, down_payme, owed_after FROM prop_det WHERE deleted = 0"),
        "1|100.1-1-7|Alderdale|50000|10000|40000");
    EXPECT_EQ(
        answer("SELECT ctl_no, parcel_no, yr_owed, tax_owed, int_owed, other_owed FROM amtsowed WHERE deleted = 0"),
        "1|100.1-1-7|2025|45000|4000|1000");
    // The down payment pays the other charges and the interest owed first, the rest of it principal.
    EXPECT_EQ(answer("SELECT pmnt, cash_rcpt_, rcpt_dt, prin_rcvd, int_rcvd, penalty_la, tot_rcvd, balance_du, "
                     "\"check\", cash, ccard, check_num, username FROM payhist WHERE deleted = 0 ORDER BY recno"),
              "0|Down Payment|2026-01-15|5000|4000|1000|10000|40000|6000|4000|0|501|CLERK1\n"
              "100|Timely Payment|2026-02-20|3154|400|0|3554|36846|3554|0|0||CLERK1");
    EXPECT_EQ(answer("SELECT count(*) FROM errorlog"), "0");
}

class RealProgramOnADesktop : public RealProgram {
protected:
    void SetUp() override
    {
        display_.startWindowManager();
        RealProgram::SetUp();
    }

    /// Whether the window manager shows the main window maximised.
    bool maximised()
    {
        const QString id = window("^Velkor Installment Contract System");
        const auto state = run("xprop", {"-id", id, "_NET_WM_STATE"}, display_.environment());
        return state && state->contains("_NET_WM_STATE_MAXIMIZED_VERT")
               && state->contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    /// What the window manager lets the person do with the window, and what the program asked it to offer.
    struct Offered {
        QString actions;    ///< _NET_WM_ALLOWED_ACTIONS, as the window manager sets it
        int functions = -1; ///< the functions of _MOTIF_WM_HINTS, as the program sets them
    };

    Offered offered(const QString& name)
    {
        const QString id = window(name);
        Offered found;
        found.actions = run("xprop", {"-id", id, "_NET_WM_ALLOWED_ACTIONS"}, display_.environment()).value_or("");
        // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = flags, functions, decorations, input mode, status"
        const QStringList hints = run("xprop", {"-id", id, "_MOTIF_WM_HINTS"}, display_.environment())
                                      .value_or("")
                                      .section('=', 1)
                                      .split(',');
        const bool functionsSet = hints.size() == 5 && (hints[0].trimmed().toInt(nullptr, 16) & 1) != 0;
        found.functions = functionsSet ? hints[1].trimmed().toInt(nullptr, 16) : -1;
        return found;
    }

    bool waitUntilMaximised(bool wanted)
    {
        const QDeadlineTimer deadline(10'000);
        while (!deadline.hasExpired() && maximised() != wanted)
            QThread::msleep(150);
        return maximised() == wanted;
    }
};

TEST_F(RealProgramOnADesktop, TheWindowStaysMaximisedAndStoresASizeThatFitsTheScreen)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(focusMain());
    EXPECT_TRUE(waitUntilMaximised(true)) << "a screen of 1280 is filled";

    // The wizard fits a maximised window under the title bar, so the window manager keeps the window maximised; and
    // back on the main menu the window fills the screen still.
    step("opening the wizard and going back");
    keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"}); // Add Contract
    QThread::msleep(1'500);
    EXPECT_TRUE(maximised()) << "the wizard fits a maximised window";
    keys({"Escape"});
    EXPECT_TRUE(waitUntilMaximised(true)) << "maximised again on the main menu";

    step("quitting");
    ASSERT_TRUE(focusMain());
    keys({"alt+q"});
    ASSERT_TRUE(program_.waitForFinished(30'000)) << "the program did not end";
    const QStringList stored =
        run("sqlite3",
            {"-readonly", start_ + "/clocal/workstation.db", "SELECT state, width, height, top, \"left\" FROM screen"},
            QProcessEnvironment::systemEnvironment())
            .value_or("(the query failed)")
            .split('|');
    ASSERT_EQ(stored.size(), 5) << stored.join('|').toStdString();
    EXPECT_EQ(stored[0], "2") << "stored as maximised";
    EXPECT_LE(stored[1].toInt(), 1280);
    EXPECT_LE(stored[3].toInt() + stored[2].toInt(), 720) << "its normal size lies within the screen";
}

TEST_F(RealProgramOnADesktop, ADialogAndAMessageBoxOfferNeitherMinimisingNorMaximising)
{
    // The functions a dialog asks for: close (0x20), move (0x04) and resize (0x02), never minimise (0x08) or
    // maximise (0x10). Openbox offers minimising whatever a window asks, but not maximising a window of a fixed size.
    constexpr int minimise = 0x08;
    constexpr int maximise = 0x10;
    constexpr int close = 0x20;
    const auto framedAsADialog = [&](const QString& name) {
        const Offered dialog = offered(name);
        ASSERT_NE(dialog.functions, -1) << name.toStdString() << " asks nothing of the window manager";
        EXPECT_EQ(dialog.functions & (minimise | maximise), 0) << name.toStdString();
        EXPECT_NE(dialog.functions & close, 0) << name.toStdString();
        EXPECT_FALSE(dialog.actions.contains("_NET_WM_ACTION_MAXIMIZE")) << dialog.actions.toStdString();
        EXPECT_TRUE(dialog.actions.contains("_NET_WM_ACTION_CLOSE")) << dialog.actions.toStdString();
    };

    step("looking at the log-in");
    framedAsADialog("^Login$");

    step("looking at the message of a wrong password");
    ASSERT_TRUE(focus("^Login$"));
    type("clerk1");
    keys({"Return"});
    type("wrong");
    keys({"Return"});
    framedAsADialog("^STOP!$");

    step("quitting");
    ASSERT_TRUE(focus("^STOP!$"));
    keys({"alt+c"}); // "Cancel" ends the program
    ASSERT_TRUE(program_.waitForFinished(30'000)) << "the program did not end";
}

} // namespace
} // namespace velkor
