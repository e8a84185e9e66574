#pragma once

#include <QProcess>
#include <QStringList>

namespace velkor::testing {

/// What Info-ZIP's unzip, a reader independent of ours, finds in an archive.
struct ArchiveReader {
    QString archive;

    /// The names of the archive's files, as `unzip -Z1` lists them.
    [[nodiscard]] QStringList names() const { return run({"-Z1", archive}).split('\n', Qt::SkipEmptyParts); }
    /// Whether `unzip -t` finds every file whole.
    [[nodiscard]] bool sound() const
    {
        QProcess unzip;
        unzip.start("unzip", {"-tq", archive});
        return unzip.waitForFinished(60'000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
    }
    /// Extracts everything into the folder.
    void extractTo(const QString& folder) const { (void)run({"-oq", archive, "-d", folder}); }

    [[nodiscard]] static QString run(const QStringList& arguments, const QString& program = "unzip")
    {
        QProcess reader;
        reader.start(program, arguments);
        reader.waitForFinished(60'000);
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }
};

/// What the sqlite3 shell answers for a query of a database file.
[[nodiscard]] inline QString sqlite(const QString& database, const QString& sql)
{
    return ArchiveReader::run({"-batch", "-readonly", database, sql}, "sqlite3");
}

} // namespace velkor::testing
