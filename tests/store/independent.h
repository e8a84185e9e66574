#pragma once

// Programs that are not ours, which the tests ask what our files hold or which write the files we read.

#include "base/value.h"
#include "support/printing.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velkor {
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.toString().toStdString();
}
} // namespace velkor

namespace velkor::test {

/// Runs a script in Debian's own interpreter, which has python3-dbf, and answers what it printed.
/// The arguments are sys.argv[1:].
inline QString python(const QString& script, const QStringList& arguments = {})
{
    QProcess process;
    process.start("/usr/bin/python3", QStringList{"-c", script} << arguments);
    const bool finished = process.waitForFinished(120'000);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << "python3 failed: " << errors.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// What the sqlite3 program answers to the statements, one line per row with `|` between columns.
inline QString sqlite3(const QString& database, const QString& sql)
{
    QProcess process;
    process.start("sqlite3", {"-readonly", database, sql});
    const bool finished = process.waitForFinished(60'000);
    EXPECT_TRUE(finished && process.exitCode() == 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// Runs a command as root would, and fails the test when it does not succeed.
inline void run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60'000);
    ASSERT_TRUE(finished && process.exitCode() == 0)
        << program.toStdString() << ' ' << arguments.join(' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
}

/// A small disk of its own, a tmpfs mounted in a temporary folder, that can be filled or made read-only.
class SmallDisk {
public:
    explicit SmallDisk(const QString& size)
    {
        run("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder_.path()});
        mounted_ = !::testing::Test::HasFatalFailure();
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute("umount", {"-l", folder_.path()});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] QString filePath(const QString& name) const { return folder_.filePath(name); }
    void makeReadOnly() const { run("mount", {"-o", "remount,ro", folder_.path()}); }
    /// Takes all the space that is left.
    void fill() const
    {
        QProcess dd; // it ends in "No space left on device", which is the point
        dd.start("dd", {"if=/dev/zero", "of=" + filePath("filler"), "bs=4096", "status=none"});
        dd.waitForFinished(60'000);
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace velkor::test
